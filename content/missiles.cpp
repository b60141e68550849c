// The 14 shop missiles, nose up. Each is a parametric rocket (nose, body, fins, nozzle, boosters,
// windows, paint) plus a few extras; later (dearer) ones get more parts and neon accents.
#include <cmath>
#include <functional>
#include <vector>

#include "content/generate.h"
#include "content/raster.h"

namespace content::gen {
namespace {

using namespace gfx;

constexpr float kW = float(kMissileWidth);
constexpr float kCx = kW * 0.5f;

enum class Nose { Cone, Ogive, Round, Needle, Faceted, Drill };
enum class Fins { Swept, Delta, Square, Round, Grid, Canards, Wings, Forked };
enum class Pattern { Plain, Checker, Hazard, Panels, Chevrons };

struct Stripe {
    float y0, y1;
    RGBA c;
};

struct Rocket {
    float tip = 6, noseBase = 34, bottom = 100;
    float hw = 9, taper = 0;       // body half width; extra half width at the bottom
    Nose nose = Nose::Ogive;
    RGBA noseColor = hex(0xe8383a), body = hex(0xf2f4f8), accent = hex(0xe8383a);
    Fins fins = Fins::Swept;
    RGBA finColor = hex(0xe8383a);
    float finSpan = 10, finTop = 78, finDrop = 14;
    bool centreFin = true;
    Pattern pattern = Pattern::Plain;
    std::vector<Stripe> stripes;
    int windows = 1;
    float windowY = 50, windowR = 4.5f, windowGap = 13;
    int boosters = 0;
    RGBA boosterColor = hex(0xf2f4f8), boosterNose = hex(0xe8383a);
    float nozzleTop = 6, nozzleBottom = 8.5f, nozzleH = 9;
    RGBA nozzleColor = hex(0x5a606c);
    RGBA neon{0, 0, 0, 0};         // accent light (alpha 0: none)
    float shine = 1;               // metallic sheen strength
};

// Half width of the body at height y (0 outside).
float profile(const Rocket& r, float y) {
    if (y < r.tip || y > r.bottom) return 0;
    if (y >= r.noseBase) return r.hw + r.taper * (y - r.noseBase) / (r.bottom - r.noseBase);
    const float t = (r.noseBase - y) / (r.noseBase - r.tip);  // 0 at the base, 1 at the tip
    float f = 0;
    switch (r.nose) {
        case Nose::Cone: f = 1 - t; break;
        case Nose::Ogive: f = 1 - std::pow(t, 1.8f); break;
        case Nose::Round: f = std::sqrt(std::max(0.0f, 1 - std::pow(t, 2.2f))); break;
        case Nose::Needle: f = std::pow(1 - t, 1.6f); break;
        case Nose::Faceted: f = t < 0.5f ? 1 - 0.35f * t : 0.825f * (1 - (t - 0.5f) * 2.0f) + 0.0f; break;
        case Nose::Drill: f = (1 - t) * (0.92f + 0.08f * std::cos(t * 40.0f)); break;
    }
    return r.hw * std::max(0.0f, f);
}

float bodySdf(const Rocket& r, V2 p) {
    const float w = profile(r, p.y);
    const float dy = 0.5f;
    const float slope = (profile(r, p.y + dy) - profile(r, p.y - dy)) / (2 * dy);
    const float side = (std::fabs(p.x - kCx) - w) / std::sqrt(1 + std::min(slope * slope, 25.0f));
    const float top = r.tip - p.y, bot = p.y - r.bottom;
    return std::max(side, std::max(top, bot));
}

// Cylinder lighting from the upper left: u is -1..1 across the body.
float cylinder(float u, float shine) {
    u = std::max(-1.0f, std::min(1.0f, u));
    const float nz = std::sqrt(std::max(0.0f, 1 - u * u));
    const float lx = -0.55f, lz = 0.835f;
    const float diffuse = std::max(0.0f, u * lx + nz * lz);
    const float hx = -0.3f, hz = 0.954f;
    const float spec = std::pow(std::max(0.0f, u * hx + nz * hz), 40.0f);
    const float rimLight = smooth(0.72f, 0.98f, u) * 0.18f;
    return 0.3f + 0.72f * diffuse + shine * 0.45f * spec + rimLight;
}
RGBA lit(RGBA c, float k) {
    // Brighten towards white past 1 so highlights read as shine rather than clipping.
    RGBA o = shade(c, std::min(k, 1.0f));
    if (k > 1) o = mix(o, {1, 1, 1, c.a}, std::min(1.0f, (k - 1) * 1.6f));
    return o;
}

RGBA bodyPaint(const Rocket& r, V2 p) {
    const float w = std::max(profile(r, p.y), 0.5f);
    const float u = (p.x - kCx) / w;
    RGBA c = r.body;
    if (p.y < r.noseBase) c = r.noseColor;
    // Painted bands and patterns follow the cylinder, so they bend with the shading.
    for (const Stripe& s : r.stripes) {
        const float k = smooth(s.y0 - 0.5f, s.y0 + 0.5f, p.y) * smooth(s.y1 + 0.5f, s.y1 - 0.5f, p.y);
        c = mix(c, s.c, k);
    }
    if (p.y >= r.noseBase) {
        const float along = p.y - r.noseBase;
        switch (r.pattern) {
            case Pattern::Plain: break;
            case Pattern::Checker: {
                const int cell = (int(std::floor((u + 1) * 1.0f)) + int(std::floor(along / 11.0f))) & 1;
                if (cell) c = r.accent;
                break;
            }
            case Pattern::Hazard: {
                const float band = std::fmod(along + u * 6.0f + 100.0f, 8.0f);
                c = mix(c, r.accent, smooth(3.5f, 4.5f, band) * smooth(8.0f, 7.0f, band));
                break;
            }
            case Pattern::Panels: {
                const float seam = std::fmod(along + 100.0f, 14.0f);
                c = shade(c, 1.0f - 0.25f * smooth(1.2f, 0.0f, seam));
                break;
            }
            case Pattern::Chevrons: {
                const float band = std::fmod(along - std::fabs(u) * 5.0f + 100.0f, 12.0f);
                c = mix(c, r.accent, smooth(5.0f, 6.0f, band) * smooth(12.0f, 11.0f, band));
                break;
            }
        }
    }
    if (r.nose == Nose::Drill && p.y < r.noseBase) {
        const float spiral = std::fmod(p.y * 0.9f + u * 4.0f + 100.0f, 5.0f);
        c = mix(c, shade(c, 0.55f), smooth(2.0f, 2.8f, spiral) * smooth(5.0f, 4.2f, spiral));
    }
    if (r.nose == Nose::Faceted && p.y < r.noseBase) c = shade(c, u < 0 ? 1.15f : 0.7f);  // hard facets
    return lit(c, cylinder(u, r.shine));
}

void drawPoly(Canvas& cv, const std::vector<V2>& pts, std::function<RGBA(V2)> paint) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (V2 q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    fill(cv, x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](V2 p) { return sdPolygon(p, pts.data(), int(pts.size())); }, paint);
}
std::vector<V2> mirrored(const std::vector<V2>& pts) {
    std::vector<V2> out;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * kCx - it->x, it->y});
    return out;
}

