#pragma once
// Loudness figures of a sound by the EBU R128 method (libebur128: integrated loudness and true
// peak), and the simple signal measures the mix is checked with: DC offset, the step at a loop's
// seam, what a phone speaker's weak low end leaves of it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace mix {

// Interleaved samples, full scale 1.
struct Signal {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

Signal fromClip(const engine::AudioClip& clip);

struct Loudness {
    double integrated = 0;  // LUFS; -inf for silence
    double truePeak = 0;    // dBTP, the loudest channel; -inf for silence
};
// A signal shorter than one 400 ms measuring block is measured with silence after it, as a short
// effect is heard between quiet moments.
Loudness measure(const Signal& signal);

// Through a second-order Butterworth high-pass, as a phone's small speaker plays it.
Signal highPassed(const Signal& signal, double cutoffHz);

// The largest mean of a channel (0 for a centred signal).
double dcOffset(const Signal& signal);

// How far a looping signal jumps from its last frame to its first, against the steps inside it:
// the seam's step over the 99.9th percentile of all steps, for the worst channel (a seamless loop
// stays near or below 1; a click sticks out far above it).
double seamStepRatio(const Signal& signal);

// A RIFF WAVE file of 16-bit or 32-bit-float PCM (plain or extensible format).
std::optional<Signal> readWav(const std::string& path, std::string& error);

}  // namespace mix
