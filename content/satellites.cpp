// The 16 shop satellites, seen from the side with their panels spread. Each is a list of parts
// from one small kit (solar wings, foil and metal bodies, dishes, antennas, lights and a few
// special hulls), painted in order by one painter.
#include <array>
#include <cmath>
#include <span>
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
void drawSolarWing(Canvas& cv, V2 c, V2 half, int nx, int ny, RGBA cell, RGBA frame, float angle) {
    const float reach = len(half) + 2;
    fill(
        cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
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

void drawStrut(Canvas& cv, V2 a, V2 b, float w, RGBA c) {
    fill(
        cv, std::min(a.x, b.x) - 3, std::min(a.y, b.y) - 3, std::max(a.x, b.x) + 3, std::max(a.y, b.y) + 3,
        [&](V2 p) { return sdSegment(p, a, b, w); },
        [&](V2 p) {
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

void drawFoilBox(Canvas& cv, V2 c, V2 half, RGBA base, float radius, float seed) {
    fill(
        cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
        [&](V2 p) { return sdBox(p, c, half, radius); },
        [&](V2 p) { return shade(foil(p, base, seed), boxLight(p, c, half)); });
}

void drawMetalBox(Canvas& cv, V2 c, V2 half, RGBA base, float radius) {
    fill(
        cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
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
void drawCylinder(Canvas& cv, V2 c, V2 half, RGBA base, bool vertical, float shine) {
    fill(
        cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
        [&](V2 p) { return sdBox(p, c, half, std::min(half.x, half.y) * 0.35f); },
        [&](V2 p) {
            const float u = vertical ? (p.x - c.x) / half.x : (p.y - c.y) / half.y;
            const float nz = std::sqrt(std::max(0.0f, 1 - u * u));
            const float diff = std::max(0.0f, -0.5f * u + 0.87f * nz);
            const float spec = std::pow(std::max(0.0f, -0.3f * u + 0.95f * nz), 30.0f);
            return lightAt(base, 0.3f + 0.75f * diff + 0.5f * shine * spec);
        });
}

void drawSphere(Canvas& cv, V2 c, float r, RGBA base, float shine) {
    fill(
        cv, c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y + r + 2, [&](V2 p) { return sdCircle(p, c, r); },
        [&](V2 p) {
            const float x = (p.x - c.x) / r, y = (p.y - c.y) / r;
            const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
            const float diff = std::max(0.0f, -0.45f * x - 0.5f * y + 0.74f * z);
            const float spec = std::pow(std::max(0.0f, -0.25f * x - 0.3f * y + 0.92f * z), 40.0f);
            return lightAt(base, 0.25f + 0.8f * diff + 0.6f * shine * spec);
        });
}

// A dish facing the viewer: bright rim, shaded bowl, feed on three struts.
void drawDishFront(Canvas& cv, V2 c, float r, RGBA base) {
    fill(
        cv, c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y + r + 2, [&](V2 p) { return sdCircle(p, c, r); },
        [&](V2 p) {
            const float d = len(p - c) / r;
            const float bowl = 0.7f + 0.35f * d - 0.25f * ((p.x - c.x) + (p.y - c.y)) / r * (1 - d);
            RGBA col = lightAt(base, bowl);
            col = shade(col, 1.0f - 0.08f * smooth(0.05f, 0.0f, std::fabs(std::fmod(d * 4.0f, 1.0f) - 0.5f) - 0.45f));
            return mix(col, lightAt(base, 1.15f), smooth(0.86f, 0.94f, d));
        });
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0944f + 0.5f;
        drawStrut(cv, c + V2{std::cos(a), std::sin(a)} * (r * 0.9f), c, 0.6f, hex(0x8a929e));
    }
    drawSphere(cv, c, r * 0.16f + 0.8f, hex(0xd0d4da), 1);
}

// A dish in three-quarter view, opening towards dir (unit): the back shell, then the bowl.
void drawDishSide(Canvas& cv, V2 c, float r, V2 dir, RGBA base) {
    const V2 n{-dir.y, dir.x};
    const float reach = r + 5;
    const auto local = [&](V2 p, V2 o) { return V2{dot(p - o, dir), dot(p - o, n)}; };
    const V2 back = c - dir * 3.0f;
    fill(
        cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
        [&](V2 p) {
            const V2 q = local(p, back);
            return sdEllipse({q.x, q.y}, {0, 0}, {r * 0.42f, r});
        },
        [&](V2 p) { return lightAt(base, 0.55f - 0.2f * local(p, c).y / r); });
    fill(
        cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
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
    drawStrut(cv, c + n * (r * 0.8f), feed, 0.5f, hex(0x8a929e));
    drawStrut(cv, c - n * (r * 0.8f), feed, 0.5f, hex(0x8a929e));
    drawStrut(cv, c, feed, 0.7f, hex(0x8a929e));
    drawSphere(cv, feed, 1.8f, hex(0xd0d4da), 1);
}

void drawAntenna(Canvas& cv, V2 a, V2 b, RGBA tip, float tipR) {
    drawStrut(cv, a, b, 0.6f, hex(0xc0c6cf));
    drawSphere(cv, b, tipR, tip, 1);
}

void drawLamp(Canvas& cv, V2 c, RGBA col, float r) {
    glowDot(cv, c, r * 5.0f, withAlpha(col, 0.55f));
    glowDot(cv, c, r * 1.6f, mix(col, hex(0xffffff), 0.6f), Blend::Over);
}

void drawNeonRing(Canvas& cv, V2 c, float r, RGBA col, float w) {
    fill(
        cv, c.x - r - 6, c.y - r - 6, c.x + r + 6, c.y + r + 6, [&](V2 p) { return sdRing(p, c, r, w + 3.5f); },
        [&](V2 p) {
            const float d = std::fabs(len(p - c) - r);
            const float core = smooth(w + 0.5f, w - 0.5f, d);
            const float halo = 0.5f * (1 - clamp01(d / (w + 3.5f)));
            return withAlpha(mix(col, hex(0xffffff), core * 0.5f), std::max(core, halo * halo * 1.6f));
        });
}

// A flat band across a body, lit across its width (slope: how much darker at the right end).
void drawBand(Canvas& cv, V2 c, V2 half, float radius, RGBA col, float slope) {
    fill(
        cv, c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2,
        [&](V2 p) { return sdBox(p, c, half, radius); },
        [&](V2 p) { return lightAt(col, 1.1f - slope * (p.x - c.x) / half.x); });
}

// A flat stroke in one colour (hatches, doors).
void drawBar(Canvas& cv, V2 a, V2 b, float w, RGBA col) {
    fill(
        cv, std::min(a.x, b.x) - 3, std::min(a.y, b.y) - 3, std::max(a.x, b.x) + 3, std::max(a.y, b.y) + 3,
        [&](V2 p) { return sdSegment(p, a, b, w); }, flat(col));
}

// A round window or aperture: a gradient from light (top left) to dark across radii r.
void drawWindow(Canvas& cv, V2 c, V2 r, RGBA light, RGBA dark, bool diagonal) {
    fill(
        cv, c.x - r.x - 2, c.y - r.y - 2, c.x + r.x + 2, c.y + r.y + 2, [&](V2 p) { return sdEllipse(p, c, r); },
        [&](V2 p) {
            const float t = diagonal ? ((p.x - c.x) + (p.y - c.y)) / 12 + 0.5f : (p.y - c.y) / 24 + 0.5f;
            return mix(light, dark, clamp01(t));
        });
}

// A ring station of radius r and half width w, with a window strip round it.
void drawRingStation(Canvas& cv, V2 c, float r, float w, RGBA hull, RGBA windows) {
    fill(
        cv, c.x - r - w - 2, c.y - r - w - 2, c.x + r + w + 2, c.y + r + w + 2,
        [&](V2 p) { return sdRing(p, c, r, w); },
        [&](V2 p) {
            const V2 q = p - c;
            const float rr = (len(q) - r) / w;  // -1 inside edge .. 1 outside edge
            const float facing = -(q.x + q.y) / (len(q) + 1e-3f) * 0.7071f;
            RGBA col = lightAt(hull, 0.75f + 0.3f * (1 - rr * rr) + 0.2f * facing);
            const float ang = std::atan2(q.y, q.x);
            const float win =
                smooth(0.3f, 0.1f, std::fabs(rr)) *
                smooth(0.15f, 0.05f, std::fabs(std::fmod(ang * 12 / 3.14159f + 100.0f, 2.0f) - 1.0f) - 0.6f);
            return mix(col, windows, win * 0.9f);
        });
}

// A round fan wing: blue segments with a trim ring and spokes.
void drawFanWing(Canvas& cv, V2 c, float r, RGBA cell, RGBA trim) {
    fill(
        cv, c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y + r + 2, [&](V2 p) { return sdCircle(p, c, r); },
        [&](V2 p) {
            const V2 q = p - c;
            const float a = std::atan2(q.y, q.x);
            const float seg = std::fabs(std::fmod(a * 9.0f / 3.14159f + 100.0f, 2.0f) - 1.0f);
            const float line = std::max(smooth(0.12f, 0.0f, seg), smooth(1.2f, 0.2f, std::fabs(len(q) - r * 0.5f)));
            RGBA col = lightAt(cell, 0.8f + 0.3f * (-(q.x + q.y) / (2 * r)));
            return mix(col, trim, line * 0.9f);
        });
}

// A triangular striped wing from a base edge at c, reaching out to the side (-1 left, 1 right).
void drawFinWing(Canvas& cv, V2 base, float side, RGBA col, RGBA stripe) {
    const std::vector<V2> tri =
        side < 0 ? std::vector<V2>{{base.x, base.y - 18}, {base.x, base.y + 18}, {base.x - 44, base.y + 6}}
                 : std::vector<V2>{{base.x, base.y + 18}, {base.x, base.y - 18}, {base.x + 44, base.y + 6}};
    fill(
        cv, base.x - 46, base.y - 20, base.x + 46, base.y + 20, [&](V2 p) { return sdPolygon(p, tri.data(), 3); },
        [&](V2 p) {
            const float stripes = std::fabs(std::fmod(std::fabs(p.x - base.x) + 100.0f, 6.0f) - 3.0f);
            RGBA c = lightAt(col, 0.85f + 0.3f * (base.y - p.y) / 20);
            return mix(c, stripe, smooth(0.8f, 0.2f, stripes) * 0.7f);
        });
}

// How a hull's faces take the light.
enum class Facets { Split, Pyramid, Prism };

// A faceted hull (points in order, around c), lit face by face.
void drawHull(Canvas& cv, V2 c, const std::vector<V2>& points, RGBA col, float seed, Facets facets) {
    float top = 1e9f;
    for (V2 q : points) top = std::min(top, q.y);
    fillPolygon(cv, points, [&](V2 p) {
        switch (facets) {
            case Facets::Pyramid: {  // foil faces either side of a ridge leaning right
                const float k = p.x < c.x + (p.y - top) * 0.1f ? 1.1f : 0.75f;
                return lightAt(foil(p, col, seed), k);
            }
            case Facets::Prism: {  // a hexagonal foil prism: three visible faces
                const float a = std::atan2(p.y - c.y, p.x - c.x);
                const float k = a < -0.5f ? 1.15f : (a < 1.6f ? 0.75f : 0.95f);
                return lightAt(foil(p, col, seed), k);
            }
            case Facets::Split: break;
        }
        return lightAt(col, p.x < c.x ? 1.15f : 0.8f);
    });
}

// A swept blade with engraved lines (side -1 left, 1 right of the centre c).
void drawBlade(Canvas& cv, V2 c, float side, RGBA col, RGBA lines) {
    const std::vector<V2> blade =
        side < 0
            ? std::vector<V2>{{c.x - 14, c.y - 10}, {c.x - 58, c.y - 24}, {c.x - 50, c.y + 6}, {c.x - 14, c.y + 12}}
            : std::vector<V2>{{c.x + 14, c.y + 12}, {c.x + 50, c.y + 6}, {c.x + 58, c.y - 24}, {c.x + 14, c.y - 10}};
    fill(
        cv, c.x - 60, c.y - 28, c.x + 60, c.y + 16, [&](V2 p) { return sdPolygon(p, blade.data(), 4); },
        [&](V2 p) {
            const float l = std::fabs(std::fmod(p.x + 100.0f, 5.0f) - 2.5f);
            return mix(lightAt(col, 0.9f + 0.2f * (c.y - p.y) / 20), lines, smooth(0.6f, 0.1f, l) * 0.5f);
        });
}

// A glassy petal wing, an ellipse of radii r turned by angle, clear at the root.
void drawCrystalWing(Canvas& cv, V2 c, V2 r, float angle, RGBA root, RGBA tip) {
    const float reach = r.x + 4;
    fill(
        cv, c.x - reach, c.y - reach, c.x + reach, c.y + reach,
        [&](V2 p) { return sdEllipse(rot(p - c, -angle) + c, c, r); },
        [&](V2 p) {
            const V2 q = rot(p - c, -angle);
            const float t = clamp01(std::fabs(q.x) / r.x);
            return withAlpha(mix(root, tip, t), 0.92f);
        });
}

// A cut gem: facets lit by region, a bright ridge down the middle.
void drawGem(Canvas& cv, V2 c, RGBA col) {
    const std::vector<V2> gem = {{c.x, c.y - 30}, {c.x + 15, c.y - 8},  {c.x + 10, c.y + 22},
                                 {c.x, c.y + 30}, {c.x - 10, c.y + 22}, {c.x - 15, c.y - 8}};
    fill(
        cv, c.x - 18, c.y - 32, c.x + 18, c.y + 32, [&](V2 p) { return sdPolygon(p, gem.data(), 6); },
        [&](V2 p) {
            const float k = p.y < c.y - 8 ? (p.x < c.x ? 1.25f : 0.95f) : (p.x < c.x ? 0.85f : 0.6f);
            const float mid = smooth(1.0f, 0.0f, std::fabs(p.x - c.x)) * 0.3f;
            return lightAt(col, k + mid);
        });
}

// --- The parts of a satellite, as data.
enum class Shape {
    Strut,
    Wing,
    Foil,
    Metal,
    Pillar,
    Tube,
    Ball,
    DishFront,
    DishSide,
    Antenna,
    Lamp,
    NeonRing,
    Glow,
    Band,
    Bar,
    Porthole,
    Aperture,
    RingStation,
    FanWing,
    FinWing,
    Hull,
    Pyramid,
    Prism,
    Blade,
    CrystalWing,
    Gem,
};
// A point of a part: (x, y), or distance along angle from there when distance isn't 0. Points
// round a centre are kept as angle and distance so the table stays constant data and the sines
// are taken when the part is painted.
struct Spot {
    float x = 0, y = 0, angle = 0, distance = 0;
};
V2 place(Spot s) {
    const V2 base{s.x, s.y};
    return s.distance == 0 ? base : base + V2{std::cos(s.angle), std::sin(s.angle)} * s.distance;
}
struct Part {
    Shape shape = Shape::Strut;
    Spot at{}, to{};  // centre or start; half size, radii, end or direction, by shape
    float size = 0;   // width, radius or corner radius
    RGBA colour{}, trim{};
    int cellsX = 0, cellsY = 0;
    float extra = 0;                 // wing angle, shine, foil seed, light slope or side, by shape
    std::span<const Spot> points{};  // hull outline
};

constexpr Spot kCentre{kC, kC};
constexpr Spot fromCentre(float angle, float distance) { return {kC, kC, angle, distance}; }
// count points evenly round the centre
template <int count>
constexpr std::array<Spot, count> around(float radius, float start) {
    std::array<Spot, count> out{};
    for (int i = 0; i < count; ++i) out[i] = fromCentre(float(i) * 6.2831853f / float(count) + start, radius);
    return out;
}

// Part constructors read like the painting calls they stand for (and carry their defaults).
constexpr RGBA kStrutGrey = hex(0xb0b8c4), kCellBlue = hex(0x1f4fb8), kFrame = hex(0xc8ced8), kDish = hex(0xeef2f6);
constexpr Part strut(Spot a, Spot b, float w = 1.1f, RGBA c = kStrutGrey) {
    return {.shape = Shape::Strut, .at = a, .to = b, .size = w, .colour = c};
}
constexpr Part wing(Spot c, Spot half, int nx, int ny, RGBA cell = kCellBlue, RGBA frame = kFrame, float angle = 0) {
    return {.shape = Shape::Wing,
            .at = c,
            .to = half,
            .colour = cell,
            .trim = frame,
            .cellsX = nx,
            .cellsY = ny,
            .extra = angle};
}
constexpr Part foilBox(Spot c, Spot half, RGBA base, float radius, float seed) {
    return {.shape = Shape::Foil, .at = c, .to = half, .size = radius, .colour = base, .extra = seed};
}
constexpr Part metalBox(Spot c, Spot half, RGBA base, float radius) {
    return {.shape = Shape::Metal, .at = c, .to = half, .size = radius, .colour = base};
}
constexpr Part pillar(Spot c, Spot half, RGBA base, float shine = 1) {
    return {.shape = Shape::Pillar, .at = c, .to = half, .colour = base, .extra = shine};
}
constexpr Part tube(Spot c, Spot half, RGBA base, float shine = 1) {
    return {.shape = Shape::Tube, .at = c, .to = half, .colour = base, .extra = shine};
}
constexpr Part ball(Spot c, float r, RGBA base, float shine = 1) {
    return {.shape = Shape::Ball, .at = c, .size = r, .colour = base, .extra = shine};
}
constexpr Part dishFront(Spot c, float r) { return {.shape = Shape::DishFront, .at = c, .size = r, .colour = kDish}; }
constexpr Part dishSide(Spot c, float r, Spot dir) {
    return {.shape = Shape::DishSide, .at = c, .to = dir, .size = r, .colour = kDish};
}
constexpr Part antenna(Spot a, Spot b, RGBA tip = hex(0xf0f0f0)) {
    return {.shape = Shape::Antenna, .at = a, .to = b, .size = 1.6f, .colour = tip};
}
constexpr Part lamp(Spot c, RGBA col, float r) { return {.shape = Shape::Lamp, .at = c, .size = r, .colour = col}; }
constexpr Part neonRing(Spot c, float r, RGBA col, float w) {
    return {.shape = Shape::NeonRing, .at = c, .size = r, .colour = col, .extra = w};
}
constexpr Part glow(Spot c, float r, RGBA col) { return {.shape = Shape::Glow, .at = c, .size = r, .colour = col}; }
constexpr Part band(Spot c, Spot half, float radius, RGBA col, float slope) {
    return {.shape = Shape::Band, .at = c, .to = half, .size = radius, .colour = col, .extra = slope};
}
constexpr Part bar(Spot a, Spot b, float w, RGBA col) {
    return {.shape = Shape::Bar, .at = a, .to = b, .size = w, .colour = col};
}
constexpr Part porthole(Spot c, float r, RGBA light, RGBA dark) {
    return {.shape = Shape::Porthole, .at = c, .to = {r, r}, .colour = light, .trim = dark};
}
constexpr Part aperture(Spot c, Spot r, RGBA dark, RGBA light) {
    return {.shape = Shape::Aperture, .at = c, .to = r, .colour = dark, .trim = light};
}
constexpr Part ringStation(Spot c, float r, float w, RGBA hull, RGBA windows) {
    return {.shape = Shape::RingStation, .at = c, .size = r, .colour = hull, .trim = windows, .extra = w};
}
constexpr Part fanWing(Spot c, float r, RGBA cell, RGBA trim) {
    return {.shape = Shape::FanWing, .at = c, .size = r, .colour = cell, .trim = trim};
}
constexpr Part finWing(Spot base, float side, RGBA col, RGBA stripe) {
    return {.shape = Shape::FinWing, .at = base, .colour = col, .trim = stripe, .extra = side};
}
constexpr Part hull(Spot c, std::span<const Spot> points, RGBA col) {
    return {.shape = Shape::Hull, .at = c, .colour = col, .points = points};
}
constexpr Part pyramid(Spot c, std::span<const Spot> points, RGBA foil, float seed) {
    return {.shape = Shape::Pyramid, .at = c, .colour = foil, .extra = seed, .points = points};
}
constexpr Part prism(std::span<const Spot> points, RGBA foil, float seed) {
    return {.shape = Shape::Prism, .at = kCentre, .colour = foil, .extra = seed, .points = points};
}
constexpr Part blade(Spot c, float side, RGBA col, RGBA lines) {
    return {.shape = Shape::Blade, .at = c, .colour = col, .trim = lines, .extra = side};
}
constexpr Part crystalWing(Spot c, Spot r, float angle, RGBA root, RGBA tip) {
    return {.shape = Shape::CrystalWing, .at = c, .to = r, .colour = root, .trim = tip, .extra = angle};
}
constexpr Part gem(Spot c, RGBA col) { return {.shape = Shape::Gem, .at = c, .colour = col}; }

// The shop's satellites in catalogue order, each painted back to front.
// A table: one entry a row, as written (the formatter leaves it alone).
// clang-format off
// Sat-0: the starter: a plain grey box with one wing each side.
constexpr Part kSat0[] = {strut({20, kC}, {108, kC}, 1.2f), wing({27, kC}, {15, 13}, 3, 3), wing({101, kC}, {15, 13}, 3, 3),
    metalBox(kCentre, {14, 15}, hex(0xb8c0cc), 2.5f), antenna({kC, kC - 15}, {kC + 6, kC - 28})};
// Sat X 24: gold foil box, two long two-section wings, a dish on top.
constexpr Part kSatX24[] = {strut({8, kC + 4}, {120, kC + 4}, 1.2f), wing({19, kC + 4}, {11, 10}, 2, 3), wing({42, kC + 4}, {9, 10}, 2, 3),
    wing({86, kC + 4}, {9, 10}, 2, 3), wing({109, kC + 4}, {11, 10}, 2, 3), strut({kC, kC - 10}, {kC, kC - 22}, 1.0f),
    dishSide({kC, kC - 24}, 14, {0, -1}), foilBox({kC, kC + 4}, {12, 14}, hex(0xe8b23a), 2, 3)};
// Sat_HP: white cylinder with four wings in an X.
constexpr Part kSatHP[] = {strut(kCentre, fromCentre(0.7854f, 40), 1.0f), wing(fromCentre(0.7854f, 36), {14, 7}, 4, 2, hex(0x2a5ad0), kFrame, 0.7854f),
    strut(kCentre, fromCentre(2.3562f, 40), 1.0f), wing(fromCentre(2.3562f, 36), {14, 7}, 4, 2, hex(0x2a5ad0), kFrame, 2.3562f),
    strut(kCentre, fromCentre(3.927f, 40), 1.0f), wing(fromCentre(3.927f, 36), {14, 7}, 4, 2, hex(0x2a5ad0), kFrame, 3.927f),
    strut(kCentre, fromCentre(5.4978f, 40), 1.0f), wing(fromCentre(5.4978f, 36), {14, 7}, 4, 2, hex(0x2a5ad0), kFrame, 5.4978f),
    pillar(kCentre, {10, 20}, hex(0xeef0f4)), band(kCentre, {10, 2.2f}, 0, hex(0xe84a4a), 0.4f),
    lamp({kC, kC - 22}, hex(0x6affb0), 1.3f)};
// Sat #4: a polished sphere with four long swept-back antennas.
constexpr Part kSat4[] = {strut({kC + 14, kC - 8}, Spot{kC + 14, kC - 8, 2.02f, 70}, 0.7f, hex(0xd8dee8)),
    strut({kC + 14, kC - 8}, Spot{kC + 14, kC - 8, 2.24f, 66}, 0.7f, hex(0xd8dee8)),
    strut({kC + 14, kC - 8}, Spot{kC + 14, kC - 8, 2.46f, 62}, 0.7f, hex(0xd8dee8)),
    strut({kC + 14, kC - 8}, Spot{kC + 14, kC - 8, 2.68f, 58}, 0.7f, hex(0xd8dee8)),
    ball({kC + 14, kC - 8}, 17, hex(0xdfe6ee), 1.6f), neonRing({kC + 14, kC - 8}, 17.5f, hex(0x9adcff), 0.4f)};
// Sat Orb-X: a ring station with spokes round a hub.
constexpr Part kSatOrbX[] = {strut(kCentre, fromCentre(0, 44), 1.4f, hex(0x9aa4b2)), strut(kCentre, fromCentre(1.0472f, 44), 1.4f, hex(0x9aa4b2)),
    strut(kCentre, fromCentre(2.0944f, 44), 1.4f, hex(0x9aa4b2)), strut(kCentre, fromCentre(3.1416f, 44), 1.4f, hex(0x9aa4b2)),
    strut(kCentre, fromCentre(4.1888f, 44), 1.4f, hex(0x9aa4b2)), strut(kCentre, fromCentre(5.236f, 44), 1.4f, hex(0x9aa4b2)),
    ringStation(kCentre, 46, 6, hex(0xdfe4ec), hex(0x6ad8ff)), ball(kCentre, 12, hex(0xc8d0dc)),
    wing(kCentre, {7, 3}, 2, 1, hex(0x2a5ad0)), lamp({kC, kC - 46}, hex(0xff5a5a), 1.2f)};
// Sat-Q55: hexagonal body with tall square wings.
constexpr auto kSatQ55Hull = around<6>(19, 0.5236f);
constexpr Part kSatQ55[] = {strut({14, kC}, {114, kC}, 1.2f), wing({22, kC}, {12, 26}, 2, 5, hex(0x3a2ab0)), wing({106, kC}, {12, 26}, 2, 5, hex(0x3a2ab0)),
    prism(kSatQ55Hull, hex(0xd8dde4), 5), porthole(kCentre, 6, hex(0x9adfff), hex(0x123a6a)),
    antenna({kC, kC - 19}, {kC, kC - 36}, hex(0xff6a4a))};
// GSAT 20: big communications bus: gold box, large front dish, three-panel wings.
constexpr Part kGSAT20[] = {strut({4, kC}, {124, kC}, 1.2f), wing({11, kC}, {6, 14}, 1, 3), wing({117, kC}, {6, 14}, 1, 3), wing({24, kC}, {6, 14}, 1, 3),
    wing({104, kC}, {6, 14}, 1, 3), wing({37, kC}, {6, 14}, 1, 3), wing({91, kC}, {6, 14}, 1, 3),
    foilBox(kCentre, {15, 17}, hex(0xf0b43a), 2, 11), dishFront({kC, kC + 2}, 12), dishSide({kC + 2, kC - 26}, 8, {0.4f, -0.92f})};
// A1-sat2: a space telescope: long silver tube, open aperture, paddle wings.
constexpr Part kA1Sat2[] = {wing({kC + 8, kC - 30}, {9, 16}, 2, 4, hex(0x2a4ab8)), wing({kC + 8, kC + 30}, {9, 16}, 2, 4, hex(0x2a4ab8)),
    strut({kC + 8, kC - 14}, {kC + 8, kC + 14}, 1.2f), tube(kCentre, {44, 13}, hex(0xe6eaf0), 1.4f),
    aperture({20, kC}, {4, 12}, hex(0x0a1024), hex(0x3a4a7a)), bar({18, kC - 12}, {8, kC - 20}, 1.4f, hex(0xb8c0cc)),
    foilBox({kC + 30, kC}, {10, 14}, hex(0xd8dce2), 2, 13), lamp({kC + 42, kC - 8}, hex(0x6aff8a), 1.0f)};
// Sat-OM: orange capsule with two round fan wings.
constexpr Part kSatOM[] = {strut({18, kC}, {110, kC}, 1.2f), fanWing({kC - 40, kC}, 20, hex(0x2a5ad8), hex(0xe0a020)), ball({kC - 40, kC}, 3.5f, hex(0xe0a020)),
    fanWing({kC + 40, kC}, 20, hex(0x2a5ad8), hex(0xe0a020)), ball({kC + 40, kC}, 3.5f, hex(0xe0a020)),
    pillar(kCentre, {12, 18}, hex(0xff8a2a), 1.2f), band({kC, kC - 16}, {12, 2.5f}, 1, hex(0xf4f0e8), 0.3f)};
// Sat-xu: teal pyramid with triangular wings.
constexpr Spot kSatXuHull[] = {{kC, kC - 28}, {kC + 18, kC + 20}, {kC - 18, kC + 20}};
constexpr Part kSatXu[] = {finWing({kC - 16, kC + 8}, -1, hex(0x1f8f9f), hex(0xbdf4f0)), finWing({kC + 16, kC + 8}, 1, hex(0x1f8f9f), hex(0xbdf4f0)),
    pyramid(kCentre, kSatXuHull, hex(0x3ad8c8), 17),
    lamp({kC, kC - 27}, hex(0xffe84a), 1.4f), lamp({kC, kC + 10}, hex(0x4affd8), 1.2f)};
// Sat 78-R: radar satellite: one long violet array on a boom, small body.
constexpr Part kSat78R[] = {wing({kC, kC - 26}, {56, 8}, 10, 2, hex(0x6a2ab8), hex(0xd8d0e8)), strut({kC - 20, kC - 18}, {kC - 6, kC}, 1.2f),
    strut({kC + 20, kC - 18}, {kC + 6, kC}, 1.2f), metalBox({kC, kC + 8}, {13, 12}, hex(0xd8dce6), 2),
    wing({kC, kC + 32}, {22, 7}, 4, 1), strut({kC, kC + 20}, {kC, kC + 25}, 1.0f),
    lamp({kC - 8, kC + 4}, hex(0xff4ad8), 1.2f), lamp({kC + 8, kC + 4}, hex(0xff4ad8), 1.2f)};
// Sat-D1: twin dishes facing out either side, no wings.
constexpr Part kSatD1[] = {strut({26, kC}, {102, kC}, 1.6f), dishSide({24, kC}, 22, {-1, 0}), dishSide({104, kC}, 22, {1, 0}),
    pillar(kCentre, {14, 14}, hex(0x4a7ad8), 1.3f), antenna({kC - 8, kC - 13}, {kC - 12, kC - 34}),
    antenna({kC, kC - 13}, {kC, kC - 28}), antenna({kC + 8, kC - 13}, {kC + 12, kC - 34}), lamp({kC, kC + 8}, hex(0x8affff), 1.3f)};
// ASAT-9: dark angular hunter with red lights and spikes.
constexpr Spot kASAT9Hull[] = {{kC, kC - 26}, {kC + 16, kC - 6}, {kC + 12, kC + 22}, {kC - 12, kC + 22}, {kC - 16, kC - 6}};
constexpr Part kASAT9[] = {blade(kCentre, -1, hex(0x3a3048), hex(0x8a2a3a)), blade(kCentre, 1, hex(0x3a3048), hex(0x8a2a3a)),
    hull(kCentre, kASAT9Hull, hex(0x4a4656)),
    strut({kC, kC + 22}, {kC, kC + 44}, 1.2f, hex(0x6a6676)), strut({kC - 8, kC + 20}, {kC - 18, kC + 38}, 0.8f, hex(0x6a6676)),
    strut({kC + 8, kC + 20}, {kC + 18, kC + 38}, 0.8f, hex(0x6a6676)), neonRing({kC, kC - 2}, 6, hex(0xff2a4a), 1.3f),
    lamp({kC - 55, kC - 21}, hex(0xff3a3a), 1.3f), lamp({kC + 55, kC - 21}, hex(0xff3a3a), 1.3f), lamp({kC, kC + 44}, hex(0xff3a3a), 1.2f)};
// O-SAT-0: a small station: a cross of modules with four wing pairs.
constexpr Part kOSAT0[] = {strut({6, kC}, {122, kC}, 1.4f),
    wing({kC - 30, kC - 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)), wing({kC - 30, kC + 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)),
    strut({kC - 30, kC - 4}, {kC - 30, kC + 4}, 1.0f),
    wing({kC - 52, kC - 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)), wing({kC - 52, kC + 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)),
    strut({kC - 52, kC - 4}, {kC - 52, kC + 4}, 1.0f),
    wing({kC + 30, kC - 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)), wing({kC + 30, kC + 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)),
    strut({kC + 30, kC - 4}, {kC + 30, kC + 4}, 1.0f),
    wing({kC + 52, kC - 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)), wing({kC + 52, kC + 17}, {9, 13}, 2, 4, hex(0x8a5a1a), hex(0xd8c8a8)),
    strut({kC + 52, kC - 4}, {kC + 52, kC + 4}, 1.0f),
    pillar({kC, kC - 16}, {6, 14}, hex(0xeef0f4)), pillar({kC, kC + 16}, {6, 14}, hex(0xeef0f4)), tube(kCentre, {18, 7}, hex(0xf4f6f8)),
    ball(kCentre, 7, hex(0xe8ecf2)), lamp({kC, kC - 31}, hex(0x4affa0), 1.2f), lamp({kC, kC + 31}, hex(0xff5a5a), 1.2f)};
// SAT-TA: an alien crystal with glowing cyan wings.
constexpr Part kSATTA[] = {crystalWing(fromCentre(3.49159f, 38), {22, 6}, 3.49159f, hex(0xd8ffff), hex(0x1ab8e8)),
    crystalWing(fromCentre(2.79159f, 38), {22, 6}, 2.79159f, hex(0xd8ffff), hex(0x1ab8e8)),
    crystalWing(fromCentre(-0.35f, 38), {22, 6}, -0.35f, hex(0xd8ffff), hex(0x1ab8e8)),
    crystalWing(fromCentre(0.35f, 38), {22, 6}, 0.35f, hex(0xd8ffff), hex(0x1ab8e8)),
    glow(kCentre, 50, hex(0x4ae8ff, 0.3f)), gem(kCentre, hex(0xa84ae8)), lamp(kCentre, hex(0xffffff), 2.0f)};
// Sat #909: the flagship: gold and white core with an energy ring and four wings.
constexpr Part kSat909[] = {glow(kCentre, 60, hex(0xff4ad8, 0.25f)), strut({6, kC}, {122, kC}, 1.3f, hex(0xe8c870)), strut({kC, 6}, {kC, 122}, 1.3f, hex(0xe8c870)),
    wing({kC - 42, kC}, {18, 10}, 4, 2, hex(0x5a1ab8), hex(0xf0d080)), wing({kC, kC - 42}, {10, 18}, 2, 4, hex(0x5a1ab8), hex(0xf0d080)),
    wing({kC + 42, kC}, {18, 10}, 4, 2, hex(0x5a1ab8), hex(0xf0d080)), wing({kC, kC + 42}, {10, 18}, 2, 4, hex(0x5a1ab8), hex(0xf0d080)),
    neonRing(kCentre, 27, hex(0x4ae8ff), 1.4f), ball(kCentre, 17, hex(0xf4f0e8), 1.5f), neonRing(kCentre, 10, hex(0xff4ad8), 2.2f),
    lamp(kCentre, hex(0xffffff), 3.0f), ball(fromCentre(0.7854f, 27), 3.2f, hex(0xf0c040), 1.5f),
    ball(fromCentre(2.3562f, 27), 3.2f, hex(0xf0c040), 1.5f), ball(fromCentre(3.927f, 27), 3.2f, hex(0xf0c040), 1.5f),
    ball(fromCentre(5.4978f, 27), 3.2f, hex(0xf0c040), 1.5f)};

constexpr std::span<const Part> kSatellites[kSatelliteCount] = {
    kSat0, kSatX24, kSatHP, kSat4, kSatOrbX, kSatQ55, kGSAT20, kA1Sat2, kSatOM, kSatXu, kSat78R, kSatD1, kASAT9, kOSAT0, kSATTA, kSat909};
// clang-format on

std::vector<V2> outline(std::span<const Spot> points) {
    std::vector<V2> out;
    for (Spot s : points) out.push_back(place(s));
    return out;
}

void drawPart(Canvas& cv, const Part& p) {
    switch (p.shape) {
        case Shape::Strut: drawStrut(cv, place(p.at), place(p.to), p.size, p.colour); break;
        case Shape::Wing:
            drawSolarWing(cv, place(p.at), place(p.to), p.cellsX, p.cellsY, p.colour, p.trim, p.extra);
            break;
        case Shape::Foil: drawFoilBox(cv, place(p.at), place(p.to), p.colour, p.size, p.extra); break;
        case Shape::Metal: drawMetalBox(cv, place(p.at), place(p.to), p.colour, p.size); break;
        case Shape::Pillar: drawCylinder(cv, place(p.at), place(p.to), p.colour, true, p.extra); break;
        case Shape::Tube: drawCylinder(cv, place(p.at), place(p.to), p.colour, false, p.extra); break;
        case Shape::Ball: drawSphere(cv, place(p.at), p.size, p.colour, p.extra); break;
        case Shape::DishFront: drawDishFront(cv, place(p.at), p.size, p.colour); break;
        case Shape::DishSide: drawDishSide(cv, place(p.at), p.size, place(p.to), p.colour); break;
        case Shape::Antenna: drawAntenna(cv, place(p.at), place(p.to), p.colour, p.size); break;
        case Shape::Lamp: drawLamp(cv, place(p.at), p.colour, p.size); break;
        case Shape::NeonRing: drawNeonRing(cv, place(p.at), p.size, p.colour, p.extra); break;
        case Shape::Glow: glowDot(cv, place(p.at), p.size, p.colour); break;
        case Shape::Band: drawBand(cv, place(p.at), place(p.to), p.size, p.colour, p.extra); break;
        case Shape::Bar: drawBar(cv, place(p.at), place(p.to), p.size, p.colour); break;
        case Shape::Porthole: drawWindow(cv, place(p.at), place(p.to), p.colour, p.trim, true); break;
        case Shape::Aperture: drawWindow(cv, place(p.at), place(p.to), p.colour, p.trim, false); break;
        case Shape::RingStation: drawRingStation(cv, place(p.at), p.size, p.extra, p.colour, p.trim); break;
        case Shape::FanWing: drawFanWing(cv, place(p.at), p.size, p.colour, p.trim); break;
        case Shape::FinWing: drawFinWing(cv, place(p.at), p.extra, p.colour, p.trim); break;
        case Shape::Hull: drawHull(cv, place(p.at), outline(p.points), p.colour, 0, Facets::Split); break;
        case Shape::Pyramid: drawHull(cv, place(p.at), outline(p.points), p.colour, p.extra, Facets::Pyramid); break;
        case Shape::Prism: drawHull(cv, place(p.at), outline(p.points), p.colour, p.extra, Facets::Prism); break;
        case Shape::Blade: drawBlade(cv, place(p.at), p.extra, p.colour, p.trim); break;
        case Shape::CrystalWing: drawCrystalWing(cv, place(p.at), place(p.to), p.extra, p.colour, p.trim); break;
        case Shape::Gem: drawGem(cv, place(p.at), p.colour); break;
    }
}

}  // namespace

// One painter for every satellite: its parts in order, then a rim light for the dark sky.
engine::Texture satellite(int index, float scale) {
    if (index < 0 || index >= kSatelliteCount) return {};
    Canvas cv(kSatelliteSize, kSatelliteSize, scale);
    for (const Part& part : kSatellites[index]) drawPart(cv, part);
    rimLight(cv, hex(0xe4ecff), 0.25f);
    return cv.toTexture();
}

}  // namespace content::gen
