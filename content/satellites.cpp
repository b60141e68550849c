// The 16 shop satellites, seen from the side with their panels spread. Built from a small kit
// of parts: solar wings, foil and metal bodies, dishes, antennas and lights.
#include <cmath>
#include <vector>

#include "content/generate.h"
#include "content/noise.h"
#include "content/raster.h"

namespace content::gen {
namespace {

using namespace gfx;

constexpr float kS = float(kSatelliteSize);
constexpr float kC = kS * 0.5f;

RGBA lightAt(RGBA c, float k) {
    RGBA o = shade(c, std::min(k, 1.0f));
    if (k > 1) o = mix(o, {1, 1, 1, c.a}, std::min(1.0f, (k - 1) * 1.5f));
    return o;
}

// Flat parts lit from the upper left: lighter at the top-left corner of their box.
float boxLight(V2 p, V2 c, V2 half) {
    const float u = (p.x - c.x) / half.x, v = (p.y - c.y) / half.y;
    return 1.05f - 0.18f * u - 0.22f * v;
}

// A solar wing: a framed grid of blue cells with a diagonal sheen.
void solarWing(Canvas& cv, V2 c, V2 half, int nx, int ny, RGBA cell = hex(0x1f4fb8), RGBA frame = hex(0xc8ced8), float angle = 0) {
    const float reach = len(half) + 2;
    fill(cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
         [&](V2 p) { return sdBox(rot(p - c, -angle) + c, c, half, 0.8f); },
         [&](V2 p) {
             const V2 q = rot(p - c, -angle);
             const float cw = 2 * half.x / float(nx), ch = 2 * half.y / float(ny);
             const float fx = std::fmod(q.x + half.x + 100 * cw, cw), fy = std::fmod(q.y + half.y + 100 * ch, ch);
             const float edge = std::min(std::min(fx, cw - fx), std::min(fy, ch - fy));
             const float border = std::min(half.x - std::fabs(q.x), half.y - std::fabs(q.y));
             const float line = smooth(1.1f, 0.5f, std::min(edge, border));
             const float sheen = 0.25f * std::exp(-std::pow((q.x * 0.6f + q.y) / (half.y * 0.9f) + 0.2f, 2.0f) * 3.0f);
             RGBA col = lightAt(cell, 0.85f + sheen + 0.25f * (0.5f - (q.y + half.y) / (2 * half.y)));
             // Faint cell texture.
             col = shade(col, 1.0f + 0.06f * std::sin(q.x * 3.1f) * std::sin(q.y * 2.7f));
             return mix(col, frame, line);
         });
}

void strut(Canvas& cv, V2 a, V2 b, float w = 1.1f, RGBA c = hex(0xb0b8c4)) {
    fill(cv, std::min(a.x, b.x) - 3, std::min(a.y, b.y) - 3, std::max(a.x, b.x) + 3, std::max(a.y, b.y) + 3,
         [&](V2 p) { return sdSegment(p, a, b, w); }, [&](V2 p) {
             const V2 ab = b - a;
             const V2 n{-ab.y / len(ab), ab.x / len(ab)};
             return lightAt(c, 1.0f - 0.35f * dot(p - a, n) / w);
         });
}

// Crinkled foil: gold or silver with bright creases.
RGBA foil(V2 p, RGBA base, float seed) {
    const float n = noise::perlin(p.x * 0.35f, p.y * 0.35f, seed, 7);
    const float m = noise::perlin(p.x * 0.9f + 3.0f, p.y * 0.9f, seed, 9);
    const float crease = smooth(0.08f, 0.0f, std::fabs(n)) * 0.35f + smooth(0.06f, 0.0f, std::fabs(m)) * 0.2f;
    return lightAt(base, 0.9f + 0.2f * n + crease);
}

void foilBox(Canvas& cv, V2 c, V2 half, RGBA base, float radius = 2, float seed = 1) {
    fill(cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
         [&](V2 p) { return sdBox(p, c, half, radius); },
         [&](V2 p) { return shade(foil(p, base, seed), boxLight(p, c, half)); });
}

void metalBox(Canvas& cv, V2 c, V2 half, RGBA base, float radius = 2) {
    fill(cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
         [&](V2 p) { return sdBox(p, c, half, radius); },
         [&](V2 p) {
             // Bevelled edges catch the light on top and left, shade on bottom and right.
             const float ex = half.x - std::fabs(p.x - c.x), ey = half.y - std::fabs(p.y - c.y);
             float k = boxLight(p, c, half);
             if (ey < 2.0f) k += (p.y < c.y ? 0.2f : -0.25f);
             if (ex < 2.0f) k += (p.x < c.x ? 0.15f : -0.2f);
             return lightAt(base, k);
         });
}

// A cylinder lying along the x axis (horizontal) or standing (vertical).
void cylinder(Canvas& cv, V2 c, V2 half, RGBA base, bool vertical, float shine = 1) {
    fill(cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
         [&](V2 p) { return sdBox(p, c, half, std::min(half.x, half.y) * 0.35f); },
         [&](V2 p) {
             const float u = vertical ? (p.x - c.x) / half.x : (p.y - c.y) / half.y;
             const float nz = std::sqrt(std::max(0.0f, 1 - u * u));
             const float diff = std::max(0.0f, -0.5f * u + 0.87f * nz);
             const float spec = std::pow(std::max(0.0f, -0.3f * u + 0.95f * nz), 30.0f);
             return lightAt(base, 0.3f + 0.75f * diff + 0.5f * shine * spec);
         });
}

void sphere(Canvas& cv, V2 c, float r, RGBA base, float shine = 1) {
    fill(cv, c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y + r + 2, [&](V2 p) { return sdCircle(p, c, r); },
         [&](V2 p) {
             const float x = (p.x - c.x) / r, y = (p.y - c.y) / r;
             const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
             const float diff = std::max(0.0f, -0.45f * x - 0.5f * y + 0.74f * z);
             const float spec = std::pow(std::max(0.0f, -0.25f * x - 0.3f * y + 0.92f * z), 40.0f);
             return lightAt(base, 0.25f + 0.8f * diff + 0.6f * shine * spec);
         });
}

// A dish facing the viewer: bright rim, shaded bowl, feed on three struts.
void dishFront(Canvas& cv, V2 c, float r, RGBA base = hex(0xeef2f6)) {
    fill(cv, c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y + r + 2, [&](V2 p) { return sdCircle(p, c, r); },
         [&](V2 p) {
             const float d = len(p - c) / r;
             const float bowl = 0.7f + 0.35f * d - 0.25f * ((p.x - c.x) + (p.y - c.y)) / r * (1 - d);
             RGBA col = lightAt(base, bowl);
             col = shade(col, 1.0f - 0.08f * smooth(0.05f, 0.0f, std::fabs(std::fmod(d * 4.0f, 1.0f) - 0.5f) - 0.45f));
             return mix(col, lightAt(base, 1.15f), smooth(0.86f, 0.94f, d));
         });
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0944f + 0.5f;
        strut(cv, c + V2{std::cos(a), std::sin(a)} * (r * 0.9f), c, 0.6f, hex(0x8a929e));
    }
    sphere(cv, c, r * 0.16f + 0.8f, hex(0xd0d4da));
}

// A dish in three-quarter view, opening towards dir (unit): the back shell, then the bowl.
void dishSide(Canvas& cv, V2 c, float r, V2 dir, RGBA base = hex(0xeef2f6)) {
    const V2 n{-dir.y, dir.x};
    const float reach = r + 5;
    const auto local = [&](V2 p, V2 o) { return V2{dot(p - o, dir), dot(p - o, n)}; };
    const V2 back = c - dir * 3.0f;
    fill(cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
         [&](V2 p) {
             const V2 q = local(p, back);
             return sdEllipse({q.x, q.y}, {0, 0}, {r * 0.42f, r});
         },
         [&](V2 p) { return lightAt(base, 0.55f - 0.2f * local(p, c).y / r); });
    fill(cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
         [&](V2 p) {
             const V2 q = local(p, c);
             return sdEllipse({q.x, q.y}, {0, 0}, {r * 0.38f, r * 0.94f});
         },
         [&](V2 p) {
             const V2 q = local(p, c);
             const float d = std::sqrt((q.x / (r * 0.38f)) * (q.x / (r * 0.38f)) + (q.y / r) * (q.y / r));
             return lightAt(base, 0.75f + 0.35f * d - 0.2f * q.y / r);
         });
    const V2 feed = c + dir * (r * 0.6f);
    strut(cv, c + n * (r * 0.8f), feed, 0.5f, hex(0x8a929e));
    strut(cv, c - n * (r * 0.8f), feed, 0.5f, hex(0x8a929e));
    strut(cv, c, feed, 0.7f, hex(0x8a929e));
    sphere(cv, feed, 1.8f, hex(0xd0d4da));
}

void antenna(Canvas& cv, V2 a, V2 b, RGBA tip = hex(0xf0f0f0), float tipR = 1.6f) {
    strut(cv, a, b, 0.6f, hex(0xc0c6cf));
    sphere(cv, b, tipR, tip);
}

void lamp(Canvas& cv, V2 c, RGBA col, float r = 1.5f) {
    glowDot(cv, c, r * 5.0f, withAlpha(col, 0.55f));
    glowDot(cv, c, r * 1.6f, mix(col, hex(0xffffff), 0.6f), Blend::Over);
}

void neonRing(Canvas& cv, V2 c, float r, RGBA col, float w = 1.0f) {
    fill(cv, c.x - r - 6, c.y - r - 6, c.x + r + 6, c.y + r + 6, [&](V2 p) { return sdRing(p, c, r, w + 3.5f); },
         [&](V2 p) {
             const float d = std::fabs(len(p - c) - r);
             const float core = smooth(w + 0.5f, w - 0.5f, d);
             const float halo = 0.5f * (1 - clamp01(d / (w + 3.5f)));
             return withAlpha(mix(col, hex(0xffffff), core * 0.5f), std::max(core, halo * halo * 1.6f));
         });
}

engine::Texture finish(Canvas& cv) {
    rimLight(cv, hex(0xe4ecff), 0.25f);
    return cv.toTexture();
}

// Sat-0: the starter: a plain grey box with one wing each side.
engine::Texture sat0() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {20, kC}, {108, kC}, 1.2f);
    solarWing(cv, {27, kC}, {15, 13}, 3, 3);
    solarWing(cv, {101, kC}, {15, 13}, 3, 3);
    metalBox(cv, {kC, kC}, {14, 15}, hex(0xb8c0cc), 2.5f);
    antenna(cv, {kC, kC - 15}, {kC + 6, kC - 28});
    return finish(cv);
}

