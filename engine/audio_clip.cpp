/*
 * Swaps a clip's samples for a bare count once they can be remade, and restores them on the next
 * pcm().
 */
#include "engine/audio_clip.h"

namespace engine {

const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (samples.empty() && releasedSamples > 0) {
        samples = remake();
        releasedSamples = 0;
    }
    return samples;
}

void AudioClip::releaseSamples() const {
    if (!remake || samples.empty()) return;
    releasedSamples = samples.size();
    std::vector<std::int16_t>().swap(samples);
}

}  // namespace engine
