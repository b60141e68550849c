#include "platform/openal/openal_audio_device.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace platform {
namespace {

float clampPitch(float pitch) { return std::clamp(pitch, 0.05f, 10.0f); }

// The fixed ticks of one frame come in a burst, well inside this: the voices have not moved on
// between them, so the headroom is followed once for the lot (a display of 240 Hz still gets it
// every frame).
constexpr std::chrono::milliseconds kFollowInterval{3};
// Between its answers a voice goes on at its pitch on the same clock as ours: the device is asked
// where a voice is a few times a second, not every frame. A change to the voice (a start, a new pitch) asks at once.
constexpr std::chrono::milliseconds kAskInterval{100};

}  // namespace

OpenALAudioDevice::OpenALAudioDevice() {
    buffers_.reserve(64);
    envelopes_.reserve(64);
    levels_.reserve(64);
    openDevice();
}

void OpenALAudioDevice::openDevice() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        engine::log("audio: no output device could be opened; running silent");
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        engine::log("audio: the output device refused a context; running silent");
        if (context_) alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return;
    }
    // OpenAL Soft plays a mono source at the centre 4.5 dB down in each speaker (measured: 0.596);
    // other implementations may copy it to both at full level.
    listenerGain_ = 1;  // a new context's listener
    const ALchar* renderer = alGetString(AL_RENDERER);
    if (renderer && std::string(renderer) == "OpenAL Soft") monoGain_ = 0.6f;
}

OpenALAudioDevice::~OpenALAudioDevice() { close(); }

void OpenALAudioDevice::close() {
    if (!device_) return;
    const Clock::time_point now = Clock::now();
    for (Slot& s : slots_.all()) {
        if (!s.used || !s.source) continue;
        refresh(s);
        alDeleteSources(1, &s.source);
        s.source = 0;
        s.started = now;  // from here on the voice keeps time itself
        s.playedSeconds = 0;
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    buffers_.clear();
    envelopes_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

void OpenALAudioDevice::makeSource(Slot& s) {
    if (!device_) return;
    alGetError();
    alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) {
        s.source = 0;  // out of sources: this voice stays silent
        return;
    }
    // Sounds are not placed in space: every voice plays at the listener.
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.source, AL_POSITION, 0, 0, 0);
}

engine::AudioDevice::Voice OpenALAudioDevice::createVoice() {
    const Voice voice = slots_.create();
    makeSource(*slots_.find(voice));
    return voice;
}

void OpenALAudioDevice::destroyVoice(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    if (s->source) {
        alSourceStop(s->source);
        alDeleteSources(1, &s->source);
    }
    slots_.destroy(voice);
}

unsigned OpenALAudioDevice::bufferFor(const engine::AudioClip* clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    const bool supported = clip->channels == 1 || clip->channels == 2;
    if (!supported) engine::log("audio: clip " + clip->name + " has " + std::to_string(clip->channels) + " channels");
    if (supported && clip->sampleCount() > 0 && clip->sampleRate > 0) {
        const std::vector<std::int16_t>& samples = clip->pcm();
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     ALsizei(samples.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            engine::log("audio: clip " + clip->name + " could not be loaded");
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    // An empty clip may be filled later (clipFilled); only a loaded one is kept.
    if (buffer || clip->sampleCount() > 0) {
        buffers_.emplace(clip, buffer);
        envelopes_.emplace(clip, engine::PeakEnvelope::of(*clip));
    }
    // The buffer has its own copy (OpenAL Soft's memory, or a Web Audio buffer outside the wasm
    // heap): the clip's may go.
    if (buffer) clip->releaseSamples();
    return buffer;
}

void OpenALAudioDevice::setClip(Voice voice, const engine::AudioClip* clip) {
    Slot* s = slots_.find(voice);
    if (!s || s->clip == clip) return;
    if (s->source) {
        alSourceStop(s->source);
        alSourcei(s->source, AL_BUFFER, clip ? ALint(bufferFor(clip)) : 0);
    }
    s->clip = clip;
    s->asked = false;
    s->state = State::Stopped;
    s->heldBySuspend = false;
}

void OpenALAudioDevice::setVolume(Voice voice, float volume) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    s->volume = std::max(volume, 0.0f);
    if (s->source) alSourcef(s->source, AL_GAIN, s->volume);
}

void OpenALAudioDevice::setPitch(Voice voice, float pitch) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    const float p = clampPitch(pitch);
    if (!s->source && s->state == State::Playing && !s->heldBySuspend) {
        const Clock::time_point now = Clock::now();
        s->playedSeconds += std::chrono::duration<double>(now - s->started).count() * s->pitch;
        s->started = now;
    }
    s->pitch = p;
    s->asked = false;
    if (s->source) alSourcef(s->source, AL_PITCH, p);
}

void OpenALAudioDevice::setLoop(Voice voice, bool loop) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    s->loop = loop;
    if (s->source) alSourcei(s->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::play(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s || !s->clip) return;
    s->state = State::Playing;
    s->started = Clock::now();
    s->playedSeconds = 0;
    s->asked = false;
    s->heldBySuspend = suspended_;  // in the background it starts when the app comes back
    if (s->source) {
        alSourceStop(s->source);
        alSourceRewind(s->source);
        followHeadroom(unfollowedSeconds_);  // before the voice is heard: its start may be its loudest moment
        if (!suspended_) alSourcePlay(s->source);
    }
}