// Sat X 24: gold foil box, two long two-section wings, a dish on top.
engine::Texture sat1() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {8, kC + 4}, {120, kC + 4}, 1.2f);
    solarWing(cv, {19, kC + 4}, {11, 10}, 2, 3);
    solarWing(cv, {42, kC + 4}, {9, 10}, 2, 3);
    solarWing(cv, {86, kC + 4}, {9, 10}, 2, 3);
    solarWing(cv, {109, kC + 4}, {11, 10}, 2, 3);
    strut(cv, {kC, kC - 10}, {kC, kC - 22}, 1.0f);
    dishSide(cv, {kC, kC - 24}, 14, {0, -1});
    foilBox(cv, {kC, kC + 4}, {12, 14}, hex(0xe8b23a), 2, 3);
    return finish(cv);
}

// Sat_HP: white cylinder with four wings in an X.
engine::Texture sat2() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    for (int i = 0; i < 4; ++i) {
        const float a = 0.7854f + float(i) * 1.5708f;
        const V2 dir{std::cos(a), std::sin(a)};
        strut(cv, {kC, kC}, V2{kC, kC} + dir * 40.0f, 1.0f);
        solarWing(cv, V2{kC, kC} + dir * 36.0f, {14, 7}, 4, 2, hex(0x2a5ad0), hex(0xc8ced8), a);
    }
    cylinder(cv, {kC, kC}, {10, 20}, hex(0xeef0f4), true);
    fill(cv, kC - 11, kC - 3, kC + 11, kC + 3, [](V2 p) { return sdBox(p, {kC, kC}, {10, 2.2f}); },
         [](V2 p) { return lightAt(hex(0xe84a4a), 1.1f - 0.4f * (p.x - kC) / 10); });
    lamp(cv, {kC, kC - 22}, hex(0x6affb0), 1.3f);
    return finish(cv);
}

