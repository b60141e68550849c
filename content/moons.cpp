// Moon surfaces: light greys (the game tints them with a planet colour), each with its own relief.
#include "content/generate.h"
#include "content/noise.h"
#include "content/sphere.h"

namespace content::gen {
namespace {

using namespace gfx;
using noise::fbm;
using noise::ridged;

// Like our own moon: dark seas on bright highlands, craters with bright rims.
Surf classic(P3 p) {
    static const Craters craters = scatterCraters(301, 55, 0.03f, 0.26f);
    const float seas = smooth(0.1f, 0.35f, fbm(p.x * 1.4f, p.y * 1.4f, p.z * 1.4f, 4, 303));
    const float grain = fbm(p.x * 6.0f, p.y * 6.0f, p.z * 6.0f, 3, 307);
    float v = 0.86f + 0.06f * grain - 0.22f * seas;
    v *= 1.0f + craterShade(craters, p);
    return {{v, v, v * 1.02f, 1}, 0};
}

// Crowded with small craters, a little warmer.
Surf pitted(P3 p) {
    static const Craters big = scatterCraters(311, 20, 0.08f, 0.3f);
    static const Craters small = scatterCraters(313, 160, 0.02f, 0.07f);
    const float grain = fbm(p.x * 4.0f, p.y * 4.0f, p.z * 4.0f, 4, 317);
    float v = 0.8f + 0.08f * grain;
    v *= 1.0f + 0.9f * craterShade(big, p) + 0.8f * craterShade(small, p);
    return {{v * 1.03f, v, v * 0.95f, 1}, 0};
}

// Lumpy and ridged, like a captured asteroid; bands of darker rock.
Surf rugged(P3 p) {
    static const Craters craters = scatterCraters(321, 18, 0.05f, 0.2f);
    const float r = ridged(p.x * 2.2f, p.y * 2.2f, p.z * 2.2f, 5, 323);
    const float b = fbm(p.x * 1.2f, p.y * 3.0f, p.z * 1.2f, 3, 327);
    float v = 0.7f + 0.22f * r - 0.08f * smooth(0.0f, 0.6f, b);
    v *= 1.0f + craterShade(craters, p);
    return {{v * 0.98f, v * 0.96f, v * 0.93f, 1}, 0};
}

// Ice shell crossed by long cracks, almost no craters.
Surf cracked(P3 p) {
    static const Craters craters = scatterCraters(331, 6, 0.04f, 0.1f);
    const float base = fbm(p.x * 2.0f, p.y * 2.0f, p.z * 2.0f, 4, 333);
    const float l1 = std::fabs(noise::perlin(p.x * 2.2f, p.y * 2.2f, p.z * 2.2f, 335));
    const float l2 = std::fabs(noise::perlin(p.x * 3.6f + 5.0f, p.y * 3.6f, p.z * 3.6f, 337));
    const float l3 = std::fabs(noise::perlin(p.x * 6.0f, p.y * 6.0f + 2.0f, p.z * 6.0f, 339));
    float v = 0.9f + 0.05f * base;
    v -= 0.28f * smooth(0.03f, 0.0f, l1) + 0.1f * smooth(0.1f, 0.0f, l1);
    v -= 0.2f * smooth(0.025f, 0.0f, l2);
    v -= 0.1f * smooth(0.02f, 0.0f, l3);
    v *= 1.0f + 0.6f * craterShade(craters, p);
    return {{v * 0.97f, v * 0.99f, v * 1.04f, 1}, 0};
}

// Dusty with a few huge basins ringed by terraces.
Surf basins(P3 p) {
    static const Craters huge = scatterCraters(341, 5, 0.3f, 0.55f);
    static const Craters craters = scatterCraters(343, 40, 0.025f, 0.12f);
    const float dust = fbm(p.x * 3.0f, p.y * 3.0f, p.z * 3.0f, 5, 347);
    float v = 0.84f + 0.08f * dust;
    float basin = 0;
    for (const Crater& c : huge.list) {
        const float d = std::sqrt((p.x - c.centre.x) * (p.x - c.centre.x) + (p.y - c.centre.y) * (p.y - c.centre.y) +
                                  (p.z - c.centre.z) * (p.z - c.centre.z)) /
                        c.radius;
        if (d < 1.2f) {
            basin -= 0.14f * smooth(1.0f, 0.6f, d);
            basin += 0.05f * (0.5f + 0.5f * std::cos(d * 22.0f)) * smooth(1.15f, 0.7f, d) * smooth(0.3f, 0.6f, d);
        }
    }
    v = (v + basin) * (1.0f + craterShade(craters, p));
    return {{v * 0.96f, v * 0.98f, v * 1.03f, 1}, 0};
}

DiscLook moonLook() {
    DiscLook l;
    l.tilt = 0;
    l.limbDark = 0.5f;
    l.limbPower = 0.6f;
    l.rim = hex(0xffffff);
    l.rimStrength = 0.18f;
    l.rimPower = 4.0f;
    return l;
}

// The moons' reliefs, in the order the game numbers them.
Surf (*const kMoons[kMoonCount])(P3) = {classic, pitted, rugged, cracked, basins};

}  // namespace

engine::Texture moon(int index, int size) {
    if (index < 0 || index >= kMoonCount) return {};
    return renderDisc(size, moonLook(), kMoons[index]);
}

}  // namespace content::gen
