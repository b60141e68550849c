#include "platform/webaudio/webaudio_device.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log.h"

namespace platform {
namespace {

float clampPitch(float pitch) { return std::clamp(pitch, 0.05f, 10.0f); }

// The fixed ticks of one frame come in a burst, well inside this: the voices have not moved on
// between them, so the headroom is followed once for the lot.
constexpr double kFollowInterval = 0.003;

}  // namespace

WebAudioDevice::WebAudioDevice(WebAudioGraph& graph) : graph_(graph) {
    loaded_.reserve(64);
    levels_.reserve(64);
}

double WebAudioDevice::now() const { return (suspended_ ? suspendedSince_ : graph_.now()) - suspendedFor_; }

double WebAudioDevice::position(const Slot& s, double at) const {
    return s.playedSeconds + (s.state == State::Playing ? (at - s.startedAt) * s.pitch : 0.0);
}

bool WebAudioDevice::unlock() {
    if (!triedToOpen_) {
        triedToOpen_ = true;
        open_ = graph_.open();
        if (!open_) {
            engine::log("audio: the page has no Web Audio; running silent");
            return true;
        }
        if (suspended_) graph_.suspend(true);
        for (std::size_t i = 0; i < slots_.all().size(); ++i) {
            Slot& s = slots_.all()[i];
            if (!s.used || !s.clip) continue;
            load(s.clip);
            if (s.state == State::Playing) sound(Voice(i + 1), s);
        }
        followHeadroom(0);
    }
    if (!open_) return true;
    return !suspended_ && graph_.resume();
}

const WebAudioDevice::Loaded* WebAudioDevice::load(const engine::AudioClip* clip) {
    if (const auto it = loaded_.find(clip); it != loaded_.end()) return &it->second;
    // An empty clip may be filled later (clipFilled): only one with samples is loaded.
    if (!open_ || clip->sampleCount() == 0) return nullptr;
    Loaded loaded;
    if (clip->channels != 1 && clip->channels != 2) {
        engine::log("audio: clip " + clip->name + " has " + std::to_string(clip->channels) + " channels");
    } else {
        const std::vector<std::int16_t>& samples = clip->pcm();
        loaded.buffer =
            graph_.makeBuffer(samples.data(), int(samples.size()) / clip->channels, clip->channels, clip->sampleRate);
        if (!loaded.buffer) engine::log("audio: clip " + clip->name + " could not be loaded");
    }
    if (loaded.buffer) {
        loaded.envelope = engine::PeakEnvelope::of(*clip);
        clip->releaseSamples();  // the page's buffer, outside the wasm heap, has them now
    }
    return &loaded_.emplace(clip, std::move(loaded)).first->second;
}

void WebAudioDevice::sound(Voice voice, Slot& s) {
    const Loaded* loaded = s.clip ? load(s.clip) : nullptr;
    if (!loaded || !loaded->buffer) return;
    const double length = clipSeconds(s);
    double offset = position(s, now());
    if (s.loop && length > 0) offset = std::fmod(offset, length);
    if (offset >= length) return;  // a one-shot past its end
    graph_.start(voice, loaded->buffer, offset, s.volume, s.pitch, s.loop);
    s.sounding = true;
}

void WebAudioDevice::silence(Voice voice, Slot& s) {
    if (!s.sounding) return;
    graph_.stop(voice);
    s.sounding = false;
}

void WebAudioDevice::sendSettings(Voice voice, const Slot& s) const {
    if (s.sounding) graph_.set(voice, s.volume, s.pitch, s.loop);
}

engine::AudioDevice::Voice WebAudioDevice::createVoice() { return slots_.create(); }

void WebAudioDevice::destroyVoice(Voice voice) {
    if (!slots_.find(voice)) return;
    if (open_) graph_.forget(voice);
    slots_.destroy(voice);
}

void WebAudioDevice::setClip(Voice voice, const engine::AudioClip* clip) {
    Slot* s = slots_.find(voice);
    if (!s || s->clip == clip) return;
    silence(voice, *s);
    s->clip = clip;
    s->state = State::Stopped;
    if (clip) load(clip);
}

void WebAudioDevice::setVolume(Voice voice, float volume) {
    Slot* s = slots_.find(voice);
    if (!s || s->volume == std::max(volume, 0.0f)) return;
    s->volume = std::max(volume, 0.0f);
    sendSettings(voice, *s);
}

void WebAudioDevice::setPitch(Voice voice, float pitch) {
    Slot* s = slots_.find(voice);
    if (!s || s->pitch == clampPitch(pitch)) return;
    const double at = now();
    s->playedSeconds = position(*s, at);  // the time so far at the old pitch
    s->startedAt = at;
    s->pitch = clampPitch(pitch);
    sendSettings(voice, *s);
}

void WebAudioDevice::setLoop(Voice voice, bool loop) {
    Slot* s = slots_.find(voice);
    if (!s || s->loop == loop) return;
    // A looping voice that came round is in its current turn, which a one-shot plays out.
    const double length = clipSeconds(*s);
    if (s->loop && length > 0) {
        const double at = now();
        s->playedSeconds = std::fmod(position(*s, at), length);
        s->startedAt = at;
    }
    s->loop = loop;
    sendSettings(voice, *s);
}

void WebAudioDevice::play(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s || !s->clip) return;
    s->state = State::Playing;
    s->playedSeconds = 0;
    s->startedAt = now();
    if (!open_) return;
    followHeadroom(unfollowedSeconds_);  // before it is heard: its start may be its loudest moment
    sound(voice, *s);
}

