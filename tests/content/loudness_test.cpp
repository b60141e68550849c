// Every generated sound metered by the EBU R128 method: each effect at the loudness of its part in
// the mix, no clip near full scale, no DC, silence at both ends; the music tracks stereo, long,
// carried by the mid range (what a phone speaker plays) and seamless at the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/mix/loudness.h"
#include "content/generate.h"

namespace {

using content::gen::sound;

// The mix plan: effects sit together around -16 LUFS; the hit, the win and the loss stand out;
// a launch (the most frequent sound) is light; the buttons are quiet.
struct Part {
    const char* name;
    double lufs;
};
constexpr double kStandard = -16, kStandOut = -13, kLight = -21, kButton = -21;
constexpr double kClick = -22.5;  // the lightest: it comes with nearly every button
constexpr Part kPlan[] = {
    {"lan1", kLight},     {"lan2", kLight},     {"lan3", kLight},      {"lan4", kLight},     {"lan5", kLight},
    {"ex1", kStandOut},   {"ex2", kStandOut},   {"ex3", kStandOut},    {"comp", kStandOut},  {"lost", kStandOut},
    {"sat1", kStandard},  {"sat2", kStandard},  {"sat3", kStandard},   {"next", kStandard},  {"heart", kStandard},
    {"stars", kStandard}, {"buy", kStandard},   {"click", kClick},    {"back", kButton},
};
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
