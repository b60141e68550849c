// Icons, UI pieces and particle sprites, all drawn as signed-distance shapes.
#include <cmath>

#include "content/generate.h"
#include "content/noise.h"
#include "content/raster.h"

namespace content::gen {
namespace {

using namespace gfx;

constexpr int kIcon = kIconSize;
// Half of kIconSize, so (kC, kC) is the middle of an icon. Shapes are laid out in design pixels
// with y growing downwards, and the canvas scale turns them into real pixels.
constexpr float kC = 64;
constexpr float kPi = 3.14159265f;

const RGBA kWhite = hex(0xffffff);

// White icon with a faint inner shading so it does not look flat once tinted.
auto whiteShade(float top, float bottom) {
    // Captured by value because the returned shader outlives this call. Brightness runs from 1.0
    // at top to 0.9 at bottom and stays constant beyond them: with (20, 110), y = 65 gives 0.95.
    // The max() keeps the division valid when both ends coincide.
    return [=](V2 p) {
        const float k = mixf(1.0f, 0.9f, clamp01((p.y - top) / std::max(bottom - top, 1.0f)));
        return shade(kWhite, k);
    };
}

engine::Texture restart(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const V2 c{kC, kC + 2};
    const float r = 36, w = 9.5f;
    // Ring open at the top right; the arrow head sits on the open end.
    const float gapA = -kPi * 0.5f + 0.15f, gapB = -kPi * 0.5f + 1.4f;
    const auto arc = [&](V2 p) {
        // With y down, angles grow clockwise and -pi/2 points straight up. The gap runs from about
        // -81 to -10 degrees, clear of the jump of atan2 at pi, so two plain comparisons find it.
        const float a = std::atan2(p.y - c.y, p.x - c.x);
        const float ring = sdRing(p, c, r, w);
        if (a > gapA && a < gapB) {
            // Round caps at both ends of the gap.
            const V2 e1 = c + V2{std::cos(gapA), std::sin(gapA)} * r, e2 = c + V2{std::cos(gapB), std::sin(gapB)} * r;
            // Inside the gap the ring's own distance would still fill it, so the distance to the
            // nearer of two discs at the ends is used. Their radius is the ring's w, which makes
            // the caps flush with the stroke.
            return std::min(len(p - e1), len(p - e2)) - w;
        }
        return ring;
    };
    const V2 tip = c + V2{std::cos(gapA), std::sin(gapA)} * r;
    const V2 t{-std::sin(gapA), std::cos(gapA)};  // clockwise tangent at the open end
    const V2 n{std::cos(gapA), std::sin(gapA)};
    // The base reaches 21 to either side of the stroke's middle line and starts 3 behind the open
    // end, so it overlaps the cap. The point lies 22 ahead, within a gap about 45 long.
    const V2 head[3] = {tip + n * 21.0f - t * 3.0f, tip + t * 22.0f, tip - n * 21.0f - t * 3.0f};
    fillAll(
        cv, [&](V2 p) { return opSmoothUnion(arc(p), sdPolygon(p, head, 3) - 1.5f, 2.0f); }, whiteShade(20, 110));
    return cv.toTexture();
}

engine::Texture menu(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const auto bars = [](V2 p) {
        float d = 1e9f;
        // Bars are centred at y = 38, 64 and 90. Each is 16 high, which leaves 10 between them,
        // and the corner radius of 8 equals half the height, so the ends are round.
        for (int i = -1; i <= 1; ++i) d = std::min(d, sdBox(p, {kC, kC + float(i) * 26}, {40, 8}, 8));
        return d;
    };
    fillAll(cv, bars, whiteShade(30, 100));
    return cv.toTexture();
}

engine::Texture star(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const V2 c{kC, kC + 4};
    // Adding to a distance shrinks the shape and subtracting grows it. The face is the star pulled
    // in by 3, and the outline below grows that by 4, so a rim 4 wide shows around the face.
    const auto s = [&](V2 p) { return sdStar(p, c, 58, 5, 0.48f) + 3.0f; };
    // Dark amber outline, then the gold face with a lighter upper half, then a gloss.
    fillAll(
        cv, [&](V2 p) { return s(p) - 4.0f; }, flat(hex(0xb0580e)));
    fillAll(cv, s, [&](V2 p) {
        const float t = clamp01((p.y - 10) / 100);
        RGBA col = mix(hex(0xfff07a), hex(0xffa41c), t);
        // Facet: each arm is lighter on one side of its ridge.
        const V2 q = p - c;
        // The swapped arguments put angle 0 straight up, along the first arm, growing clockwise.
        const float a = std::atan2(q.x, -q.y);
        // Folds the angle into -pi/5..pi/5 around the nearest arm. fmod keeps the sign of its
        // input, so 10 pi, exactly 25 arm steps, is added to make it positive without shifting the
        // pattern. For -90 degrees the result is -18, the lighter side of the arm at -72.
        const float f = std::fmod(a + kPi / 5 + 10 * kPi, 2 * kPi / 5) - kPi / 5;
        return shade(col, f < 0 ? 1.05f : 0.9f);
    });
    const auto gloss = [&](V2 p) { return opInter(s(p) + 9.0f, sdEllipse(p, {kC - 12, kC - 14}, {26, 16})); };
    fillAll(cv, gloss, flat(hex(0xffffff, 0.35f)));
    return cv.toTexture();
}

float heartSdf(V2 p, V2 c, float size) {
    // Exact heart (two arcs meeting in a point), in unit space with the tip at the bottom.
    V2 q{std::fabs(p.x - c.x) / size, (c.y - p.y) / size + 0.6f};
    // Above the line x + y = 1 the nearest edge is the arc around (0.25, 0.75). Its radius,
    // sqrt(2) / 4, takes it through the notch (0, 1) and through (0.5, 0.5), where the straight
    // side begins.
    if (q.y + q.x > 1.0f) {
        const V2 d = q - V2{0.25f, 0.75f};
        return (len(d) - 0.35355f) * size;
    }
    const V2 a = q - V2{0, 1};
    // Projects the point onto the straight side x = y. The clamp at 0 stops at the tip, so points
    // below it measure to the tip itself.
    const float h = std::max(q.x + q.y, 0.0f) * 0.5f;
    const V2 b = q - V2{h, h};
    const float dist = std::sqrt(std::min(dot(a, a), dot(b, b)));
    // Right of the diagonal is outside and positive. Multiplying by size returns to design pixels,
    // which is why callers can offset the result by whole pixels for a rim.
    return (q.x > q.y ? dist : -dist) * size;
}

engine::Texture heart(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const V2 c{kC, kC + 4};
    const float size = 78;
    fillAll(
        cv, [&](V2 p) { return heartSdf(p, c, size) - 3.0f; }, flat(hex(0x9a0f2e)));
    fillAll(
        cv, [&](V2 p) { return heartSdf(p, c, size) + 1.0f; },
        [&](V2 p) { return mix(hex(0xff5a78), hex(0xd8143c), clamp01((p.y - 20) / 90)); });
    fillAll(cv, shape::ellipse({kC - 24, kC - 14}, {11, 7}), flat(hex(0xffffff, 0.75f)));
    return cv.toTexture();
}

engine::Texture lock(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const auto body = [](V2 p) { return sdBox(p, {kC, kC + 20}, {36, 30}, 9); };
    const auto shackle = [](V2 p) {
        const float ring = sdRing(p, {kC, kC - 12}, 22, 7);
        // Keeps only the upper half of the ring, above y = 52. The legs begin at y = 50 and end at
        // 74, overlapping both the half ring and the body, whose top is at 54, so no seam shows.
        const float top = opInter(ring, p.y - (kC - 12));
        const float legs = std::min(sdBox(p, {kC - 22, kC - 2}, {7, 12}), sdBox(p, {kC + 22, kC - 2}, {7, 12}));
        return std::min(top, legs);
    };
    const auto hole = [](V2 p) {
        return std::min(sdCircle(p, {kC, kC + 14}, 8), sdBox(p, {kC, kC + 26}, {3.5f, 10}, 2));
    };
    fillAll(
        cv, [&](V2 p) { return opSub(std::min(body(p), shackle(p)), hole(p)); }, whiteShade(10, 110));
    return cv.toTexture();
}

engine::Texture check(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    fillAll(cv, shape::circle({kC, kC}, 60), flat(hex(0x128a4a)));
    fillAll(cv, shape::circle({kC, kC}, 56),
            [](V2 p) { return mix(hex(0x5af08a), hex(0x1fb85a), clamp01((p.y - 10) / 110)); });
    const auto mark = [](V2 p) {
        // Both strokes share the point (kC - 8, kC + 22) and the same radius, which joins them in
        // a round corner.
        return std::min(sdSegment(p, {kC - 26, kC + 2}, {kC - 8, kC + 22}, 9),
                        sdSegment(p, {kC - 8, kC + 22}, {kC + 28, kC - 20}, 9));
    };
    // Sampling 3 higher moves the shape 3 lower. It has to be painted before the mark, which then
    // covers all but the lower edge.
    const auto shadow = [&](V2 p) { return mark(p + V2{0, -3}); };
    fillAll(cv, shadow, flat(hex(0x0e6a38, 0.6f)));
    fillAll(cv, mark, flat(kWhite));
    return cv.toTexture();
}

engine::Texture arrow(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const V2 head[3] = {{kC - 38, kC + 2}, {kC + 38, kC + 2}, {kC, kC + 50}};
    const auto shaftAndHead = [&](V2 p) {
        // The shaft ends at y = 70, below the head's base at 66, so the two overlap before they
        // are blended. Subtracting 5 rounds the head's corners and moves its point down from 114
        // to about 119, still inside the 128 canvas.
        return opSmoothUnion(sdBox(p, {kC, kC - 26}, {15, 32}, 6), sdPolygon(p, head, 3) - 5.0f, 4.0f);
    };
    fillAll(cv, shaftAndHead, whiteShade(10, 118));
    return cv.toTexture();
}

engine::Texture cross(float scale) {
    Canvas cv(kIcon, kIcon, scale);
    const auto strokes = [](V2 p) {
        return std::min(sdSegment(p, {kC - 34, kC - 34}, {kC + 34, kC + 34}, 11),
                        sdSegment(p, {kC + 34, kC - 34}, {kC - 34, kC + 34}, 11));
    };
    fillAll(cv, strokes, whiteShade(20, 108));
    return cv.toTexture();
}

engine::Texture rounded(int size, float radius, bool button, float scale) {
    Canvas cv(size, size, scale);
    const float c = float(size) * 0.5f;
    // One design pixel stays free on each side, leaving room for the softened edge.
    const float h = c - 1;
    fillAll(cv, shape::box({c, c}, {h, h}, radius), [&](V2 p) {
        if (!button) return kWhite;
        // A lit face over a darker lip along the bottom edge.
        const float fromBottom = (c + h) - p.y;
        if (fromBottom < 7) return shade(kWhite, 0.72f);
        // The gradient ends where the lip begins. For size 128 the box spans y = 1 to 127, so t
        // goes from 0 at 1 to 1 at 120.
        const float t = clamp01((p.y - (c - h)) / (2 * h - 7));
        RGBA col = shade(kWhite, mixf(1.0f, 0.86f, t));
        const float fromTop = p.y - (c - h);
        if (fromTop < 5) col = mix(col, kWhite, 0.6f);
        return col;
    });
    return cv.toTexture();
}

// A square picture painted pixel by pixel from the position (u, v), -1..1 across and centred:
// paint gives the colour and how much of it covers the pixel.
struct Cover {
    RGBA colour;
    float amount;
};
template <class Paint>
engine::Texture paintSquare(int size, float scale, Paint paint) {
    Canvas cv(size, size, scale);
    const int n = cv.width();
    const float c = float(n) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres: with n = 64 the first column is at -0.984. The corners lie
            // about 1.4 from the middle, so a paint based on radius must handle values above 1.
            const Cover cover = paint(V2{(float(x) + 0.5f - c) / c, (float(y) + 0.5f - c) / c});
            cv.put(x, y, cover.colour, cover.amount);
        }
    return cv.toTexture();
}

// The same for a white picture given by its opacity alone, made without a float canvas.
template <class Amount>
engine::Texture whiteSquare(int size, float scale, Amount amount) {
    // The library derives pixels per unit from the same Canvas::pixels(), so the rounding here has
    // to agree with it or the sprite's native size would drift.
    const int n = Canvas::pixels(size, scale);
    const float c = float(n) * 0.5f;
    return whiteCoverage(n, n, [&](int x, int y) {
        return amount(V2{(float(x) + 0.5f - c) / c, (float(y) + 0.5f - c) / c});
    });
}

engine::Texture softDisc(int size, float inner, float outer, float scale) {
    // The edges are passed outer first, so opacity falls as the distance grows. An inner radius of
    // 0 gives a dot that starts fading at its centre.
    return whiteSquare(size, scale, [=](V2 uv) { return smooth(outer, inner, len(uv)); });
}

engine::Texture ring(float scale) {
    // As large as the orbits on the screen, and plain white: made straight into bytes, each pixel
    // covered as fill() would cover it.
    const int n = Canvas::pixels(256, scale);
    return whiteCoverage(n, n, [&](int x, int y) {
        const V2 p{(float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale};
        // The distance is in design pixels, and multiplying by scale makes the soft edge one real
        // pixel wide at every size. At scale 2, a point 0.1 outside the edge gets 0.5 - 0.2 = 0.3.
        return clamp01(0.5f - sdRing(p, {128, 128}, 124.5f, 1.6f) * scale);
    });
}

engine::Texture glow(float scale) {
    return whiteSquare(128, scale, [](V2 uv) {
        const float r = len(uv);
        // Bright near the middle, a long soft tail, exactly 0 at the edge.
        return r >= 1 ? 0 : std::pow(1 - r, 2.0f) * (0.55f + 0.45f * std::exp(-r * r * 6));
    });
}

engine::Texture white() {
    Canvas cv(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) cv.put(x, y, kWhite, 1);
    return cv.toTexture();
}

engine::Texture mapMarker(float scale) {
    Canvas cv(64, 64, scale);
    const V2 c{32, 32};
    glowDot(cv, c, 31, hex(0xffffff, 0.35f), Blend::Over);
    fillAll(cv, shape::ring(c, 22, 2.5f), flat(kWhite));
    // The dot spans y = 19 to 45, so the brightness falls from 1.0 to 0.88 across it.
    fillAll(cv, shape::circle(c, 13), [&](V2 p) { return shade(kWhite, 1.0f - 0.12f * (p.y - 19) / 26); });
    return cv.toTexture();
}

engine::Texture spark(float scale) {
    Canvas cv(64, 64, scale);
    const V2 c{32, 32};
    glowDot(cv, c, 14, hex(0xffffff, 0.7f), Blend::Over);
    // Four tapered rays.
    fillAll(
        cv,
        [&](V2 p) {
            // Folding by symmetry lets one ray stand for all four: h runs along the nearest axis
            // and w across it.
            const V2 q{std::fabs(p.x - c.x), std::fabs(p.y - c.y)};
            const float h = std::max(q.x, q.y), w = std::min(q.x, q.y);
            // The half width shrinks from 2.2 at the centre to 0 at 31. The max() holds it at 0
            // further out, where a negative width has no meaning.
            return w - 2.2f * std::max(0.0f, 1 - h / 31);
        },
        [&](V2 p) {
            const float d = std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)) / 31;
            return withAlpha(kWhite, 1 - d * d);
        });
    glowDot(cv, c, 6, kWhite, Blend::Over);
    return cv.toTexture();
}