// Sat #4: a polished sphere with four long swept-back antennas.
engine::Texture sat3() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    const V2 c{kC + 14, kC - 8};
    for (int i = 0; i < 4; ++i) {
        const float a = 2.35f + float(i) * 0.22f - 0.33f;
        const V2 end = c + V2{std::cos(a), std::sin(a)} * (70.0f - float(i) * 4.0f);
        strut(cv, c, end, 0.7f, hex(0xd8dee8));
    }
    sphere(cv, c, 17, hex(0xdfe6ee), 1.6f);
    neonRing(cv, c, 17.5f, hex(0x9adcff), 0.4f);
    return finish(cv);
}

// Sat Orb-X: a ring station with spokes round a hub.
engine::Texture sat4() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    const V2 c{kC, kC};
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.0472f;
        strut(cv, c, c + V2{std::cos(a), std::sin(a)} * 44.0f, 1.4f, hex(0x9aa4b2));
    }
    fill(cv, 0, 0, kS, kS, [&](V2 p) { return sdRing(p, c, 46, 6); },
         [&](V2 p) {
             const V2 q = p - c;
             const float rr = (len(q) - 46) / 6;  // -1 inside edge .. 1 outside edge
             const float facing = -(q.x + q.y) / (len(q) + 1e-3f) * 0.7071f;
             RGBA col = lightAt(hex(0xdfe4ec), 0.75f + 0.3f * (1 - rr * rr) + 0.2f * facing);
             // Window strip round the ring.
             const float ang = std::atan2(q.y, q.x);
             const float win = smooth(0.3f, 0.1f, std::fabs(rr)) * smooth(0.15f, 0.05f, std::fabs(std::fmod(ang * 12 / 3.14159f + 100.0f, 2.0f) - 1.0f) - 0.6f);
             return mix(col, hex(0x6ad8ff), win * 0.9f);
         });
    sphere(cv, c, 12, hex(0xc8d0dc));
    solarWing(cv, c, {7, 3}, 2, 1, hex(0x2a5ad0));
    lamp(cv, c + V2{0, -46}, hex(0xff5a5a), 1.2f);
    return finish(cv);
}

