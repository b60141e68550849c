#pragma once
// A tiny software painter for the generated pictures: a float canvas, signed-distance shapes
// with antialiased edges, and the conversion to an engine texture.
// Shapes are drawn in design units, x right, y down (row 0 at the top); a canvas made at a scale
// has that many pixels per design unit, so one design paints sharp at any size. At scale 1 a
// design unit is a pixel, whose centre is at +0.5.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace content::gfx {

// Points and offsets are the engine's vectors.
using V2 = engine::Vec2;
using engine::dot;
inline float len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline V2 rot(V2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smooth(float e0, float e1, float v) {
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }

// Straight (not premultiplied) colour, components 0..1 (rgb may go above 1 for glows).
struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;
};
constexpr RGBA hex(std::uint32_t rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}
inline RGBA mix(RGBA a, RGBA b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}
inline RGBA shade(RGBA c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline RGBA withAlpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }
inline RGBA screen(RGBA c, RGBA l, float t) {  // lighten towards l
    return {c.r + (1 - c.r) * l.r * t, c.g + (1 - c.g) * l.g * t, c.b + (1 - c.b) * l.b * t, c.a};
}

// Signed distances (negative inside), in pixels.
inline float sdCircle(V2 p, V2 c, float r) { return len(p - c) - r; }
inline float sdBox(V2 p, V2 c, V2 half, float radius = 0) {
    const float qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float sdSegment(V2 p, V2 a, V2 b, float r) {
    const V2 pa = p - a, ba = b - a;
    const float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f));
    return len(pa - ba * h) - r;
}
inline float sdRing(V2 p, V2 c, float r, float halfWidth) { return std::fabs(len(p - c) - r) - halfWidth; }
inline float sdEllipse(V2 p, V2 c, V2 r) {  // a good approximation, exact on the axes
    const V2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    const float k0 = len(q);
    const V2 q2{q.x / r.x, q.y / r.y};
    const float k1 = len(q2);
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
}
// Convex or concave polygon, points in order.
float sdPolygon(V2 p, const V2* pts, int n);
inline float opUnion(float a, float b) { return std::min(a, b); }
inline float opSub(float a, float b) { return std::max(a, -b); }
inline float opInter(float a, float b) { return std::max(a, b); }
inline float opSmoothUnion(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mixf(b, a, h) - k * h * (1 - h);
}
// The basic shapes as distance functions of the point alone, to hand to fill() as they are.
namespace shape {
inline auto circle(V2 c, float r) {
    return [=](V2 p) { return sdCircle(p, c, r); };
}
inline auto box(V2 c, V2 half, float radius = 0) {
    return [=](V2 p) { return sdBox(p, c, half, radius); };
}
inline auto ring(V2 c, float r, float halfWidth) {
    return [=](V2 p) { return sdRing(p, c, r, halfWidth); };
}
inline auto ellipse(V2 c, V2 r) {
    return [=](V2 p) { return sdEllipse(p, c, r); };
}
}  // namespace shape
// A five-pointed star of outer radius r; inner/outer ratio k (0.38 looks classic).
float sdStar(V2 p, V2 c, float r, int points, float k, float rotation = 0);

enum class Blend { Over, Add, Erase };

class Canvas {
public:
    // A canvas for a design of w x h units, with scale pixels a unit.
    Canvas(int w, int h, float scale = 1)
        : w_(pixels(w, scale)), h_(pixels(h, scale)), scale_(scale), px_(std::size_t(w_) * std::size_t(h_) * 4, 0.0f) {}
    int width() const { return w_; }  // in pixels
    int height() const { return h_; }
    float scale() const { return scale_; }
    static int pixels(int units, float scale) { return std::max(1, int(std::lround(float(units) * scale))); }

