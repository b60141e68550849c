#pragma once
// A small synthesiser kit for the generated sounds and music: table oscillators, noise,
// envelopes and filters, all deterministic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace content::synth {

constexpr float kTau = 6.2831853f;

inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// One cycle of a waveform, band-limited by building it from harmonics.
class Table {
public:
    static constexpr int kSize = 2048;
    // amplitude of harmonic n (1-based); zero entries are skipped.
    template <class Harmonic>
    static Table make(int harmonics, Harmonic amp) {
        Table t;
        t.v_.assign(kSize + 2, 0.0f);
        for (int n = 1; n <= harmonics; ++n) {
            const float a = amp(n);
            if (a == 0) continue;
            for (int i = 0; i < kSize; ++i) t.v_[std::size_t(i)] += a * std::sin(kTau * float(n) * float(i) / kSize);
        }
        float peak = 0;
        for (float x : t.v_) peak = std::max(peak, std::fabs(x));
        for (float& x : t.v_) x /= peak > 0 ? peak : 1;
        t.v_[kSize] = t.v_[0];
        t.v_[kSize + 1] = t.v_[1];
        return t;
    }
    // phase in cycles (any value; the fractional part is used).
    float operator()(float phase) const { return at(wrap(phase)); }
    // phase already in [0, 1).
    float at(float phase) const {
        const float p = phase * kSize;
        const int i = int(p);  // at most kSize, which the padding covers
        const float f = p - float(i);
        return v_[std::size_t(i)] + (v_[std::size_t(i) + 1] - v_[std::size_t(i)]) * f;
    }
    static float wrap(float x) {
        const float f = x - float(int(x));
        return f < 0 ? f + 1.0f : f;
    }

private:
    std::vector<float> v_;
};

const Table& sineTable();
const Table& sawTable();     // soft saw, 24 harmonics
const Table& squareTable();  // odd harmonics, 15
const Table& triangleTable();

struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
    float operator()() {
        s = s * 1664525u + 1013904223u;
        return float(std::int32_t(s)) * (1.0f / 2147483648.0f);
    }
};

// One-pole low-pass; coefficient from a cutoff in Hz.
struct OnePole {
    float z = 0;
    float lp(float x, float cutoff, float rate) {
        const float a = 1.0f - std::exp(-kTau * cutoff / rate);
        z += a * (x - z);
        return z;
    }
};

// State-variable filter (trapezoidal, stable at any cutoff): low, band and high at once.
// damping is 1/Q: 2 is gentle, below 0.5 it rings.
struct Svf {
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void tune(float cutoff, float damping, float rate) {
        const float g = std::tan(3.14159265f * std::min(cutoff, rate * 0.45f) / rate);
        k = damping;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    struct Out {
        float low, band, high;
    };
    Out run(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
};

// A phase accumulator in cycles, kept in [0, 1).
struct Phase {
    float p = 0, inc = 0;
    float step() {
        const float out = p;
        p += inc;
        if (p >= 1.0f) p -= 1.0f;
        return out;
    }
};

// Attack / decay envelope: linear attack, exponential decay.
inline float hit(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The highest sample peak a clip leaves with: room for the resampling and the mixing after it, so
// the true peak stays under -1 dBTP.
constexpr float kCeiling = 0.84f;  // -1.5 dBFS

// Brings every peak above the ceiling down to it with a look-ahead limiter (the gain falls over
// 2 ms before a peak and recovers over about 60 ms); interleaved frames are limited together.
// Frames go in one at a time and come out `lookAhead()` frames later, so a signal of any length
// is limited with a few frames of memory; finish() lets the last ones out.
class Limiter {
public:
    Limiter(int channels, float rate, float ceiling);
    std::size_t lookAhead() const { return ahead_; }
    // Takes a frame (channels() samples); when one comes out, writes it to `out` and returns true.
    bool push(const float* frame, float* out);
    // Lets out the next frame still held back; false when none is left.
    bool finish(float* out);

private:
    void release(float* out);  // the oldest held frame, whose gain no later frame can lower now
    std::size_t ch_, ahead_;
    float ceiling_, recover_;
    std::vector<float> held_, heldGain_;  // a ring of the last ahead_ + 1 frames and their gains
    std::size_t first_ = 0, count_ = 0;
    std::vector<float> recent_;  // the last ahead_ smoothed-over gains
    double sum_ = 0;
    float gain_ = 1;
    std::size_t released_ = 0;
};
void limit(std::vector<float>& samples, int channels, float rate, float ceiling);

// A sample in 16 bits, rounded to the nearest step; beyond full scale it clips.
inline std::int16_t toSample(float x) {
    const float v = std::max(-1.0f, std::min(1.0f, x));
    return std::int16_t(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
}

// Scales the interleaved samples so the loudest reaches `level` (above the ceiling the limiter
// takes the rest off), and quantises. Sound effects get a short fade at both ends.
engine::AudioClip toClip(const std::string& name, int rate, int channels, std::vector<float> samples, float level,
                         bool fadeEnds);

}  // namespace content::synth