// Sat-Q55: hexagonal body with tall square wings.
engine::Texture sat5() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {14, kC}, {114, kC}, 1.2f);
    solarWing(cv, {22, kC}, {12, 26}, 2, 5, hex(0x3a2ab0));
    solarWing(cv, {106, kC}, {12, 26}, 2, 5, hex(0x3a2ab0));
    std::vector<V2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.0472f + 0.5236f;
        hexagon.push_back(V2{kC, kC} + V2{std::cos(a), std::sin(a)} * 19.0f);
    }
    fill(cv, kC - 22, kC - 22, kC + 22, kC + 22, [&](V2 p) { return sdPolygon(p, hexagon.data(), 6); },
         [](V2 p) {
             // Three visible faces of a hex prism, lit differently.
             const float a = std::atan2(p.y - kC, p.x - kC);
             const float k = a < -0.5f ? 1.15f : (a < 1.6f ? 0.75f : 0.95f);
             return lightAt(foil(p, hex(0xd8dde4), 5), k);
         });
    fill(cv, kC - 8, kC - 8, kC + 8, kC + 8, [](V2 p) { return sdCircle(p, {kC, kC}, 6); },
         [](V2 p) { return mix(hex(0x9adfff), hex(0x123a6a), clamp01((p.x + p.y - 2 * kC) / 12 + 0.5f)); });
    antenna(cv, {kC, kC - 19}, {kC, kC - 36}, hex(0xff6a4a));
    return finish(cv);
}

