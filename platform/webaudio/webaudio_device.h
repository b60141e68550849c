#pragma once
// engine::AudioDevice on the page's Web Audio (webaudio.js, reached through a WebAudioGraph): one
// AudioContext, made in the player's first gesture since a browser lets sound start only from one;
// an AudioBuffer per clip, made once, after which the clip lets its samples go; per voice a gain
// node, fed by a new buffer source at each start. Where a voice is in its clip is reckoned here
// from when it started and its pitch, so nothing asks the page each frame and a one-shot's end is
// known without it. Until the first tap, or on a page without Web Audio, the voices run silent on
// the same reckoning: the game behaves the same. The sum of the voices is kept under full scale by
// the master gain (engine/mix_headroom.h), followed once a frame and whenever a voice starts.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"
#include "engine/mix_headroom.h"
#include "platform/common/voice_slots.h"
#include "platform/webaudio/webaudio_graph.h"

namespace platform {

class WebAudioDevice final : public engine::AudioDevice {
public:
    explicit WebAudioDevice(WebAudioGraph& graph);
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // From a user gesture's handler. The first makes the output, and the voices started before go
    // on from where they are (a looping track at its place in the loop; a one-shot that has ended
    // stays ended); any asks the browser to let a held output run. True when nothing is left to
    // unlock: the output runs, or there is none.
    bool unlock();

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
    bool heard() const override { return open_; }
    bool awaits(const engine::AudioClip* clip) const override;
    void update(double seconds) override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Slot {
        bool used = false;
        const engine::AudioClip* clip = nullptr;
        float volume = 1, pitch = 1;
        bool loop = false;
        mutable State state = State::Stopped;  // a finished one-shot is noticed on a const query
        bool sounding = false;                 // a source of the page plays it
        double startedAt = 0;                  // on the output's clock, when it last went on
        double playedSeconds = 0;              // into the clip before that, at the pitch of the time
    };
    struct Loaded {
        int buffer = 0;  // the page's; 0 when it could not take the clip
        engine::PeakEnvelope envelope;
    };

    // Seconds that stand still while the output is suspended, as the page's audio clock does.
    double now() const;
    // How far a voice is into its clip at `at` on that clock (past its length for a looping one
    // that came round).
    double position(const Slot& s, double at) const;
    double clipSeconds(const Slot& s) const { return s.clip ? double(s.clip->seconds()) : 0.0; }
    void refresh(const Slot& s, double at) const;  // notices that a one-shot has ended
    const Loaded* load(const engine::AudioClip* clip);
    // The page plays the voice from where it is, if it has an output and the clip is loaded.
    void sound(Voice voice, Slot& s);
    void silence(Voice voice, Slot& s);
    void sendSettings(Voice voice, const Slot& s) const;
    // Sets the master gain for what is playing, `seconds` after the last time.
    void followHeadroom(double seconds);

    WebAudioGraph& graph_;
    bool open_ = false;
    bool triedToOpen_ = false;  // the first gesture tries, once
    bool suspended_ = false;
    double suspendedSince_ = 0;
    double suspendedFor_ = 0;  // in all, before suspendedSince_
    VoiceSlots<Slot> slots_{64};
    std::unordered_map<const engine::AudioClip*, Loaded> loaded_;
    std::vector<engine::VoiceLevel> levels_;  // kept to follow the headroom without allocating
    engine::Headroom headroom_;
    float masterGain_ = 1;          // what the page's master gain has been given
    double lastFollow_ = 0;         // of the headroom
    double unfollowedSeconds_ = 0;  // the ticks' time since then
};

}  // namespace platform
