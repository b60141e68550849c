#pragma once
// What the engine needs from a platform's audio output: voices that play one clip each.
#include "engine/audio_clip.h"

namespace engine {

class AudioDevice {
public:
    using Voice = int;  // > 0; 0 is "no voice"

    virtual ~AudioDevice() = default;
    virtual Voice createVoice() = 0;
    virtual void destroyVoice(Voice voice) = 0;
    virtual void setClip(Voice voice, const AudioClip* clip) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void setPitch(Voice voice, float pitch) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual void play(Voice voice) = 0;  // from the start, also when already playing
    virtual void pause(Voice voice) = 0;
    virtual void unpause(Voice voice) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    // The whole output, paused while the app is in the background.
    virtual void setSuspended(bool suspended) = 0;
    // A clip that voices were given while it was still empty has its samples now (music made after
    // the first frame): they load it, and a looping voice started meanwhile begins to be heard.
    virtual void clipFilled(const AudioClip* clip) { (void)clip; }
    // Whether what is played is heard: false while there is no output (on a page, until the
    // player's first tap lets sound start), so what only sounds need may wait.
    virtual bool heard() const { return true; }
    // Whether a voice is playing the clip while it has no samples yet (music still to be made).
    virtual bool awaits(const AudioClip* clip) const {
        (void)clip;
        return false;
    }
    // Once a frame, after the game's calls of the frame: lets the output follow its voices (the
    // mix's headroom). `seconds` of real time since the last call.
    virtual void update(double seconds) { (void)seconds; }
};

}  // namespace engine