// Fins are flat: lighter next to the body, a darker trailing edge.
std::function<RGBA(V2)> finPaint(RGBA c, float y0, float y1, bool right) {
    return [=](V2 p) {
        const float t = clamp01((p.y - y0) / std::max(y1 - y0, 1.0f));
        return shade(c, (right ? 0.78f : 1.0f) * (1.08f - 0.3f * t));
    };
}

void drawSideFins(Canvas& cv, const Rocket& r) {
    const float e = r.hw + r.taper;  // body edge at the bottom
    const float top = r.finTop, base = r.bottom, s = r.finSpan, d = r.finDrop;
    std::vector<V2> left;
    switch (r.fins) {
        case Fins::Swept: left = {{kCx - e + 1, top}, {kCx - e - s, base + d - 8}, {kCx - e - s, base + d}, {kCx - e + 1, base}}; break;
        case Fins::Delta: left = {{kCx - e + 1, top}, {kCx - e - s, base + d}, {kCx - e + 1, base + d - 4}}; break;
        case Fins::Square: left = {{kCx - e + 1, top + 6}, {kCx - e - s, top + 10}, {kCx - e - s, base + d}, {kCx - e + 1, base + d}}; break;
        case Fins::Round:
        case Fins::Grid:
        case Fins::Canards:
        case Fins::Wings:
        case Fins::Forked: break;
    }
    if (r.fins == Fins::Round) {
        // Rounded fins: a quarter disc leaning out and down.
        const V2 c{kCx - e + 2, base - 4};
        fill(cv, c.x - s - 4, top - 2, c.x + 2, base + d + 2,
             [&](V2 p) { return opInter(sdEllipse(p, c, {s + 2, base + d - top - 2}), opInter(p.x - (kCx - e + 1), top - p.y)); },
             finPaint(r.finColor, top, base + d, false));
        const V2 c2{kCx + e - 2, base - 4};
        fill(cv, c2.x - 2, top - 2, c2.x + s + 4, base + d + 2,
             [&](V2 p) { return opInter(sdEllipse(p, c2, {s + 2, base + d - top - 2}), opInter((kCx + e - 1) - p.x, top - p.y)); },
             finPaint(r.finColor, top, base + d, true));
        return;
    }
    if (r.fins == Fins::Grid) {
        // Grid fins: small lattice panels on struts.
        for (int side = -1; side <= 1; side += 2) {
            const float x0 = side < 0 ? kCx - e - s : kCx + e, x1 = side < 0 ? kCx - e : kCx + e + s;
            const float y0 = base - 14, y1 = base + d - 2;
            fill(cv, x0 - 1, y0 - 1, x1 + 1, y1 + 1,
                 [&](V2 p) {
                     const float frame = sdBox(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, 1);
                     const float cell = std::fabs(std::fmod(p.x - x0 + p.y - y0 + 100.0f, 4.0f) - 2.0f) - 0.6f;
                     const float cell2 = std::fabs(std::fmod(p.x - x0 - (p.y - y0) + 100.0f, 4.0f) - 2.0f) - 0.6f;
                     const float inner = sdBox(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2 - 1.2f, (y1 - y0) / 2 - 1.2f});
                     return opInter(frame, std::min(std::min(cell, cell2), -inner));
                 },
                 [&](V2) { return shade(r.finColor, side < 0 ? 1.0f : 0.8f); });
        }
        return;
    }
    if (r.fins == Fins::Canards) {
        // Small tail fins plus forward canards: a guided missile look.
        const std::vector<V2> tail = {{kCx - e + 1, base - 12}, {kCx - e - s, base + d - 3}, {kCx - e - s, base + d}, {kCx - e + 1, base + 1}};
        const float ce = r.hw;
        const float cy = r.noseBase + 8;
        const std::vector<V2> canard = {{kCx - ce + 1, cy}, {kCx - ce - s * 0.55f, cy + 7}, {kCx - ce - s * 0.55f, cy + 9}, {kCx - ce + 1, cy + 9}};
        drawPoly(cv, tail, finPaint(r.finColor, base - 12, base + d, false));
        drawPoly(cv, mirrored(tail), finPaint(r.finColor, base - 12, base + d, true));
        drawPoly(cv, canard, finPaint(r.finColor, cy, cy + 9, false));
        drawPoly(cv, mirrored(canard), finPaint(r.finColor, cy, cy + 9, true));
        return;
    }
    if (r.fins == Fins::Wings) {
        // A spaceplane: broad delta wings from mid-body, with up-turned tips.
        const std::vector<V2> wing = {{kCx - e + 1, top}, {kCx - e - s, base + d - 10}, {kCx - e - s, base + d}, {kCx - e + 1, base + 2}};
        drawPoly(cv, wing, finPaint(r.finColor, top, base + d, false));
        drawPoly(cv, mirrored(wing), finPaint(r.finColor, top, base + d, true));
        for (int side = -1; side <= 1; side += 2) {
            const float x = kCx + float(side) * (e + s - 1.5f);
            fill(cv, x - 3, base + d - 20, x + 3, base + d + 1,
                 [&](V2 p) { return sdSegment(p, {x, base + d - 16}, {x, base + d - 1}, 1.3f); },
                 flat(shade(r.accent, side < 0 ? 1.0f : 0.8f)));
        }
        return;
    }
    if (r.fins == Fins::Forked) {
        // Twin-blade fins: a long swept blade with a notch.
        const std::vector<V2> blade = {{kCx - e + 1, top}, {kCx - e - s, base + d - 14}, {kCx - e - s + 1, base + d},
                                       {kCx - e - s * 0.45f, base + d - 9}, {kCx - e + 1, base + d - 4}};
        drawPoly(cv, blade, finPaint(r.finColor, top, base + d, false));
        drawPoly(cv, mirrored(blade), finPaint(r.finColor, top, base + d, true));
        return;
    }
    drawPoly(cv, left, finPaint(r.finColor, top, base + d, false));
    drawPoly(cv, mirrored(left), finPaint(r.finColor, top, base + d, true));
}

