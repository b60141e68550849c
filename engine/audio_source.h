#pragma once
// An audio source on an object: one clip with volume, pitch and loop, played through the
// platform's audio device.
#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/object.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    const AudioClip* clip() const { return clip_; }
    void setClip(const AudioClip* clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;

    void attached() override;
    void detaching() override;

    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Cloneable(o), clip_(o.clip_), volume_(o.volume_), pitch_(o.pitch_), loop_(o.loop_) {}

private:
    AudioDevice* device_ = nullptr;
    AudioDevice::Voice voice_ = 0;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace engine
