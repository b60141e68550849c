// Sound effects, synthesised: launches, explosions, satellite installs, pickups, jingles, UI.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/generate.h"
#include "content/synth.h"

namespace content::synth {

const Table& sineTable() {
    static const Table t = Table::make(1, [](int) { return 1.0f; });
    return t;
}
const Table& sawTable() {
    static const Table t = Table::make(24, [](int n) { return 1.0f / float(n) * (1.0f - float(n) / 26.0f); });
    return t;
}
const Table& squareTable() {
    static const Table t = Table::make(15, [](int n) { return n % 2 ? 1.0f / float(n) : 0.0f; });
    return t;
}
const Table& triangleTable() {
    static const Table t = Table::make(9, [](int n) {
        return n % 2 ? ((n / 2) % 2 ? -1.0f : 1.0f) / float(n * n) : 0.0f;
    });
    return t;
}

engine::AudioClip toClip(const std::string& name, int rate, std::vector<float> s, float peak, bool fadeEnds) {
    if (fadeEnds) {
        const std::size_t fade = std::min<std::size_t>(s.size() / 4, std::size_t(rate / 400));
        for (std::size_t i = 0; i < fade; ++i) {
            const float k = float(i) / float(fade);
            s[i] *= k;
            s[s.size() - 1 - i] *= k;
        }
    }
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    const float g = m > 0 ? peak / m : 0;
    engine::AudioClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float v = std::max(-1.0f, std::min(1.0f, s[i] * g));
        clip.samples[i] = std::int16_t(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
    }
    return clip;
}

}  // namespace content::synth

namespace content::gen {
namespace {

using namespace synth;

constexpr int kRate = 44100;
constexpr float kDt = 1.0f / float(kRate);

std::vector<float> buffer(float seconds) { return std::vector<float>(std::size_t(seconds * float(kRate)), 0.0f); }

// A tone with a pitch glide and its own envelope, added into out.
struct Tone {
    const Table* wave = &sineTable();
    float start = 0, length = 0.2f;
    float f0 = 440, f1 = 440;     // glide from f0 to f1 (exponential) over the length
    float attack = 0.005f, decay = 0.1f;
    float gain = 1;
    float vibrato = 0, vibratoRate = 6;
};
void add(std::vector<float>& out, const Tone& t) {
    float phase = 0, f = t.f0;
    const std::size_t s0 = std::size_t(t.start * float(kRate));
    const std::size_t hold = std::size_t(t.length * float(kRate));
    const std::size_t n = hold + std::size_t(t.decay * 5 * float(kRate));
    const float glide = std::pow(t.f1 / t.f0, 1.0f / float(std::max<std::size_t>(hold, 1)));
    const float decayK = std::exp(-kDt / t.decay), rise = 1.0f / std::max(1.0f, t.attack * float(kRate));
    Phase vib{0, t.vibratoRate * kDt};
    float env = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        if (i < hold) f *= glide;
        float fi = f;
        if (t.vibrato > 0) fi *= 1.0f + t.vibrato * sineTable().at(vib.step()) * std::min(1.0f, float(i) * kDt * 4);
        phase += fi * kDt;
        if (phase >= 1.0f) phase -= 1.0f;
        env = i < hold ? std::min(1.0f, env + rise) : env * decayK;
        out[s0 + i] += t.gain * env * t.wave->at(phase);
    }
}

// Noise through a band-pass whose centre glides; env is attack / hold / decay.
struct Hiss {
    float start = 0, length = 0.3f;
    float c0 = 500, c1 = 3000, q = 0.8f;
    float attack = 0.01f, decay = 0.15f;
    float gain = 1;
    std::uint32_t seed = 1;
    bool lowpass = false;
    float crackle = 0;  // sample-and-hold: > 0 holds each noise value this many seconds
};
void add(std::vector<float>& out, const Hiss& h) {
    Noise noise(h.seed);
    Svf filter;
    float held = 0, holdT = 0;
    const std::size_t s0 = std::size_t(h.start * float(kRate));
    const std::size_t hold = std::size_t(h.length * float(kRate)), rise = std::max<std::size_t>(1, std::size_t(h.attack * float(kRate)));
    const std::size_t n = hold + std::size_t(h.decay * 5 * float(kRate));
    const std::size_t sweep = hold + std::size_t(h.decay * float(kRate));
    const float glide = std::pow(h.c1 / h.c0, 1.0f / float(std::max<std::size_t>(sweep, 1)));
    const float decayK = std::exp(-kDt / h.decay);
    float c = h.c0, env = 0;
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        if (i < sweep) c *= glide;
        float x = noise();
        if (h.crackle > 0) {
            holdT -= kDt;
            if (holdT <= 0) {
                held = x;
                holdT = h.crackle * (0.5f + std::fabs(noise()));
            }
            x = held;
        }
        if (i % 16 == 0) filter.tune(c, h.q, float(kRate));  // the sweep is slow: retune now and then
        const auto o = filter.run(x);
        env = i < rise ? float(i) / float(rise) : (i < hold ? 1.0f : env * decayK);
        out[s0 + i] += h.gain * env * (h.lowpass ? o.low : o.band);
    }
}

