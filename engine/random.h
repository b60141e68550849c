#pragma once
// One seedable generator (PCG32) behind every random choice of the simulation, so a run depends
// only on the seed, the inputs and the frame times.
#include <cstddef>
#include <cstdint>

#include "engine/fault.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    // The whole generator state: a run that restores it draws exactly the numbers it drew before.
    std::uint64_t state() const { return state_; }
    void restore(std::uint64_t state) { state_ = state; }

    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // A random integer in [minInclusive, maxExclusive); never maxExclusive. An empty range gives min.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(bounded(span));
    }

    // A random index into a collection of count entries; an empty collection is an error.
    std::size_t index(std::size_t count) {
        if (count == 0) fault("random entry of an empty collection");
        return bounded(static_cast<std::uint32_t>(count));
    }

    // A float in [0, 1).
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    float range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * value();
    }

private:
    // Lemire's unbiased bounded integer.
    std::uint32_t bounded(std::uint32_t span) {
        std::uint64_t m = std::uint64_t(next()) * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = std::uint64_t(next()) * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

    std::uint64_t state_ = 0;
};

}  // namespace engine
