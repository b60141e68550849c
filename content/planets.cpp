// Planet surfaces: each is a function of a point on the unit sphere, painted as a disc.
#include <algorithm>
#include <cmath>

#include "content/generate.h"
#include "content/noise.h"
#include "content/sphere.h"

namespace content::gfx {

namespace {

// Bands let a surface point test only the craters near its x instead of the whole list.
constexpr int kCraterBands = 32;  // over x from -1 to 1
// Each band is 2 / 32 = 0.0625 wide: x = 0 falls in band 16. The clamp puts x = 1, which works out
// as 32, in band 31, and takes in reaches that run past the sphere.
int craterBand(float x) { return std::clamp(int((x + 1.0f) * 0.5f * kCraterBands), 0, kCraterBands - 1); }
// 1.8 radii is where the outer slope in craterShade comes down to 0, so the two numbers must
// change together.
float craterReach(const Crater& c) { return c.radius * 1.8f; }

}  // namespace

// The same seed gives the same craters. Each takes its random numbers in a fixed order (z, angle,
// size, depth), so an added or moved draw changes all that follow. Bands store 16-bit indices,
// which limits count to 65536.
Craters scatterCraters(std::uint32_t seed, int count, float rMin, float rMax) {
    Rng rng(seed);
    Craters out;
    out.list.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Uniform on the sphere; smaller craters are more common.
        const float z = rng.range(-1, 1), a = rng.range(0, 6.2831853f);
        const float s = std::sqrt(1 - z * z);
        const float u = rng.uniform();
        // Cubing u crowds the radii towards rMin: with 0.04 to 0.2, u = 0.5 gives 0.04 + 0.16 / 8
        // = 0.06.
        const float r = rMin + (rMax - rMin) * u * u * u;
        out.list.push_back({{s * std::cos(a), s * std::sin(a), z}, r, rng.range(0.7f, 1.0f)});
    }
    // A crater is in every band its reach touches, with room to spare for rounding: one left out
    // is one too far from every point of the band to add anything there.
    out.bands.resize(kCraterBands);
    for (std::size_t i = 0; i < out.list.size(); ++i) {
        const Crater& c = out.list[i];
        const float reach = craterReach(c) + 0.01f;
        // A crater at x = 0 with radius 0.1 reaches 0.18 + 0.01 = 0.19 and is entered in bands 12
        // to 19.
        for (int b = craterBand(c.centre.x - reach); b <= craterBand(c.centre.x + reach); ++b)
            out.bands[std::size_t(b)].push_back(std::uint16_t(i));
    }
    return out;
}

// Returns a brightness offset around 0, negative in a bowl and positive on a rim; callers add it
// to 1 and multiply the colour. Overlapping craters simply add up. p is expected on the unit
// sphere, as the centres are.
float craterShade(const Craters& craters, P3 p) {
    float v = 0;
    for (const std::uint16_t i : craters.bands[std::size_t(craterBand(p.x))]) {
        const Crater& c = craters.list[i];
        const float dx = p.x - c.centre.x, dy = p.y - c.centre.y, dz = p.z - c.centre.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const float reach = craterReach(c);
        // The band only compares x, so most of its craters may still be too far off in y or z;
        // this test drops them before the root.
        if (d2 > reach * reach) continue;
        const float t = std::sqrt(d2) / c.radius;
        float s = 0;
        // Distance in radii: a bowl below 1.05, darkest in the middle at 0.24 of the depth (0.16 +
        // 0.08).
        if (t < 1.05f) s -= c.depth * smooth(1.05f, 0.55f, t) * (0.16f + 0.08f * smooth(0.6f, 0.0f, t));
        const float e = (t - 1.05f) / 0.28f;
        // A bright ring centred on t = 1.05 that fades to almost nothing by the cut-off at 1.8.
        s += c.depth * 0.09f * std::exp(-e * e);
        if (t > 1) s += c.depth * 0.04f * (1.8f - t);
        v += s;
    }
    return v;
}

}  // namespace content::gfx

