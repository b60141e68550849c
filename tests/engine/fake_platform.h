/*
 * Stands in for the parts of a device that a Scene asks for, with fixed answers and no hardware.
 * FakePlatform owns one NullAudio and one MemoryPrefs and hands out references to them, so those
 * references must not outlive it. Each instance starts with empty preferences, so tests that build
 * their own platform share no state. Its clock stays at 0: time passes in a test by the frame
 * length given to the scene.
 */
#pragma once
// A minimal platform for engine tests: a memory store and a silent audio device.
#include <map>
#include <string>

#include "engine/platform.h"

namespace enginetest {

class NullAudio final : public engine::AudioDevice {
public:
    // The first voice is 1, so 0 is never handed out, and destroying a voice does not free its
    // number.
    Voice createVoice() override { return ++next_; }
    void destroyVoice(Voice) override {}
    void setClip(Voice, const engine::AudioClip*) override {}
    void setVolume(Voice, float) override {}
    void setPitch(Voice, float) override {}
    void setLoop(Voice, bool) override {}
    void play(Voice) override {}
    void pause(Voice) override {}
    void unpause(Voice) override {}
    void stop(Voice) override {}
    bool isPlaying(Voice) const override { return false; }
    void setSuspended(bool) override {}

private:
    int next_ = 0;
};

class MemoryPrefs final : public engine::PrefsStore {
public:
    int getInt(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        // A key that was never set reads as 0, just like one set to 0.
        return it == values_.end() ? 0 : it->second;
    }
    void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void flush() override {}

private:
    std::map<std::string, int> values_;
};

class FakePlatform final : public engine::Platform {
public:
    double realTime() override { return 0; }
    int screenWidth() const override { return 1080; }
    int screenHeight() const override { return 1920; }
    void setResolution(int, int, bool) override {}
    std::int64_t systemMemoryMB() const override { return 8192; }
    bool openURL(std::string_view) override { return true; }
    void quit() override {}
    engine::AudioDevice& audio() override { return audio_; }
    engine::PrefsStore& prefs() override { return prefs_; }

private:
    NullAudio audio_;
    MemoryPrefs prefs_;
};

}  // namespace enginetest
