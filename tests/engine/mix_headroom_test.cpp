// The mix's headroom: the bound on what the playing voices can add up to, and the output gain
// that keeps it under the ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mix_headroom.h"

namespace {

using engine::Headroom;
using engine::kMixCeiling;
using engine::peakBound;
using engine::PeakEnvelope;
using engine::VoiceLevel;

// One second at 44.1 kHz, silent but for a burst at `level` from `from` to `to` seconds.
engine::AudioClip burst(double from, double to, float level, int channels = 1) {
    engine::AudioClip c;
    c.channels = channels;
    c.samples.assign(std::size_t(44100 * channels), 0);
    for (std::size_t i = std::size_t(from * 44100) * std::size_t(channels);
         i < std::size_t(to * 44100) * std::size_t(channels); ++i)
        c.samples[i] = std::int16_t(level * 32767 * (i % 2 ? 1 : -1));
    return c;
}

TEST(MixHeadroom, EnvelopeHoldsEachBlocksPeakOfAnyChannel) {
    const PeakEnvelope e = PeakEnvelope::of(burst(0.5, 0.6, 0.5f, 2));
    ASSERT_EQ(e.peaks.size(), std::size_t(std::ceil(44100.0 / PeakEnvelope::kBlockFrames)));
    EXPECT_EQ(e.peaks.front(), 0.0f);
    EXPECT_NEAR(e.peaks[std::size_t(0.55 * 44100 / PeakEnvelope::kBlockFrames)], 0.5f, 1e-3f);
}

TEST(MixHeadroom, BoundAddsOnlyWhatSoundsTogether) {
    const PeakEnvelope early = PeakEnvelope::of(burst(0.0, 0.1, 0.6f)), late = PeakEnvelope::of(burst(0.5, 0.6, 0.6f));
    const struct {
        const char* what;
        VoiceLevel a, b;
        double horizon;
        float bound;
    } cases[] = {
        {"both loud now", {&early, 0.0}, {&late, 0.5}, 0.05, 1.2f},
        {"one loud now, the other later than the horizon", {&early, 0.0}, {&late, 0.0}, 0.2, 0.6f},
        {"the later one comes within the horizon", {&early, 0.0}, {&late, 0.45}, 0.1, 1.2f},
        {"one ends before the other comes", {&early, 0.0}, {&late, 0.3}, 0.25, 0.6f},
        {"played at half volume", {&early, 0.0, 0.5f}, {&late, 0.5, 0.5f}, 0.05, 0.6f},
        {"ended one-shots add nothing", {&early, 0.5}, {&late, 0.9}, 0.05, 0.0f},
        {"a loop comes round again", {&early, 0.98, 1, 1, true}, {&late, 0.9}, 0.05, 0.6f},
        {"twice the pitch reaches the burst twice as soon", {&early, 0.0}, {&late, 0.35, 1, 2}, 0.1, 1.2f},
    };
    for (const auto& c : cases) {
        const VoiceLevel voices[] = {c.a, c.b};
        EXPECT_NEAR(peakBound(voices, c.horizon), c.bound, 0.01f) << c.what;
    }
    EXPECT_EQ(peakBound({}, 0.25), 0.0f);
}

TEST(MixHeadroom, GainFallsAtOnceAndRecoversSlowly) {
    Headroom h;
    EXPECT_EQ(h.follow(0.5f, 0.016), 1.0f) << "under the ceiling nothing is held back";
    EXPECT_NEAR(h.follow(2 * kMixCeiling, 0), 0.5f, 1e-6f) << "a crowd halves the output at once";
    // The crowd is gone: back by 8 dB a second, never above what the bound allows.
    const float after = h.follow(0.1f, 0.5);
    EXPECT_NEAR(20 * std::log10(after / 0.5f), Headroom::kRecoverDbPerSecond * 0.5f, 0.01f);
    EXPECT_EQ(h.follow(0.1f, 10), 1.0f);
    EXPECT_NEAR(h.follow(4 * kMixCeiling, 10), 0.25f, 1e-6f);
}

}  // namespace