namespace content::gen {
namespace {

using namespace gfx;
using noise::fbm;
using noise::ridged;

// Gas giants: colour by latitude through a banded ramp, the bands warped by streaky turbulence.
template <class Band>
Surf gasBands(P3 p, int seed, float bands, float turbulence, Band band) {
    // The high frequency in y against x and z draws the noise out into streaks along the
    // latitudes.
    const float streak = fbm(p.x * 1.6f, p.y * 9.0f, p.z * 1.6f, 4, seed);
    const float swirl = fbm(p.x * 4.0f + 7.1f, p.y * 4.0f, p.z * 4.0f, 3, seed + 11);
    // Turbulence bends the latitude itself, not the colour, so whole band edges wander. At
    // strength 1 the shift is about 0.085 at most.
    const float lat = p.y + turbulence * (0.05f * streak + 0.035f * swirl);
    const float t = lat * bands;
    // Only t varies here, so the value is the same all along a band and sets one band apart from
    // the next. The seed offsets 11 and 23 keep the octaves of the three noises on different
    // seeds.
    const float variation = fbm(0.3f, t * 1.1f, 0.7f, 3, seed + 23);
    return {band(t, variation, streak), 0};
}

Surf jupiter(P3 p) {
    static const Ramp ramp{{0.0f, 0xf6ead2},  {0.18f, 0xe8c79a}, {0.34f, 0xc98a55}, {0.5f, 0xf3dfbd},
                           {0.66f, 0xb5683e}, {0.8f, 0xe9c292},  {1.0f, 0xfaf0de}};
    Surf s = gasBands(p, 3, 3.2f, 1.0f, [&](float t, float var, float) {
        // t runs from about -3.2 to 3.2, so the sine makes a little over two cycles from pole to
        // pole; var shifts the phase to make the bands uneven.
        const float k = 0.5f + 0.5f * std::sin(t * 2.1f + var * 1.5f);
        return ramp(k);
    });
    // The great storm: an oval south of the equator, wound into a swirl.
    const P3 spot = norm3({0.38f, -0.34f, 0.86f});
    // Dividing by a different width for each axis turns the distance into that of an oval, with d
    // = 1 at its edge.
    const float dx = (p.x - spot.x) / 0.24f, dy = (p.y - spot.y) / 0.13f, dz = (p.z - spot.z) / 0.24f;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The outer ring has faded to 0 at 1.6, so skipping the rest leaves no seam and saves a noise
    // for most points.
    if (d < 1.6f) {
        const float ring = smooth(1.6f, 0.9f, d);
        const float core = smooth(1.0f, 0.2f, d);
        const float w = 0.5f + 0.5f * std::sin(d * 9.0f + fbm(p.x * 8, p.y * 8, p.z * 8, 2, 5) * 3.0f);
        s.c = mix(s.c, hex(0xf2dcc0), ring * 0.6f);
        s.c = mix(s.c, mix(hex(0xc0502c), hex(0xe07a48), w), core);
    }
    return s;
}

Surf lava(P3 p) {
    static const Ramp crust{{0.0f, 0x46201a}, {0.45f, 0x683226}, {0.75f, 0x8a4a34}, {1.0f, 0xa86448}};
    static const Ramp melt{{0.0f, 0xc2300c}, {0.5f, 0xff7a1a}, {0.8f, 0xffc23a}, {1.0f, 0xfff2a0}};
    const float base = fbm(p.x * 2.2f, p.y * 2.2f, p.z * 2.2f, 3, 41);
    // Rivers of lava along the zero lines of a warped noise: long, connected channels.
    const float warp = fbm(p.x * 1.5f + 4.0f, p.y * 1.5f, p.z * 1.5f, 2, 43) * 0.5f;
    // The absolute value is 0 wherever the noise changes sign, and such places form unbroken
    // lines; the warp bends them.
    const float river = std::fabs(fbm(p.x * 1.6f + warp, p.y * 1.6f - warp, p.z * 1.6f, 3, 45));
    const float cracks = ridged(p.x * 3.2f + 3.3f, p.y * 3.2f, p.z * 3.2f, 3, 47);
    const float lakes = smooth(0.5f, 0.72f, fbm(p.x * 1.2f + 9.0f, p.y * 1.2f, p.z * 1.2f, 3, 53));
    RGBA c = crust(0.5f + 0.5f * base);
    // The strongest source wins rather than the sum, so heat does not pile up where a crack meets
    // a river.
    const float hot = std::max(std::max(smooth(0.05f, 0.0f, river), smooth(0.88f, 0.97f, cracks) * 0.8f), lakes);
    const float halo = std::max(smooth(0.2f, 0.0f, river) * 0.5f, smooth(0.7f, 0.9f, cracks) * 0.3f) + lakes * 0.3f;
    // The halo uses wider limits than the heat (0.2 against 0.05 for rivers) and goes on first, so
    // that the melt covers its middle and a glow is left along the banks.
    c = mix(c, hex(0xb8401a), clamp01(halo));
    // The base noise varies the melt: at full heat the lookup runs from about 0.5, orange, to 1,
    // pale yellow.
    c = mix(c, melt(clamp01(hot * (0.75f + 0.25f * base))), hot);
    return {c, hot * 0.9f};
}

Surf ice(P3 p) {
    static const Ramp frost{{0.0f, 0x6fb0e0}, {0.35f, 0xa8d8f4}, {0.7f, 0xdcf2ff}, {1.0f, 0xffffff}};
    const float base = fbm(p.x * 1.8f, p.y * 1.8f, p.z * 1.8f, 3, 61);
    const float sheets = fbm(p.x * 0.9f + 2.0f, p.y * 0.9f, p.z * 0.9f, 3, 63);
    // Long cracks where two noises cross zero, a finer web in between.
    const float crack1 = std::fabs(noise::perlin(p.x * 2.6f, p.y * 2.6f, p.z * 2.6f, 65));
    const float crack2 = std::fabs(noise::perlin(p.x * 4.4f + 7.0f, p.y * 4.4f, p.z * 4.4f, 67));
    const float fine = ridged(p.x * 7.0f + 2.0f, p.y * 7.0f, p.z * 7.0f, 2, 71);
    RGBA c = frost(clamp01(0.55f + 0.35f * base + 0.3f * sheets));
    // The limit 0.035 is in noise units, so a crack widens where the noise crosses zero slowly.
    c = mix(c, hex(0x2a6fb8), smooth(0.035f, 0.0f, crack1) * 0.85f);
    c = mix(c, hex(0x4a90cc), smooth(0.03f, 0.0f, crack2) * 0.6f);
    c = mix(c, hex(0x7ab4e0), smooth(0.88f, 0.98f, fine) * 0.35f);
    // The absolute latitude gives a cap at both poles, and the base noise makes its edge uneven.
    const float cap = smooth(0.74f, 0.86f, std::fabs(p.y) + 0.06f * base);
    c = mix(c, hex(0xfbfeff), cap * 0.85f);
    return {c, 0};
}

Surf earth(P3 p) {
    const float wx = fbm(p.x * 1.5f + 5.2f, p.y * 1.5f, p.z * 1.5f, 3, 81);
    const float wy = fbm(p.x * 1.5f, p.y * 1.5f + 1.3f, p.z * 1.5f, 3, 83);
    // The position is shifted by two other noises before the lookup, which breaks up the round
    // shapes of plain noise into coastlines.
    const float e = fbm(p.x * 1.25f + wx * 0.45f, p.y * 1.25f + wy * 0.45f, p.z * 1.25f, 5, 87);
    const float sea = 0.05f;
    const float lat = std::fabs(p.y);
    RGBA c;
    // One height field decides sea and land, so the coast is the line e = 0.05. At e = -0.07 the
    // depth is 0.12: the first blend is complete and the deeper blue begins.
    if (e < sea) {
        const float depth = sea - e;
        c = mix(hex(0x2bb0d8), hex(0x1560b8), smooth(0.0f, 0.12f, depth));
        c = mix(c, hex(0x0c3f8f), smooth(0.12f, 0.5f, depth));
    } else {
        const float h = e - sea;
        const float moist = fbm(p.x * 2.6f + 11.0f, p.y * 2.6f, p.z * 2.6f, 3, 89);
        RGBA green = mix(hex(0x4c9a3c), hex(0x2e7434), smooth(-0.2f, 0.5f, moist));
        // Dry belts either side of the equator.
        const float dry = smooth(0.15f, 0.0f, std::fabs(lat - 0.3f) - 0.12f * moist) * smooth(0.3f, -0.2f, moist);
        green = mix(green, hex(0xd4b474), clamp01(dry * 1.2f));
        // Land layers go on from low to high, each over the one before: sand is gone by h = 0.03,
        // brown starts at 0.22 and snow at 0.48.
        c = mix(hex(0xd9c98c), green, smooth(0.0f, 0.03f, h));  // beaches
        c = mix(c, hex(0x8a6b4a), smooth(0.22f, 0.42f, h));     // highlands
        c = mix(c, hex(0xf4f4f0), smooth(0.48f, 0.6f, h));      // peaks
    }
    // Polar caps, ragged.
    const float capEdge = 0.87f + 0.04f * fbm(p.x * 4.0f, p.y * 4.0f, p.z * 4.0f, 3, 91);
    // Painted after both branches, so the ice crosses land and sea alike; the clouds follow and
    // cover the ice too.
    c = mix(c, hex(0xf6fbff), smooth(capEdge - 0.02f, capEdge + 0.02f, lat));
    // Clouds: swirls stretched along the latitudes.
    const float cw = fbm(p.x * 2.0f, p.y * 5.0f, p.z * 2.0f, 3, 93);
    const float cl = fbm(p.x * 2.4f + cw * 0.6f, p.y * 3.2f + cw * 0.4f, p.z * 2.4f, 4, 97);
    const float cloud = smooth(0.1f, 0.55f, cl) * 0.92f;
    c = mix(c, hex(0xffffff), cloud);
    return {c, 0};
}

Surf desert(P3 p) {
    static const Ramp sand{{0.0f, 0x9c3a1a}, {0.35f, 0xc4561f}, {0.7f, 0xe0813f}, {1.0f, 0xf2b27a}};
    // Built on the first call and then shared by all points; scattering anew for every pixel would
    // be far too slow.
    static const Craters craters = scatterCraters(101, 30, 0.04f, 0.2f);
    const float base = fbm(p.x * 1.8f, p.y * 1.8f, p.z * 1.8f, 4, 103);
    const float dark = smooth(0.15f, 0.5f, fbm(p.x * 1.1f + 4.0f, p.y * 1.1f, p.z * 1.1f, 3, 107));
    // Dune fields: ridges stretched along one direction.
    const float dunes = ridged(p.x * 3.0f, p.y * 9.0f + p.x * 2.0f, p.z * 3.0f, 2, 105);
    RGBA c = sand(0.55f + 0.45f * base);
    c = mix(c, hex(0x6e2812), dark * 0.55f);
    // Dunes change the brightness by 3 % at most, from 0.97 to 1.03, and vanish on the dark
    // plains.
    c = shade(c, 0.97f + 0.06f * smooth(0.6f, 1.0f, dunes) * (1 - dark));
    c = shade(c, 1.0f + craterShade(craters, p));
    const float canyon = smooth(0.9f, 0.97f, ridged(p.x * 2.4f, p.y * 2.4f + 6.0f, p.z * 2.4f, 3, 109));
    c = mix(c, hex(0x5e200e), canyon * 0.6f);
    // Signed p.y, unlike the caps of the ice planet, so only the north gets one.
    c = mix(c, hex(0xfff2e6), smooth(0.9f, 0.94f, p.y + 0.03f * base));  // a small northern cap
    return {c, 0};
}

Surf toxic(P3 p) {
    static const Ramp acid{{0.0f, 0x1f6b3a}, {0.3f, 0x3f9c2e}, {0.6f, 0x9fdc2a}, {0.85f, 0xdaf55a}, {1.0f, 0xf4ffb0}};
    const float w1 = fbm(p.x * 2.0f, p.y * 2.0f, p.z * 2.0f, 3, 121);
    const float w2 = fbm(p.x * 2.0f + 3.0f, p.y * 2.0f + 1.0f, p.z * 2.0f, 3, 123);
    const float swirl = fbm(p.x * 2.5f + w1 * 1.4f, p.y * 3.5f + w2 * 1.4f, p.z * 2.5f, 4, 127);
    RGBA c = acid(0.5f + 0.5f * swirl);
    // Glowing acid seas with bright shores, dark sludge in the deep.
    const float sea = fbm(p.x * 1.4f + 6.0f, p.y * 1.4f, p.z * 1.4f, 3, 131);
    // The shore is the contour sea = 0.3, fading out 0.06 to either side; the sludge begins at the
    // same value and deepens to 0.6.
    const float shore = smooth(0.06f, 0.0f, std::fabs(sea - 0.3f));
    c = mix(c, hex(0x0f3a24), smooth(0.3f, 0.6f, sea) * 0.7f);
    c = mix(c, hex(0xeaff6a), shore * 0.85f);
    return {c, shore * 0.5f};
}

Surf rocky(P3 p) {
    static const Ramp rock{{0.0f, 0x6e5a4c}, {0.4f, 0x8f7a66}, {0.75f, 0xb59f86}, {1.0f, 0xd8c6ac}};
    static const Craters craters = scatterCraters(141, 70, 0.03f, 0.3f);
    const float base = fbm(p.x * 2.4f, p.y * 2.4f, p.z * 2.4f, 5, 143);
    RGBA c = rock(0.55f + 0.45f * base);
    const float ridges = ridged(p.x * 1.8f + 2.0f, p.y * 1.8f, p.z * 1.8f, 3, 149);
    c = mix(c, hex(0x4f3e34), smooth(0.86f, 0.97f, ridges) * 0.6f);
    // The factor 1.2 deepens the relief: the middle of a crater of depth 1 drops to about 1 - 1.2
    // * 0.24 = 0.71 of its colour.
    c = shade(c, 1.0f + 1.2f * craterShade(craters, p));
    c = mix(c, hex(0xc88a5a), smooth(0.2f, 0.6f, fbm(p.x + 8.0f, p.y, p.z, 3, 151)) * 0.25f);  // iron stains
    return {c, 0};
}

Surf oceanWorld(P3 p) {
    const float e = fbm(p.x * 1.6f, p.y * 1.6f, p.z * 1.6f, 5, 161);
    // The same height drives all four blends, each laid over the last: shallows from 0.3, sand
    // from 0.47, green from 0.5. Land is thus always ringed by beach and shallow water.
    RGBA c = mix(hex(0x0a4f8a), hex(0x1a86c0), smooth(-0.4f, 0.3f, e));
    c = mix(c, hex(0x3fd4d0), smooth(0.3f, 0.45f, e));
    c = mix(c, hex(0xe6d7a0), smooth(0.47f, 0.5f, e));
    c = mix(c, hex(0x3fae54), smooth(0.5f, 0.56f, e));
    // A cyclone: clouds wound around a centre.
    const P3 eye = norm3({-0.35f, 0.3f, 0.88f});
    const float de =
        std::sqrt((p.x - eye.x) * (p.x - eye.x) + (p.y - eye.y) * (p.y - eye.y) + (p.z - eye.z) * (p.z - eye.z));
    const float ang = std::atan2(p.y - eye.y, p.x - eye.x);
    // The angle is multiplied by a whole number, 2, which gives two arms; a fraction would leave a
    // seam where atan2 jumps from pi to -pi. The distance term winds the arms up.
    const float spiral = 0.5f + 0.5f * std::sin(ang * 2.0f + de * 22.0f);
    // The last factor is 0 within 0.02 of the centre and keeps the eye open; the first ends the
    // storm at 0.45.
    const float storm = smooth(0.45f, 0.05f, de) * (0.35f + 0.65f * spiral) * smooth(0.02f, 0.07f, de);
    const float cl = fbm(p.x * 2.2f, p.y * 4.5f, p.z * 2.2f, 4, 167);
    const float cloud = std::max(smooth(0.15f, 0.55f, cl), storm);
    c = mix(c, hex(0xfafcff), cloud * 0.9f);
    return {c, 0};
}

Surf crystal(P3 p) {
    static const Ramp gem{{0.0f, 0x4a1f9a}, {0.35f, 0x7b3fe4}, {0.7f, 0xb46cff}, {1.0f, 0xe8c8ff}};
    const float warp = fbm(p.x * 2.0f, p.y * 2.0f, p.z * 2.0f, 2, 181) * 0.25f;
    const auto cell = noise::cells(p.x * 4.5f + warp, p.y * 4.5f, p.z * 4.5f, 183);
    const float facet = cell.id;
    // Each facet leans a little differently: a gradient within the cell.
    const float inner = smooth(0.0f, 0.6f, cell.f1);
    RGBA c = gem(clamp01(facet * 0.8f + 0.15f + 0.2f * (1.0f - inner)));
    // On the border between two cells both feature points are equally far, so f2 - f1 is 0 there
    // and grows inwards.
    const float edge = smooth(0.08f, 0.0f, cell.f2 - cell.f1);
    c = mix(c, hex(0xf6e4ff), edge * 0.85f);
    // Only ids above 0.93 sparkle, roughly 7 facets in 100, and only close to their feature point.
    const float sparkle = smooth(0.93f, 1.0f, cell.id) * smooth(0.3f, 0.0f, cell.f1);
    c = mix(c, hex(0x9ff4ff), sparkle * 0.7f);
    return {c, edge * 0.5f + sparkle * 0.5f};
}

Surf iceGiant(P3 p) {
    static const Ramp blue{{0.0f, 0x2a4fb0}, {0.3f, 0x3f78dc}, {0.6f, 0x5fa6f0}, {1.0f, 0x9fd6ff}};
    Surf s = gasBands(p, 191, 2.2f, 0.7f, [&](float t, float var, float) {
        const float k = 0.5f + 0.5f * std::sin(t * 1.7f + var * 1.2f);
        // Uses 0.25 to 0.85 of the ramp, leaving out its darkest and palest ends.
        return blue(0.25f + 0.6f * k);
    });
    // Wispy white clouds and a dark storm.
    const float wisps = smooth(0.5f, 0.75f, fbm(p.x * 3.0f, p.y * 14.0f, p.z * 3.0f, 3, 197));
    s.c = mix(s.c, hex(0xf0f8ff), wisps * 0.8f);
    const P3 spot = norm3({-0.3f, -0.25f, 0.92f});
    const float dx = (p.x - spot.x) / 0.16f, dy = (p.y - spot.y) / 0.09f, dz = (p.z - spot.z) / 0.16f;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    s.c = mix(s.c, hex(0x1c2f7a), smooth(1.0f, 0.5f, d) * 0.8f);
    // A pale ring around the oval, centred just outside its edge at d = 1.15, painted after the
    // dark core.
    s.c = mix(s.c, hex(0xe8f4ff), smooth(0.25f, 0.0f, std::fabs(d - 1.15f)) * 0.6f);
    return s;
}

Surf candyGiant(P3 p) {
    static const Ramp pink{{0.0f, 0xa63f8c}, {0.3f, 0xd966aa}, {0.6f, 0xf4a6cc}, {0.8f, 0xffd6ea}, {1.0f, 0xfff0f6}};
    // Unlike var, this noise also changes along a band, so the candy stripes wobble as they go
    // round.
    const float w = fbm(p.x * 3.0f, p.y * 3.0f, p.z * 3.0f, 3, 211);
    Surf s = gasBands(p, 213, 4.0f, 2.2f, [&](float t, float var, float streak) {
        const float k = 0.5f + 0.5f * std::sin(t * 2.4f + var * 2.0f + w * 1.1f);
        return pink(clamp01(k + 0.15f * streak));
    });
    // Violet storm eddies.
    const auto cell = noise::cells(p.x * 3.0f, p.y * 7.0f, p.z * 3.0f, 217);
    // The y factor of 7 against 3 flattens the cells into ovals, and the id test leaves most of
    // them without an eddy.
    const float eddy = smooth(0.28f, 0.1f, cell.f1) * smooth(0.6f, 0.9f, cell.id);
    s.c = mix(s.c, hex(0x7a3aa8), eddy * 0.6f);
    return s;
}

Surf venus(P3 p) {
    static const Ramp cloud{{0.0f, 0xc99a4a}, {0.35f, 0xe2b86a}, {0.65f, 0xf2d894}, {1.0f, 0xfff4d2}};
    const float w1 = fbm(p.x * 1.8f, p.y * 1.8f, p.z * 1.8f, 3, 231);
    const float w2 = fbm(p.x * 1.8f + 5.0f, p.y * 1.8f, p.z * 1.8f + 2.0f, 3, 233);
    const float v = fbm(p.x * 2.0f + w1 * 1.8f, p.y * 4.0f + w2 * 1.2f, p.z * 2.0f, 4, 237);
    // A wide "Y" of darker cloud across the equator.
    const float chevron = smooth(0.35f, 0.0f, std::fabs(p.y + 0.25f * std::fabs(p.x) - 0.05f));
    // The chevron is subtracted to move towards the dark end of the ramp. Its centre line lies at
    // y = 0.05 in the middle and sinks to -0.2 at x = 1 or -1.
    RGBA c = cloud(clamp01(0.55f + 0.45f * v - 0.25f * chevron));
    return {c, 0};
}

// Each planet: its surface, the colour and strength of its atmosphere rim, and how far its axis
// leans towards the viewer.
struct PlanetLook {
    Surf (*surface)(P3);
    std::uint32_t rim;
    float rimStrength;
    // Rows of the table that stop after three values get this tilt.
    float tilt = 0.35f;
};

// The position in the table is the index that planet() takes, so 3 is the earth; reordering the
// rows changes which planet an index shows. A row missing at the end would leave a null surface.
const PlanetLook kPlanets[kPlanetCount] = {
    {jupiter, 0xffe6c0, 0.55f, 0.3f},
    {lava, 0xff8a3a, 0.6f},
    {ice, 0xc8f0ff, 0.7f},
    {earth, 0x8fd0ff, 0.85f, 0.28f},
    {desert, 0xffb48a, 0.55f},
    {toxic, 0xd8ff7a, 0.7f},
    {rocky, 0xf0e0c8, 0.35f},
    {oceanWorld, 0x9af0ff, 0.8f},
    {crystal, 0xf0a8ff, 0.75f},
    {iceGiant, 0xaad8ff, 0.7f, 0.3f},
    {candyGiant, 0xffc8e8, 0.6f, 0.45f},
    {venus, 0xfff0c0, 0.65f, 0.2f},
};

}  // namespace

// An index outside the table yields an empty texture, so callers must be ready for one without
// pixels. Otherwise the row's look and surface function go to renderDisc, which paints the disc at
// the given size.
engine::Texture planet(int index, int size) {
    if (index < 0 || index >= kPlanetCount) return {};
    const PlanetLook& p = kPlanets[index];
    DiscLook look;
    look.rim = hex(p.rim);
    look.rimStrength = p.rimStrength;
    look.tilt = p.tilt;
    return renderDisc(size, look, p.surface);
}

}  // namespace content::gen
