#pragma once
// What the runner needs from the thing the game runs on. The runner builds the app itself
// (game::GameApp on platform()) and owns it; a host only supplies the platform, moves time on by
// one frame at a time, takes injected input for the next frame, reports the sounds started and,
// where it can draw, takes a screenshot.
//
// HeadlessHost is the host for tests and CI: a fake clock, recorded audio, no renderer. A host
// with a window and a real renderer implements the same five calls (frame: take events, run the
// app's frame, present; screenshot: read the last presented frame back into a PNG).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/math.h"
#include "engine/platform.h"

namespace script {

class Host {
public:
    virtual ~Host() = default;

    // The platform the app is built on. Lives as long as the host.
    virtual engine::Platform& platform() = 0;
    // Closes the preferences store and opens it again from where it keeps its values, as a new
    // start of the app would see it. Called with no app alive; prefs() references taken before
    // are invalid afterwards.
    virtual void reopenStore() = 0;

    // Runs one frame of the app lasting `seconds` of real time, with the input injected since the
    // last frame.
    virtual void frame(engine::App& app, double seconds) = 0;
    // Input for the next frame: a finger down and up at a screen pixel (origin lower-left), and
    // the back key going down.
    virtual void tap(engine::Vec2 screenPixel) = 0;
    virtual void pressBack() = 0;

    // The names of the clips started since the last call, oldest first (music included).
    virtual std::vector<std::string> takeSoundsPlayed() = 0;

    // Draws the app's current state into a PNG file. False when the host has no renderer.
    virtual bool screenshot(engine::App& app, const std::string& path) = 0;
};

// Everything a host is made from (the runner's options, with the store folder decided).
struct HostSettings {
    std::string storeFolder;
    int width = 1080;
    int height = 2340;
    std::int64_t memoryMB = 8192;
};

}  // namespace script