// GSAT 20: big communications bus: gold box, large front dish, three-panel wings.
engine::Texture sat6() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {4, kC}, {124, kC}, 1.2f);
    for (int i = 0; i < 3; ++i) {
        solarWing(cv, {11 + float(i) * 13, kC}, {6, 14}, 1, 3);
        solarWing(cv, {117 - float(i) * 13, kC}, {6, 14}, 1, 3);
    }
    foilBox(cv, {kC, kC}, {15, 17}, hex(0xf0b43a), 2, 11);
    dishFront(cv, {kC, kC + 2}, 12);
    dishSide(cv, {kC + 2, kC - 26}, 8, {0.4f, -0.92f});
    return finish(cv);
}

// A1-sat2: a space telescope: long silver tube, open aperture, paddle wings.
engine::Texture sat7() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    solarWing(cv, {kC + 8, kC - 30}, {9, 16}, 2, 4, hex(0x2a4ab8), hex(0xc8ced8), 0);
    solarWing(cv, {kC + 8, kC + 30}, {9, 16}, 2, 4, hex(0x2a4ab8), hex(0xc8ced8), 0);
    strut(cv, {kC + 8, kC - 14}, {kC + 8, kC + 14}, 1.2f);
    cylinder(cv, {kC, kC}, {44, 13}, hex(0xe6eaf0), false, 1.4f);
    // Aperture and its door.
    fill(cv, 12, kC - 14, 24, kC + 14, [](V2 p) { return sdEllipse(p, {20, kC}, {4, 12}); },
         [](V2 p) { return mix(hex(0x0a1024), hex(0x3a4a7a), clamp01((p.y - kC) / 24 + 0.5f)); });
    fill(cv, 4, kC - 22, 20, kC - 8, [](V2 p) { return sdSegment(p, {18, kC - 12}, {8, kC - 20}, 1.4f); },
         flat(hex(0xb8c0cc)));
    foilBox(cv, {kC + 30, kC}, {10, 14}, hex(0xd8dce2), 2, 13);
    lamp(cv, {kC + 42, kC - 8}, hex(0x6aff8a), 1.0f);
    return finish(cv);
}

// Sat-OM: orange capsule with two round fan wings.
engine::Texture sat8() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {18, kC}, {110, kC}, 1.2f);
    for (int s = -1; s <= 1; s += 2) {
        const V2 c{kC + float(s) * 40, kC};
        fill(cv, c.x - 22, c.y - 22, c.x + 22, c.y + 22, [&](V2 p) { return sdCircle(p, c, 20); },
             [&](V2 p) {
                 const V2 q = p - c;
                 const float a = std::atan2(q.y, q.x);
                 const float seg = std::fabs(std::fmod(a * 9.0f / 3.14159f + 100.0f, 2.0f) - 1.0f);
                 const float line = std::max(smooth(0.12f, 0.0f, seg), smooth(1.2f, 0.2f, std::fabs(len(q) - 10)));
                 RGBA col = lightAt(hex(0x2a5ad8), 0.8f + 0.3f * (-(q.x + q.y) / 40));
                 return mix(col, hex(0xe0a020), line * 0.9f);
             });
        sphere(cv, c, 3.5f, hex(0xe0a020));
    }
    cylinder(cv, {kC, kC}, {12, 18}, hex(0xff8a2a), true, 1.2f);
    fill(cv, kC - 13, kC - 20, kC + 13, kC - 12, [](V2 p) { return sdBox(p, {kC, kC - 16}, {12, 2.5f}, 1); },
         [](V2 p) { return lightAt(hex(0xf4f0e8), 1.1f - 0.3f * (p.x - kC) / 12); });
    return finish(cv);
}