engine::Texture smoke(float scale) {
    return paintSquare(64, scale, [](V2 uv) {
        const float n = noise::fbm(uv.x * 2.2f, uv.y * 2.2f, 0.5f, 4, 401);
        // Noise shifts the radius before the fade, which gives the puff a ragged outline. The
        // fixed seed makes every build of the picture the same.
        const float edge = len(uv) + 0.22f * n;
        const float k = 0.82f + 0.18f * smooth(0.6f, -0.6f, n + uv.y * 0.5f);
        return Cover{shade(kWhite, k), smooth(0.95f, 0.3f, edge) * 0.85f};
    });
}

engine::Texture flame(float scale) {
    Canvas cv(32, 64, scale);
    const float w = float(cv.width()), h = float(cv.height());
    for (int y = 0; y < cv.height(); ++y) {
        for (int x = 0; x < cv.width(); ++x) {
            // A teardrop: round head at the top, tapering tail below.
            const float u = (float(x) + 0.5f - w * 0.5f) / (w * 15 / 32);
            const float t = (float(y) + 0.5f) / h;  // 0 top .. 1 bottom
            const float head = 0.28f;
            float width;
            if (t < head)
                width = std::sqrt(std::max(0.0f, 1 - std::pow((head - t) / head, 2.0f)));
            else
                width = std::pow(1 - (t - head) / (1 - head), 1.3f);
            // Must come before the division by width.
            if (width <= 0) continue;
            const float d = std::fabs(u) / width;
            // Soft all over: a hot core fading to nothing at the rim and down the tail.
            const float a = std::pow(clamp01(1.0f - d), 1.6f) * std::pow(clamp01(1.0f - t), 0.8f) * 0.95f;
            if (a <= 0) continue;
            cv.put(x, y, kWhite, a);
        }
    }
    return cv.toTexture();
}

}  // namespace

