#pragma once
// The whole game seen from its menus: names of screens and labels, the sounds and links since the
// last look, and a returning player who is past the first run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "apps/driver/headless_game.h"
#include "engine/log.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "platform/headless/memory_prefs_store.h"

namespace menustest {

using Strings = std::vector<std::string>;

// A phone of that screen size and memory, preferences in memory.
inline platform::HeadlessPlatform::Options phone(int width, int height, std::int64_t memoryMB = 8192) {
    platform::HeadlessPlatform::Options o;
    o.width = width;
    o.height = height;
    o.memoryMB = memoryMB;
    return o;
}

class MenuGame : public driver::HeadlessGame {
public:
    using HeadlessGame::HeadlessGame;

    game::MainMenu& menu() { return *game::MainMenu::Instance; }
    bool active(std::string_view name) { return object(name).activeSelf(); }
    std::string text(std::string_view name) { return object(name).require<engine::Text>().text; }
    float timeScale() { return scene().time().timeScale; }
    int pref(std::string_view key) { return prefs().getInt(key); }
    void setPref(std::string_view key, int value) { prefs().setInt(key, value); }

    // Taps a control by name and insists that it took the tap.
    void press(std::string_view name) { ASSERT_TRUE(tap(object(name))) << name << " did not take the tap"; }

    // A player past the first run (defaults written, terms and tutorial done), on the main screen
    // once both start-up uncoverings are over and the back key is heard again.
    void launchReturning() {
        launch();
        setPref("firsttuto", 1);
        relaunch();
        seconds(2.5);
        takeSounds();
    }

    // Sound effects started since the last call (music left out unless asked for).
    Strings takeSounds(bool withMusic = false) {
        Strings names;
        for (std::string& name : HeadlessGame::takeSounds())
            if (withMusic || name.rfind("music", 0) != 0) names.push_back(std::move(name));
        return names;
    }
    // Every play and stop since the last call, as "play NAME" / "stop NAME".
    Strings takeAudioEvents() {
        Strings out;
        for (const auto& e : platform().audio().takeEvents())
            out.push_back(std::string(e.kind == platform::RecordingAudioDevice::Event::Kind::Play ? "play " : "stop ") +
                          e.clipName);
        return out;
    }
};

// Collects the debug log while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool contains(std::string_view line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    Strings lines;

private:
    engine::LogSink previous_;
};

}  // namespace menustest
