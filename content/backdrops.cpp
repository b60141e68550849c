// Full-screen space backdrops: a dark sky, nebula wisps and crisp stars. Square, so they survive
// the scene's 45-degree turns; nothing depends on direction except the nebula itself.
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/generate.h"
#include "content/noise.h"
#include "content/raster.h"

namespace content::gen {
namespace {

using namespace gfx;
using noise::fbm;

struct Palette {
    RGBA a, b, hot, dust;
    int seed;
    float band;     // 0: free clouds; > 0: clouds gathered along a diagonal band of this width
    float density;  // how much of the sky the nebula covers
};

const Palette kPalettes[kBackdropCount] = {
    {hex(0x6a2fc0), hex(0x2458d8), hex(0xff7ad8), hex(0x02020a), 11, 0.0f, 0.55f},
    {hex(0x0fa09a), hex(0x2a5fe0), hex(0x9affd6), hex(0x010608), 23, 0.0f, 0.45f},
    {hex(0xc02058), hex(0xe0702a), hex(0xffd890), hex(0x080204), 37, 0.0f, 0.5f},
    {hex(0x3448c0), hex(0xc07a48), hex(0xfff0d8), hex(0x030308), 41, 0.55f, 0.6f},
};

constexpr int kCloudRes = 192;

// The nebula, at a quarter of the final resolution (it is soft anyway).
std::vector<float> clouds(const Palette& pal) {
    std::vector<float> out(std::size_t(kCloudRes) * kCloudRes * 3);
    const float s = pal.seed * 3.7f;
    for (int y = 0; y < kCloudRes; ++y) {
        for (int x = 0; x < kCloudRes; ++x) {
            const float u = float(x) / kCloudRes * 2 - 1, v = float(y) / kCloudRes * 2 - 1;
            const float px = u * 1.6f + s, py = v * 1.6f;
            // Domain warping pulls the clouds into wisps and filaments.
            const float qx = fbm(px, py, 0.3f, 2, pal.seed);
            const float qy = fbm(px + 5.2f, py + 1.3f, 0.3f, 2, pal.seed + 7);
            const float d = fbm(px + 1.6f * qx, py + 1.6f * qy, 1.7f, 4, pal.seed + 13);
            float mask;
            if (pal.band > 0) {
                const float off = (u + v) * 0.7071f + 0.25f * qx;  // along the diagonal
                mask = std::exp(-off * off / (pal.band * pal.band));
            } else {
                mask =
                    smooth(-0.6f, 0.6f, fbm(px * 0.4f + 3.1f, py * 0.4f, 2.9f, 2, pal.seed + 19) + pal.density - 0.5f);
            }
            float dens = clamp01(0.5f + 0.6f * d) * mask;
            dens = dens * dens * (1.4f - 0.4f * dens);
            const float hue = clamp01(0.5f + 0.8f * qx);
            const float lanes = smooth(0.55f, 0.9f, noise::ridged(px * 1.3f + 2.0f, py * 1.3f, 4.4f, 2, pal.seed + 29));
            RGBA col = mix(pal.a, pal.b, hue);
            col = mix(col, pal.hot, smooth(0.45f, 0.95f, dens) * 0.7f);
            float k = (dens * 1.1f + dens * dens * 1.4f) * (1.0f - 0.75f * lanes * mask);
            // The dark sky itself: deep blue, a touch lighter where the clouds are.
            float* o = &out[(std::size_t(y) * kCloudRes + std::size_t(x)) * 3];
            // Soft saturation keeps the brightest knots from burning out to white.
            const auto soft = [](float e) { return e * 1.15f / (1.0f + 0.9f * e); };
            o[0] = 0.012f + soft(col.r * k);
            o[1] = 0.016f + soft(col.g * k);
            o[2] = 0.045f + soft(col.b * k);
        }
    }
    return out;
}

// Catmull-Rom weights.
void cubicWeights(float t, float w[4]) {
    const float t2 = t * t, t3 = t2 * t;
    w[0] = -0.5f * t3 + t2 - 0.5f * t;
    w[1] = 1.5f * t3 - 2.5f * t2 + 1.0f;
    w[2] = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    w[3] = 0.5f * t3 - 0.5f * t2;
}

struct Star {
    float x, y, r, b;
    RGBA c;
    bool spikes;
};

std::vector<Star> scatterStars(const Palette& pal, int size) {
    Rng rng(std::uint32_t(pal.seed) * 977u + 5u);
    std::vector<Star> stars;
    const RGBA temps[] = {hex(0xbcd4ff), hex(0xffffff), hex(0xfff2d8), hex(0xffd6a8), hex(0xd8e4ff)};
    const int dust = 2600, mid = 140, bright = 14;
    for (int i = 0; i < dust + mid + bright; ++i) {
        Star s;
        s.x = rng.range(0, float(size));
        s.y = rng.range(0, float(size));
        const float u = rng.uniform();
        s.c = temps[rng.below(5)];
        s.spikes = false;
        if (i < dust) {
            s.r = 0.7f + 0.5f * u;
            s.b = 0.25f + 0.6f * u * u;
        } else if (i < dust + mid) {
            s.r = 1.3f + 0.8f * u;
            s.b = 0.8f + 0.2f * u;
        } else {
            s.r = 2.2f + 1.2f * u;
            s.b = 1.0f;
            s.spikes = true;
        }
        stars.push_back(s);
    }
    return stars;
}

// Light added straight into the finished picture (stars are sparse, the sky is opaque).
void addLight(engine::Texture& t, float cx, float cy, float r, RGBA c, float k) {
    const int x0 = std::max(0, int(cx - r)), x1 = std::min(t.width, int(cx + r) + 1);
    const int y0 = std::max(0, int(cy - r)), y1 = std::min(t.height, int(cy + r) + 1);
    const float inv = 1.0f / (r * r);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float f = 1.0f - (dx * dx + dy * dy) * inv;
            if (f <= 0) continue;
            const float a = f * f * f * k * 255.0f;
            std::uint8_t* p = &t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(std::min(255.0f, float(p[0]) + c.r * a + 0.5f));
            p[1] = std::uint8_t(std::min(255.0f, float(p[1]) + c.g * a + 0.5f));
            p[2] = std::uint8_t(std::min(255.0f, float(p[2]) + c.b * a + 0.5f));
        }
    }
}

