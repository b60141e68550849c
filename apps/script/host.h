#pragma once
// What the runner needs from the thing the game runs on: the game built and destroyed on its
// platform, time moved on one frame at a time, injected input for the next frame, the sounds
// started and, where it can draw, a screenshot.
//
// HeadlessHost is the host for tests and CI: the headless driver (apps/driver), no renderer. A
// host with a window and a real renderer implements the same calls (frame: take events, run the
// app's frame, present; screenshot: read the last presented frame back into a PNG).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_app.h"

namespace script {

class Host {
public:
    virtual ~Host() = default;

    // The platform the app is built on. Lives as long as the host.
    virtual engine::Platform& platform() = 0;
    // Builds the whole game (game::GameApp on platform(), seeded by the settings): its created()
    // calls run, no frame yet. Called with no app alive.
    virtual void launch() = 0;
    // Destroys the app (when there is one) and flushes the store.
    virtual void stop() = 0;
    // The app while it runs, else null.
    virtual game::GameApp* app() = 0;
    // Closes the preferences store and opens it again from where it keeps its values, as a new
    // start of the app would see it. Called with no app alive; prefs() references taken before
    // are invalid afterwards.
    virtual void reopenStore() = 0;

    // Runs one frame of the app lasting `seconds` of real time, with the input injected since the
    // last frame.
    virtual void frame(double seconds) = 0;
    // Input for the next frame: a finger down and up at a screen pixel (origin lower-left), and
    // the back key going down.
    virtual void tap(engine::Vec2 screenPixel) = 0;
    virtual void pressBack() = 0;

    // The names of the clips started since the last call, oldest first (music included).
    virtual std::vector<std::string> takeSoundsPlayed() = 0;

    // Draws the app's current state into a PNG file. False when the host has no renderer.
    virtual bool screenshot(const std::string& path) = 0;
};

// Everything a host is made from (the runner's options, with the store folder decided).
struct HostSettings {
    std::uint64_t seed = 1;
    std::string storeFolder;
    int width = 1080;
    int height = 2340;
    std::int64_t memoryMB = 8192;

    // The headless platform these settings describe (the hosts that run on one).
    platform::HeadlessPlatform::Options headlessOptions() const {
        platform::HeadlessPlatform::Options options;
        options.storeFolder = storeFolder;
        options.width = width;
        options.height = height;
        options.memoryMB = memoryMB;
        return options;
    }
};

}  // namespace script
