#pragma once
// Shared pieces of the planet and moon painters: a point on the visible hemisphere, colour ramps,
// and the disc renderer with the radially symmetric shading (the scene lays the light on top).
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "content/raster.h"

namespace content::gfx {

struct P3 {
    float x, y, z;  // unit sphere, y up, z towards the viewer
};
inline float dot3(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline P3 norm3(P3 a) {
    const float l = std::sqrt(dot3(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// Piecewise-linear colour ramp over 0..1.
class Ramp {
public:
    Ramp(std::initializer_list<std::pair<float, std::uint32_t>> stops) {
        for (const auto& s : stops) stops_.push_back({s.first, hex(s.second)});
    }
    RGBA operator()(float t) const {
        if (t <= stops_.front().t) return stops_.front().c;
        for (std::size_t i = 1; i < stops_.size(); ++i) {
            if (t <= stops_[i].t) {
                const float k = (t - stops_[i - 1].t) / std::max(stops_[i].t - stops_[i - 1].t, 1e-6f);
                return mix(stops_[i - 1].c, stops_[i].c, k);
            }
        }
        return stops_.back().c;
    }

private:
    struct Stop {
        float t;
        RGBA c;
    };
    std::vector<Stop> stops_;
};

// What a surface gives for a point: albedo, and how much of it glows (ignores the limb shading).
struct Surf {
    RGBA c;
    float glow = 0;
};

struct DiscLook {
    float tilt = 0.35f;      // radians the axis leans towards the viewer, so bands curve like a globe
    float limbDark = 0.55f;  // brightness kept at the very edge
    float limbPower = 0.5f;
    RGBA rim{1, 1, 1, 1};  // soft atmosphere rim colour
    float rimStrength = 0.5f;
    float rimPower = 3.0f;
    float margin = 1.0f;  // pixels between the disc and the texture edge
};

// Paints a whole disc filling a size x size square; surface(P3) is evaluated in the planet's own
// (tilted) frame.
template <class Surface>
engine::Texture renderDisc(int size, const DiscLook& look, Surface surface) {
    Canvas canvas(size, size);
    const float c = float(size) * 0.5f;
    const float radius = c - look.margin;
    const float ct = std::cos(look.tilt), st = std::sin(look.tilt);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float nx = (float(x) + 0.5f - c) / radius;
            const float ny = (c - float(y) - 0.5f) / radius;
            const float r = std::sqrt(nx * nx + ny * ny);
            const float cov = clamp01((1.0f - r) * radius + 0.5f);
            if (cov <= 0) continue;
            const float rr = std::min(r, 0.9995f);
            const float sx = r > 0 ? nx * rr / std::max(r, 1e-6f) : 0, sy = r > 0 ? ny * rr / std::max(r, 1e-6f) : 0;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - sx * sx - sy * sy));
            // View point -> planet frame: lean the north pole towards the viewer.
            const P3 p{sx, sy * ct + nz * st, -sy * st + nz * ct};
            const Surf s = surface(p);
            const float limb = mixf(look.limbDark, 1.0f, std::pow(nz, look.limbPower));
            const float lit = mixf(limb, 1.0f, clamp01(s.glow));
            RGBA out = shade(s.c, lit);
            const float rim = std::pow(1.0f - nz, look.rimPower) * look.rimStrength;
            out = screen(out, look.rim, rim);
            out.a = 1;
            canvas.put(x, y, out, cov);
        }
    }
    return canvas.toTexture();
}

// Craters as features on the sphere: a dark bowl, a bright rim and faint rays of ejecta, all
// symmetric about the crater centre so nothing implies a light direction.
struct Crater {
    P3 centre;
    float radius;  // chord length on the unit sphere
    float depth;
};
// Craters scattered over the sphere, also sorted into bands of x: a point looks only at the
// craters that can reach its band, in the scattered order, so it sums what all of them would give.
struct Craters {
    std::vector<Crater> list;
    std::vector<std::vector<std::uint16_t>> bands;  // indices into list, by band of x over -1..1
};
Craters scatterCraters(std::uint32_t seed, int count, float rMin, float rMax);
// Brightness offset from all craters at p (negative in bowls, positive on rims).
float craterShade(const Craters& craters, P3 p);

}  // namespace content::gfx
