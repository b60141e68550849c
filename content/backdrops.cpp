// Full-screen space backdrops: a dark sky, nebula wisps and crisp stars. Square, so they survive
// the scene's 45-degree turns; nothing depends on direction except the nebula itself.
#include <cmath>
#include <cstdint>
#include <memory>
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

// Rows [top, top + rows) of a picture being painted, in RGBA8.
struct Band {
    std::uint8_t* rgba;
    int width, top, rows;
    std::uint8_t* at(int x, int y) const {
        return &rgba[(std::size_t(y - top) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

// Light added straight into the finished sky (stars are sparse, the sky is opaque), where it
// falls in the band.
void addLight(const Band& band, float cx, float cy, float r, RGBA c, float k) {
    const int x0 = std::max(0, int(cx - r)), x1 = std::min(band.width, int(cx + r) + 1);
    const int y0 = std::max(band.top, int(cy - r)), y1 = std::min(band.top + band.rows, int(cy + r) + 1);
    const float inv = 1.0f / (r * r);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float f = 1.0f - (dx * dx + dy * dy) * inv;
            if (f <= 0) continue;
            const float a = f * f * f * k * 255.0f;
            std::uint8_t* p = band.at(x, y);
            p[0] = std::uint8_t(std::min(255.0f, float(p[0]) + c.r * a + 0.5f));
            p[1] = std::uint8_t(std::min(255.0f, float(p[1]) + c.g * a + 0.5f));
            p[2] = std::uint8_t(std::min(255.0f, float(p[2]) + c.b * a + 0.5f));
        }
    }
}

// A thin diffraction spike through a star, fading towards its ends.
void addSpike(const Band& band, float cx, float cy, float reach, bool vertical, RGBA c, float k) {
    for (int i = -int(reach); i <= int(reach); ++i) {
        const float along = 1.0f - std::fabs(float(i)) / reach;
        if (along <= 0) continue;
        for (int j = -1; j <= 1; ++j) {
            const float px = vertical ? cx + float(j) : cx + float(i), py = vertical ? cy + float(i) : cy + float(j);
            const int x = int(std::floor(px)), y = int(std::floor(py));
            if (x < 0 || y < band.top || x >= band.width || y >= band.top + band.rows) continue;
            const float across = std::fabs((vertical ? float(x) + 0.5f - cx : float(y) + 0.5f - cy));
            const float w = clamp01(1.0f - across / 1.1f);
            const float a = along * along * w * k * 255.0f;
            std::uint8_t* p = band.at(x, y);
            p[0] = std::uint8_t(std::min(255.0f, float(p[0]) + c.r * a + 0.5f));
            p[1] = std::uint8_t(std::min(255.0f, float(p[1]) + c.g * a + 0.5f));
            p[2] = std::uint8_t(std::min(255.0f, float(p[2]) + c.b * a + 0.5f));
        }
    }
}

// A backdrop painted from the top down, a band of rows at a time: the clouds are made small, then
// widened (rows first, then columns: a separable cubic) and turned into bytes row by row. A row of
// the picture blends four neighbouring cloud rows, and going down it moves past each for good, so
// only those four are kept widened. The stars go into each band after its sky.
class Painter {
public:
    Painter(const Palette& pal, int index, int size)
        : n_(size),
          low_(clouds(pal)),
          ix_(std::size_t(size) * 4),
          wx_(std::size_t(size) * 4),
          widened_(std::size_t(size) * 4 * 3),
          line_(std::size_t(size) * 3),
          dither_(0x12345u + std::uint32_t(index)),
          stars_(scatterStars(pal, size)) {
        const float scale = float(kCloudRes) / float(n_);
        for (int x = 0; x < n_; ++x) {
            const float sx = (float(x) + 0.5f) * scale - 0.5f;
            const int i0 = int(std::floor(sx));
            cubicWeights(sx - float(i0), &wx_[std::size_t(x) * 4]);
            for (int k = 0; k < 4; ++k)
                ix_[std::size_t(x) * 4 + std::size_t(k)] = std::min(kCloudRes - 1, std::max(0, i0 - 1 + k));
        }
    }

    void paint(int rows, std::uint8_t* out) {
        const Band band{out, n_, y_, std::min(rows, n_ - y_)};
        for (int y = band.top; y < band.top + band.rows; ++y) sky(y, band.at(0, y));
        // The same sky at every size: stars keep their places and sizes relative to the picture.
        const float k = float(n_) / float(kBackdropSize);
        for (const Star& s : stars_) {
            const float r = s.r * k;
            addLight(band, s.x, s.y, r * 1.6f, s.c, s.b);
            if (s.spikes) {
                addLight(band, s.x, s.y, r * 5.0f, s.c, 0.35f);
                addSpike(band, s.x, s.y, r * 7.0f, false, s.c, 0.8f);
                addSpike(band, s.x, s.y, r * 7.0f, true, s.c, 0.8f);
            }
        }
        y_ += band.rows;
    }

private:
    // Cloud row `row`, widened to the picture's width.
    const float* widen(int row) {
        float* dst = &widened_[std::size_t(row % 4) * std::size_t(n_) * 3];
        if (widenedRow_[row % 4] == row) return dst;
        widenedRow_[row % 4] = row;
        const float* src = &low_[std::size_t(row) * kCloudRes * 3];
        for (int x = 0; x < n_; ++x) {
            const int* xi = &ix_[std::size_t(x) * 4];
            const float* w = &wx_[std::size_t(x) * 4];
            for (int c = 0; c < 3; ++c)
                dst[x * 3 + c] = w[0] * src[xi[0] * 3 + c] + w[1] * src[xi[1] * 3 + c] + w[2] * src[xi[2] * 3 + c] +
                                 w[3] * src[xi[3] * 3 + c];
        }
        return dst;
    }
    // Row y of the sky, before the stars.
    void sky(int y, std::uint8_t* out) {
        const int* yi = &ix_[std::size_t(y) * 4];
        const float* w = &wx_[std::size_t(y) * 4];
        const float *r0 = widen(yi[0]), *r1 = widen(yi[1]), *r2 = widen(yi[2]), *r3 = widen(yi[3]);
        for (std::size_t k = 0; k < line_.size(); ++k)
            line_[k] = w[0] * r0[k] + w[1] * r1[k] + w[2] * r2[k] + w[3] * r3[k];
        for (int x = 0; x < n_; ++x) {
            // A whisper of noise keeps the dark gradients from banding.
            dither_ = dither_ * 1664525u + 1013904223u;
            const float d = float(dither_ >> 24) * (1.0f / 255.0f);
            for (int c = 0; c < 3; ++c) {
                const float v = line_[std::size_t(x) * 3 + std::size_t(c)] * 255.0f + d;
                out[x * 4 + c] = std::uint8_t(v <= 0 ? 0.0f : (v >= 255.0f ? 255.0f : v));
            }
            out[x * 4 + 3] = 255;
        }
    }

    int n_;
    std::vector<float> low_;
    std::vector<int> ix_;
    std::vector<float> wx_, widened_, line_;
    int widenedRow_[4] = {-1, -1, -1, -1};
    std::uint32_t dither_;
    std::vector<Star> stars_;
    int y_ = 0;  // the next row to paint
};

// The picture's size and kind, without its pixels.
engine::Texture backdropFrame(int size) {
    engine::Texture tex;
    tex.width = size;
    tex.height = size;
    tex.ownTexture = true;  // as large as the screen: on an atlas page it would crowd the others out
    return tex;
}

}  // namespace

engine::Texture backdrop(int index, int size) {
    if (index < 0 || index >= kBackdropCount || size <= 0) return {};
    engine::Texture tex = backdropFrame(size);
    tex.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
    Painter(kPalettes[index], index, size).paint(size, tex.rgba.data());
    return tex;
}

engine::Texture backdropInBands(int index, int size) {
    if (index < 0 || index >= kBackdropCount || size <= 0) return {};
    engine::Texture tex = backdropFrame(size);
    tex.waitsForBands = true;
    tex.inBands = [index, size]() -> engine::BandPainter {
        const auto painter = std::make_shared<Painter>(kPalettes[index], index, size);
        return [painter](int rows, std::uint8_t* out) { painter->paint(rows, out); };
    };
    return tex;
}

}  // namespace content::gen