// A thin diffraction spike through a star, fading towards its ends.
void addSpike(engine::Texture& t, float cx, float cy, float reach, bool vertical, RGBA c, float k) {
    for (int i = -int(reach); i <= int(reach); ++i) {
        const float along = 1.0f - std::fabs(float(i)) / reach;
        if (along <= 0) continue;
        for (int j = -1; j <= 1; ++j) {
            const float px = vertical ? cx + float(j) : cx + float(i), py = vertical ? cy + float(i) : cy + float(j);
            const int x = int(std::floor(px)), y = int(std::floor(py));
            if (x < 0 || y < 0 || x >= t.width || y >= t.height) continue;
            const float across = std::fabs((vertical ? float(x) + 0.5f - cx : float(y) + 0.5f - cy));
            const float w = clamp01(1.0f - across / 1.1f);
            const float a = along * along * w * k * 255.0f;
            std::uint8_t* p = &t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(std::min(255.0f, float(p[0]) + c.r * a + 0.5f));
            p[1] = std::uint8_t(std::min(255.0f, float(p[1]) + c.g * a + 0.5f));
            p[2] = std::uint8_t(std::min(255.0f, float(p[2]) + c.b * a + 0.5f));
        }
    }
}

}  // namespace

engine::Texture backdrop(int index, int size) {
    if (index < 0 || index >= kBackdropCount || size <= 0) return {};
    const Palette& pal = kPalettes[index];
    const int n = size;
    const std::vector<float> low = clouds(pal);

    // Upscale the clouds: rows first, then columns (separable cubic), straight into bytes. A row
    // of the picture blends four neighbouring cloud rows, and going down it moves past each for
    // good: only those four are kept widened, not the whole widened cloud.
    const float scale = float(kCloudRes) / float(n);
    std::vector<int> ix(std::size_t(n) * 4);
    std::vector<float> wx(std::size_t(n) * 4);
    for (int x = 0; x < n; ++x) {
        const float sx = (float(x) + 0.5f) * scale - 0.5f;
        const int i0 = int(std::floor(sx));
        cubicWeights(sx - float(i0), &wx[std::size_t(x) * 4]);
        for (int k = 0; k < 4; ++k)
            ix[std::size_t(x) * 4 + std::size_t(k)] = std::min(kCloudRes - 1, std::max(0, i0 - 1 + k));
    }
    std::vector<float> widened(std::size_t(n) * 4 * 3);
    int widenedRow[4] = {-1, -1, -1, -1};
    const auto widen = [&](int y) -> const float* {
        float* dst = &widened[std::size_t(y % 4) * std::size_t(n) * 3];
        if (widenedRow[y % 4] == y) return dst;
        widenedRow[y % 4] = y;
        const float* src = &low[std::size_t(y) * kCloudRes * 3];
        for (int x = 0; x < n; ++x) {
            const int* xi = &ix[std::size_t(x) * 4];
            const float* w = &wx[std::size_t(x) * 4];
            for (int c = 0; c < 3; ++c)
                dst[x * 3 + c] = w[0] * src[xi[0] * 3 + c] + w[1] * src[xi[1] * 3 + c] + w[2] * src[xi[2] * 3 + c] +
                                 w[3] * src[xi[3] * 3 + c];
        }
        return dst;
    };
    engine::Texture tex;
    tex.width = n;
    tex.height = n;
    tex.ownTexture = true;  // as large as the screen: on an atlas page it would crowd the others out
    tex.rgba.resize(std::size_t(n) * std::size_t(n) * 4);
    std::uint32_t dither = 0x12345u + std::uint32_t(index);
    std::vector<float> line(std::size_t(n) * 3);
    for (int y = 0; y < n; ++y) {
        const int* yi = &ix[std::size_t(y) * 4];
        const float* w = &wx[std::size_t(y) * 4];
        const float *r0 = widen(yi[0]), *r1 = widen(yi[1]), *r2 = widen(yi[2]), *r3 = widen(yi[3]);
        for (std::size_t k = 0; k < line.size(); ++k)
            line[k] = w[0] * r0[k] + w[1] * r1[k] + w[2] * r2[k] + w[3] * r3[k];
        std::uint8_t* out = &tex.rgba[std::size_t(y) * std::size_t(n) * 4];
        for (int x = 0; x < n; ++x) {
            // A whisper of noise keeps the dark gradients from banding.
            dither = dither * 1664525u + 1013904223u;
            const float d = float(dither >> 24) * (1.0f / 255.0f);
            for (int c = 0; c < 3; ++c) {
                const float v = line[std::size_t(x) * 3 + std::size_t(c)] * 255.0f + d;
                out[x * 4 + c] = std::uint8_t(v <= 0 ? 0.0f : (v >= 255.0f ? 255.0f : v));
            }
            out[x * 4 + 3] = 255;
        }
    }
    // The same sky at every size: stars keep their places and sizes relative to the picture.
    const float k = float(n) / float(kBackdropSize);
    for (const Star& s : scatterStars(pal, n)) {
        const float r = s.r * k;
        addLight(tex, s.x, s.y, r * 1.6f, s.c, s.b);
        if (s.spikes) {
            addLight(tex, s.x, s.y, r * 5.0f, s.c, 0.35f);
            addSpike(tex, s.x, s.y, r * 7.0f, false, s.c, 0.8f);
            addSpike(tex, s.x, s.y, r * 7.0f, true, s.c, 0.8f);
        }
    }
    return tex;
}

}  // namespace content::gen