    // Composite straight colour c at pixel (x, y) with coverage cov.
    void put(int x, int y, RGBA c, float cov, Blend mode = Blend::Over) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float* d = &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4];
        const float a = c.a * cov;
        if (a <= 0) return;
        switch (mode) {
            case Blend::Over:
                d[0] = c.r * a + d[0] * (1 - a);
                d[1] = c.g * a + d[1] * (1 - a);
                d[2] = c.b * a + d[2] * (1 - a);
                d[3] = a + d[3] * (1 - a);
                break;
            case Blend::Add:  // light: adds colour and a little opacity (glows over transparency)
                d[0] += c.r * a;
                d[1] += c.g * a;
                d[2] += c.b * a;
                d[3] = std::min(1.0f, d[3] + a * std::max(c.r, std::max(c.g, c.b)));
                break;
            case Blend::Erase:
                d[0] *= 1 - a;
                d[1] *= 1 - a;
                d[2] *= 1 - a;
                d[3] *= 1 - a;
                break;
        }
    }
    float* at(int x, int y) { return &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4]; }
    const float* at(int x, int y) const { return &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4]; }

    // Straight RGBA8, alpha-weighted rounding; colour of fully transparent pixels is taken from
    // their neighbours so that linear filtering shows no dark fringes.
    engine::Texture toTexture() const;

private:
    int w_, h_;
    float scale_;
    std::vector<float> px_;  // premultiplied RGBA
};

// Paints a shape: sdf(V2) gives a signed distance in design units, paint(V2) a straight colour.
// Only the pixels inside the box [x0, x1) x [y0, y1) (design units) are visited.
template <class Sdf, class Paint>
void fill(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, Paint paint, Blend mode = Blend::Over) {
    const float s = c.scale();
    const int ix0 = std::max(0, int(std::floor(x0 * s))), iy0 = std::max(0, int(std::floor(y0 * s)));
    const int ix1 = std::min(c.width(), int(std::ceil(x1 * s))), iy1 = std::min(c.height(), int(std::ceil(y1 * s)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const V2 p{(float(x) + 0.5f) / s, (float(y) + 0.5f) / s};
            const float d = sdf(p) * s;
            const float cov = clamp01(0.5f - d);
            if (cov <= 0) continue;
            c.put(x, y, paint(p), cov, mode);
        }
    }
}
template <class Sdf, class Paint>
void fillAll(Canvas& c, Sdf sdf, Paint paint, Blend mode = Blend::Over) {
    fill(c, 0, 0, float(c.width()) / c.scale(), float(c.height()) / c.scale(), sdf, paint, mode);
}
// Paints a polygon (points in order) with paint(V2).
template <class Paint>
void fillPolygon(Canvas& c, const std::vector<V2>& pts, Paint paint) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (V2 q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    fill(
        c, x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](V2 p) { return sdPolygon(p, pts.data(), int(pts.size())); }, paint);
}
// Flat colour.
inline auto flat(RGBA col) {
    return [col](V2) { return col; };
}

// Bleeds the known (red 255) pixels two pixels out, as the canvas does, and makes them white.
void whitenKnown(engine::Texture& t);

// A white picture of w x h pixels whose opacity at pixel (x, y) is cover(x, y), made straight into
// RGBA8: the same bytes as painting white over a clear canvas and converting it, without the float
// canvas and its conversion buffers (for big, plain pictures such as the atmosphere glow).
// Red marks the pixels whose colour is known until whitenKnown() finishes the picture; the canvas
// knows a pixel once its opacity is above 1/512, which can still round to an alpha of 0.
template <class Cover>
engine::Texture whiteCoverage(int w, int h, Cover cover) {
    engine::Texture t;
    t.width = w;
    t.height = h;
    t.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = cover(x, y);
            if (!(a > 0)) continue;
            std::uint8_t* d = &t.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            d[3] = std::uint8_t(std::min(a, 1.0f) * 255.0f + 0.5f);
            if (a > 1.0f / 512.0f) d[0] = 255;
        }
    whitenKnown(t);
    return t;
}
// A soft radial light: colour col, peak alpha at the centre fading to 0 at radius r (design units).
// Not inlined: a call per dot costs nothing beside its pixels, and each copy costs the download.
[[gnu::noinline]] void glowDot(Canvas& c, V2 centre, float r, RGBA col, Blend mode = Blend::Add);

// Small deterministic random generator for placing things (stars, craters, rivets).
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }
    float range(float a, float b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(next() % std::uint32_t(n)); }
};

// Lightens the outer pixel ring of every opaque shape: silhouettes stay readable on a dark sky.
void rimLight(Canvas& c, RGBA col, float amount);

// Rotates a picture a quarter turn clockwise (up becomes right).
engine::Texture rotateClockwise(const engine::Texture& t);

}  // namespace content::gfx
