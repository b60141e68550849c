#pragma once
// Sound as data: 16-bit PCM made in code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/callback.h"

namespace engine {

// The samples are a CPU copy. A clip that can be made again (remake is set) lets them go once an
// audio device holds them, and pcm() brings them back when they are needed again: the copy is a
// cache of what remake gives, hence mutable. A clip with no samples and none let go is not made
// yet (music made after the first frame) or silent.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;  // 1 mono, 2 stereo (interleaved)
    mutable std::vector<std::int16_t> samples;
    // Makes the same samples again; empty: they are kept.
    Callback<std::vector<std::int16_t>()> remake;
    mutable std::size_t releasedSamples = 0;  // how many were let go; 0 while they are here

    std::size_t sampleCount() const { return samples.empty() ? releasedSamples : samples.size(); }
    float seconds() const {
        return sampleRate > 0 && channels > 0 ? float(sampleCount()) / float(sampleRate * channels) : 0.0f;
    }
    // The samples, made again first if they were let go.
    const std::vector<std::int16_t>& pcm() const;
    // Frees the CPU copy when remake can bring it back; otherwise keeps it.
    void releaseSamples() const;
};

}  // namespace engine