void drawBody(Canvas& cv, const Rocket& r) {
    fill(cv, kCx - r.hw - std::fabs(r.taper) - 2, r.tip - 2, kCx + r.hw + std::fabs(r.taper) + 2, r.bottom + 2,
         [&](V2 p) { return bodySdf(r, p); }, [&](V2 p) { return bodyPaint(r, p); });
}

void drawNozzle(Canvas& cv, const Rocket& r) {
    const float y0 = r.bottom - 1, y1 = r.bottom + r.nozzleH;
    const std::vector<V2> bell = {{kCx - r.nozzleTop, y0}, {kCx + r.nozzleTop, y0}, {kCx + r.nozzleBottom, y1}, {kCx - r.nozzleBottom, y1}};
    drawPoly(cv, bell, [&](V2 p) {
        const float t = clamp01((p.y - y0) / (y1 - y0));
        const float w = mixf(r.nozzleTop, r.nozzleBottom, t);
        RGBA c = lit(r.nozzleColor, cylinder((p.x - kCx) / w, 1.2f));
        // Ribbed bell.
        c = shade(c, 1.0f - 0.18f * smooth(0.6f, 0.0f, std::fabs(std::fmod(p.y - y0 + 100.0f, 3.0f) - 1.5f)));
        return c;
    });
}

