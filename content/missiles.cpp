// The 14 shop missiles, nose up. Each is a parametric rocket (nose, body, fins, nozzle, boosters,
// windows, paint) plus a few extras; later (dearer) ones get more parts and neon accents.
#include <cmath>
#include <vector>
#include "engine/callback.h"

#include "content/fixed_list.h"
#include "content/generate.h"
#include "content/raster.h"

namespace content::gen {
namespace {

using namespace gfx;

// Turns one row of a constant table into a texture. missile() picks the row, makes a canvas and
// calls the draw functions from back to front, so later parts hide the roots and overlaps of
// earlier ones. profile() gives the outline: bodySdf() makes a signed distance from it, negative
// inside, and bodyPaint() uses the same width to wrap stripes, patterns and light round the hull.
// Boosters and side cores are small Rockets sent through those same two functions, shifted
// sideways. No state is shared but the canvas and the table; y grows downwards, from tip to
// nozzle.
constexpr float kW = float(kMissileWidth);
// The axis of symmetry: fins, windows, nozzle and mirrored outlines are all measured from here,
// and a side rocket is drawn by shifting its lookups away from it.
constexpr float kCx = kW * 0.5f;

// Each value picks a curve in profile(). Drill and Faceted also get paint of their own in
// bodyPaint(), so a new nose may need code in both places.
enum class Nose { Cone, Ogive, Round, Needle, Faceted, Drill };
// Swept, Delta and Square are plain outlines that share the final draw in drawSideFins(). The
// other five have their own block there and return early.
enum class Fins { Swept, Delta, Square, Round, Grid, Canards, Wings, Forked };
enum class Pattern { Plain, Checker, Hazard, Panels, Chevrons };

// A band from y0 down to y1, in the same heights as the rocket. bodyPaint() needs y0 < y1, since
// it multiplies a rising edge at y0 by a falling one at y1.
struct Stripe {
    float y0, y1;
    RGBA c;
};

// A painted mark on top of the rocket (or under it, for auras and side cores).
enum class Mark { Glow, Light, Neon, Star, Cross, Dashes, Canopy, Omega, Rivets, SideCores };
struct Decal {
    Mark mark = Mark::Glow;
    // Rivets reads a as two heights, not as a point, and SideCores ignores both a and b. Dashes
    // takes a as the centre of the top dash.
    V2 a{}, b{};     // centre or start, and the end or half size, by mark
    // For SideCores this is the sideways distance of each core from the axis. Dashes, Canopy and
    // Omega don't read it.
    float size = 0;  // radius or line width
    RGBA colour{};
};

// The table fills this with designated initialisers, which C++ wants in declaration order, so
// moving a field breaks the rows that name it. A field left out of a row keeps the default given
// here. The table is constexpr, so the members must stay usable in constant expressions.
struct Rocket {
    float tip = 6, noseBase = 34, bottom = 100;
    // A negative taper narrows the body: hw 10 with taper -1.5 is 10 at noseBase and 8.5 at
    // bottom.
    float hw = 9, taper = 0;  // body half width; extra half width at the bottom
    Nose nose = Nose::Ogive;
    RGBA noseColor = hex(0xe8383a), body = hex(0xf2f4f8), accent = hex(0xe8383a);
    Pattern pattern = Pattern::Plain;
    FixedList<Stripe, 3> stripes{};
    Fins fins = Fins::Swept;
    RGBA finColor = hex(0xe8383a);
    // finTop is a height on the canvas, but finDrop is measured down from bottom. With the
    // defaults the fins run from 78 to 100 + 14 = 114. Grid and Canards take their top from bottom
    // instead and ignore finTop.
    float finSpan = 10, finTop = 78, finDrop = 14;
    bool centreFin = true;
    int windows = 1;
    // windowY is the centre of the first window; the others follow below it at steps of windowGap.
    // windowR must be above 1.4, the width of the metal ring that drawWindow() takes off to get
    // the glass.
    float windowY = 50, windowR = 4.5f, windowGap = 13;
    // Read as a yes or no: missile() draws one booster on each side for any value but 0.
    int boosters = 0;
    RGBA boosterColor = hex(0xf2f4f8), boosterNose = hex(0xe8383a);
    float nozzleTop = 6, nozzleBottom = 8.5f, nozzleH = 9;
    RGBA nozzleColor = hex(0x5a606c);
    float shine = 1;  // metallic sheen strength
    FixedList<Decal, 1> under{};
    // Painted in list order after the windows and the centre fin, so a later mark covers an
    // earlier one. The last row of the table uses all five places.
    FixedList<Decal, 5> over{};
};

// Half width of the body at height y (0 outside).
float profile(const Rocket& r, float y) {
    if (y < r.tip || y > r.bottom) return 0;
    // The taper grows in a straight line from 0 at noseBase to its full value at bottom. Each nose
    // curve gives 1 at t = 0, so nose and body meet at hw without a step; a new curve must do the
    // same.
    if (y >= r.noseBase) return r.hw + r.taper * (y - r.noseBase) / (r.bottom - r.noseBase);
    const float t = (r.noseBase - y) / (r.noseBase - r.tip);  // 0 at the base, 1 at the tip
    float f = 0;
    switch (r.nose) {
        case Nose::Cone: f = 1 - t; break;
        case Nose::Ogive: f = 1 - std::pow(t, 1.8f); break;
        case Nose::Round: f = std::sqrt(std::max(0.0f, 1 - std::pow(t, 2.2f))); break;
        case Nose::Needle: f = std::pow(1 - t, 1.6f); break;
        // Two straight slopes that meet at t = 0.5: the first gives 1 - 0.175 = 0.825 there and
        // the second starts from 0.825, then falls to 0 at the tip.
        case Nose::Faceted: f = t < 0.5f ? 1 - 0.35f * t : 0.825f * (1 - (t - 0.5f) * 2.0f) + 0.0f; break;
        // The cosine ripples the cone between 84% and 100% of its width for the thread. It is 1 at
        // t = 0, which keeps the joint with the body smooth.
        case Nose::Drill: f = (1 - t) * (0.92f + 0.08f * std::cos(t * 40.0f)); break;
    }
    return r.hw * std::max(0.0f, f);
}

float bodySdf(const Rocket& r, V2 p) {
    const float w = profile(r, p.y);
    const float dy = 0.5f;
    // Measures how fast the width changes over one unit of height. The sideways gap is longer than
    // the true distance to a sloping edge, so the next line divides it by the slope's length
    // factor; a cone 7 wide over 32 units gives 0.22 and a factor of about 1.02.
    const float slope = (profile(r, p.y + dy) - profile(r, p.y - dy)) / (2 * dy);
    // Near the tip and the bottom one sample falls outside, where profile() is 0, and the slope
    // jumps. The cap of 25 keeps the divisor at about 5.1 or less, so the side distance isn't
    // squashed towards 0 there.
    const float side = (std::fabs(p.x - kCx) - w) / std::sqrt(1 + std::min(slope * slope, 25.0f));
    const float top = r.tip - p.y, bot = p.y - r.bottom;
    // The largest of the three distances is an intersection: a point must be within the sides,
    // below the tip and above the bottom.
    return std::max(side, std::max(top, bot));
}

// Cylinder lighting from the upper left: u is -1..1 across the body.
float cylinder(float u, float shine) {
    u = std::max(-1.0f, std::min(1.0f, u));
    // Depth part of the surface normal of a unit cylinder, so (u, nz) has length 1. The clamp on u
    // above keeps the root real for pixels just outside the edge.
    const float nz = std::sqrt(std::max(0.0f, 1 - u * u));
    const float lx = -0.55f, lz = 0.835f;
    const float diffuse = std::max(0.0f, u * lx + nz * lz);
    const float hx = -0.3f, hz = 0.954f;
    const float spec = std::pow(std::max(0.0f, u * hx + nz * hz), 40.0f);
    const float rimLight = smooth(0.72f, 0.98f, u) * 0.18f;
    // The sum may pass 1, which lit() turns into white. With shine 1, u = -0.3 gives 0.3 + 0.69 +
    // 0.45 = 1.44, the brightest streak, while the right edge at u = 1 gets no direct light and
    // ends at 0.3 + 0.18 = 0.48.
    return 0.3f + 0.72f * diffuse + shine * 0.45f * spec + rimLight;
}
RGBA lit(RGBA c, float k) {
    // Brighten towards white past 1 so highlights read as shine rather than clipping.
    RGBA o = shade(c, std::min(k, 1.0f));
    // Past 1 the excess sets the share of white: k = 1.25 mixes in 40%, and from 1.625 on the
    // colour is pure white. Alpha stays that of c.
    if (k > 1) o = mix(o, {1, 1, 1, c.a}, std::min(1.0f, (k - 1) * 1.6f));
    return o;
}

// Builds the colour in layers: base, stripes, pattern, nose detail, then light. The light comes
// last so that it falls on all the paint alike.
RGBA bodyPaint(const Rocket& r, V2 p) {
    // profile() is 0 outside the rocket, and edge pixels may be sampled there, so the floor of 0.5
    // keeps the division below finite.
    const float w = std::max(profile(r, p.y), 0.5f);
    const float u = (p.x - kCx) / w;
    RGBA c = r.body;
    if (p.y < r.noseBase) c = r.noseColor;
    // Painted bands and patterns follow the cylinder, so they bend with the shading.
    for (const Stripe& s : r.stripes) {
        // Each edge is blended over one unit. A stripe from 86 to 90 is full at 88 and gone by
        // 85.5 and 90.5; where two overlap, the later one in the list lies on top.
        const float k = smooth(s.y0 - 0.5f, s.y0 + 0.5f, p.y) * smooth(s.y1 + 0.5f, s.y1 - 0.5f, p.y);
        c = mix(c, s.c, k);
    }
    // The pattern goes over the stripes, but only from noseBase down. That is why the checker
    // rocket's red stripe at 26 to 30 stays whole: its noseBase is 30.
    if (p.y >= r.noseBase) {
        const float along = p.y - r.noseBase;
        switch (r.pattern) {
            case Pattern::Plain: break;
            case Pattern::Checker: {
                // Two columns, split at the axis, and rows 11 units high. In the first row the
                // left half adds up to 0 and stays body colour, while the right half gives 1 and
                // takes the accent; the next row swaps them.
                const int cell = (int(std::floor((u + 1) * 1.0f)) + int(std::floor(along / 11.0f))) & 1;
                if (cell) c = r.accent;
                break;
            }
            case Pattern::Hazard: {
                // The 6 * u term slants the bands by 12 units from the left edge to the right.
                // fmod keeps the sign of its first argument, so the added 100 holds it above 0
                // where u is negative; the other patterns add it for the same reason. The accent
                // fades out by 8, so the repeat shows no jump.
                const float band = std::fmod(along + u * 6.0f + 100.0f, 8.0f);
                c = mix(c, r.accent, smooth(3.5f, 4.5f, band) * smooth(8.0f, 7.0f, band));
                break;
            }
            case Pattern::Panels: {
                // A seam lies where along + 100 is a multiple of 14, so the first is 12 units
                // below the nose and the next at 26. It starts 25% darker and fades within 1.2
                // units.
                const float seam = std::fmod(along + 100.0f, 14.0f);
                c = shade(c, 1.0f - 0.25f * smooth(1.2f, 0.0f, seam));
                break;
            }
            case Pattern::Chevrons: {
                // Away from the axis the same band value is reached up to 5 units lower, so each
                // chevron points up towards the nose.
                const float band = std::fmod(along - std::fabs(u) * 5.0f + 100.0f, 12.0f);
                c = mix(c, r.accent, smooth(5.0f, 6.0f, band) * smooth(12.0f, 11.0f, band));
                break;
            }
        }
    }
    if (r.nose == Nose::Drill && p.y < r.noseBase) {
        // One turn of the groove takes 5 / 0.9, about 5.6 units of height, and the u term tilts it
        // across the nose. The groove is 45% darker at its deepest.
        const float spiral = std::fmod(p.y * 0.9f + u * 4.0f + 100.0f, 5.0f);
        c = mix(c, shade(c, 0.55f), smooth(2.0f, 2.8f, spiral) * smooth(5.0f, 4.2f, spiral));
    }
    if (r.nose == Nose::Faceted && p.y < r.noseBase) c = shade(c, u < 0 ? 1.15f : 0.7f);  // hard facets
    return lit(c, cylinder(u, r.shine));
}

void drawPoly(Canvas& cv, const std::vector<V2>& pts, const engine::Callback<RGBA(V2)>& paint) {
    fillPolygon(cv, pts, paint);
}
std::vector<V2> mirrored(const std::vector<V2>& pts) {
    std::vector<V2> out;
    // Reflection turns a polygon's winding round, so the points are also taken in reverse order to
    // keep it as it was.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * kCx - it->x, it->y});
    return out;
}

// Fins are flat: lighter next to the body, a darker trailing edge.
engine::Callback<RGBA(V2)> finPaint(RGBA c, float y0, float y1, bool right) {
    // Captures by value because the callback is used after this function has returned; a reference
    // to c or y0 would dangle.
    return [=](V2 p) {
        const float t = clamp01((p.y - y0) / std::max(y1 - y0, 1.0f));
        // The left fin goes from 1.08 at the top to 0.78 at the lower end. The right one is 0.78
        // times that, in keeping with light from the left.
        return shade(c, (right ? 0.78f : 1.0f) * (1.08f - 0.3f * t));
    };
}

// Builds the left fin and mirrors it, or draws each side in turn. Roots start one unit inside the
// bottom edge of the body, and missile() paints the body afterwards, which hides the join. With hw
// 9 and finSpan 10 the left fin runs from kCx - 8 out to kCx - 19.
void drawSideFins(Canvas& cv, const Rocket& r) {
    const float e = r.hw + r.taper;  // body edge at the bottom
    const float top = r.finTop, base = r.bottom, s = r.finSpan, d = r.finDrop;
    std::vector<V2> left;
    switch (r.fins) {
        case Fins::Swept:
            left = {{kCx - e + 1, top}, {kCx - e - s, base + d - 8}, {kCx - e - s, base + d}, {kCx - e + 1, base}};
            break;
        case Fins::Delta: left = {{kCx - e + 1, top}, {kCx - e - s, base + d}, {kCx - e + 1, base + d - 4}}; break;
        case Fins::Square:
            left = {{kCx - e + 1, top + 6}, {kCx - e - s, top + 10}, {kCx - e - s, base + d}, {kCx - e + 1, base + d}};
            break;
        // These leave the outline empty, so each needs a block below that returns before the
        // shared draw at the end.
        case Fins::Round:
        case Fins::Grid:
        case Fins::Canards:
        case Fins::Wings:
        case Fins::Forked: break;
    }
    if (r.fins == Fins::Round) {
        // Rounded fins: a quarter disc leaning out and down.
        const V2 c{kCx - e + 2, base - 4};
        fill(
            cv, c.x - s - 4, top - 2, c.x + 2, base + d + 2,
            [&](V2 p) {
                // The ellipse is cut by two half planes: one drops what lies more than a unit
                // inside the body edge, the other what lies above finTop.
                return opInter(sdEllipse(p, c, {s + 2, base + d - top - 2}), opInter(p.x - (kCx - e + 1), top - p.y));
            },
            finPaint(r.finColor, top, base + d, false));
        const V2 c2{kCx + e - 2, base - 4};
        fill(
            cv, c2.x - 2, top - 2, c2.x + s + 4, base + d + 2,
            [&](V2 p) {
                return opInter(sdEllipse(p, c2, {s + 2, base + d - top - 2}), opInter((kCx + e - 1) - p.x, top - p.y));
            },
            finPaint(r.finColor, top, base + d, true));
        return;
    }
    if (r.fins == Fins::Grid) {
        // Grid fins: small lattice panels on struts.
        for (int side = -1; side <= 1; side += 2) {
            const float x0 = side < 0 ? kCx - e - s : kCx + e, x1 = side < 0 ? kCx - e : kCx + e + s;
            const float y0 = base - 14, y1 = base + d - 2;
            fill(
                cv, x0 - 1, y0 - 1, x1 + 1, y1 + 1,
                [&](V2 p) {
                    const float frame = sdBox(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, 1);
                    // Diagonal bars that repeat every 4 units of x + y: the value is below 0
                    // within 0.6 of the middle of each step. The next line does the same for x -
                    // y, and the two together make the lattice.
                    const float cell = std::fabs(std::fmod(p.x - x0 + p.y - y0 + 100.0f, 4.0f) - 2.0f) - 0.6f;
                    const float cell2 = std::fabs(std::fmod(p.x - x0 - (p.y - y0) + 100.0f, 4.0f) - 2.0f) - 0.6f;
                    const float inner =
                        sdBox(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2 - 1.2f, (y1 - y0) / 2 - 1.2f});
                    // Negated, the inner box is solid outside itself, which leaves a border 1.2
                    // wide. Bars and border are joined with min, then cut to the panel's outline.
                    return opInter(frame, std::min(std::min(cell, cell2), -inner));
                },
                [&](V2) { return shade(r.finColor, side < 0 ? 1.0f : 0.8f); });
        }
        return;
    }
    if (r.fins == Fins::Canards) {
        // Small tail fins plus forward canards: a guided missile look.
        const std::vector<V2> tail = {
            {kCx - e + 1, base - 12}, {kCx - e - s, base + d - 3}, {kCx - e - s, base + d}, {kCx - e + 1, base + 1}};
        // The canards sit only 8 units below the nose base, where the taper has hardly begun, so
        // they start from hw and not from the bottom edge e.
        const float ce = r.hw;
        const float cy = r.noseBase + 8;
        const std::vector<V2> canard = {
            {kCx - ce + 1, cy}, {kCx - ce - s * 0.55f, cy + 7}, {kCx - ce - s * 0.55f, cy + 9}, {kCx - ce + 1, cy + 9}};
        drawPoly(cv, tail, finPaint(r.finColor, base - 12, base + d, false));
        drawPoly(cv, mirrored(tail), finPaint(r.finColor, base - 12, base + d, true));
        drawPoly(cv, canard, finPaint(r.finColor, cy, cy + 9, false));
        drawPoly(cv, mirrored(canard), finPaint(r.finColor, cy, cy + 9, true));
        return;
    }
    if (r.fins == Fins::Wings) {
        // A spaceplane: broad delta wings from mid-body, with up-turned tips.
        const std::vector<V2> wing = {
            {kCx - e + 1, top}, {kCx - e - s, base + d - 10}, {kCx - e - s, base + d}, {kCx - e + 1, base + 2}};
        drawPoly(cv, wing, finPaint(r.finColor, top, base + d, false));
        drawPoly(cv, mirrored(wing), finPaint(r.finColor, top, base + d, true));
        for (int side = -1; side <= 1; side += 2) {
            // The tip bar has a half width of 1.3, so 1.5 units in from the tip its outer side
            // ends 0.2 inside the wing.
            const float x = kCx + float(side) * (e + s - 1.5f);
            fill(
                cv, x - 3, base + d - 20, x + 3, base + d + 1,
                [&](V2 p) {
                    return sdSegment(p, {x, base + d - 16}, {x, base + d - 1}, 1.3f);
                },
                flat(shade(r.accent, side < 0 ? 1.0f : 0.8f)));
        }
        return;
    }
    if (r.fins == Fins::Forked) {
        // Twin-blade fins: a long swept blade with a notch.
        const std::vector<V2> blade = {{kCx - e + 1, top},
                                       {kCx - e - s, base + d - 14},
                                       {kCx - e - s + 1, base + d},
                                       {kCx - e - s * 0.45f, base + d - 9},
                                       {kCx - e + 1, base + d - 4}};
        drawPoly(cv, blade, finPaint(r.finColor, top, base + d, false));
        drawPoly(cv, mirrored(blade), finPaint(r.finColor, top, base + d, true));
        return;
    }
    drawPoly(cv, left, finPaint(r.finColor, top, base + d, false));
    drawPoly(cv, mirrored(left), finPaint(r.finColor, top, base + d, true));
}

void drawBody(Canvas& cv, const Rocket& r) {
    // The box covers the widest the body can get with either sign of taper, plus 2 units for the
    // soft edge.
    fill(
        cv, kCx - r.hw - std::fabs(r.taper) - 2, r.tip - 2, kCx + r.hw + std::fabs(r.taper) + 2, r.bottom + 2,
        [&](V2 p) { return bodySdf(r, p); }, [&](V2 p) { return bodyPaint(r, p); });
}

void drawNozzle(Canvas& cv, const Rocket& r) {
    // Starts one unit up inside the body, which is painted later and covers the overlap.
    const float y0 = r.bottom - 1, y1 = r.bottom + r.nozzleH;
    const std::vector<V2> bell = {
        {kCx - r.nozzleTop, y0}, {kCx + r.nozzleTop, y0}, {kCx + r.nozzleBottom, y1}, {kCx - r.nozzleBottom, y1}};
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
    // Takes the lower of two starts, so a short fin set isn't overtopped: finTop 78 with bottom
    // 100 starts at 86, but finTop 84 starts at 88. It is drawn over body and nozzle, as a fin
    // seen edge on.
    const float y0 = std::max(r.finTop + 4, r.bottom - 14), y1 = r.bottom + r.finDrop - 2;
    fill(
        cv, kCx - 3, y0 - 1, kCx + 3, y1 + 2,
        [&](V2 p) {
            const float w = 1.6f + 0.6f * clamp01((p.y - y0) / (y1 - y0));
            return std::max(std::fabs(p.x - kCx) - w, std::max(y0 - p.y, p.y - y1));
        },
        [&](V2 p) { return lit(r.finColor, cylinder((p.x - kCx) / 2.2f, 0.6f) * 0.95f); });
}

void drawWindow(Canvas& cv, V2 c, float rad) {
    fill(
        cv, c.x - rad - 2, c.y - rad - 2, c.x + rad + 2, c.y + rad + 2, [&](V2 p) { return sdCircle(p, c, rad); },
        [&](V2 p) { return lit(hex(0xc8d2de), 1.1f - 0.4f * clamp01((p.x - c.x) / rad + 0.3f)); });
    // The glass leaves a metal ring 1.4 wide. g is also a divisor in the gradient below, so it
    // must stay above 0.
    const float g = rad - 1.4f;
    fill(
        cv, c.x - g - 2, c.y - g - 2, c.x + g + 2, c.y + g + 2, [&](V2 p) { return sdCircle(p, c, g); },
        [&](V2 p) {
            // Runs diagonally, from pale at the upper left through 0.5 in the centre to dark blue
            // at the lower right.
            const float t = clamp01(((p.x - c.x) + (p.y - c.y)) / (2 * g) + 0.5f);
            return mix(hex(0x8fe6ff), hex(0x174a8c), t);
        });
    glowDot(cv, {c.x - g * 0.35f, c.y - g * 0.35f}, g * 0.55f, hex(0xffffff, 0.9f), Blend::Over);
}

// A plain rocket bx to the side of the centre one (a booster, a side core): its body, drawn by
// shifting the lookups of its shape and paint, and a plain bell shaded across shadeWidth. The box
// to fill reaches `reach` either side of its axis and `below` under its bottom.
void drawBeside(Canvas& cv, const Rocket& b, float bx, float reach, float below, float shadeWidth) {
    fill(
        cv, kCx + bx - reach, b.tip - 2, kCx + bx + reach, b.bottom + below,
        [&](V2 p) {
            return bodySdf(b, {p.x - bx, p.y});
        },
        [&](V2 p) {
            return bodyPaint(b, {p.x - bx, p.y});
        });
    // Here the bell goes on after the body, so its one unit of overlap shows on top. shadeWidth is
    // one width for the whole height; where the bell is wider, cylinder() clamps u.
    const float y0 = b.bottom - 1, y1 = b.bottom + b.nozzleH;
    const std::vector<V2> bell = {{kCx + bx - b.nozzleTop, y0},
                                  {kCx + bx + b.nozzleTop, y0},
                                  {kCx + bx + b.nozzleBottom, y1},
                                  {kCx + bx - b.nozzleBottom, y1}};
    drawPoly(cv, bell, [&](V2 p) { return lit(b.nozzleColor, cylinder((p.x - kCx - bx) / shadeWidth, 1.0f)); });
}

void drawBooster(Canvas& cv, const Rocket& r, float side) {
    // The fields not set below keep their defaults. drawBeside() draws no fins, windows or decals,
    // so those don't matter here.
    Rocket b;
    b.tip = r.noseBase + 10;
    b.noseBase = b.tip + 12;
    b.bottom = r.bottom + 4;
    b.hw = 4.2f;
    b.nose = Nose::Ogive;
    b.noseColor = r.boosterNose;
    b.body = r.boosterColor;
    b.shine = r.shine;
    // Needs bottom to be set already. For a rocket with bottom 100 the booster ends at 104 and the
    // stripe lies at 96 to 99.
    b.stripes = {{b.bottom - 8, b.bottom - 5, r.boosterNose}};
    b.nozzleTop = 2.6f;
    b.nozzleBottom = 3.6f;
    b.nozzleH = 5;
    b.nozzleColor = r.nozzleColor;
    // side must be -1 or 1. The booster is 4.2 wide to each side, so its inner edge is at hw + 3.2
    // - 4.2, one unit behind the main body, which is painted later.
    drawBeside(cv, b, side * (r.hw + 3.2f), 7, 7, 3.4f);
}

void neonLine(Canvas& cv, V2 a, V2 b, RGBA c, float width = 0.9f) {
    // The shape is 2.5 wider than the line to leave room for the halo. The box adds 5 on each
    // side, so a width above 2.5 would be cut off.
    fill(
        cv, std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5, std::max(a.x, b.x) + 5, std::max(a.y, b.y) + 5,
        [&](V2 p) { return sdSegment(p, a, b, width + 2.5f); },
        [&](V2 p) {
            const V2 ab = b - a;
            // Finds the nearest point on the line, 0 at a and 1 at b. The small floor avoids 0 / 0
            // when both ends are the same point.
            const float h = clamp01(dot(p - a, ab) / std::max(dot(ab, ab), 1e-6f));
            const float d = len(p - a - ab * h);
            const float core = smooth(width + 0.6f, width - 0.4f, d);
            const float halo = 0.45f * (1 - clamp01(d / (width + 3.0f)));
            // The core is mixed 60% towards white and the halo keeps the pure colour. The halo is
            // squared so that it dies away fast: 0.405 on the line itself, about 0.09 at 2 units
            // out for width 0.8.
            return withAlpha(mix(c, {1, 1, 1, 1}, core * 0.6f), std::max(core, halo * halo * 2));
        },
        Blend::Over);
}

// Two full-length side cores behind the centre one, half a body apart (a heavy lifter).
void sideCores(Canvas& cv, float offset, RGBA trim, RGBA flame) {
    for (int s = -1; s <= 1; s += 2) {
        const Rocket b{.tip = 22,
                       .noseBase = 38,
                       .bottom = 100,
                       .hw = 6,
                       .noseColor = trim,
                       .body = hex(0xe4e8f0),
                       .stripes = {{60, 64, trim}, {94, 97, hex(0xe8b838)}},
                       .nozzleTop = 3.5f,
                       .nozzleBottom = 5,
                       .nozzleH = 7,
                       .nozzleColor = hex(0x4a505c),
                       .shine = 1.3f};
        // With offset 12.5 a core covers 6.5 to 18.5 from the axis, so a centre body of half width
        // 7 overlaps it by half a unit. This works only from the under list, which is painted
        // before the body.
        const float bx = float(s) * offset;
        drawBeside(cv, b, bx, 8, 2, 4.5f);
        glowDot(cv, {kCx + bx, 109}, 6, flame);
    }
}

void drawDecal(Canvas& cv, const Decal& d) {
    const V2 c = d.a;
    switch (d.mark) {
        case Mark::Glow: glowDot(cv, c, d.size, d.colour); break;
        case Mark::Light: glowDot(cv, c, d.size, d.colour, Blend::Over); break;
        case Mark::Neon: neonLine(cv, d.a, d.b, d.colour, d.size); break;
        case Mark::Star:
            fill(
                cv, c.x - d.size - 2, c.y - d.size - 2, c.x + d.size + 2, c.y + d.size + 2,
                [&](V2 p) { return sdStar(p, c, d.size, 5, 0.45f); }, flat(d.colour));
            break;
        case Mark::Cross:  // an "x" of two strokes within the half size b
            fill(
                cv, c.x - d.b.x - 2, c.y - d.b.y - 2, c.x + d.b.x + 2, c.y + d.b.y + 2,
                [&](V2 p) {
                    return std::min(sdSegment(p, c - d.b, c + d.b, d.size),
                                    sdSegment(p, {c.x + d.b.x, c.y - d.b.y}, {c.x - d.b.x, c.y + d.b.y}, d.size));
                },
                flat(d.colour));
            break;
        case Mark::Dashes:  // three stencil dashes, one under the other
            for (int i = 0; i < 3; ++i) {
                // The dashes go down from the given point: a.y = 60 puts them at 60, 66 and 72.
                const V2 at{c.x, c.y + float(i) * 6};
                fill(
                    cv, at.x - d.b.x - 2, at.y - d.b.y - 2, at.x + d.b.x + 2, at.y + d.b.y + 2,
                    [&](V2 p) { return sdBox(p, at, d.b); }, flat(d.colour));
            }
            break;
        case Mark::Canopy:  // a wrap-around cockpit canopy of radii b
            fill(
                cv, c.x - d.b.x - 2, c.y - d.b.y - 2, c.x + d.b.x + 2, c.y + d.b.y + 2,
                [&](V2 p) { return sdEllipse(p, c, d.b); },
                [&](V2 p) {
                    // The fixed 6, 12 and 14 suit a canopy of about 5.5 by 6.5; a much larger one
                    // would reach the end colours well before its edge.
                    const float t = clamp01((p.y - c.y + 6) / 12 + (p.x - c.x) / 14);
                    return mix(d.colour, hex(0x0c3c6c), t);
                });
            glowDot(cv, {c.x - 2, c.y - 3}, 2.5f, hex(0xffffff, 0.9f), Blend::Over);
            break;
        case Mark::Omega:
            fill(
                cv, c.x - 6, c.y - 6, c.x + 6, c.y + 8,
                [&](V2 p) {
                    // A ring with a gap cut in its lower side, to which the next lines add two
                    // feet. All sizes are fixed, so only the place and the colour can be set.
                    const float arc = opSub(sdRing(p, c, 3.6f, 1.0f), sdBox(p, {c.x, c.y + 4.5f}, {1.6f, 2.5f}));
                    return std::min(arc, std::min(sdBox(p, {c.x - 3.2f, c.y + 4.3f}, {1.7f, 0.7f}),
                                                  sdBox(p, {c.x + 3.2f, c.y + 4.3f}, {1.7f, 0.7f})));
                },
                flat(d.colour));
            break;
        case Mark::Rivets:  // five rivets across the body at the heights a.x and a.y
            for (int i = -2; i <= 2; ++i) {
                // The outer rivets lie 6.8 from the axis, so the body must be wider than that at
                // both heights. The miner's 38 and 68 are the middles of its two dark stripes.
                const float x = kCx + float(i) * 3.4f;
                glowDot(cv, {x, d.a.x}, d.size, d.colour, Blend::Over);
                glowDot(cv, {x, d.a.y}, d.size, d.colour, Blend::Over);
            }
            break;
        case Mark::SideCores: sideCores(cv, d.size, d.colour, hex(0x5ab4ff, 0.9f)); break;
    }
}

// The shop's missiles in catalogue order.
// A table: one entry a row, as written (the formatter leaves it alone).
// clang-format off
constexpr Rocket kRockets[kMissileCount] = {
    // "Rocket-0": the classic white and red starter
    {.stripes = {{86, 90, hex(0xe8383a)}}},
    // "Rocket-x5": slim sky-blue dart, navy cone, delta fins
    {.tip = 4, .noseBase = 36, .hw = 7, .nose = Nose::Cone, .noseColor = hex(0x22307a), .body = hex(0xa8d8ff),
     .stripes = {{44, 47, hex(0xffffff)}, {49, 51, hex(0x22307a)}},
     .fins = Fins::Delta, .finColor = hex(0x22307a), .finSpan = 12, .finTop = 70, .finDrop = 16, .windows = 0,
     .nozzleTop = 5, .nozzleBottom = 7,
     .over = {{.mark = Mark::Cross, .a = {kCx, 64}, .b = {3, 4}, .size = 1.1f, .colour = hex(0x22307a)}}},
    // "Rocket-y0": yellow and black hazard bands, blunt nose, square fins
    {.tip = 12, .noseBase = 32, .hw = 11, .nose = Nose::Round, .noseColor = hex(0x464a56), .body = hex(0xffd21f),
     .accent = hex(0x464a56), .pattern = Pattern::Hazard, .stripes = {{32, 38, hex(0xffd21f)}, {60, 70, hex(0xffd21f)}},
     .fins = Fins::Square, .finColor = hex(0x464a56), .finSpan = 8, .finTop = 76, .finDrop = 12, .centreFin = false,
     .windows = 0, .nozzleTop = 7, .nozzleBottom = 10},
    // "Rocket-K29": olive guided missile with canards and a long cone
    {.tip = 3, .noseBase = 38, .hw = 7.5f, .nose = Nose::Needle, .noseColor = hex(0xd8d8c8), .body = hex(0x7c8a4a),
     .pattern = Pattern::Panels, .stripes = {{40, 43, hex(0xf0f0e0)}, {88, 91, hex(0xf0c020)}},
     .fins = Fins::Canards, .finColor = hex(0x55602f), .finSpan = 11, .finDrop = 10, .centreFin = false, .windows = 0,
     .nozzleTop = 5.5f, .nozzleBottom = 6.5f, .nozzleH = 6,
     .over = {{.mark = Mark::Dashes, .a = {kCx - 0.5f, 60}, .b = {2.2f, 1.0f}, .colour = hex(0x2e3418)}}},
    // "Rocket #12": fat orange rocket with two big portholes and round fins
    {.tip = 8, .noseBase = 40, .bottom = 98, .hw = 12.5f, .nose = Nose::Round, .noseColor = hex(0xfff0d8),
     .body = hex(0xff8a2a), .stripes = {{40, 43, hex(0xc85a14)}, {88, 92, hex(0xfff0d8)}},
     .fins = Fins::Round, .finColor = hex(0xfff0d8), .finSpan = 8, .finTop = 72, .finDrop = 14,
     .windows = 2, .windowY = 52, .windowR = 6, .windowGap = 16, .nozzleTop = 7, .nozzleBottom = 9.5f},
    // "Rocket-99": black and white checker test rocket
    {.tip = 5, .noseBase = 30, .hw = 10, .taper = -1.5f, .noseColor = hex(0xf4f4f4), .body = hex(0xf4f4f4),
     .accent = hex(0x3a3c46), .pattern = Pattern::Checker, .stripes = {{26, 30, hex(0xd42a2a)}},
     .finColor = hex(0x3a3c46), .finSpan = 11, .finTop = 74, .windows = 0, .nozzleTop = 6, .nozzleBottom = 8},
    // "Rocket-M0n": purple core with two white strap-on boosters
    {.tip = 4, .noseBase = 32, .hw = 8, .noseColor = hex(0xff6ab4), .body = hex(0x8a4ae0),
     .stripes = {{32, 35, hex(0xf4f0ff)}, {62, 64, hex(0xf4f0ff)}},
     .fins = Fins::Delta, .finColor = hex(0xff6ab4), .finSpan = 6, .finTop = 84, .finDrop = 12,
     .windowY = 46, .windowR = 4, .boosters = 2, .boosterColor = hex(0xf4f0ff), .boosterNose = hex(0xff6ab4)},
    // "Rocket-xyz": teal spaceplane with broad wings and a cockpit
    {.tip = 6, .noseBase = 36, .bottom = 102, .hw = 8.5f, .nose = Nose::Round, .noseColor = hex(0x1fb8b0),
     .body = hex(0xe8f4f4), .accent = hex(0xff8a3a), .stripes = {{70, 73, hex(0x1fb8b0)}},
     .fins = Fins::Wings, .finColor = hex(0x1fb8b0), .finSpan = 14, .finTop = 62, .finDrop = 10, .windows = 0,
     .nozzleTop = 6, .nozzleBottom = 7.5f, .nozzleH = 7,
     .over = {{.mark = Mark::Canopy, .a = {kCx, 28}, .b = {5.5f, 6.5f}, .colour = hex(0xb8f4ff)}}},
    // "Rocket alpha": chrome needle with neon-blue lines and long blades
    {.tip = 2, .noseBase = 40, .bottom = 100, .hw = 7.5f, .nose = Nose::Needle, .noseColor = hex(0xdde4ee),
     .body = hex(0xc8d0dc), .stripes = {{40, 42, hex(0x3a4658)}},
     .fins = Fins::Forked, .finColor = hex(0x8a96aa), .finSpan = 12, .finTop = 66, .finDrop = 18, .windows = 0,
     .nozzleColor = hex(0x3a4658), .shine = 1.8f,
     .over = {{.mark = Mark::Neon, .a = {kCx, 46}, .b = {kCx, 92}, .size = 0.8f, .colour = hex(0x3ad8ff)},
              {.mark = Mark::Glow, .a = {kCx, 112}, .size = 8, .colour = hex(0x3ad8ff, 0.9f)}}},
    // "Rocket-X90": black stealth dart, faceted nose, green neon
    {.tip = 4, .noseBase = 34, .hw = 9, .taper = 1.5f, .nose = Nose::Faceted, .noseColor = hex(0x3a404c),
     .body = hex(0x3c424e), .accent = hex(0x3aff7a), .pattern = Pattern::Chevrons,
     .fins = Fins::Delta, .finColor = hex(0x4a505e), .finSpan = 12, .finTop = 64, .finDrop = 14, .windows = 0,
     .nozzleColor = hex(0x23262c), .shine = 0.6f,
     .over = {{.mark = Mark::Neon, .a = {kCx - 10, 70}, .b = {kCx - 19, 110}, .size = 0.6f, .colour = hex(0x3aff7a)},
              {.mark = Mark::Neon, .a = {kCx + 10, 70}, .b = {kCx + 19, 110}, .size = 0.6f, .colour = hex(0x3aff7a)},
              {.mark = Mark::Neon, .a = {kCx - 4, 36}, .b = {kCx + 4, 36}, .size = 0.6f, .colour = hex(0x3aff7a)},
              {.mark = Mark::Glow, .a = {kCx, 111}, .size = 7, .colour = hex(0x3aff7a, 0.9f)}}},
    // "Rocket Miner S2": industrial drill nose and side tanks
    {.tip = 4, .noseBase = 36, .bottom = 98, .hw = 10, .nose = Nose::Drill, .noseColor = hex(0xb8c0c8),
     .body = hex(0xf0b020), .accent = hex(0x3a3a40), .pattern = Pattern::Panels,
     .stripes = {{36, 40, hex(0x3a3a40)}, {66, 70, hex(0x3a3a40)}},
     .fins = Fins::Square, .finColor = hex(0x4a4a52), .finSpan = 7, .finTop = 80, .finDrop = 14,
     .windowY = 48, .windowR = 4, .boosters = 2, .boosterColor = hex(0x6a6e78), .boosterNose = hex(0xf0b020),
     .shine = 1.3f, .over = {{.mark = Mark::Rivets, .a = {38, 68}, .size = 1.1f, .colour = hex(0xffe08a)}}},
    // "Missle #56": dark-red warhead with gold bands and grid fins
    {.tip = 6, .noseBase = 34, .hw = 9.5f, .noseColor = hex(0x2a1a1e), .body = hex(0xb0182a),
     .stripes = {{34, 38, hex(0xf0c848)}, {52, 54, hex(0xf0c848)}, {84, 88, hex(0xf0c848)}},
     .fins = Fins::Grid, .finColor = hex(0xd8a838), .finSpan = 9, .finDrop = 10, .centreFin = false, .windows = 0,
     .boosters = 2, .boosterColor = hex(0x2a1a1e), .boosterNose = hex(0xd8a838), .shine = 1.4f,
     .over = {{.mark = Mark::Star, .a = {kCx, 68}, .size = 5.5f, .colour = hex(0xf8d860)},
              {.mark = Mark::Glow, .a = {kCx, 111}, .size = 7, .colour = hex(0xff5a3a, 0.8f)}}},
    // "Rocket DCR": heavy triple-core lifter, white and blue with gold
    {.tip = 3, .noseBase = 30, .bottom = 102, .hw = 7, .noseColor = hex(0xf4f6fa), .body = hex(0xf4f6fa),
     .stripes = {{30, 33, hex(0xe8b838)}, {54, 60, hex(0x2a5ad8)}, {96, 99, hex(0xe8b838)}},
     .finColor = hex(0x2a5ad8), .finSpan = 5, .finTop = 92, .finDrop = 10, .windows = 0, .shine = 1.4f,
     .under = {{.mark = Mark::SideCores, .size = 12.5f, .colour = hex(0x2a5ad8)}},
     .over = {{.mark = Mark::Glow, .a = {kCx, 111}, .size = 7, .colour = hex(0x5ab4ff, 0.9f)}}},
    // "Rocket Omega 3": gold and magenta flagship with glowing fins
    {.tip = 2, .noseBase = 36, .bottom = 98, .hw = 9.5f, .taper = -1.0f, .noseColor = hex(0xffd86a),
     .body = hex(0xf4c24a), .stripes = {{36, 39, hex(0xd0308c)}, {76, 78, hex(0xd0308c)}},
     .fins = Fins::Forked, .finColor = hex(0xd0308c), .finSpan = 13, .finTop = 62, .finDrop = 18,
     .windowY = 50, .windowR = 5, .nozzleColor = hex(0x7a4a1a), .shine = 2.0f,
     .under = {{.mark = Mark::Glow, .a = {kCx, 64}, .size = 30, .colour = hex(0xff4ab8, 0.35f)}},
     .over = {{.mark = Mark::Omega, .a = {kCx, 66}, .colour = hex(0xd0308c)},
              {.mark = Mark::Neon, .a = {kCx - 21, 99}, .b = {kCx - 22, 114}, .size = 0.7f, .colour = hex(0xff5ac8)},
              {.mark = Mark::Neon, .a = {kCx + 21, 99}, .b = {kCx + 22, 114}, .size = 0.7f, .colour = hex(0xff5ac8)},
              {.mark = Mark::Glow, .a = {kCx, 110}, .size = 8, .colour = hex(0xffb84a, 0.9f)},
              {.mark = Mark::Glow, .a = {kCx, 3}, .size = 4, .colour = hex(0xffffff, 0.9f)}}},
};
// clang-format on

}  // namespace

// One painter for every rocket: the parts back to front, then the rim light.
engine::Texture missile(int index, float scale) {
    // An index outside the table gives an empty texture, so callers can't read past the rows.
    if (index < 0 || index >= kMissileCount) return {};
    const Rocket& r = kRockets[index];
    Canvas cv(kMissileWidth, kMissileHeight, scale);
    for (const Decal& d : r.under) drawDecal(cv, d);
    if (r.boosters) {
        drawBooster(cv, r, -1);
        drawBooster(cv, r, 1);
    }
    // Fins and nozzle come before the body because it hides their inner ends. Windows, centre fin
    // and marks come after it because they lie on its surface.
    drawSideFins(cv, r);
    drawNozzle(cv, r);
    drawBody(cv, r);
    // For two windows from 52 with a gap of 16 the centres are at 52 and 68; a count of 0 draws
    // none.
    for (int i = 0; i < r.windows; ++i) drawWindow(cv, {kCx, r.windowY + float(i) * r.windowGap}, r.windowR);
    if (r.centreFin) drawCentreFin(cv, r);
    for (const Decal& d : r.over) drawDecal(cv, d);
    rimLight(cv, hex(0xdfe8ff), 0.28f);
    return cv.toTexture();
}

}  // namespace content::gen