engine::Texture icon(Icon which, float scale) {
    switch (which) {
        case Icon::Restart: return restart(scale);
        case Icon::Menu: return menu(scale);
        case Icon::Star: return star(scale);
        case Icon::Heart: return heart(scale);
        case Icon::Lock: return lock(scale);
        case Icon::Check: return check(scale);
        case Icon::Arrow: return arrow(scale);
        case Icon::Cross: return cross(scale);
    }
    // Reached only by a value outside the enumerators; the result is an empty texture.
    return {};
}

// Has to match the canvas size each painter uses, since texturePlan() divides the made pixels by
// it to get pixels per unit. A new piece needs a case here as well as in ui().
int uiDesignSize(Ui which) {
    switch (which) {
        case Ui::Ring: return 256;
        case Ui::White: return 8;
        case Ui::Dot: return 32;
        case Ui::MapMarker:
        case Ui::Spark:
        case Ui::Smoke:
        case Ui::Flame: return 64;  // the flame is half as wide
        case Ui::Panel:
        case Ui::Button:
        case Ui::Circle:
        case Ui::Glow:
        case Ui::Tile: return 128;
    }
    return 0;
}

engine::Texture ui(Ui which, float scale) {
    switch (which) {
        // The corner radii of panel and button must stay below the slice border of 32 set in
        // texturePlan(), so the round parts lie wholly in the corner slices.
        case Ui::Panel: return rounded(128, 28, false, scale);
        case Ui::Button: return rounded(128, 30, true, scale);
        case Ui::Circle: return softDisc(128, 0.9f, 1.0f, scale);
        case Ui::Ring: return ring(scale);
        case Ui::Glow: return glow(scale);
        case Ui::White: return white();
        case Ui::Tile: return rounded(128, 24, false, scale);
        case Ui::MapMarker: return mapMarker(scale);
        case Ui::Dot: return softDisc(32, 0.0f, 1.0f, scale);
        case Ui::Spark: return spark(scale);
        case Ui::Smoke: return smoke(scale);
        case Ui::Flame: return flame(scale);
    }
    return {};
}

}  // namespace content::gen
