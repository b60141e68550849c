#pragma once
// The scenario runner's host for listening: the headless platform's clock, store and input, with
// the sound going out through OpenAL, and every frame held back until its time has come on the
// wall clock, so the sound plays at the pace a player hears it. With OpenAL Soft's wave writer as
// the output (ALSOFT_CONF), a run records the game's mix into a WAV file.
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/script/host.h"
#include "platform/headless/headless_platform.h"
#include "platform/openal/openal_audio_device.h"

namespace mix {

// Which of the game's sounds are let through to the output.
enum class Part { Everything, Effects, Music };

class RealTimeHost final : public script::Host, private engine::Platform, private engine::AudioDevice {
public:
    RealTimeHost(const script::HostSettings& settings, Part part);

    engine::Platform& platform() override { return *this; }
    void launch() override;
    void stop() override;
    game::GameApp* app() override { return app_.get(); }
    void reopenStore() override { headless_.reopenPrefs(); }
    void frame(double seconds) override;
    void tap(engine::Vec2 screenPixel) override { headless_.tap(screenPixel); }
    void pressBack() override { headless_.pressBack(); }
    std::vector<std::string> takeSoundsPlayed() override;
    bool screenshot(const std::string&) override { return false; }

private:
    // engine::Platform: the headless one's, with OpenAL for the sound.
    double realTime() override { return headless_.realTime(); }
    int screenWidth() const override { return headless_.screenWidth(); }
    int screenHeight() const override { return headless_.screenHeight(); }
    void setResolution(int width, int height, bool fullScreen) override {
        headless_.setResolution(width, height, fullScreen);
    }
    std::int64_t systemMemoryMB() const override { return headless_.systemMemoryMB(); }
    bool openURL(std::string_view url) override { return headless_.openURL(url); }
    void quit() override { headless_.quit(); }
    engine::AudioDevice& audio() override { return *this; }
    engine::PrefsStore& prefs() override { return headless_.prefs(); }

    // engine::AudioDevice: OpenAL's, holding back the clips of the part left out.
    Voice createVoice() override { return device_.createVoice(); }
    void destroyVoice(Voice v) override;
    void setClip(Voice v, const engine::AudioClip* clip) override;
    void setVolume(Voice v, float volume) override { device_.setVolume(v, volume); }
    void setPitch(Voice v, float pitch) override { device_.setPitch(v, pitch); }
    void setLoop(Voice v, bool loop) override { device_.setLoop(v, loop); }
    void play(Voice v) override;
    void pause(Voice v) override { device_.pause(v); }
    void unpause(Voice v) override { device_.unpause(v); }
    void stop(Voice v) override { device_.stop(v); }
    bool isPlaying(Voice v) const override { return device_.isPlaying(v); }
    void setSuspended(bool suspended) override { device_.setSuspended(suspended); }
    void update(double seconds) override { device_.update(seconds); }
    void clipFilled(const engine::AudioClip* clip) override { device_.clipFilled(clip); }
    bool heard() const override { return device_.heard(); }
    bool awaits(const engine::AudioClip* clip) const override { return device_.awaits(clip); }

    platform::HeadlessPlatform headless_;
    platform::OpenALAudioDevice device_;
    std::uint64_t seed_;
    std::unique_ptr<game::GameApp> app_;
    Part part_;
    engine::InputFrame input_;
    std::unordered_map<Voice, const engine::AudioClip*> clips_;
    std::vector<std::string> played_;
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
    double scriptSeconds_ = 0;
};

}  // namespace mix
