// Sound effects, synthesised: launches, explosions, satellite installs, pickups, jingles, UI.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/fixed_list.h"
#include "content/generate.h"
#include "content/synth.h"

namespace content::gen {
namespace {

using namespace synth;

constexpr int kRate = 44100;
constexpr float kDt = 1.0f / float(kRate);

// --- the synthesiser: every effect is a few layers of these three voices ---------------------

enum class Voice : std::uint8_t { Tone, Hiss, Bell };
enum class Wave : std::uint8_t { Sine, Saw, Square, Triangle };

// A pitch in Hz, or a MIDI note turned into Hz when the effect is made (the table stays constant
// data, and the conversion is the one the music uses).
struct Pitch {
    float value = 440;
    bool midi = false;
    constexpr Pitch(float hz) : value(hz) {}
    constexpr Pitch(float note, bool isMidi) : value(note), midi(isMidi) {}
};
float hz(Pitch p) { return p.midi ? midiHz(p.value) : p.value; }

struct Layer {
    Voice voice = Voice::Tone;
    float start = 0;             // seconds into the effect
    float length = 0.2f;         // held this long, then it decays (tone, hiss)
    Pitch from = 440, to = 440;  // Hz, gliding from..to over the length: the tone's pitch, the hiss's band centre, the
                                 // bell's pitch (from)
    float attack = 0.005f, decay = 0.1f;
    float gain = 1;
    Wave wave = Wave::Sine;              // tone
    float vibrato = 0, vibratoRate = 6;  // tone: depth (share of the pitch) and rate (Hz)
    float q = 0.8f;                      // hiss: the band-pass's damping (1/Q)
    std::uint32_t seed = 1;              // hiss
    bool lowpass = false;                // hiss: low-pass instead of band-pass
    float crackle = 0;                   // hiss: > 0 holds each noise value about this many seconds
    float ratio = 3.5f, index = 2.0f;    // bell: modulator ratio and starting FM index
};

struct Effect {
    std::string_view name;
    float seconds = 0;
    std::span<const Layer> layers = {};
    float echoDelay = 0, echoFeedback = 0;  // one echo line over the whole effect
    float drive = 0;                        // soft clipping (tanh of drive x signal): body for a blast
    float darken = 0;                       // one-pole low-pass cutoff in Hz, 0 for none
    // The level: the sample peak the effect is scaled to before the limiter takes off what goes
    // past its ceiling. Set from the effect's measured loudness so it sits at its part of the mix
    // (tests/content/loudness_test.cpp holds the plan).
    float level = 0.5f;
};

const Table& table(Wave w) {
    switch (w) {
        case Wave::Saw: return sawTable();
        case Wave::Square: return squareTable();
        case Wave::Triangle: return triangleTable();
        default: return sineTable();
    }
}

// A tone with a pitch glide (exponential) and vibrato that comes in over a quarter second.
void addTone(std::vector<float>& out, const Layer& t) {
    const Table& wave = table(t.wave);
    float phase = 0, f = hz(t.from);
    const std::size_t s0 = std::size_t(t.start * float(kRate));
    const std::size_t hold = std::size_t(t.length * float(kRate));
    const std::size_t n = hold + std::size_t(t.decay * 5 * float(kRate));
    const float glide = std::pow(hz(t.to) / hz(t.from), 1.0f / float(std::max<std::size_t>(hold, 1)));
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
        out[s0 + i] += t.gain * env * wave.at(phase);
    }
}

// Noise through a band-pass (or low-pass) whose centre glides; attack / hold / decay.
void addHiss(std::vector<float>& out, const Layer& h) {
    Noise noise(h.seed);
    Svf filter;
    float held = 0, holdT = 0;
    const std::size_t s0 = std::size_t(h.start * float(kRate));
    const std::size_t hold = std::size_t(h.length * float(kRate)),
                      rise = std::max<std::size_t>(1, std::size_t(h.attack * float(kRate)));
    const std::size_t n = hold + std::size_t(h.decay * 5 * float(kRate));
    const std::size_t sweep = hold + std::size_t(h.decay * float(kRate));
    const float glide = std::pow(hz(h.to) / hz(h.from), 1.0f / float(std::max<std::size_t>(sweep, 1)));
    const float decayK = std::exp(-kDt / h.decay);
    float c = hz(h.from), env = 0;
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
void addBell(std::vector<float>& out, const Layer& b) {
    const std::size_t s0 = std::size_t(b.start * float(kRate));
    const std::size_t n = std::size_t(b.decay * 6 * float(kRate));
    const Table& sine = sineTable();
    Phase pc{0, hz(b.from) * kDt}, pm{0, hz(b.from) * b.ratio * kDt};
    float idx = b.index / kTau, env = b.gain;
    const float idxK = std::exp(-kDt / (b.decay * 0.4f)), envK = std::exp(-kDt / b.decay);
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const float att = std::min(1.0f, float(i) / (0.002f * float(kRate)));
        out[s0 + i] += env * att * sine(pc.step() + idx * sine.at(pm.step()) + 1.0f);
        idx *= idxK;
        env *= envK;
    }
}

engine::AudioClip synthesise(const Effect& e) {
    std::vector<float> s(std::size_t(e.seconds * float(kRate)), 0.0f);
    for (const Layer& layer : e.layers) {
        switch (layer.voice) {
            case Voice::Tone: addTone(s, layer); break;
            case Voice::Hiss: addHiss(s, layer); break;
            case Voice::Bell: addBell(s, layer); break;
        }
    }
    if (e.echoFeedback > 0) {
        const std::size_t d = std::size_t(e.echoDelay * float(kRate));
        for (std::size_t i = d; i < s.size(); ++i) s[i] += s[i - d] * e.echoFeedback;
    }
    if (e.drive > 0)
        for (float& x : s) x = std::tanh(x * e.drive);
    if (e.darken > 0) {
        OnePole lp;
        for (float& x : s) x = lp.lp(x, e.darken, float(kRate));
    }
    // A blocking high-pass far below anything heard: a glide or clipped noise leaves no offset.
    float x1 = 0, y1 = 0;
    const float r = 1.0f - kTau * 20.0f / float(kRate);
    for (float& x : s) {
        y1 = x - x1 + r * y1;
        x1 = x;
        x = y1;
    }
    return toClip(std::string(e.name), kRate, 1, std::move(s), e.level, true);
}

// --- the effects -------------------------------------------------------------------------------

constexpr Pitch note(float midi) { return {midi, true}; }

// A table: one entry a row, as written (the formatter leaves it alone).
// clang-format off
using enum Voice;
// Launches: light, the most frequent sound of the game.
// a clean rising whoosh
constexpr Layer kLan1Layers[] = {
    {.voice = Hiss, .length = 0.25f, .from = 400, .to = 4500, .attack = 0.02f, .decay = 0.18f, .q = 0.9f, .seed = 11},
    {.length = 0.22f, .from = 180, .to = 720, .attack = 0.01f, .decay = 0.1f, .gain = 0.55f, .wave = Wave::Triangle}};
// a retro square "pew" with an airy tail
constexpr Layer kLan2Layers[] = {
    {.length = 0.16f, .from = 1400, .to = 380, .attack = 0.002f, .decay = 0.08f, .gain = 0.5f, .wave = Wave::Square},
    {.voice = Hiss, .length = 0.12f, .from = 2500, .to = 800, .decay = 0.12f, .gain = 0.5f, .q = 1.2f, .seed = 12}};
// a heavier thump and roar
constexpr Layer kLan3Layers[] = {
    {.length = 0.12f, .from = 130, .to = 60, .attack = 0.003f, .decay = 0.12f, .gain = 0.9f},
    {.voice = Hiss, .length = 0.35f, .from = 250, .to = 2200, .attack = 0.03f, .decay = 0.2f, .q = 0.7f, .seed = 13, .lowpass = true},
    {.voice = Hiss, .start = 0.02f, .length = 0.3f, .from = 800, .to = 3500, .attack = 0.03f, .decay = 0.15f, .gain = 0.5f, .q = 1.0f, .seed = 14}};
// quick zip upwards
constexpr Layer kLan4Layers[] = {
    {.length = 0.12f, .from = 300, .to = 1800, .attack = 0.003f, .decay = 0.06f, .gain = 0.35f, .wave = Wave::Saw},
    {.length = 0.14f, .from = 600, .to = 2400, .attack = 0.003f, .decay = 0.08f, .gain = 0.4f},
    {.voice = Hiss, .length = 0.15f, .from = 1200, .to = 6000, .decay = 0.1f, .gain = 0.45f, .q = 1.0f, .seed = 15}};
// a double burst
constexpr Layer kLan5Layers[] = {
    {.voice = Hiss, .length = 0.07f, .from = 600, .to = 3000, .attack = 0.004f, .decay = 0.08f, .gain = 0.9f, .q = 0.9f, .seed = 16},
    {.length = 0.08f, .from = 260, .to = 900, .attack = 0.003f, .decay = 0.06f, .gain = 0.45f, .wave = Wave::Triangle},
    {.voice = Hiss, .start = 0.09f, .length = 0.07f, .from = 600, .to = 3000, .attack = 0.004f, .decay = 0.08f, .gain = 0.9f, .q = 0.9f, .seed = 17},
    {.start = 0.09f, .length = 0.08f, .from = 340, .to = 1100, .attack = 0.003f, .decay = 0.06f, .gain = 0.45f, .wave = Wave::Triangle},
    {.voice = Hiss, .start = 0.18f, .length = 0.2f, .from = 3000, .to = 800, .attack = 0.02f, .decay = 0.15f, .gain = 0.35f, .seed = 18}};
// Explosions: the hit stands out.
// sharp bang, quick rumble
constexpr Layer kEx1Layers[] = {
    {.voice = Hiss, .length = 0.05f, .from = 6000, .to = 180, .attack = 0.002f, .decay = 0.28f, .gain = 1.2f, .q = 0.7f, .seed = 43, .lowpass = true},
    {.length = 0.08f, .from = 160, .to = 55, .attack = 0.002f, .decay = 0.22f, .gain = 0.6f},
    {.voice = Hiss, .length = 0.02f, .from = 3000, .to = 3000, .attack = 0.001f, .decay = 0.05f, .gain = 0.5f, .q = 1.5f, .seed = 44}};
// crackling burst
constexpr Layer kEx2Layers[] = {
    {.voice = Hiss, .length = 0.06f, .from = 5000, .to = 250, .attack = 0.002f, .decay = 0.3f, .q = 0.6f, .seed = 46, .lowpass = true, .crackle = 0.0015f},
    {.voice = Hiss, .length = 0.1f, .from = 4000, .to = 300, .attack = 0.002f, .decay = 0.25f, .gain = 0.6f, .seed = 47, .lowpass = true},
    {.length = 0.06f, .from = 140, .to = 50, .attack = 0.002f, .decay = 0.2f, .gain = 0.5f}};
// deep blast with a long tail
constexpr Layer kEx3Layers[] = {
    {.voice = Hiss, .length = 0.08f, .from = 3500, .to = 90, .attack = 0.004f, .decay = 0.42f, .gain = 1.2f, .q = 0.6f, .seed = 49, .lowpass = true},
    {.length = 0.18f, .from = 120, .to = 45, .attack = 0.003f, .decay = 0.3f, .gain = 0.6f},
    {.voice = Hiss, .start = 0.05f, .length = 0.1f, .from = 1500, .to = 200, .attack = 0.02f, .decay = 0.35f, .gain = 0.4f, .q = 0.9f, .seed = 50, .lowpass = true, .crackle = 0.004f}};
// Satellite installs.
// two rising square blips
constexpr Layer kSat1Layers[] = {
    {.length = 0.07f, .from = note(88), .to = note(88), .attack = 0.003f, .decay = 0.04f, .gain = 0.4f, .wave = Wave::Square},
    {.start = 0.08f, .length = 0.1f, .from = note(95), .to = note(95), .attack = 0.003f, .decay = 0.08f, .gain = 0.4f, .wave = Wave::Square}};
// a quick major arpeggio
constexpr Layer kSat2Layers[] = {
    {.length = 0.05f, .from = note(84), .to = note(84), .attack = 0.003f, .decay = 0.09f, .gain = 0.6f, .wave = Wave::Triangle},
    {.start = 0.055f, .length = 0.05f, .from = note(88), .to = note(88), .attack = 0.003f, .decay = 0.09f, .gain = 0.6f, .wave = Wave::Triangle},
    {.start = 0.11f, .length = 0.05f, .from = note(91), .to = note(91), .attack = 0.003f, .decay = 0.09f, .gain = 0.6f, .wave = Wave::Triangle},
    {.voice = Bell, .start = 0.17f, .from = note(96), .decay = 0.18f, .gain = 0.35f}};
// a chirp locking into a ping
constexpr Layer kSat3Layers[] = {
    {.length = 0.1f, .from = 500, .to = 1600, .attack = 0.004f, .decay = 0.03f, .gain = 0.4f},
    {.voice = Bell, .start = 0.1f, .from = 1600, .decay = 0.25f, .gain = 0.6f, .ratio = 2.0f, .index = 1.5f},
    {.voice = Bell, .start = 0.1f, .from = 2400, .decay = 0.15f, .gain = 0.25f, .ratio = 3.0f, .index = 1.0f}};
// The next planet: a rising sweep into a bell run.
constexpr auto kNextLayers = [] {
    FixedList<Layer, 6> l = {{.voice = Hiss, .length = 0.5f, .from = 300, .to = 5000, .attack = 0.25f, .decay = 0.15f, .gain = 0.7f, .q = 0.7f, .seed = 61},
                  {.length = 0.5f, .from = 110, .to = 440, .attack = 0.2f, .decay = 0.1f, .gain = 0.15f, .wave = Wave::Saw}};
    const float run[] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k)
        l.push_back({.voice = Bell, .start = 0.45f + float(k) * 0.06f, .from = note(run[k]), .decay = 0.3f, .gain = 0.35f});
    return l;
}();
// One step of a melody doubled an octave below: both layers start together, last as long and hold
// their notes, but the lead may sag by `sag` semitones over the step.
template <std::size_t N>
constexpr void addDoubledStep(FixedList<Layer, N>& l, float midi, float start, float length, Layer lead, Layer low, float sag = 0) {
    lead.start = low.start = start;
    lead.length = low.length = length;
    lead.from = note(midi);
    lead.to = note(midi - sag);
    low.from = low.to = note(midi - 12);
    l.push_back(lead);
    l.push_back(low);
}
// The win: da-da-da-daaa, then a shimmering chord.
constexpr auto kCompLayers = [] {
    FixedList<Layer, 19> l;
    const float run[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        addDoubledStep(l, run[k], float(k) * 0.12f, last ? 0.9f : 0.1f,
                       {.attack = 0.004f, .decay = last ? 0.35f : 0.05f, .gain = 0.3f, .wave = Wave::Square, .vibrato = last ? 0.006f : 0.0f, .vibratoRate = 5.5f},
                       {.attack = 0.004f, .decay = 0.3f, .gain = 0.25f, .wave = Wave::Triangle});
    }
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f})
        l.push_back({.start = 0.36f, .length = 0.9f, .from = note(n), .to = note(n), .attack = 0.05f, .decay = 0.4f,
                            .gain = 0.09f, .wave = Wave::Saw, .vibrato = 0.004f, .vibratoRate = 4.0f});
    l.push_back({.start = 0.36f, .length = 0.9f, .from = note(48), .to = note(48), .attack = 0.02f, .decay = 0.4f, .gain = 0.4f});
    for (int k = 0; k < 6; ++k)
        l.push_back({.voice = Bell, .start = 0.4f + float(k) * 0.07f, .from = note(96.0f + float((k * 5) % 12)),
                            .decay = 0.25f, .gain = 0.12f});
    return l;
}();
// The loss: four falling steps, the last one sagging, darkened.
constexpr auto kLostLayers = [] {
    FixedList<Layer, 8> l;
    const float steps[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        addDoubledStep(l, steps[k], float(k) * 0.24f, last ? 0.55f : 0.2f,
                       {.attack = 0.01f, .decay = last ? 0.2f : 0.05f, .gain = 0.35f, .wave = Wave::Saw, .vibrato = last ? 0.012f : 0.0f, .vibratoRate = 5.0f},
                       {.attack = 0.01f, .decay = 0.15f, .gain = 0.3f}, last ? 1.0f : 0.0f);
    }
    return l;
}();
// Pickups and the shop.
constexpr Layer kHeartLayers[] = {
    {.length = 0.12f, .from = note(81), .to = note(81), .attack = 0.02f, .decay = 0.1f, .gain = 0.5f, .vibrato = 0.01f, .vibratoRate = 7},
    {.start = 0.11f, .length = 0.2f, .from = note(88), .to = note(88), .attack = 0.02f, .decay = 0.2f, .gain = 0.5f, .vibrato = 0.012f, .vibratoRate = 7},
    {.start = 0.11f, .length = 0.2f, .from = note(76), .to = note(76), .attack = 0.02f, .decay = 0.2f, .gain = 0.25f, .wave = Wave::Triangle},
    {.voice = Bell, .start = 0.12f, .from = note(100), .decay = 0.12f, .gain = 0.15f}};