// A bell: two-operator FM with a decaying index.
void bell(std::vector<float>& out, float start, float freq, float decay, float gain, float ratio = 3.5f, float index = 2.0f) {
    const std::size_t s0 = std::size_t(start * float(kRate));
    const std::size_t n = std::size_t(decay * 6 * float(kRate));
    const Table& sine = sineTable();
    Phase pc{0, freq * kDt}, pm{0, freq * ratio * kDt};
    float idx = index / kTau, env = gain;
    const float idxK = std::exp(-kDt / (decay * 0.4f)), envK = std::exp(-kDt / decay);
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const float att = std::min(1.0f, float(i) / (0.002f * float(kRate)));
        out[s0 + i] += env * att * sine(pc.step() + idx * sine.at(pm.step()) + 1.0f);
        idx *= idxK;
        env *= envK;
    }
}

void echo(std::vector<float>& s, float delay, float feedback, float mix) {
    const std::size_t d = std::size_t(delay * float(kRate));
    for (std::size_t i = d; i < s.size(); ++i) s[i] += s[i - d] * feedback * mix;
}

engine::AudioClip launch(int variant) {
    std::vector<float> s = buffer(0.75f);
    switch (variant) {
        case 1:  // a clean rising whoosh
            add(s, Hiss{0, 0.25f, 400, 4500, 0.9f, 0.02f, 0.18f, 1.0f, 11});
            add(s, Tone{&triangleTable(), 0, 0.22f, 180, 720, 0.01f, 0.1f, 0.55f});
            break;
        case 2:  // a retro square "pew" with an airy tail
            add(s, Tone{&squareTable(), 0, 0.16f, 1400, 380, 0.002f, 0.08f, 0.5f});
            add(s, Hiss{0, 0.12f, 2500, 800, 1.2f, 0.005f, 0.12f, 0.5f, 12});
            break;
        case 3:  // a heavier thump and roar
            add(s, Tone{&sineTable(), 0, 0.12f, 130, 60, 0.003f, 0.12f, 0.9f});
            add(s, Hiss{0, 0.35f, 250, 2200, 0.7f, 0.03f, 0.2f, 1.0f, 13, true});
            add(s, Hiss{0.02f, 0.3f, 800, 3500, 1.0f, 0.03f, 0.15f, 0.5f, 14});
            break;
        case 4:  // quick zip upwards
            add(s, Tone{&sawTable(), 0, 0.12f, 300, 1800, 0.003f, 0.06f, 0.35f});
            add(s, Tone{&sineTable(), 0, 0.14f, 600, 2400, 0.003f, 0.08f, 0.4f});
            add(s, Hiss{0, 0.15f, 1200, 6000, 1.0f, 0.005f, 0.1f, 0.45f, 15});
            break;
        default:  // a double burst
            for (int k = 0; k < 2; ++k) {
                const float t0 = float(k) * 0.09f;
                add(s, Hiss{t0, 0.07f, 600, 3000, 0.9f, 0.004f, 0.08f, 0.9f, std::uint32_t(16 + k)});
                add(s, Tone{&triangleTable(), t0, 0.08f, 260.0f + 80.0f * float(k), 900.0f + 200.0f * float(k), 0.003f, 0.06f, 0.45f});
            }
            add(s, Hiss{0.18f, 0.2f, 3000, 800, 0.8f, 0.02f, 0.15f, 0.35f, 18});
            break;
    }
    return toClip("lan" + std::to_string(variant), kRate, std::move(s), 0.7f, true);
}

