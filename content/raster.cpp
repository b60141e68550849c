/*
 * Computes signed distances for polygons and stars, paints soft lights and rim highlights on the
 * float canvas, and turns that canvas into RGBA8 bytes. The distances are negative inside, which
 * is what fill() needs to derive coverage. Canvas colour stays premultiplied until toTexture()
 * divides it by alpha, so code that edits pixels in place, such as rimLight(), must scale its
 * colour by alpha and run before the conversion. whitenKnown() repeats the colour bleed of
 * toTexture() directly on bytes, so a change to the reach of one must be made in the other.
 */
#include "content/raster.h"

namespace content::gfx {

// Keeps the smallest squared distance to any edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from p, so either winding works. v[0] is read before the
// loop, so n must be at least 1.
float sdPolygon(V2 p, const V2* v, int n) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const V2 e = v[j] - v[i], w = p - v[i];
        // The floor on the squared length keeps a repeated point, whose edge has no length, from
        // dividing by zero.
        const V2 b = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-9f));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // One end of the height test includes equality and the other doesn't, so a vertex level
        // with p isn't counted for both of its edges.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdStar(V2 p, V2 c, float r, int points, float k, float rotation) {
    // Fold into one wedge and measure against the edge from the tip to the inner corner.
    const float kPi = 3.14159265f;
    V2 q = rot(p - c, -rotation);
    const float wedge = kPi / float(points);
    float a = std::atan2(q.x, -q.y);  // 0 points up
    // Adding 20 pi, a whole number of wedge pairs, keeps fmod's input positive without changing
    // the result. With 5 points the half wedge is 36 degrees, so 100 degrees becomes 3736 mod 72 =
    // 64, then 28: the offset from the tip at 72.
    a = std::fmod(a + wedge + 20 * kPi, 2 * wedge) - wedge;
    const float l = len(q);
    q = {std::fabs(std::sin(a)) * l, -std::cos(a) * l};
    const V2 tip{0, -r};
    const V2 inner{std::sin(wedge) * r * k, -std::cos(wedge) * r * k};
    const V2 e = inner - tip, w = q - tip;
    const V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
    const float dist = len(b);
    const float side = e.x * w.y - e.y * w.x;  // > 0: towards the centre
    return side > 0 ? -dist : dist;
}

// Coverage is the cube of 1 - (distance / radius) squared, so it reaches 0 smoothly at the rim
// without a root. Halfway out it is 0.75 cubed, about 0.42.
void glowDot(Canvas& c, V2 at, float radius, RGBA col, Blend mode) {
    const V2 centre = at * c.scale();
    const float r = radius * c.scale();
    const int x0 = std::max(0, int(centre.x - r)), x1 = std::min(c.width(), int(centre.x + r) + 1);
    const int y0 = std::max(0, int(centre.y - r)), y1 = std::min(c.height(), int(centre.y + r) + 1);
    const float inv = 1.0f / (r * r);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
            const float t = 1.0f - (dx * dx + dy * dy) * inv;
            if (t <= 0) continue;
            c.put(x, y, col, t * t * t, mode);
        }
    }
}

namespace {
// Clamps before converting, because added light can push colour above 1 and an out-of-range float
// has no defined byte value. Adding 0.5 rounds to nearest: 0.5 gives 128.
std::uint8_t q8(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return std::uint8_t(v * 255.0f + 0.5f);
}
}  // namespace