constexpr auto kStarsLayers = [] {
    FixedList<Layer, 5> l = {{.voice = Hiss, .length = 0.15f, .from = 7000, .to = 9000, .attack = 0.01f, .decay = 0.1f, .gain = 0.12f, .q = 1.5f, .seed = 71}};
    const float sparkle[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k)
        l.push_back({.voice = Bell, .start = float(k) * 0.045f, .from = note(sparkle[k]), .decay = 0.14f, .gain = 0.4f,
                            .ratio = 2.0f, .index = 1.2f});
    return l;
}();
// the drawer click, then the two-tone "ka-ching"
constexpr Layer kBuyLayers[] = {
    {.voice = Hiss, .length = 0.01f, .from = 2500, .to = 2500, .attack = 0.001f, .decay = 0.015f, .gain = 0.8f, .q = 2.0f, .seed = 81},
    {.voice = Hiss, .start = 0.05f, .length = 0.015f, .from = 4000, .to = 4000, .attack = 0.001f, .decay = 0.02f, .gain = 0.6f, .q = 2.0f, .seed = 82},
    {.voice = Bell, .start = 0.08f, .from = note(95), .decay = 0.3f, .gain = 0.45f, .ratio = 2.76f, .index = 1.8f},
    {.voice = Bell, .start = 0.16f, .from = note(100), .decay = 0.4f, .gain = 0.5f, .ratio = 2.76f, .index = 1.8f},
    {.voice = Bell, .start = 0.16f, .from = note(107), .decay = 0.2f, .gain = 0.15f, .ratio = 2.0f, .index = 1.0f}};
