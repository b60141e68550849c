/*
 * Repeatable noise: each function depends on nothing but its arguments. Two of them sum octaves of
 * stb_perlin at rising frequency, while the cell noise hashes whole-number cells into feature
 * points and needs no table. The define places the bodies of stb_perlin in this source file, so no
 * other one may set it.
 */
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "content/noise.h"

#include <cmath>

namespace content::noise {

float perlin(float x, float y, float z, int seed) { return stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed); }

float fbm(float x, float y, float z, int octaves, int seed, float lacunarity, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own permutation so the layers do not line up at the origin.
        sum += amp * stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed + i);
        norm += amp;
        amp *= gain;
        x *= lacunarity;
        y *= lacunarity;
        z *= lacunarity;
    }
    // Averaged octaves seldom come near their limits, hence the stretch by 1.6. Nothing clamps the
    // result, so callers that need a strict range must. At least one octave is needed, or norm is
    // 0.
    return sum / norm * 1.6f;
}

float ridged(float x, float y, float z, int octaves, int seed) {
    float sum = 0, amp = 1, norm = 0, weight = 1;
    for (int i = 0; i < octaves; ++i) {
        float r = 1.0f - std::fabs(stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed + i));
        r *= r;
        sum += amp * r * weight;
        norm += amp;
        // The next octave counts only as far as this one was ridged, which keeps fine detail on
        // the creases.
        weight = r;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    return sum / norm;
}

namespace {
std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= std::uint32_t(x) * 0x8da6b343u;
    h ^= std::uint32_t(y) * 0xd8163841u;
    h ^= std::uint32_t(z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}
// 24 bits fit a float exactly, so the result stays below 1.
float unit(std::uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }
}  // namespace

Cells cells(float x, float y, float z, std::uint32_t seed) {
    const int cx = int(std::floor(x)), cy = int(std::floor(y)), cz = int(std::floor(z));
    float f1 = 1e9f, f2 = 1e9f, id = 0;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t h = hash3(cx + dx, cy + dy, cz + dz, seed);
                const float px = float(cx + dx) + unit(h);
                const float py = float(cy + dy) + unit(h * 0x9E3779B1u + 1u);
                const float pz = float(cz + dz) + unit(h * 0x85EBCA77u + 2u);
                const float ex = px - x, ey = py - y, ez = pz - z;
                const float d = ex * ex + ey * ey + ez * ez;
                // Squared distances order the same way; the roots wait until the end.
                if (d < f1) {
                    f2 = f1;
                    f1 = d;
                    id = unit(h * 0xC2B2AE3Du + 3u);
                } else if (d < f2) {
                    f2 = d;
                }
            }
        }
    }
    return {std::sqrt(f1), std::sqrt(f2), id};
}

}  // namespace content::noise
