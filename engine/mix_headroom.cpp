/*
 * Estimates how loud the mix is about to get and lowers its gain before it passes the ceiling.
 * PeakEnvelope::of() reduces a clip to one peak per block, peakBound() adds up the voices' peaks
 * over the coming blocks, and Headroom::follow() turns the largest sum into a gain.
 */
#include "engine/mix_headroom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace engine {

PeakEnvelope PeakEnvelope::of(const AudioClip& clip) {
    PeakEnvelope e;
    e.sampleRate = clip.sampleRate;
    // At least one channel, or a block of 0 samples would keep the loop below from advancing.
    const std::size_t ch = std::size_t(std::max(clip.channels, 1));
    const std::size_t block = std::size_t(kBlockFrames) * ch;
    const std::vector<std::int16_t>& samples = clip.pcm();
    e.peaks.reserve(samples.size() / block + 1);
    for (std::size_t at = 0; at < samples.size(); at += block) {
        int peak = 0;
        for (std::size_t i = at; i < std::min(samples.size(), at + block); ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        // Widening to int before abs lets -32768 through, which gives exactly 1.
        e.peaks.push_back(float(peak) / 32768.0f);
    }
    return e;
}

namespace {

// A voice's loudest within one block either side of block `b` of its clip; 0 past its end.
float peakNear(const PeakEnvelope& e, long b, bool loop) {
    const long n = long(e.peaks.size());
    float peak = 0;
    for (long k = b - 1; k <= b + 1; ++k) {
        long i = k;
        // % keeps the sign in C++, so n is added back: with 10 blocks, -1 becomes 9, the end of
        // the loop.
        if (loop) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) peak = std::max(peak, e.peaks[std::size_t(i)]);
    }
    return peak;
}

}  // namespace

float peakBound(std::span<const VoiceLevel> voices, double horizon) {
    // Steps of one block at the common rate of the game's clips; long enough horizons are cut.
    constexpr std::size_t kSteps = 48;
    constexpr double kStepSeconds = double(PeakEnvelope::kBlockFrames) / 44100.0;
    // The extra step covers the present moment, so a horizon of 0 still looks at one block.
    const std::size_t steps = std::min(kSteps, std::size_t(std::ceil(horizon / kStepSeconds)) + 1);
    std::array<float, kSteps> sum{};
    for (const VoiceLevel& v : voices) {
        if (!v.envelope || v.envelope->peaks.empty() || v.envelope->sampleRate <= 0) continue;
        const double blocksPerSecond = double(v.envelope->sampleRate) / PeakEnvelope::kBlockFrames;
        for (std::size_t s = 0; s < steps; ++s) {
            // Pitch scales how fast the voice moves through its clip: at 2 it covers two seconds
            // of it per second.
            const double at = (v.seconds + double(s) * kStepSeconds * double(v.pitch)) * blocksPerSecond;
            sum[s] += v.gain * peakNear(*v.envelope, long(std::floor(at)), v.loop);
        }
    }
    return *std::max_element(sum.begin(), sum.begin() + std::ptrdiff_t(steps));
}

float Headroom::follow(float bound, double seconds) {
    const float wanted = bound > kMixCeiling ? kMixCeiling / bound : 1.0f;
    const float rise = std::pow(10.0f, kRecoverDbPerSecond * float(std::max(seconds, 0.0)) / 20.0f);
    // The gain drops to the wanted value at once but climbs back only by the rise, and never above
    // 1.
    gain_ = std::min(wanted, gain_ * rise);
    return gain_;
}

}  // namespace engine