// Sat-xu: teal pyramid with triangular wings.
engine::Texture sat9() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    for (int s = -1; s <= 1; s += 2) {
        const float f = float(s);
        const V2 base{kC + f * 16, kC + 8};
        const std::vector<V2> tri = f < 0 ? std::vector<V2>{{base.x, base.y - 18}, {base.x, base.y + 18}, {base.x - 44, base.y + 6}}
                                          : std::vector<V2>{{base.x, base.y + 18}, {base.x, base.y - 18}, {base.x + 44, base.y + 6}};
        fill(cv, base.x - 46, base.y - 20, base.x + 46, base.y + 20, [&](V2 p) { return sdPolygon(p, tri.data(), 3); },
             [&](V2 p) {
                 const float stripes = std::fabs(std::fmod(std::fabs(p.x - base.x) + 100.0f, 6.0f) - 3.0f);
                 RGBA col = lightAt(hex(0x1f8f9f), 0.85f + 0.3f * (base.y - p.y) / 20);
                 return mix(col, hex(0xbdf4f0), smooth(0.8f, 0.2f, stripes) * 0.7f);
             });
    }
    const std::vector<V2> front = {{kC, kC - 28}, {kC + 18, kC + 20}, {kC - 18, kC + 20}};
    fill(cv, kC - 20, kC - 30, kC + 20, kC + 22, [&](V2 p) { return sdPolygon(p, front.data(), 3); },
         [](V2 p) {
             const float k = p.x < kC + (p.y - (kC - 28)) * 0.1f ? 1.1f : 0.75f;
             return lightAt(foil(p, hex(0x3ad8c8), 17), k);
         });
    lamp(cv, {kC, kC - 27}, hex(0xffe84a), 1.4f);
    lamp(cv, {kC, kC + 10}, hex(0x4affd8), 1.2f);
    return finish(cv);
}

// Sat 78-R: radar satellite: one long violet array on a boom, small body.
engine::Texture sat10() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    solarWing(cv, {kC, kC - 26}, {56, 8}, 10, 2, hex(0x6a2ab8), hex(0xd8d0e8), 0);
    strut(cv, {kC - 20, kC - 18}, {kC - 6, kC}, 1.2f);
    strut(cv, {kC + 20, kC - 18}, {kC + 6, kC}, 1.2f);
    metalBox(cv, {kC, kC + 8}, {13, 12}, hex(0xd8dce6), 2);
    solarWing(cv, {kC, kC + 32}, {22, 7}, 4, 1);
    strut(cv, {kC, kC + 20}, {kC, kC + 25}, 1.0f);
    lamp(cv, {kC - 8, kC + 4}, hex(0xff4ad8), 1.2f);
    lamp(cv, {kC + 8, kC + 4}, hex(0xff4ad8), 1.2f);
    return finish(cv);
}

// Sat-D1: twin dishes facing out either side, no wings.
engine::Texture sat11() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {26, kC}, {102, kC}, 1.6f);
    dishSide(cv, {24, kC}, 22, {-1, 0});
    dishSide(cv, {104, kC}, 22, {1, 0});
    cylinder(cv, {kC, kC}, {14, 14}, hex(0x4a7ad8), true, 1.3f);
    for (int i = 0; i < 3; ++i) antenna(cv, {kC - 8 + float(i) * 8, kC - 13}, {kC - 12 + float(i) * 12, kC - 34 + float(i % 2) * 6});
    lamp(cv, {kC, kC + 8}, hex(0x8affff), 1.3f);
    return finish(cv);
}

