#pragma once
// A silent audio device that remembers what it was asked to do: the voices' settings, and every
// play and stop in order. Time passes only when the platform says so (advance), so a clip ends
// after its duration on the fake clock, exactly.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"

namespace platform {

class RecordingAudioDevice final : public engine::AudioDevice {
public:
    struct Event {
        enum class Kind : std::uint8_t { Play, Stop };
        Kind kind = Kind::Play;
        std::string clipName;  // empty when the voice had no clip
        bool operator==(const Event&) const = default;
    };

    struct VoiceState {
        const engine::AudioClip* clip = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;  // started and neither stopped nor run out
        bool paused = false;
        double position = 0.0;  // seconds into the clip
    };

    Voice createVoice() override;
    void destroyVoice(Voice voice) override;
    void setClip(Voice voice, const engine::AudioClip* clip) override;
    void setVolume(Voice voice, float volume) override;
    void setPitch(Voice voice, float pitch) override;
    void setLoop(Voice voice, bool loop) override;
    void play(Voice voice) override;
    void pause(Voice voice) override;
    void unpause(Voice voice) override;
    void stop(Voice voice) override;
    // Playing and not paused: a paused voice is silent until unpaused.
    bool isPlaying(Voice voice) const override;
    void setSuspended(bool suspended) override { suspended_ = suspended; }

    // Moves the playing voices on by seconds of clock time (faster at a higher pitch); a voice
    // that is not looping stops at the end of its clip. Nothing moves while suspended.
    void advance(double seconds);

    // The play/stop events since the last call, oldest first.
    std::vector<Event> takeEvents();
    const std::vector<Event>& events() const { return events_; }

    bool suspended() const { return suspended_; }
    // nullptr for an unknown (or destroyed) voice.
    const VoiceState* voice(Voice voice) const;
    std::size_t voiceCount() const { return voices_.size(); }

private:
    VoiceState* find(Voice voice);

    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<Event> events_;
    Voice nextVoice_ = 1;
    bool suspended_ = false;
};

}  // namespace platform
