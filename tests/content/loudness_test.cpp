// Every generated sound metered by the EBU R128 method: each effect at the loudness of its part in
// the mix, no clip near full scale, no DC, silence at both ends; the music tracks stereo, long,
// carried by the mid range (what a phone speaker plays) and seamless at the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/mix/loudness.h"
#include "content/generate.h"
#include "content/synth.h"

namespace {

using content::gen::music;
using content::gen::sound;

// The mix plan: effects sit together around -14 LUFS; the hit, the win and the loss stand out;
// a launch (the most frequent sound) is light; the buttons are quiet.
struct Part {
    const char* name;
    double lufs;
};
constexpr double kStandard = -14, kStandOut = -12, kLight = -19, kButton = -19;
constexpr double kClick = -22.5;  // the lightest: it comes with nearly every button
constexpr Part kPlan[] = {
    {"lan1", kLight},     {"lan2", kLight},    {"lan3", kLight},    {"lan4", kLight},    {"lan5", kLight},
    {"ex1", kStandOut},   {"ex2", kStandOut},  {"ex3", kStandOut},  {"comp", kStandOut}, {"lost", kStandOut},
    {"sat1", kStandard},  {"sat2", kStandard}, {"sat3", kStandard}, {"next", kStandard}, {"heart", kStandard},
    {"stars", kStandard}, {"buy", kStandard},  {"click", kClick},   {"back", kButton},
};
// The music at its volume in the sound table (0.45, -6.9 dB) comes 6-7 LU under the effects.
constexpr double kMusicLufs = -13.5;
constexpr double kTolerance = 1;
constexpr double kTruePeakMax = -1;
constexpr double kDcMax = 1e-3;  // -60 dB of full scale

TEST(Loudness, EachEffectSitsAtItsPartOfTheMix) {
    for (const Part& part : kPlan) {
        const mix::Signal s = mix::fromClip(sound(part.name));
        ASSERT_GT(s.frames(), 0u) << part.name;
        const mix::Loudness l = mix::measure(s);
        EXPECT_NEAR(l.integrated, part.lufs, kTolerance) << part.name;
        EXPECT_LE(l.truePeak, kTruePeakMax) << part.name;
        EXPECT_LE(mix::dcOffset(s), kDcMax) << part.name;
        // A one-shot starts and ends at silence: no click when it starts or runs out.
        EXPECT_LE(std::fabs(s.samples.front()), 1e-3f) << part.name;
        EXPECT_LE(std::fabs(s.samples.back()), 1e-3f) << part.name;
    }
}

TEST(Loudness, MusicIsStereoLongCarriedByTheMidRangeAndSeamless) {
    for (int track = 0; track < 3; ++track) {
        const engine::AudioClip clip = music(track);
        const mix::Signal s = mix::fromClip(clip);
        ASSERT_EQ(s.channels, 2) << clip.name;
        EXPECT_GE(s.seconds(), 90.0) << clip.name << ": a loop shorter than a minute and a half is heard";
        const mix::Loudness l = mix::measure(s);
        EXPECT_NEAR(l.integrated, kMusicLufs, kTolerance) << clip.name;
        EXPECT_LE(l.truePeak, kTruePeakMax) << clip.name;
        EXPECT_LE(l.integrated - mix::measure(mix::highPassed(s, 300)).integrated, 4.0)
            << clip.name << ": too much of it is below what a phone speaker plays";
        EXPECT_LE(mix::dcOffset(s), kDcMax) << clip.name;
        EXPECT_LE(mix::seamStepRatio(s), 1.0) << clip.name << " clicks at the loop";
        // Stereo that is more than mono twice: the sides carry a share of the energy.
        double mid = 0, side = 0;
        for (std::size_t i = 0; i < s.frames(); ++i) {
            const double a = s.samples[2 * i], b = s.samples[2 * i + 1];
            mid += (a + b) * (a + b);
            side += (a - b) * (a - b);
        }
        EXPECT_GT(side / mid, 0.05) << clip.name << " is nearly mono";
        EXPECT_LT(side / mid, 0.6) << clip.name << " is too wide to survive a mono speaker";
    }
}

// The limiter every clip goes through: peaks come down to the ceiling, also in the first frames
// and in either channel; what is far from a peak keeps its level.
TEST(Loudness, LimiterHoldsTheCeilingAndLeavesTheRest) {
    const float rate = 44100, ceiling = content::synth::kCeiling;
    std::vector<float> s(2 * 44100);
    for (std::size_t i = 0; i < 44100; ++i) {
        const float quiet = 0.3f * float(std::sin(0.05 * double(i)));
        s[2 * i] = quiet;
        s[2 * i + 1] = (i < 3 || (i >= 22050 && i < 22100)) ? 1.6f : quiet;  // a start and a burst, right only
    }
    content::synth::limit(s, 2, rate, ceiling);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, ceiling + 1e-6f);
    EXPECT_NEAR(s[2 * 17640], 0.3f * float(std::sin(0.05 * 17640.0)), 1e-3f) << "0.4 s after a peak, 0.1 s before one";
    EXPECT_LT(std::fabs(s[2 * 22060]), 0.3f) << "both channels come down together";
}

// The meter itself, on signals whose figures are known: a full-scale 1 kHz sine in one channel
// reads -3.01 LUFS by the standard, and a sine between samples peaks above its samples.
TEST(Loudness, MeterReadsKnownSignals) {
    mix::Signal sine;
    sine.rate = 48000;
    for (int i = 0; i < 48000 * 3; ++i) sine.samples.push_back(float(std::sin(2 * M_PI * 1000 * i / 48000.0)));
    EXPECT_NEAR(mix::measure(sine).integrated, -3.01, 0.05);
    EXPECT_NEAR(mix::measure(sine).truePeak, 0.0, 0.1);
    // A quarter of the sample rate at 45 degrees: every sample at 0.707, the wave itself at 1.
    mix::Signal between;
    between.rate = 48000;
    for (int i = 0; i < 48000; ++i) between.samples.push_back(float(std::sin(M_PI / 2 * i + M_PI / 4)));
    EXPECT_GT(mix::measure(between).truePeak, -0.5);
    // A 50 Hz hum loses most of itself through the phone speaker's high-pass; 1 kHz keeps it all.
    mix::Signal hum = sine;
    for (int i = 0; i < 48000 * 3; ++i) hum.samples[std::size_t(i)] = float(std::sin(2 * M_PI * 50 * i / 48000.0));
    EXPECT_GT(mix::measure(hum).integrated - mix::measure(mix::highPassed(hum, 300)).integrated, 25.0);
    EXPECT_NEAR(mix::measure(sine).integrated - mix::measure(mix::highPassed(sine, 300)).integrated, 0.0, 0.5);
    mix::Signal silence;
    silence.samples.assign(1000, 0.0f);
    EXPECT_TRUE(std::isinf(mix::measure(silence).integrated));
}

}  // namespace