void WebAudioDevice::pause(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    const double at = now();
    refresh(*s, at);
    if (s->state != State::Playing) return;
    s->playedSeconds = position(*s, at);
    s->state = State::Paused;
    silence(voice, *s);
}

void WebAudioDevice::unpause(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s || s->state != State::Paused) return;
    s->state = State::Playing;
    s->startedAt = now();
    if (open_) sound(voice, *s);
}

void WebAudioDevice::stop(Voice voice) {
    Slot* s = slots_.find(voice);
    if (!s) return;
    silence(voice, *s);
    s->state = State::Stopped;
}

void WebAudioDevice::refresh(const Slot& s, double at) const {
    if (s.state != State::Playing || s.loop) return;
    // A one-shot ends by itself; a looping voice, also of a clip still being made, plays on.
    if (position(s, at) >= clipSeconds(s)) s.state = State::Stopped;
}

bool WebAudioDevice::isPlaying(Voice voice) const {
    const Slot* s = slots_.find(voice);
    if (!s) return false;
    refresh(*s, now());
    return s->state == State::Playing;
}

bool WebAudioDevice::awaits(const engine::AudioClip* clip) const {
    if (!clip || clip->sampleCount() > 0) return false;
    for (const Slot& s : slots_.all())
        if (s.used && s.clip == clip && s.state == State::Playing) return true;
    return false;
}

void WebAudioDevice::clipFilled(const engine::AudioClip* clip) {
    if (!clip || clip->sampleCount() == 0 || loaded_.count(clip)) return;
    // An open output takes the clip now, whether a voice holds it or not, so its samples can go.
    load(clip);
    const double at = now();
    for (std::size_t i = 0; i < slots_.all().size(); ++i) {
        Slot& s = slots_.all()[i];
        if (!s.used || s.clip != clip || s.state != State::Playing) continue;
        // A voice that waited for it begins now, from the start.
        s.playedSeconds = 0;
        s.startedAt = at;
        if (open_) sound(Voice(i + 1), s);
    }
}

void WebAudioDevice::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    // The voices' clock stands still meanwhile, as the page's does: each goes on from its place.
    if (suspended)
        suspendedSince_ = graph_.now();
    else
        suspendedFor_ += graph_.now() - suspendedSince_;
    suspended_ = suspended;
    if (open_) graph_.suspend(suspended);
}

void WebAudioDevice::update(double seconds) {
    if (!open_) return;
    unfollowedSeconds_ += seconds;
    if (graph_.now() - lastFollow_ >= kFollowInterval) followHeadroom(unfollowedSeconds_);
}

void WebAudioDevice::followHeadroom(double seconds) {
    // A quarter of a second ahead: longer than the output runs ahead of the voices' places.
    constexpr double kHorizon = 0.25;
    lastFollow_ = graph_.now();
    unfollowedSeconds_ = 0;
    levels_.clear();
    const double at = now();  // one look at the clock for every voice
    for (const Slot& s : slots_.all()) {
        if (!s.used || !s.clip) continue;
        refresh(s, at);
        if (s.state != State::Playing) continue;
        const auto loaded = loaded_.find(s.clip);
        if (loaded == loaded_.end() || !loaded->second.buffer) continue;
        const double length = clipSeconds(s);
        const double played = position(s, at);
        const double place = s.loop && length > 0 ? std::fmod(played, length) : played;
        // The browser plays a mono buffer at full level in each speaker.
        levels_.push_back({&loaded->second.envelope, place, s.volume, s.pitch, s.loop});
    }
    const float gain = headroom_.follow(engine::peakBound(levels_, kHorizon), seconds);
    // Each setting is a call into the page: only a change is sent.
    if (gain != masterGain_) graph_.setMasterGain(gain);
    masterGain_ = gain;
}

}  // namespace platform