// ASAT-9: dark angular hunter with red lights and spikes.
engine::Texture sat12() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    for (int s = -1; s <= 1; s += 2) {
        const float f = float(s);
        const std::vector<V2> blade = f < 0
            ? std::vector<V2>{{kC - 14, kC - 10}, {kC - 58, kC - 24}, {kC - 50, kC + 6}, {kC - 14, kC + 12}}
            : std::vector<V2>{{kC + 14, kC + 12}, {kC + 50, kC + 6}, {kC + 58, kC - 24}, {kC + 14, kC - 10}};
        fill(cv, kC - 60, kC - 28, kC + 60, kC + 16, [&](V2 p) { return sdPolygon(p, blade.data(), 4); },
             [&](V2 p) {
                 const float lines = std::fabs(std::fmod(p.x + 100.0f, 5.0f) - 2.5f);
                 return mix(lightAt(hex(0x3a3048), 0.9f + 0.2f * (kC - p.y) / 20), hex(0x8a2a3a), smooth(0.6f, 0.1f, lines) * 0.5f);
             });
    }
    const std::vector<V2> hull = {{kC, kC - 26}, {kC + 16, kC - 6}, {kC + 12, kC + 22}, {kC - 12, kC + 22}, {kC - 16, kC - 6}};
    fill(cv, kC - 18, kC - 28, kC + 18, kC + 24, [&](V2 p) { return sdPolygon(p, hull.data(), 5); },
         [](V2 p) { return lightAt(hex(0x4a4656), p.x < kC ? 1.15f : 0.8f); });
    strut(cv, {kC, kC + 22}, {kC, kC + 44}, 1.2f, hex(0x6a6676));
    strut(cv, {kC - 8, kC + 20}, {kC - 18, kC + 38}, 0.8f, hex(0x6a6676));
    strut(cv, {kC + 8, kC + 20}, {kC + 18, kC + 38}, 0.8f, hex(0x6a6676));
    neonRing(cv, {kC, kC - 2}, 6, hex(0xff2a4a), 1.3f);
    lamp(cv, {kC - 55, kC - 21}, hex(0xff3a3a), 1.3f);
    lamp(cv, {kC + 55, kC - 21}, hex(0xff3a3a), 1.3f);
    lamp(cv, {kC, kC + 44}, hex(0xff3a3a), 1.2f);
    return finish(cv);
}

// O-SAT-0: a small station: a cross of modules with four wing pairs.
engine::Texture sat13() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    strut(cv, {6, kC}, {122, kC}, 1.4f);
    for (int s = -1; s <= 1; s += 2) {
        for (int k = 0; k < 2; ++k) {
            const float x = kC + float(s) * (30 + float(k) * 22);
            solarWing(cv, {x, kC - 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8));
            solarWing(cv, {x, kC + 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8));
            strut(cv, {x, kC - 4}, {x, kC + 4}, 1.0f);
        }
    }
    cylinder(cv, {kC, kC - 16}, {6, 14}, hex(0xeef0f4), true);
    cylinder(cv, {kC, kC + 16}, {6, 14}, hex(0xeef0f4), true);
    cylinder(cv, {kC, kC}, {18, 7}, hex(0xf4f6f8), false);
    sphere(cv, {kC, kC}, 7, hex(0xe8ecf2));
    lamp(cv, {kC, kC - 31}, hex(0x4affa0), 1.2f);
    lamp(cv, {kC, kC + 31}, hex(0xff5a5a), 1.2f);
    return finish(cv);
}

