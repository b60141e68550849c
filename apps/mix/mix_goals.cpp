/*
 * Turns three recordings into loudness figures, writes them out as text and judges them against
 * fixed limits. The measuring is done once, in measureMix; the report and the list of missed goals
 * both read its result. Limits are compared with the unrounded values, and rounding to a tenth
 * happens just in the text.
 */
#include "apps/mix/mix_goals.h"

#include <cstdio>

namespace mix {
namespace {

constexpr double kTargetLufs = -16, kTargetTolerance = 1;  // the usual loudness of a game on a phone
constexpr double kMusicUnderMin = 4, kMusicUnderMax = 10;  // under the effects, yet heard
constexpr double kHighPassHz = 300, kHighPassLossMax = 4;  // the music lives in the mid range
constexpr double kTruePeakMax = -1;                        // room for a phone's encoder and DAC

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

MixFigures measureMix(const Signal& whole, const Signal& effects, const Signal& music) {
    MixFigures f;
    f.whole = measure(whole);
    f.effects = measure(effects);
    f.music = measure(music);
    // Level before the filter minus level after: music at -20 LUFS that falls to -23 loses 3,
    // inside the limit of 4. Silent music gives -inf minus -inf, which is NaN.
    f.musicHighPassLoss = f.music.integrated - measure(highPassed(music, kHighPassHz)).integrated;
    return f;
}

std::string describe(const MixFigures& f) {
    return "mix-lufs=" + number(f.whole.integrated) + "\nmix-true-peak-dbtp=" + number(f.whole.truePeak) +
           "\neffects-lufs=" + number(f.effects.integrated) + "\neffects-true-peak-dbtp=" + number(f.effects.truePeak) +
           "\nmusic-lufs=" + number(f.music.integrated) + "\nmusic-under-effects-lu=" + number(f.musicUnderEffects()) +
           "\nmusic-highpass-loss-lu=" + number(f.musicHighPassLoss) + "\n";
}

std::vector<std::string> missedGoals(const MixFigures& f) {
    std::vector<std::string> missed;
    // Each goal is a negated pass condition, because a NaN fails every comparison and so counts as
    // missed; the plain opposite would let it pass. The band includes its ends, -17 and -15.
    if (!(f.whole.integrated >= kTargetLufs - kTargetTolerance && f.whole.integrated <= kTargetLufs + kTargetTolerance))
        missed.push_back("the mix is at " + number(f.whole.integrated) + " LUFS, not " + number(kTargetLufs) + " +- " +
                         number(kTargetTolerance));
    if (!(f.musicUnderEffects() >= kMusicUnderMin && f.musicUnderEffects() <= kMusicUnderMax))
        missed.push_back("the music is " + number(f.musicUnderEffects()) + " LU under the effects, not " +
                         number(kMusicUnderMin) + " to " + number(kMusicUnderMax));
    if (!(f.musicHighPassLoss <= kHighPassLossMax))
        missed.push_back("the music loses " + number(f.musicHighPassLoss) + " LU through a " + number(kHighPassHz) +
                         " Hz high-pass, more than " + number(kHighPassLossMax));
    if (!(f.whole.truePeak <= kTruePeakMax))
        missed.push_back("the mix peaks at " + number(f.whole.truePeak) + " dBTP, above " + number(kTruePeakMax));
    return missed;
}

}  // namespace mix
