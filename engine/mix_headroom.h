#pragma once
// Headroom for the mix. The platform's audio adds the voices up and nothing after it keeps the sum
// under full scale, so a crowd of loud effects would clip. Every clip's peaks are known block by
// block, so the most the playing voices can add up to over the next moments is known too: the
// output gain is lowered at once to keep that bound under the ceiling, and recovers slowly.
#include <span>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

// -1.5 dBFS: a true peak under -1 dBTP after the resampling.
constexpr float kMixCeiling = 0.84f;

struct PeakEnvelope {
    static constexpr int kBlockFrames = 512;
    int sampleRate = 0;
    std::vector<float> peaks;  // the largest |sample| of each block, any channel, full scale 1
    static PeakEnvelope of(const AudioClip& clip);
};

// A playing voice: where it is in its clip, and how loud it is played.
struct VoiceLevel {
    const PeakEnvelope* envelope = nullptr;
    double seconds = 0;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

// The largest sum of the voices' peaks over the next `horizon` seconds, block by block; each voice
// is taken at its loudest within a block either side of where it is said to be, since the output
// runs a little ahead of what a voice reports.
float peakBound(std::span<const VoiceLevel> voices, double horizon);

// The output gain: falls at once to whatever keeps the bound at the ceiling, rises back by at
// most kRecoverDbPerSecond.
class Headroom {
public:
    static constexpr float kRecoverDbPerSecond = 8;
    // The gain for a bound, `seconds` after the last call.
    float follow(float bound, double seconds);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
};

}  // namespace engine