void drawCentreFin(Canvas& cv, const Rocket& r) {
    const float y0 = std::max(r.finTop + 4, r.bottom - 14), y1 = r.bottom + r.finDrop - 2;
    fill(cv, kCx - 3, y0 - 1, kCx + 3, y1 + 2,
         [&](V2 p) {
             const float w = 1.6f + 0.6f * clamp01((p.y - y0) / (y1 - y0));
             return std::max(std::fabs(p.x - kCx) - w, std::max(y0 - p.y, p.y - y1));
         },
         [&](V2 p) { return lit(r.finColor, cylinder((p.x - kCx) / 2.2f, 0.6f) * 0.95f); });
}

void drawWindow(Canvas& cv, V2 c, float rad) {
    fill(cv, c.x - rad - 2, c.y - rad - 2, c.x + rad + 2, c.y + rad + 2, [&](V2 p) { return sdCircle(p, c, rad); },
         [&](V2 p) { return lit(hex(0xc8d2de), 1.1f - 0.4f * clamp01((p.x - c.x) / rad + 0.3f)); });
    const float g = rad - 1.4f;
    fill(cv, c.x - g - 2, c.y - g - 2, c.x + g + 2, c.y + g + 2, [&](V2 p) { return sdCircle(p, c, g); },
         [&](V2 p) {
             const float t = clamp01(((p.x - c.x) + (p.y - c.y)) / (2 * g) + 0.5f);
             return mix(hex(0x8fe6ff), hex(0x174a8c), t);
         });
    glowDot(cv, {c.x - g * 0.35f, c.y - g * 0.35f}, g * 0.55f, hex(0xffffff, 0.9f), Blend::Over);
}

void drawBooster(Canvas& cv, const Rocket& r, float side) {
    Rocket b;
    const float bx = side * (r.hw + 3.2f);
    b.tip = r.noseBase + 10;
    b.noseBase = b.tip + 12;
    b.bottom = r.bottom + 4;
    b.hw = 4.2f;
    b.nose = Nose::Ogive;
    b.noseColor = r.boosterNose;
    b.body = r.boosterColor;
    b.shine = r.shine;
    b.stripes = {{b.bottom - 8, b.bottom - 5, r.boosterNose}};
    // Draw the booster into a shifted frame by offsetting the lookups.
    fill(cv, kCx + bx - 7, b.tip - 2, kCx + bx + 7, b.bottom + 7,
         [&](V2 p) { return bodySdf(b, {p.x - bx, p.y}); }, [&](V2 p) { return bodyPaint(b, {p.x - bx, p.y}); });
    const std::vector<V2> bell = {{kCx + bx - 2.6f, b.bottom - 1}, {kCx + bx + 2.6f, b.bottom - 1}, {kCx + bx + 3.6f, b.bottom + 5}, {kCx + bx - 3.6f, b.bottom + 5}};
    drawPoly(cv, bell, [&](V2 p) { return lit(r.nozzleColor, cylinder((p.x - kCx - bx) / 3.4f, 1.0f)); });
}

void neonLine(Canvas& cv, V2 a, V2 b, RGBA c, float width = 0.9f) {
    fill(cv, std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5, std::max(a.x, b.x) + 5, std::max(a.y, b.y) + 5,
         [&](V2 p) { return sdSegment(p, a, b, width + 2.5f); },
         [&](V2 p) {
             const V2 ab = b - a;
             const float h = clamp01(dot(p - a, ab) / std::max(dot(ab, ab), 1e-6f));
             const float d = len(p - a - ab * h);
             const float core = smooth(width + 0.6f, width - 0.4f, d);
             const float halo = 0.45f * (1 - clamp01(d / (width + 3.0f)));
             return withAlpha(mix(c, {1, 1, 1, 1}, core * 0.6f), std::max(core, halo * halo * 2));
         },
         Blend::Over);
}

