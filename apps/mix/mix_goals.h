#pragma once
// The mix goals of a level in play, measured on three recordings of the same scripted run: the
// whole mix, the effects alone and the music alone.
#include <string>
#include <vector>

#include "apps/mix/loudness.h"

namespace mix {

struct MixFigures {
    Loudness whole, effects, music;
    double musicHighPassLoss = 0;  // LU the music loses through a 300 Hz high-pass (a phone speaker)
    double musicUnderEffects() const { return effects.integrated - music.integrated; }
};

MixFigures measureMix(const Signal& whole, const Signal& effects, const Signal& music);

// One line per figure, `key=value`, for the bench and the test log.
std::string describe(const MixFigures& figures);

// One sentence per missed goal; empty when the mix meets them all.
std::vector<std::string> missedGoals(const MixFigures& figures);

}  // namespace mix
