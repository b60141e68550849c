#pragma once
// The host for tests and CI: the headless driver's game (fake clock, recorded audio, a store in a
// folder) and no renderer (screenshots are unavailable).
#include "apps/driver/headless_game.h"
#include "apps/script/host.h"

namespace script {

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(const HostSettings& settings);

    platform::HeadlessPlatform& platform() override { return game_.platform(); }
    void launch() override { game_.launch(); }
    void stop() override { game_.quit(); }
    game::GameApp* app() override { return game_.running() ? &game_.app() : nullptr; }
    void reopenStore() override { game_.platform().reopenPrefs(); }
    void frame(double seconds) override { game_.frames(1, seconds); }
    void tap(engine::Vec2 screenPixel) override { game_.platform().tap(screenPixel); }
    void pressBack() override { game_.platform().pressBack(); }
    std::vector<std::string> takeSoundsPlayed() override { return game_.takeSounds(); }
    bool screenshot(const std::string&) override { return false; }

private:
    driver::HeadlessGame game_;
};

}  // namespace script