engine::Texture paint(const Rocket& r, const std::function<void(Canvas&)>& extras = nullptr,
                      const std::function<void(Canvas&)>& under = nullptr) {
    Canvas cv(kMissileWidth, kMissileHeight);
    if (under) under(cv);
    if (r.boosters) {
        drawBooster(cv, r, -1);
        drawBooster(cv, r, 1);
    }
    drawSideFins(cv, r);
    drawNozzle(cv, r);
    drawBody(cv, r);
    for (int i = 0; i < r.windows; ++i) drawWindow(cv, {kCx, r.windowY + float(i) * r.windowGap}, r.windowR);
    if (r.centreFin) drawCentreFin(cv, r);
    if (extras) extras(cv);
    rimLight(cv, hex(0xdfe8ff), 0.28f);
    return cv.toTexture();
}

// Emblem: a small star painted on the body.
void emblemStar(Canvas& cv, V2 c, float rad, RGBA col) {
    fill(cv, c.x - rad - 2, c.y - rad - 2, c.x + rad + 2, c.y + rad + 2, [&](V2 p) { return sdStar(p, c, rad, 5, 0.45f); },
         flat(col));
}

engine::Texture rocket0() {  // "Rocket-0": the classic white and red starter
    Rocket r;
    r.stripes = {{86, 90, hex(0xe8383a)}};
    return paint(r);
}

engine::Texture rocket1() {  // "Rocket-x5": slim sky-blue dart, navy cone, delta fins
    Rocket r;
    r.tip = 4;
    r.noseBase = 36;
    r.hw = 7;
    r.nose = Nose::Cone;
    r.body = hex(0xa8d8ff);
    r.noseColor = hex(0x22307a);
    r.finColor = hex(0x22307a);
    r.fins = Fins::Delta;
    r.finSpan = 12;
    r.finTop = 70;
    r.finDrop = 16;
    r.windows = 0;
    r.stripes = {{44, 47, hex(0xffffff)}, {49, 51, hex(0x22307a)}};
    r.nozzleTop = 5;
    r.nozzleBottom = 7;
    return paint(r, [](Canvas& cv) {
        // An "x" mark on the body.
        fill(cv, kCx - 5, 58, kCx + 5, 70,
             [](V2 p) { return std::min(sdSegment(p, {kCx - 3, 60}, {kCx + 3, 68}, 1.1f), sdSegment(p, {kCx + 3, 60}, {kCx - 3, 68}, 1.1f)); },
             flat(hex(0x22307a)));
    });
}

engine::Texture rocket2() {  // "Rocket-y0": yellow and black hazard bands, blunt nose, square fins
    Rocket r;
    r.tip = 12;
    r.noseBase = 32;
    r.hw = 11;
    r.nose = Nose::Round;
    r.body = hex(0xffd21f);
    r.noseColor = hex(0x464a56);
    r.accent = hex(0x464a56);
    r.pattern = Pattern::Hazard;
    r.fins = Fins::Square;
    r.finColor = hex(0x464a56);
    r.finSpan = 8;
    r.finTop = 76;
    r.finDrop = 12;
    r.centreFin = false;
    r.windows = 0;
    r.stripes = {{32, 38, hex(0xffd21f)}, {60, 70, hex(0xffd21f)}};
    r.nozzleTop = 7;
    r.nozzleBottom = 10;
    return paint(r);
}

engine::Texture rocket3() {  // "Rocket-K29": olive guided missile with canards and a long cone
    Rocket r;
    r.tip = 3;
    r.noseBase = 38;
    r.hw = 7.5f;
    r.nose = Nose::Needle;
    r.body = hex(0x7c8a4a);
    r.noseColor = hex(0xd8d8c8);
    r.finColor = hex(0x55602f);
    r.fins = Fins::Canards;
    r.finSpan = 11;
    r.finDrop = 10;
    r.centreFin = false;
    r.windows = 0;
    r.pattern = Pattern::Panels;
    r.stripes = {{40, 43, hex(0xf0f0e0)}, {88, 91, hex(0xf0c020)}};
    r.nozzleTop = 5.5f;
    r.nozzleBottom = 6.5f;
    r.nozzleH = 6;
    return paint(r, [](Canvas& cv) {
        // "K29" stencil dashes.
        for (int i = 0; i < 3; ++i)
            fill(cv, kCx - 4, 58 + i * 6.0f, kCx + 4, 62 + i * 6.0f,
                 [i](V2 p) { return sdBox(p, {kCx - 0.5f, 60 + float(i) * 6}, {2.2f, 1.0f}); }, flat(hex(0x2e3418)));
    });
}

