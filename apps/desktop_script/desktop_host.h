#pragma once
// The scenario runner's host with a real window and renderer: the same scripts as headless, with
// screenshots. Time still advances only by the script's frames, so a run stays deterministic.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/script/host.h"
#include "platform/common/file_prefs_store.h"
#include "platform/desktop/desktop_platform.h"

namespace script {

class DesktopHost final : public Host, private engine::Platform, private engine::AudioDevice {
public:
    explicit DesktopHost(const HostSettings& settings);
    ~DesktopHost() override;

    engine::Platform& platform() override { return *this; }
    void launch() override;
    void stop() override;
    game::GameApp* app() override { return app_.get(); }
    void reopenStore() override;
    void frame(double seconds) override;
    void tap(engine::Vec2 screenPixel) override;
    void pressBack() override { pending_.backPressed = true; }
    std::vector<std::string> takeSoundsPlayed() override;
    bool screenshot(const std::string& path) override;

private:
    // engine::Platform: the window's, with the host's own store and a recording audio layer.
    double realTime() override { return desktop_.realTime(); }
    int screenWidth() const override { return desktop_.screenWidth(); }
    int screenHeight() const override { return desktop_.screenHeight(); }
    void setResolution(int width, int height, bool fullScreen) override {
        desktop_.setResolution(width, height, fullScreen);
    }
    std::int64_t systemMemoryMB() const override { return memoryMB_; }
    bool openURL(std::string_view url) override;  // recorded in the log, never opened
    void quit() override {}
    engine::AudioDevice& audio() override { return *this; }
    engine::PrefsStore& prefs() override { return *prefs_; }

    // engine::AudioDevice: the window's device, remembering which clip each voice plays.
    Voice createVoice() override { return device_->createVoice(); }
    void destroyVoice(Voice v) override;
    void setClip(Voice v, const engine::AudioClip* clip) override;
    void setVolume(Voice v, float volume) override { device_->setVolume(v, volume); }
    void setPitch(Voice v, float pitch) override { device_->setPitch(v, pitch); }
    void setLoop(Voice v, bool loop) override { device_->setLoop(v, loop); }
    void play(Voice v) override;
    void pause(Voice v) override { device_->pause(v); }
    void unpause(Voice v) override { device_->unpause(v); }
    void stop(Voice v) override { device_->stop(v); }
    bool isPlaying(Voice v) const override { return device_->isPlaying(v); }
    void setSuspended(bool suspended) override { device_->setSuspended(suspended); }
    void update(double seconds) override { device_->update(seconds); }
    void clipFilled(const engine::AudioClip* clip) override { device_->clipFilled(clip); }
    bool heard() const override { return device_->heard(); }
    bool awaits(const engine::AudioClip* clip) const override { return device_->awaits(clip); }

    platform::DesktopPlatform desktop_;
    std::uint64_t seed_;
    engine::AudioDevice* device_;
    std::string storeFolder_;
    std::int64_t memoryMB_;
    std::unique_ptr<platform::FilePrefsStore> prefs_;
    engine::InputFrame pending_;
    engine::InputFrame events_;
    std::map<Voice, const engine::AudioClip*> clips_;
    std::vector<std::string> played_;
    std::unique_ptr<game::GameApp> app_;  // before the store and the window go
};

}  // namespace script
