#pragma once
// The host for tests and CI: the headless platform's fake clock, recorded audio, a store in a
// folder, and no renderer (screenshots are unavailable).
#include "apps/script/host.h"
#include "platform/headless/headless_platform.h"

namespace script {

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(const HostSettings& settings);

    platform::HeadlessPlatform& platform() override { return platform_; }
    void reopenStore() override { platform_.reopenPrefs(); }
    void frame(engine::App& app, double seconds) override;
    void tap(engine::Vec2 screenPixel) override { platform_.tap(screenPixel); }
    void pressBack() override { platform_.pressBack(); }
    std::vector<std::string> takeSoundsPlayed() override;
    bool screenshot(engine::App&, const std::string&) override { return false; }

private:
    platform::HeadlessPlatform platform_;
    engine::InputFrame input_;
};

}  // namespace script
