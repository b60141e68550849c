// Orbiters are installed where their maker crossed the atmosphere's edge, whatever the frame rate:
// a missile that gets out in Sattelite Installation, and a moon spawner drifting out.
#include <cmath>

#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

float radiusOf(const PlayScene& s, std::string_view tag) {
    for (const engine::Object* o : s.gm->currentOrbetingAura->children())
        if (!o->destroyed() && o->tag == tag)
            return (o->worldPosition() - s.gm->currentPlanet->worldPosition()).length();
    return 0;
}

TEST(GameplayRingRadius, SatellitesAndMoonsSitOnTheSameRadiusAtEveryFrameRate) {
    float satellite60 = 0, moon60 = 0;
    for (const int fps : {60, 10, 30, 144, 240}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        PlayScene s;
        const double dt = 1.0 / fps;
        for (int i = 0; i < fps && s.onRing("moon") == 0; ++i) s.frames(1, dt);
        const float moon = radiusOf(s, "moon");
        while (!s.clearShot()) s.frames(1, dt);
        s.tapField();
        for (int i = 0; i < fps && s.onRing("sattalite") == 0; ++i) s.frames(1, dt);
        const float satellite = radiusOf(s, "sattalite");
        ASSERT_GT(moon, 2.0f);
        ASSERT_GT(satellite, 2.0f);
        if (fps == 60) {
            satellite60 = satellite;
            moon60 = moon;
        }
        EXPECT_NEAR(satellite, satellite60, 1e-3f);
        EXPECT_NEAR(moon, moon60, 1e-3f);
    }
}

}  // namespace