engine::Texture Canvas::toTexture() const {
    engine::Texture t;
    t.width = w_;
    t.height = h_;
    t.rgba.resize(std::size_t(w_) * std::size_t(h_) * 4);
    std::vector<float> straight(std::size_t(w_) * std::size_t(h_) * 3, 0.0f);
    std::vector<std::uint8_t> known(std::size_t(w_) * std::size_t(h_), 0);
    for (std::size_t i = 0, n = std::size_t(w_) * std::size_t(h_); i < n; ++i) {
        const float a = px_[i * 4 + 3];
        // At or below this limit alpha rounds to byte 0 (255 / 512 + 0.5 is just under 1), so the
        // colour can be left for the bleed to fill.
        if (a > 1.0f / 512.0f) {
            for (int k = 0; k < 3; ++k) straight[i * 3 + std::size_t(k)] = px_[i * 4 + std::size_t(k)] / a;
            known[i] = 1;
        }
        t.rgba[i * 4 + 3] = q8(a);
    }
    // Bleed colour two pixels into the transparent surround.
    for (int pass = 0; pass < 2; ++pass) {
        // New pixels are marked in a copy, so one filled in this pass can't serve as a source
        // until the next. Otherwise colour would run along the scan direction in a single pass.
        std::vector<std::uint8_t> nowKnown = known;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w_) + std::size_t(x);
                if (known[i]) continue;
                float s[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const std::size_t j = std::size_t(ny) * std::size_t(w_) + std::size_t(nx);
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) s[k] += straight[j * 3 + std::size_t(k)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int k = 0; k < 3; ++k) straight[i * 3 + std::size_t(k)] = s[k] / float(count);
                nowKnown[i] = 1;
            }
        }
        known.swap(nowKnown);
    }
    for (std::size_t i = 0, n = std::size_t(w_) * std::size_t(h_); i < n; ++i)
        for (int k = 0; k < 3; ++k) t.rgba[i * 4 + std::size_t(k)] = q8(straight[i * 3 + std::size_t(k)]);
    return t;
}

void whitenKnown(engine::Texture& t) {
    const int w = t.width, h = t.height;
    // The red byte doubles as the state. Pixels reached in the current pass hold 128 until it
    // ends, which limits each pass to one pixel of growth; incoming red should therefore be 0 or
    // 255.
    constexpr std::uint8_t kKnown = 255, kBled = 128;
    // The canvas bleeds colour two pixels into the transparent surround; the average of white
    // neighbours is white, so a pixel turns white when a known one is next to it.
    const auto known = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               t.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4] == kKnown;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t& r = t.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                if (r == kKnown) continue;
                // The break leaves just the inner loop, so this condition ends the outer one.
                for (int dy = -1; dy <= 1 && r != kBled; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (known(x + dx, y + dy)) {
                            r = kBled;
                            break;
                        }
            }
        for (std::size_t i = 0; i < t.rgba.size(); i += 4)
            if (t.rgba[i] == kBled) t.rgba[i] = kKnown;
    }
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) t.rgba[i + 1] = t.rgba[i + 2] = t.rgba[i];
}

// Pulls colour towards col where alpha drops to one of the four direct neighbours, leaving alpha
// alone. Outside the canvas counts as transparent, so shapes cut by the border get a rim there
// too.
void rimLight(Canvas& c, RGBA col, float amount) {
    const int w = c.width(), h = c.height();
    std::vector<float> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = c.at(x, y)[3];
    const auto a = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float self = a(x, y);
            if (self < 0.5f) continue;
            const float nb = std::min(std::min(a(x - 1, y), a(x + 1, y)), std::min(a(x, y - 1), a(x, y + 1)));
            // A drop from 1 to 0.5 gives 0.6 of amount; drops above about 0.83 give all of it.
            const float edge = clamp01((self - nb) * 1.2f) * amount;
            if (edge <= 0) continue;
            float* d = c.at(x, y);
            // The target is scaled by the pixel's alpha because the canvas is premultiplied.
            for (int k = 0; k < 3; ++k) d[k] += ((&col.r)[k] * self - d[k]) * edge;
        }
    }
}

// Walks the destination and fetches one source pixel for each, so bytes are copied without
// blending. For a source 3 wide and 2 high, destination (1, 0) reads source (0, 0): top left goes
// to top right.
engine::Texture rotateClockwise(const engine::Texture& src) {
    engine::Texture t;
    t.width = src.height;
    t.height = src.width;
    t.smooth = src.smooth;
    t.repeat = src.repeat;
    t.rgba.resize(src.rgba.size());
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            // The top row of the source becomes the right column.
            const int sx = y, sy = src.height - 1 - x;
            const std::size_t d = (std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4;
            const std::size_t s = (std::size_t(sy) * std::size_t(src.width) + std::size_t(sx)) * 4;
            for (int k = 0; k < 4; ++k) t.rgba[d + std::size_t(k)] = src.rgba[s + std::size_t(k)];
        }
    }
    return t;
}

}  // namespace content::gfx
