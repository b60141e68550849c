#pragma once
// Noise for the generated surfaces: stb_perlin underneath, plus fractal sums and a cell noise.
#include <cstdint>

namespace content::noise {

// Gradient noise in about -1..1; seed picks one of 256 permutations.
float perlin(float x, float y, float z, int seed = 0);
// Fractal sum of octaves, normalised to about -1..1.
float fbm(float x, float y, float z, int octaves, int seed = 0, float lacunarity = 2.0f, float gain = 0.5f);
// Sharp creases: 1 - |noise| summed over octaves, 0..1 with bright ridges near 1.
float ridged(float x, float y, float z, int octaves, int seed = 0);

// Cell noise: distances to the nearest and second-nearest feature point and the nearest
// cell's random id (0..1). One feature point per unit cell.
struct Cells {
    float f1, f2, id;
};
Cells cells(float x, float y, float z, std::uint32_t seed = 0);

}  // namespace content::noise