engine::AudioClip explosion(int variant) {
    std::vector<float> s = buffer(1.3f);
    const std::uint32_t seed = 40u + std::uint32_t(variant) * 3u;
    switch (variant) {
        case 1:  // sharp bang, quick rumble
            add(s, Hiss{0, 0.05f, 6000, 180, 0.7f, 0.002f, 0.28f, 1.2f, seed, true});
            add(s, Tone{&sineTable(), 0, 0.08f, 110, 45, 0.002f, 0.22f, 0.9f});
            add(s, Hiss{0, 0.02f, 3000, 3000, 1.5f, 0.001f, 0.05f, 0.5f, seed + 1});
            break;
        case 2:  // crackling burst
            add(s, Hiss{0, 0.06f, 5000, 250, 0.6f, 0.002f, 0.3f, 1.0f, seed, true, 0.0015f});
            add(s, Hiss{0, 0.1f, 4000, 300, 0.8f, 0.002f, 0.25f, 0.6f, seed + 1, true});
            add(s, Tone{&sineTable(), 0, 0.06f, 95, 40, 0.002f, 0.2f, 0.7f});
            break;
        default:  // deep blast with a long tail
            add(s, Hiss{0, 0.08f, 3500, 90, 0.6f, 0.004f, 0.42f, 1.2f, seed, true});
            add(s, Tone{&sineTable(), 0, 0.18f, 80, 32, 0.003f, 0.3f, 1.0f});
            add(s, Hiss{0.05f, 0.1f, 1500, 200, 0.9f, 0.02f, 0.35f, 0.4f, seed + 1, true, 0.004f});
            break;
    }
    // A little soft clipping gives the blast body.
    for (float& x : s) x = std::tanh(x * 1.6f);
    return toClip("ex" + std::to_string(variant), kRate, std::move(s), 0.8f, true);
}

engine::AudioClip install(int variant) {
    std::vector<float> s = buffer(0.8f);
    switch (variant) {
        case 1:  // two rising square blips
            add(s, Tone{&squareTable(), 0, 0.07f, midiHz(88), midiHz(88), 0.003f, 0.04f, 0.4f});
            add(s, Tone{&squareTable(), 0.08f, 0.1f, midiHz(95), midiHz(95), 0.003f, 0.08f, 0.4f});
            echo(s, 0.12f, 0.35f, 1.0f);
            break;
        case 2:  // a quick major arpeggio
            for (int k = 0; k < 3; ++k) {
                const float note = 84.0f + float(k == 0 ? 0 : (k == 1 ? 4 : 7));
                add(s, Tone{&triangleTable(), float(k) * 0.055f, 0.05f, midiHz(note), midiHz(note), 0.003f, 0.09f, 0.6f});
            }
            bell(s, 0.17f, midiHz(96), 0.18f, 0.35f);
            break;
        default:  // a chirp locking into a ping
            add(s, Tone{&sineTable(), 0, 0.1f, 500, 1600, 0.004f, 0.03f, 0.4f});
            bell(s, 0.1f, 1600, 0.25f, 0.6f, 2.0f, 1.5f);
            bell(s, 0.1f, 2400, 0.15f, 0.25f, 3.0f, 1.0f);
            break;
    }
    return toClip("sat" + std::to_string(variant), kRate, std::move(s), 0.6f, true);
}

engine::AudioClip nextPlanet() {
    std::vector<float> s = buffer(1.2f);
    add(s, Hiss{0, 0.5f, 300, 5000, 0.7f, 0.25f, 0.15f, 0.7f, 61});
    add(s, Tone{&sawTable(), 0, 0.5f, 110, 440, 0.2f, 0.1f, 0.15f});
    const float notes[] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k) bell(s, 0.45f + float(k) * 0.06f, midiHz(notes[k]), 0.3f, 0.35f);
    return toClip("next", kRate, std::move(s), 0.6f, true);
}

engine::AudioClip complete() {
    std::vector<float> s = buffer(2.2f);
    // Da-da-da-daaa, then a shimmering chord.
    const float run[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const float len = k == 3 ? 0.9f : 0.1f;
        add(s, Tone{&squareTable(), float(k) * 0.12f, len, midiHz(run[k]), midiHz(run[k]), 0.004f, k == 3 ? 0.35f : 0.05f, 0.3f,
                    k == 3 ? 0.006f : 0.0f, 5.5f});
        add(s, Tone{&triangleTable(), float(k) * 0.12f, len, midiHz(run[k] - 12), midiHz(run[k] - 12), 0.004f, 0.3f, 0.25f});
    }
    const float chord[] = {60, 64, 67, 72};
    for (float n : chord) add(s, Tone{&sawTable(), 0.36f, 0.9f, midiHz(n), midiHz(n), 0.05f, 0.4f, 0.09f, 0.004f, 4.0f});
    add(s, Tone{&sineTable(), 0.36f, 0.9f, midiHz(48), midiHz(48), 0.02f, 0.4f, 0.4f});
    for (int k = 0; k < 6; ++k) bell(s, 0.4f + float(k) * 0.07f, midiHz(96.0f + float((k * 5) % 12)), 0.25f, 0.12f);
    echo(s, 0.18f, 0.3f, 1.0f);
    return toClip("comp", kRate, std::move(s), 0.65f, true);
}

