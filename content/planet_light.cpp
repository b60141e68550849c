// The light over the planets. Their pictures carry no light of their own (the body turns), so this
// fixed overlay lays a light from the upper left over them: a soft terminator, a highlight and a
// thin lit rim, so every planet reads as a sphere.
#include <cmath>
#include <cstdint>

#include "content/generate.h"
#include "content/raster.h"

namespace content::gen {

engine::Texture planetLight(int size) {
    using gfx::clamp01;
    using gfx::smooth;
    const int n = size;
    const float fn = float(n);
    engine::Texture t;
    t.width = t.height = n;
    t.rgba.resize(std::size_t(n) * std::size_t(n) * 4);
    const float lx = -0.52f, ly = 0.55f, lz = 0.65f;  // normalised below
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1;  // half vector towards the viewer
    const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = (float(x) + 0.5f) / fn * 2 - 1;
            const float py = 1 - (float(y) + 0.5f) / fn * 2;
            const float r = std::sqrt(px * px + py * py);
            const float coverage = clamp01((1 - r) * fn * 0.5f);
            float shadow = 0, light = 0;
            if (coverage > 0) {
                const float rr = std::min(r, 0.999f);
                const float sx = r > 0 ? px * rr / r : 0, sy = r > 0 ? py * rr / r : 0;
                const float nz = std::sqrt(std::max(0.0f, 1 - sx * sx - sy * sy));
                const float diffuse = (sx * lx + sy * ly + nz * lz) / ll;
                shadow = 0.78f * smooth(0.35f, -0.45f, diffuse);
                const float specular = std::max(0.0f, (sx * hx + sy * hy + nz * hz) / hl);
                light = 0.38f * std::pow(specular, 24.0f) + 0.10f * smooth(0.2f, 0.9f, diffuse);
                light += 0.35f * std::pow(1 - nz, 3.0f) * smooth(0.0f, 0.6f, diffuse);  // lit rim
                light = std::min(light, 0.6f);
            }
            // White light over black shade, as one straight-alpha colour.
            const float a = (light + shadow * (1 - light)) * coverage;
            const float white = a > 0 ? light * coverage / a : 0;
            std::uint8_t* p = &t.rgba[(std::size_t(y) * std::size_t(n) + std::size_t(x)) * 4];
            const auto byte = [](float v) { return std::uint8_t(clamp01(v) * 255 + 0.5f); };
            p[0] = p[1] = p[2] = byte(white);
            p[3] = byte(a);
        }
    return t;
}

}  // namespace content::gen