// SAT-TA: an alien crystal with glowing cyan wings.
engine::Texture sat14() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    for (int s = -1; s <= 1; s += 2) {
        const float f = float(s);
        for (int k = 0; k < 2; ++k) {
            const float a = f < 0 ? 3.14159f + (k ? -0.35f : 0.35f) : (k ? 0.35f : -0.35f);
            const V2 dir{std::cos(a), std::sin(a)};
            const V2 c = V2{kC, kC} + dir * 38.0f;
            fill(cv, c.x - 26, c.y - 26, c.x + 26, c.y + 26,
                 [&](V2 p) {
                     const V2 q = rot(p - c, -a);
                     return sdEllipse(q + c, c, {22, 6});
                 },
                 [&](V2 p) {
                     const V2 q = rot(p - c, -a);
                     const float t = clamp01(std::fabs(q.x) / 22);
                     return withAlpha(mix(hex(0xd8ffff), hex(0x1ab8e8), t), 0.92f);
                 });
        }
    }
    glowDot(cv, {kC, kC}, 50, hex(0x4ae8ff, 0.3f));
    const std::vector<V2> gem = {{kC, kC - 30}, {kC + 15, kC - 8}, {kC + 10, kC + 22}, {kC, kC + 30}, {kC - 10, kC + 22}, {kC - 15, kC - 8}};
    fill(cv, kC - 18, kC - 32, kC + 18, kC + 32, [&](V2 p) { return sdPolygon(p, gem.data(), 6); },
         [](V2 p) {
             // Facets by region.
             const float k = p.y < kC - 8 ? (p.x < kC ? 1.25f : 0.95f) : (p.x < kC ? 0.85f : 0.6f);
             const float mid = smooth(1.0f, 0.0f, std::fabs(p.x - kC)) * 0.3f;
             return lightAt(hex(0xa84ae8), k + mid);
         });
    lamp(cv, {kC, kC - 4}, hex(0xffffff), 2.0f);
    return finish(cv);
}

// Sat #909: the flagship: gold and white core with an energy ring and four wings.
engine::Texture sat15() {
    Canvas cv(kSatelliteSize, kSatelliteSize);
    glowDot(cv, {kC, kC}, 60, hex(0xff4ad8, 0.25f));
    strut(cv, {6, kC}, {122, kC}, 1.3f, hex(0xe8c870));
    strut(cv, {kC, 6}, {kC, 122}, 1.3f, hex(0xe8c870));
    for (int s = -1; s <= 1; s += 2) {
        solarWing(cv, {kC + float(s) * 42, kC}, {18, 10}, 4, 2, hex(0x5a1ab8), hex(0xf0d080));
        solarWing(cv, {kC, kC + float(s) * 42}, {10, 18}, 2, 4, hex(0x5a1ab8), hex(0xf0d080));
    }
    neonRing(cv, {kC, kC}, 27, hex(0x4ae8ff), 1.4f);
    sphere(cv, {kC, kC}, 17, hex(0xf4f0e8), 1.5f);
    neonRing(cv, {kC, kC}, 10, hex(0xff4ad8), 2.2f);
    lamp(cv, {kC, kC}, hex(0xffffff), 3.0f);
    for (int i = 0; i < 4; ++i) {
        const float a = 0.7854f + float(i) * 1.5708f;
        sphere(cv, V2{kC, kC} + V2{std::cos(a), std::sin(a)} * 27.0f, 3.2f, hex(0xf0c040), 1.5f);
    }
    return finish(cv);
}

}  // namespace

engine::Texture satellite(int index) {
    switch (index) {
        case 0: return sat0();
        case 1: return sat1();
        case 2: return sat2();
        case 3: return sat3();
        case 4: return sat4();
        case 5: return sat5();
        case 6: return sat6();
        case 7: return sat7();
        case 8: return sat8();
        case 9: return sat9();
        case 10: return sat10();
        case 11: return sat11();
        case 12: return sat12();
        case 13: return sat13();
        case 14: return sat14();
        case 15: return sat15();
        default: return {};
    }
}

}  // namespace content::gen