engine::Texture rocket4() {  // "Rocket #12": fat orange rocket with two big portholes and round fins
    Rocket r;
    r.tip = 8;
    r.noseBase = 40;
    r.bottom = 98;
    r.hw = 12.5f;
    r.nose = Nose::Round;
    r.body = hex(0xff8a2a);
    r.noseColor = hex(0xfff0d8);
    r.finColor = hex(0xfff0d8);
    r.fins = Fins::Round;
    r.finSpan = 8;
    r.finTop = 72;
    r.finDrop = 14;
    r.windows = 2;
    r.windowY = 52;
    r.windowR = 6;
    r.windowGap = 16;
    r.stripes = {{40, 43, hex(0xc85a14)}, {88, 92, hex(0xfff0d8)}};
    r.nozzleTop = 7;
    r.nozzleBottom = 9.5f;
    return paint(r);
}

engine::Texture rocket5() {  // "Rocket-99": black and white checker test rocket
    Rocket r;
    r.tip = 5;
    r.noseBase = 30;
    r.hw = 10;
    r.taper = -1.5f;
    r.nose = Nose::Ogive;
    r.body = hex(0xf4f4f4);
    r.accent = hex(0x3a3c46);
    r.noseColor = hex(0xf4f4f4);
    r.pattern = Pattern::Checker;
    r.fins = Fins::Swept;
    r.finColor = hex(0x3a3c46);
    r.finSpan = 11;
    r.finTop = 74;
    r.windows = 0;
    r.nozzleTop = 6;
    r.nozzleBottom = 8;
    r.stripes = {{26, 30, hex(0xd42a2a)}};
    return paint(r);
}

engine::Texture rocket6() {  // "Rocket-M0n": purple core with two white strap-on boosters
    Rocket r;
    r.tip = 4;
    r.noseBase = 32;
    r.hw = 8;
    r.nose = Nose::Ogive;
    r.body = hex(0x8a4ae0);
    r.noseColor = hex(0xff6ab4);
    r.finColor = hex(0xff6ab4);
    r.boosters = 2;
    r.boosterColor = hex(0xf4f0ff);
    r.boosterNose = hex(0xff6ab4);
    r.fins = Fins::Delta;
    r.finSpan = 6;
    r.finTop = 84;
    r.finDrop = 12;
    r.windows = 1;
    r.windowY = 46;
    r.windowR = 4;
    r.stripes = {{32, 35, hex(0xf4f0ff)}, {62, 64, hex(0xf4f0ff)}};
    return paint(r);
}

engine::Texture rocket7() {  // "Rocket-xyz": teal spaceplane with broad wings and a cockpit
    Rocket r;
    r.tip = 6;
    r.noseBase = 36;
    r.bottom = 102;
    r.hw = 8.5f;
    r.nose = Nose::Round;
    r.body = hex(0xe8f4f4);
    r.noseColor = hex(0x1fb8b0);
    r.accent = hex(0xff8a3a);
    r.finColor = hex(0x1fb8b0);
    r.fins = Fins::Wings;
    r.finSpan = 14;
    r.finTop = 62;
    r.finDrop = 10;
    r.centreFin = true;
    r.windows = 0;
    r.stripes = {{70, 73, hex(0x1fb8b0)}};
    r.nozzleTop = 6;
    r.nozzleBottom = 7.5f;
    r.nozzleH = 7;
    return paint(r, [](Canvas& cv) {
        // Wrap-around cockpit canopy.
        fill(cv, kCx - 8, 20, kCx + 8, 36,
             [](V2 p) { return sdEllipse(p, {kCx, 28}, {5.5f, 6.5f}); },
             [](V2 p) {
                 const float t = clamp01((p.y - 22) / 12 + (p.x - kCx) / 14);
                 return mix(hex(0xb8f4ff), hex(0x0c3c6c), t);
             });
        glowDot(cv, {kCx - 2, 25}, 2.5f, hex(0xffffff, 0.9f), Blend::Over);
    });
}

engine::Texture rocket8() {  // "Rocket alpha": chrome needle with neon-blue lines and long blades
    Rocket r;
    r.tip = 2;
    r.noseBase = 40;
    r.bottom = 100;
    r.hw = 7.5f;
    r.nose = Nose::Needle;
    r.body = hex(0xc8d0dc);
    r.noseColor = hex(0xdde4ee);
    r.finColor = hex(0x8a96aa);
    r.fins = Fins::Forked;
    r.finSpan = 12;
    r.finTop = 66;
    r.finDrop = 18;
    r.shine = 1.8f;
    r.windows = 0;
    r.stripes = {{40, 42, hex(0x3a4658)}};
    r.nozzleColor = hex(0x3a4658);
    r.neon = hex(0x3ad8ff);
    return paint(r, [](Canvas& cv) {
        neonLine(cv, {kCx, 46}, {kCx, 92}, hex(0x3ad8ff), 0.8f);
        glowDot(cv, {kCx, 112}, 8, hex(0x3ad8ff, 0.9f));
    });
}