// The buttons: quiet.
constexpr Layer kClickLayers[] = {
    {.length = 0.004f, .from = 2200, .to = 1400, .attack = 0.0005f, .decay = 0.008f, .gain = 0.7f},
    {.voice = Hiss, .length = 0.002f, .from = 5000, .to = 5000, .attack = 0.0003f, .decay = 0.003f, .gain = 0.4f, .q = 1.5f, .seed = 91}};
constexpr Layer kBackLayers[] = {
    {.voice = Hiss, .length = 0.12f, .from = 1800, .to = 350, .attack = 0.03f, .decay = 0.08f, .gain = 0.6f, .seed = 95},
    {.length = 0.12f, .from = 700, .to = 330, .attack = 0.01f, .decay = 0.06f, .gain = 0.35f}};

constexpr Effect kEffects[] = {
    // Launches: light, the most frequent sound of the game.
    {.name = "lan1", .seconds = 0.75f, .layers = kLan1Layers, .level = 0.447f},
    {.name = "lan2", .seconds = 0.75f, .layers = kLan2Layers, .level = 0.375f},
    {.name = "lan3", .seconds = 0.75f, .layers = kLan3Layers, .level = 0.581f},
    {.name = "lan4", .seconds = 0.75f, .layers = kLan4Layers, .level = 0.507f},
    {.name = "lan5", .seconds = 0.75f, .layers = kLan5Layers, .level = 0.708f},
    // Explosions: the hit stands out.
    {.name = "ex1", .seconds = 1.3f, .layers = kEx1Layers, .drive = 2.0f, .level = 2.40f},
    {.name = "ex2", .seconds = 1.3f, .layers = kEx2Layers, .drive = 2.0f, .level = 1.70f},
    {.name = "ex3", .seconds = 1.3f, .layers = kEx3Layers, .drive = 2.0f, .level = 2.80f},
    // Satellite installs.
    {.name = "sat1", .seconds = 0.8f, .layers = kSat1Layers, .echoDelay = 0.12f, .echoFeedback = 0.35f, .level = 0.487f},
    {.name = "sat2", .seconds = 0.8f, .layers = kSat2Layers, .level = 1.020f},
    {.name = "sat3", .seconds = 0.8f, .layers = kSat3Layers, .level = 0.756f},
    // The next planet: a rising sweep into a bell run.
    {.name = "next", .seconds = 1.2f, .layers = kNextLayers, .level = 0.781f},
    // The win: da-da-da-daaa, then a shimmering chord.
    {.name = "comp", .seconds = 2.2f, .layers = kCompLayers, .echoDelay = 0.18f, .echoFeedback = 0.3f, .level = 1.10f},
    // The loss: four falling steps, the last one sagging, darkened.
    {.name = "lost", .seconds = 1.45f, .layers = kLostLayers, .darken = 1800, .level = 0.70f},
    // Pickups and the shop.
    {.name = "heart", .seconds = 0.7f, .layers = kHeartLayers, .level = 0.729f},
    {.name = "stars", .seconds = 0.7f, .layers = kStarsLayers, .level = 0.733f},
    {.name = "buy", .seconds = 0.9f, .layers = kBuyLayers, .level = 0.599f},
    // The buttons: quiet.
    {.name = "click", .seconds = 0.05f, .layers = kClickLayers, .level = 1.459f},
    {.name = "back", .seconds = 0.4f, .layers = kBackLayers, .level = 0.516f},
};
// clang-format on

}  // namespace

engine::AudioClip sound(std::string_view name) {
    for (const Effect& e : kEffects)
        if (e.name == name) return synthesise(e);
    return {};
}

}  // namespace content::gen