void OpenALAudioDevice::pause(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    refresh(*s);
    if (s->state != State::Playing) return;
    if (s->source) {
        alSourcePause(s->source);
    } else if (!s->heldBySuspend) {
        s->playedSeconds += std::chrono::duration<double>(Clock::now() - s->started).count() * s->pitch;
    }
    s->state = State::Paused;
    s->heldBySuspend = false;
}

void OpenALAudioDevice::unpause(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s || s->state != State::Paused) return;
    s->state = State::Playing;
    s->asked = false;
    s->started = Clock::now();
    s->heldBySuspend = suspended_;
    if (s->source && !suspended_) alSourcePlay(s->source);
}

void OpenALAudioDevice::stop(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    if (s->source) alSourceStop(s->source);
    s->state = State::Stopped;
    s->heldBySuspend = false;
}

double OpenALAudioDevice::clipSeconds(const Slot& s) const { return s.clip ? double(s.clip->seconds()) : 0.0; }

void OpenALAudioDevice::refresh(const Slot& s) const {
    if (s.state != State::Playing || s.heldBySuspend) return;
    // A looping voice of a clip still being made keeps playing, silently, until it is filled.
    if (s.loop && s.clip && s.clip->sampleCount() == 0) return;
    if (s.source) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) s.state = State::Stopped;
    } else if (!s.loop) {
        const double played =
            s.playedSeconds + std::chrono::duration<double>(Clock::now() - s.started).count() * s.pitch;
        if (played >= clipSeconds(s)) s.state = State::Stopped;
    }
}

bool OpenALAudioDevice::isPlaying(Voice voice) const {
    const Slot* s = slots_.find(voice);
    if (!s) return false;
    refresh(*s);
    return s->state == State::Playing;
}

bool OpenALAudioDevice::awaits(const engine::AudioClip* clip) const {
    if (!clip || clip->sampleCount() > 0) return false;
    for (const Slot& s : slots_.all())
        if (s.used && s.clip == clip && s.state == State::Playing) return true;
    return false;
}

void OpenALAudioDevice::clipFilled(const engine::AudioClip* clip) {
    if (!clip || clip->sampleCount() == 0 || buffers_.count(clip)) return;
    // An open device takes the clip now, whether a voice holds it or not, so its samples can go.
    if (device_) bufferFor(clip);
    for (Slot& s : slots_.all()) {
        if (!s.used || s.clip != clip) continue;
        if (s.source) {
            alSourceStop(s.source);
            alSourcei(s.source, AL_BUFFER, ALint(bufferFor(clip)));
        }
        if (s.state == State::Playing && !s.heldBySuspend) {
            s.started = Clock::now();
            s.playedSeconds = 0;
            s.asked = false;
            if (s.source) alSourcePlay(s.source);
        }
    }
}

void OpenALAudioDevice::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    const Clock::time_point now = Clock::now();
    for (Slot& s : slots_.all()) {
        if (!s.used) continue;
        if (suspended) {
            refresh(s);
            if (s.state != State::Playing) continue;
            if (s.source)
                alSourcePause(s.source);
            else
                s.playedSeconds += std::chrono::duration<double>(now - s.started).count() * s.pitch;
            s.heldBySuspend = true;
        } else if (s.heldBySuspend) {
            s.heldBySuspend = false;
            s.started = now;
            s.asked = false;
            if (s.source) alSourcePlay(s.source);
        }
    }
}

void OpenALAudioDevice::update(double seconds) {
    if (!device_) return;
    unfollowedSeconds_ += seconds;
    if (Clock::now() - lastFollow_ >= kFollowInterval) followHeadroom(unfollowedSeconds_);
}

void OpenALAudioDevice::followHeadroom(double seconds) {
    // A quarter of a second ahead: longer than the output runs ahead of the voices' offsets.
    constexpr double kHorizon = 0.25;
    const Clock::time_point now = Clock::now();
    lastFollow_ = now;
    unfollowedSeconds_ = 0;
    levels_.clear();
    for (Slot& s : slots_.all()) {
        if (!s.used || !s.source || !s.clip || s.state != State::Playing || s.heldBySuspend) continue;
        const auto envelope = envelopes_.find(s.clip);
        if (envelope == envelopes_.end()) continue;
        double offset = 0;
        if (!s.asked || now - s.askedAt >= kAskInterval) {
            ALint state = AL_STOPPED;
            alGetSourcei(s.source, AL_SOURCE_STATE, &state);
            ALfloat said = 0;
            if (state == AL_PLAYING) {
                alGetSourcef(s.source, AL_SEC_OFFSET, &said);
            } else if (state != AL_INITIAL) {  // (AL_INITIAL: about to start from 0)
                s.state = State::Stopped;      // it has ended: no more questions to the device about it
                continue;
            }
            offset = double(said);
            s.asked = true;
            s.askedAt = now;
            s.askedOffset = offset;
        } else {
            offset = s.askedOffset + std::chrono::duration<double>(now - s.askedAt).count() * double(s.pitch);
        }
        const float spread = s.clip->channels == 1 ? monoGain_ : 1.0f;
        levels_.push_back({&envelope->second, offset, s.volume * spread, s.pitch, s.loop});
    }
    const float gain = headroom_.follow(engine::peakBound(levels_, kHorizon), seconds);
    // Only a change is sent to the device.
    if (gain != listenerGain_) alListenerf(AL_GAIN, gain);
    listenerGain_ = gain;
}

}  // namespace platform