engine::Texture rocket9() {  // "Rocket-X90": black stealth dart, faceted nose, green neon
    Rocket r;
    r.tip = 4;
    r.noseBase = 34;
    r.hw = 9;
    r.taper = 1.5f;
    r.nose = Nose::Faceted;
    r.body = hex(0x3c424e);
    r.noseColor = hex(0x3a404c);
    r.accent = hex(0x3aff7a);
    r.pattern = Pattern::Chevrons;
    r.finColor = hex(0x4a505e);
    r.fins = Fins::Delta;
    r.finSpan = 12;
    r.finTop = 64;
    r.finDrop = 14;
    r.windows = 0;
    r.shine = 0.6f;
    r.nozzleColor = hex(0x23262c);
    return paint(r, [](Canvas& cv) {
        neonLine(cv, {kCx - 10, 70}, {kCx - 19, 110}, hex(0x3aff7a), 0.6f);
        neonLine(cv, {kCx + 10, 70}, {kCx + 19, 110}, hex(0x3aff7a), 0.6f);
        neonLine(cv, {kCx - 4, 36}, {kCx + 4, 36}, hex(0x3aff7a), 0.6f);
        glowDot(cv, {kCx, 111}, 7, hex(0x3aff7a, 0.9f));
    });
}

engine::Texture rocket10() {  // "Rocket Miner S2": industrial drill nose and side tanks
    Rocket r;
    r.tip = 4;
    r.noseBase = 36;
    r.bottom = 98;
    r.hw = 10;
    r.nose = Nose::Drill;
    r.noseColor = hex(0xb8c0c8);
    r.body = hex(0xf0b020);
    r.accent = hex(0x3a3a40);
    r.finColor = hex(0x4a4a52);
    r.fins = Fins::Square;
    r.finSpan = 7;
    r.finTop = 80;
    r.finDrop = 14;
    r.boosters = 2;
    r.boosterColor = hex(0x6a6e78);
    r.boosterNose = hex(0xf0b020);
    r.pattern = Pattern::Panels;
    r.windows = 1;
    r.windowY = 48;
    r.windowR = 4;
    r.stripes = {{36, 40, hex(0x3a3a40)}, {66, 70, hex(0x3a3a40)}};
    r.shine = 1.3f;
    return paint(r, [](Canvas& cv) {
        // Rivets along the bands.
        for (int i = -2; i <= 2; ++i) {
            const float x = kCx + float(i) * 3.4f;
            glowDot(cv, {x, 38}, 1.1f, hex(0xffe08a), Blend::Over);
            glowDot(cv, {x, 68}, 1.1f, hex(0xffe08a), Blend::Over);
        }
    });
}

engine::Texture rocket11() {  // "Missle #56": dark-red warhead with gold bands and grid fins
    Rocket r;
    r.tip = 6;
    r.noseBase = 34;
    r.hw = 9.5f;
    r.nose = Nose::Ogive;
    r.noseColor = hex(0x2a1a1e);
    r.body = hex(0xb0182a);
    r.finColor = hex(0xd8a838);
    r.fins = Fins::Grid;
    r.finSpan = 9;
    r.finDrop = 10;
    r.centreFin = false;
    r.windows = 0;
    r.boosters = 2;
    r.boosterColor = hex(0x2a1a1e);
    r.boosterNose = hex(0xd8a838);
    r.stripes = {{34, 38, hex(0xf0c848)}, {52, 54, hex(0xf0c848)}, {84, 88, hex(0xf0c848)}};
    r.shine = 1.4f;
    return paint(r, [](Canvas& cv) {
        emblemStar(cv, {kCx, 68}, 5.5f, hex(0xf8d860));
        glowDot(cv, {kCx, 111}, 7, hex(0xff5a3a, 0.8f));
    });
}

