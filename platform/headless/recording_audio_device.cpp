/*
 * Models each voice as a small state record, looked up by id, and calls on an unknown id do
 * nothing. play() and stop() log an event and reset the position; advance() then moves the voices
 * that are playing and not paused, and ends or wraps them at the clip's length. Running out,
 * changing the clip or destroying a voice logs no event.
 */
#include "platform/headless/recording_audio_device.h"

#include <cmath>
#include <utility>

namespace platform {

RecordingAudioDevice::VoiceState* RecordingAudioDevice::find(Voice voice) {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const RecordingAudioDevice::VoiceState* RecordingAudioDevice::voice(Voice voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

RecordingAudioDevice::Voice RecordingAudioDevice::createVoice() {
    // Ids count up from 1 and are not handed out again, so the id of a destroyed voice finds
    // nothing.
    const Voice voice = nextVoice_++;
    voices_.emplace(voice, VoiceState{});
    return voice;
}

void RecordingAudioDevice::destroyVoice(Voice voice) { voices_.erase(voice); }

void RecordingAudioDevice::setClip(Voice voice, const engine::AudioClip* clip) {
    // Setting the clip a voice already has leaves its playback untouched.
    if (VoiceState* v = find(voice); v && v->clip != clip) {
        // A real source has to stop to take another buffer.
        v->clip = clip;
        v->playing = false;
        v->paused = false;
        v->position = 0.0;
    }
}

void RecordingAudioDevice::setVolume(Voice voice, float volume) {
    if (VoiceState* v = find(voice)) v->volume = volume;
}

void RecordingAudioDevice::setPitch(Voice voice, float pitch) {
    if (VoiceState* v = find(voice)) v->pitch = pitch;
}

void RecordingAudioDevice::setLoop(Voice voice, bool loop) {
    if (VoiceState* v = find(voice)) v->loop = loop;
}

void RecordingAudioDevice::play(Voice voice) {
    VoiceState* v = find(voice);
    if (!v) return;
    // Logged before the clip is checked, so a play that yields no sound still shows up.
    events_.push_back({Event::Kind::Play, v->clip ? v->clip->name : std::string()});
    v->position = 0.0;
    v->paused = false;
    // A voice without a clip, or with an empty one, has nothing to play.
    v->playing = v->clip && v->clip->seconds() > 0.0f;
}

void RecordingAudioDevice::pause(Voice voice) {
    // playing stays true under a pause, which lets unpause() resume from the same position.
    if (VoiceState* v = find(voice); v && v->playing) v->paused = true;
}

void RecordingAudioDevice::unpause(Voice voice) {
    if (VoiceState* v = find(voice)) v->paused = false;
}

void RecordingAudioDevice::stop(Voice voice) {
    VoiceState* v = find(voice);
    if (!v) return;
    events_.push_back({Event::Kind::Stop, v->clip ? v->clip->name : std::string()});
    v->playing = false;
    v->paused = false;
    v->position = 0.0;
}

bool RecordingAudioDevice::isPlaying(Voice voice) const {
    const VoiceState* v = this->voice(voice);
    return v && v->playing && !v->paused;
}

void RecordingAudioDevice::advance(double seconds) {
    if (suspended_ || !(seconds > 0.0)) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused || !v.clip) continue;
        const double length = v.clip->seconds();
        // A pitch of zero or below holds the voice where it is.
        v.position += seconds * (v.pitch > 0.0f ? static_cast<double>(v.pitch) : 0.0);
        if (v.position < length) continue;
        // The length check keeps fmod from dividing by zero, which would give NaN. For example, a
        // looping 2 s clip at 1.5 s, advanced 1 s at pitch 1.5, reaches 3.0 and wraps to 1.0.
        if (v.loop && length > 0.0) {
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::takeEvents() { return std::exchange(events_, {}); }

}  // namespace platform
