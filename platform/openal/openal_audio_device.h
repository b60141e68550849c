#pragma once
// engine::AudioDevice on OpenAL (OpenAL Soft, the desktop's; the web has its own on Web Audio):
// one AL source per voice, one AL buffer per clip. When no output device can be opened (CI,
// servers, no sound card) it runs silent: it logs one line and keeps every voice's state, so the
// game behaves the same with or without sound. The sum of the voices is kept under full scale by
// the output gain (engine/mix_headroom.h), followed once a frame (not once a tick) and whenever a
// voice starts.
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio_device.h"
#include "engine/mix_headroom.h"
#include "platform/common/voice_slots.h"

namespace platform {

class OpenALAudioDevice final : public engine::AudioDevice {
public:
    // Opens the default output device; without one it runs silent.
    OpenALAudioDevice();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    // True when there is no device and nothing is heard.
    bool silent() const { return device_ == nullptr; }
    // Releases every source and buffer and closes the device; the object stays usable, silent.
    void close();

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
    bool isPlaying(Voice voice) const override;
    void setSuspended(bool suspended) override;
    void clipFilled(const engine::AudioClip* clip) override;
    bool heard() const override { return !silent(); }
    bool awaits(const engine::AudioClip* clip) const override;
    void update(double seconds) override;

    // The output gain the mix's headroom has set (1 when nothing needs holding back).
    float outputGain() const { return headroom_.gain(); }

private:
    using Clock = std::chrono::steady_clock;
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Slot {
        bool used = false;
        unsigned source = 0;  // 0 while silent
        const engine::AudioClip* clip = nullptr;
        float volume = 1, pitch = 1;
        bool loop = false;
        mutable State state = State::Stopped;  // a finished one-shot is noticed on a const query
        bool heldBySuspend = false;            // playing, but paused while the app is in the background
        // Silent playback keeps time itself so that one-shot voices still end.
        Clock::time_point started{};
        double playedSeconds = 0;  // before `started`, at the pitch of the time
        // Where the device last said the voice was, for the headroom; false: ask it next time.
        bool asked = false;
        Clock::time_point askedAt{};
        double askedOffset = 0;
    };

    void openDevice();
    void makeSource(Slot& s);
    unsigned bufferFor(const engine::AudioClip* clip);
    void refresh(const Slot& s) const;  // notices that a one-shot has finished
    double clipSeconds(const Slot& s) const;
    // Sets the output gain for what is playing, `seconds` after the last time.
    void followHeadroom(double seconds);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    VoiceSlots<Slot> slots_{64};
    std::unordered_map<const engine::AudioClip*, unsigned> buffers_;
    std::unordered_map<const engine::AudioClip*, engine::PeakEnvelope> envelopes_;
    std::vector<engine::VoiceLevel> levels_;  // kept to follow the headroom without allocating
    engine::Headroom headroom_;
    float listenerGain_ = 1;          // what the context's listener has been given
    Clock::time_point lastFollow_{};  // of the headroom
    double unfollowedSeconds_ = 0;    // the ticks' time since then
    float monoGain_ = 1;              // how loud a mono voice comes out of each speaker
    bool suspended_ = false;
};

}  // namespace platform
