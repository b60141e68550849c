/*
 * Keeps the clip and its settings in the source and passes every change on to a device voice,
 * which exists only from attached() to detaching(). Settings made before that are kept and sent
 * when the voice is created, whereas play, pause and stop without a voice do nothing and are not
 * remembered.
 */
#include "engine/audio_source.h"

#include "engine/scene.h"

namespace engine {

void AudioSource::attached() {
    device_ = &scene().audio();
    voice_ = device_->createVoice();
    device_->setClip(voice_, clip_);
    device_->setVolume(voice_, volume_);
    device_->setPitch(voice_, pitch_);
    device_->setLoop(voice_, loop_);
}

void AudioSource::detaching() {
    if (device_ && voice_) device_->destroyVoice(voice_);
    // With the voice back at 0, later calls skip the device instead of naming a destroyed voice.
    voice_ = 0;
}

void AudioSource::setClip(const AudioClip* clip) {
    clip_ = clip;
    if (voice_) device_->setClip(voice_, clip);
}
void AudioSource::setVolume(float v) {
    volume_ = v;
    if (voice_) device_->setVolume(voice_, v);
}
void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (voice_) device_->setPitch(voice_, p);
}
void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) device_->setLoop(voice_, loop);
}
void AudioSource::play() {
    if (voice_) device_->play(voice_);
}
void AudioSource::pause() {
    if (voice_) device_->pause(voice_);
}
void AudioSource::unPause() {
    if (voice_) device_->unpause(voice_);
}
void AudioSource::stop() {
    if (voice_) device_->stop(voice_);
}
bool AudioSource::isPlaying() const { return voice_ && device_->isPlaying(voice_); }

}  // namespace engine
