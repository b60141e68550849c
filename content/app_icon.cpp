// The game's icon, drawn per pixel in unit coordinates (0..1, y down) with 2x2 samples a pixel so it
// stays crisp from 16 px to 512 px. The web page's icons are drawn from the same design.
#include "content/app_icon.h"

#include <cmath>
#include <cstdint>

#include "content/raster.h"

namespace content {
namespace {

using gfx::clamp01;
using gfx::mix;
using gfx::mixf;
using gfx::RGBA;
using gfx::smooth;

// Position and radius are fractions of the icon's width: 0.012 is about 6 pixels at 512 and a
// fifth of a pixel at 16.
struct Star {
    float x, y, radius;
};
constexpr Star kStars[] = {{0.14f, 0.16f, 0.012f}, {0.82f, 0.12f, 0.010f}, {0.90f, 0.36f, 0.007f},
                           {0.10f, 0.62f, 0.008f}, {0.22f, 0.86f, 0.010f}, {0.76f, 0.90f, 0.007f},
                           {0.62f, 0.07f, 0.006f}, {0.33f, 0.10f, 0.005f}};

constexpr float kPlanetRadius = 0.27f;
constexpr float kRingA = 0.43f, kRingB = 0.12f, kRingTilt = -0.35f;  // the orbit ring: a tilted ellipse
const RGBA kRing = gfx::hex(0xff78c8);
const RGBA kGlow = gfx::hex(0x5adcff);

// The sky darkens outwards from a point slightly above the middle and reaches its darkest at a
// distance of 0.75.
RGBA space(float u, float v) {
    const float r = smooth(0, 0.75f, std::hypot(u - 0.5f, v - 0.45f));
    RGBA c{mixf(26, 4, r) / 255, mixf(20, 5, r) / 255, mixf(78, 22, r) / 255, 1};
    for (const Star& s : kStars) {
        const float d = std::hypot(u - s.x, v - s.y);
        // A star keeps its full 0.9 strength out to 30% of its radius, then fades to nothing at
        // the radius.
        c = mix(c, gfx::hex(0xffffff), (1 - smooth(s.radius * 0.3f, s.radius, d)) * 0.9f);
    }
    return c;
}

// Takes the offset from the planet's centre and its length d, and returns the lit colour with the
// edge fade in alpha.
RGBA planetSurface(float x, float y, float d) {
    const float nx = x / kPlanetRadius, ny = y / kPlanetRadius;
    // (nx, ny, nz) is the normal of a unit sphere facing the viewer. The clamp to zero keeps
    // rounding at the very edge from giving the square root a negative number.
    const float nz = std::sqrt(std::fmax(0.0f, 1 - nx * nx - ny * ny));
    // The light direction points up, left and towards the viewer, since y grows downwards. Its
    // length is almost 1, so the dot product is the cosine of the angle, cut to zero on the night
    // side.
    const float light = clamp01(-0.55f * nx - 0.6f * ny + 0.58f * nz);
    // Bands of cloud and ocean, bent by the sphere.
    const float band = 0.5f + 0.5f * std::sin((ny * 5.2f + 0.6f * std::sin(nx * 3.1f)) * 3.14159265f);
    RGBA p = gfx::shade(mix(gfx::hex(0x146ed2), gfx::hex(0x3cc8be), band * 0.7f), 0.18f + 0.95f * light);
    p = mix(p, gfx::hex(0xffffff), std::pow(light, 12.0f) * 0.5f);  // the sun's glint
    p = mix(p, gfx::hex(0x78e6ff), std::pow(1 - nz, 3.0f) * 0.6f);  // lit rim
    return gfx::withAlpha(p, 1 - smooth(kPlanetRadius - 0.006f, kPlanetRadius, d));
}

RGBA shadeAt(float u, float v, float scale) {
    // Dividing by the scale shrinks the drawing: at 0.8, a point 0.4 from the centre is shaded as
    // if it were 0.5 away. The sky takes the undivided u and v, so the stars stay put.
    const float x = (u - 0.5f) / scale, y = (v - 0.5f) / scale;
    RGBA c = space(u, v);
    const float ct = std::cos(kRingTilt), st = std::sin(kRingTilt);
    const float rx = x * ct - y * st, ry = x * st + y * ct;
    // The ellipse's radius is normalised to 1 and the difference scaled by the short half-axis.
    // The band is therefore about 3.6 times as wide at the ends of the long axis (0.43 / 0.12) as
    // at the short one.
    const float ringDistance = std::fabs(std::hypot(rx / kRingA, ry / kRingB) - 1) * kRingB;
    const float ring = 1 - smooth(0.004f, 0.011f, ringDistance);
    const float d = std::hypot(x, y);

    // The glow is also strongest across the disc itself, so it has to go down before the planet
    // covers it.
    c = mix(c, kGlow, (1 - smooth(kPlanetRadius, kPlanetRadius * 1.32f, d)) * 0.55f);  // atmosphere
    if (ry < 0) c = mix(c, kRing, ring * 0.85f);  // the back half of the ring passes behind the planet
    if (d < kPlanetRadius) {
        const RGBA surface = planetSurface(x, y, d);
        c = mix(c, gfx::withAlpha(surface, 1), surface.a);
    }
    if (ry >= 0) c = mix(c, kRing, ring);
    // A moon on the ring, in front, lit from the top left.
    const float mx = 0.36f * ct + 0.06f * st, my = -0.36f * st + 0.06f * ct;
    // The centre is the point (0.36, 0.06) of the ring's own axes, turned back by the tilt. Its
    // normalised radius is about 0.975, which lies on the band, and its positive second coordinate
    // puts it on the front half.
    const float md = std::hypot(x - mx, y - my);
    // The cut-off lies just outside the fade, which ends at 0.056, so it trims nothing visible.
    if (md < 0.06f) {
        const float l = clamp01(0.4f - 6 * (x - mx) - 6 * (y - my));
        const RGBA moon{mixf(90, 235, l) / 255, mixf(85, 225, l) / 255, mixf(100, 210, l) / 255, 1};
        c = mix(c, moon, 1 - smooth(0.05f, 0.056f, md));
    }
    return c;
}

std::uint8_t toByte(float v) { return std::uint8_t(std::lround(clamp01(v) * 255)); }

}  // namespace

engine::Texture appIcon(int size, float planetScale) {
    engine::Texture t;
    t.width = t.height = size;
    t.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
    constexpr int kSamples = 2;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            RGBA sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples sit at 0.25 and 0.75 of the pixel in each direction, so they are
                    // evenly spaced across pixel borders too.
                    const float u = (float(px) + (float(sx) + 0.5f) / kSamples) / float(size);
                    const float v = (float(py) + (float(sy) + 0.5f) / kSamples) / float(size);
                    const RGBA c = shadeAt(u, v, planetScale);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                }
            std::uint8_t* out = &t.rgba[(std::size_t(py) * std::size_t(size) + std::size_t(px)) * 4];
            constexpr float kPerSample = 1.0f / (kSamples * kSamples);
            out[0] = toByte(sum.r * kPerSample);
            out[1] = toByte(sum.g * kPerSample);
            out[2] = toByte(sum.b * kPerSample);
            out[3] = 255;
        }
    }
    t.id = engine::makeTextureId();
    return t;
}

}  // namespace content
