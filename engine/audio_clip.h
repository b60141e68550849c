#pragma once
// Sound as data: 16-bit PCM made in code.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;  // 1 mono, 2 stereo (interleaved)
    std::vector<std::int16_t> samples;
    float seconds() const {
        return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(sampleRate * channels) : 0.0f;
    }
};

}  // namespace engine