engine::AudioClip lost() {
    std::vector<float> s = buffer(1.45f);
    const float notes[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const float len = k == 3 ? 0.55f : 0.2f;
        add(s, Tone{&sawTable(), float(k) * 0.24f, len, midiHz(notes[k]), midiHz(notes[k] - (k == 3 ? 1.0f : 0.0f)), 0.01f,
                    k == 3 ? 0.2f : 0.05f, 0.35f, k == 3 ? 0.012f : 0.0f, 5.0f});
        add(s, Tone{&sineTable(), float(k) * 0.24f, len, midiHz(notes[k] - 12), midiHz(notes[k] - 12), 0.01f, 0.15f, 0.3f});
    }
    // Darken the saw: a gentle low-pass over the whole jingle.
    OnePole lp;
    for (float& x : s) x = lp.lp(x, 1800, float(kRate));
    return toClip("lost", kRate, std::move(s), 0.6f, true);
}

engine::AudioClip heal() {
    std::vector<float> s = buffer(0.7f);
    add(s, Tone{&sineTable(), 0, 0.12f, midiHz(81), midiHz(81), 0.02f, 0.1f, 0.5f, 0.01f, 7});
    add(s, Tone{&sineTable(), 0.11f, 0.2f, midiHz(88), midiHz(88), 0.02f, 0.2f, 0.5f, 0.012f, 7});
    add(s, Tone{&triangleTable(), 0.11f, 0.2f, midiHz(76), midiHz(76), 0.02f, 0.2f, 0.25f});
    bell(s, 0.12f, midiHz(100), 0.12f, 0.15f);
    return toClip("heart", kRate, std::move(s), 0.6f, true);
}

engine::AudioClip sparkle() {
    std::vector<float> s = buffer(0.7f);
    const float notes[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k) bell(s, float(k) * 0.045f, midiHz(notes[k]), 0.14f, 0.4f, 2.0f, 1.2f);
    add(s, Hiss{0, 0.15f, 7000, 9000, 1.5f, 0.01f, 0.1f, 0.12f, 71});
    return toClip("stars", kRate, std::move(s), 0.55f, true);
}

engine::AudioClip buy() {
    std::vector<float> s = buffer(0.9f);
    // The drawer click, then the two-tone "ka-ching".
    add(s, Hiss{0, 0.01f, 2500, 2500, 2.0f, 0.001f, 0.015f, 0.8f, 81});
    add(s, Hiss{0.05f, 0.015f, 4000, 4000, 2.0f, 0.001f, 0.02f, 0.6f, 82});
    bell(s, 0.08f, midiHz(95), 0.3f, 0.45f, 2.76f, 1.8f);
    bell(s, 0.16f, midiHz(100), 0.4f, 0.5f, 2.76f, 1.8f);
    bell(s, 0.16f, midiHz(107), 0.2f, 0.15f, 2.0f, 1.0f);
    return toClip("buy", kRate, std::move(s), 0.6f, true);
}

engine::AudioClip click() {
    std::vector<float> s = buffer(0.05f);
    add(s, Tone{&sineTable(), 0, 0.004f, 2200, 1400, 0.0005f, 0.008f, 0.7f});
    add(s, Hiss{0, 0.002f, 5000, 5000, 1.5f, 0.0003f, 0.003f, 0.4f, 91});
    return toClip("click", kRate, std::move(s), 0.5f, true);
}

engine::AudioClip back() {
    std::vector<float> s = buffer(0.4f);
    add(s, Hiss{0, 0.12f, 1800, 350, 0.8f, 0.03f, 0.08f, 0.6f, 95});
    add(s, Tone{&sineTable(), 0, 0.12f, 700, 330, 0.01f, 0.06f, 0.35f});
    return toClip("back", kRate, std::move(s), 0.45f, true);
}

}  // namespace

engine::AudioClip sound(std::string_view name) {
    const std::string n(name);
    for (int i = 1; i <= 5; ++i)
        if (n == "lan" + std::to_string(i)) return launch(i);
    for (int i = 1; i <= 3; ++i) {
        if (n == "ex" + std::to_string(i)) return explosion(i);
        if (n == "sat" + std::to_string(i)) return install(i);
    }
    if (n == "next") return nextPlanet();
    if (n == "comp") return complete();
    if (n == "lost") return lost();
    if (n == "heart") return heal();
    if (n == "stars") return sparkle();
    if (n == "buy") return buy();
    if (n == "click") return click();
    if (n == "back") return back();
    return {};
}

}  // namespace content::gen