engine::Texture rocket12() {  // "Rocket DCR": heavy triple-core lifter, white and blue with gold
    Rocket r;
    r.tip = 3;
    r.noseBase = 30;
    r.bottom = 102;
    r.hw = 7;
    r.nose = Nose::Ogive;
    r.noseColor = hex(0xf4f6fa);
    r.body = hex(0xf4f6fa);
    r.finColor = hex(0x2a5ad8);
    r.fins = Fins::Swept;
    r.finSpan = 5;
    r.finTop = 92;
    r.finDrop = 10;
    r.windows = 0;
    r.stripes = {{30, 33, hex(0xe8b838)}, {54, 60, hex(0x2a5ad8)}, {96, 99, hex(0xe8b838)}};
    r.shine = 1.4f;
    r.neon = hex(0x5ab4ff);
    const auto side = [](Canvas& cv) {
        // Two full-length side cores behind the centre one.
        for (int s = -1; s <= 1; s += 2) {
            Rocket b;
            b.tip = 22;
            b.noseBase = 38;
            b.bottom = 100;
            b.hw = 6;
            b.nose = Nose::Ogive;
            b.noseColor = hex(0x2a5ad8);
            b.body = hex(0xe4e8f0);
            b.stripes = {{60, 64, hex(0x2a5ad8)}, {94, 97, hex(0xe8b838)}};
            b.shine = 1.3f;
            const float bx = float(s) * 12.5f;
            fill(cv, kCx + bx - 8, b.tip - 2, kCx + bx + 8, b.bottom + 2,
                 [&](V2 p) { return bodySdf(b, {p.x - bx, p.y}); }, [&](V2 p) { return bodyPaint(b, {p.x - bx, p.y}); });
            const std::vector<V2> bell = {{kCx + bx - 3.5f, 99}, {kCx + bx + 3.5f, 99}, {kCx + bx + 5, 107}, {kCx + bx - 5, 107}};
            drawPoly(cv, bell, [&](V2 p) { return lit(hex(0x4a505c), cylinder((p.x - kCx - bx) / 4.5f, 1.0f)); });
            glowDot(cv, {kCx + bx, 109}, 6, hex(0x5ab4ff, 0.9f));
        }
    };
    return paint(r, [](Canvas& cv) { glowDot(cv, {kCx, 111}, 7, hex(0x5ab4ff, 0.9f)); }, side);
}

engine::Texture rocket13() {  // "Rocket Omega 3": gold and magenta flagship with glowing fins
    Rocket r;
    r.tip = 2;
    r.noseBase = 36;
    r.bottom = 98;
    r.hw = 9.5f;
    r.taper = -1.0f;
    r.nose = Nose::Ogive;
    r.noseColor = hex(0xffd86a);
    r.body = hex(0xf4c24a);
    r.finColor = hex(0xd0308c);
    r.fins = Fins::Forked;
    r.finSpan = 13;
    r.finTop = 62;
    r.finDrop = 18;
    r.windows = 1;
    r.windowY = 50;
    r.windowR = 5;
    r.stripes = {{36, 39, hex(0xd0308c)}, {76, 78, hex(0xd0308c)}};
    r.shine = 2.0f;
    r.nozzleColor = hex(0x7a4a1a);
    const auto aura = [](Canvas& cv) { glowDot(cv, {kCx, 64}, 30, hex(0xff4ab8, 0.35f)); };
    return paint(r, [](Canvas& cv) {
        // Omega mark and glowing fin tips.
        fill(cv, kCx - 6, 60, kCx + 6, 74,
             [](V2 p) {
                 const float arc = opSub(sdRing(p, {kCx, 66}, 3.6f, 1.0f), sdBox(p, {kCx, 70.5f}, {1.6f, 2.5f}));
                 return std::min(arc, std::min(sdBox(p, {kCx - 3.2f, 70.3f}, {1.7f, 0.7f}), sdBox(p, {kCx + 3.2f, 70.3f}, {1.7f, 0.7f})));
             },
             flat(hex(0xd0308c)));
        neonLine(cv, {kCx - 21, 99}, {kCx - 22, 114}, hex(0xff5ac8), 0.7f);
        neonLine(cv, {kCx + 21, 99}, {kCx + 22, 114}, hex(0xff5ac8), 0.7f);
        glowDot(cv, {kCx, 110}, 8, hex(0xffb84a, 0.9f));
        glowDot(cv, {kCx, 3}, 4, hex(0xffffff, 0.9f));
    }, aura);
}

}  // namespace

engine::Texture missile(int index) {
    switch (index) {
        case 0: return rocket0();
        case 1: return rocket1();
        case 2: return rocket2();
        case 3: return rocket3();
        case 4: return rocket4();
        case 5: return rocket5();
        case 6: return rocket6();
        case 7: return rocket7();
        case 8: return rocket8();
        case 9: return rocket9();
        case 10: return rocket10();
        case 11: return rocket11();
        case 12: return rocket12();
        case 13: return rocket13();
        default: return {};
    }
}

}  // namespace content::gen
