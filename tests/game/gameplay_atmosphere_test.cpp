// The atmosphere's edge: missiles that get out (satellites by mode and chance), spawners that
// become moons, satellites, stars and hearts, and how new moons and satellites are dressed.
#include <algorithm>
#include <cmath>

#include "engine/trigger.h"
#include "gameplay/planet.h"
#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

// The signed turn from b to a, within -180 to 180. fmod leaves a value between -360 and 360, so a
// single shift is enough: for 350 and 10 it gives 340, then -20.
float angleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The last child in the ring's order that carries the tag, passing over destroyed ones that are
// still listed. Null when there is none, so callers assert the count on the ring before they
// dereference it.
const engine::Object* newest(const engine::Object& ring, std::string_view tag) {
    const engine::Object* last = nullptr;
    for (const engine::Object* o : ring.children())
        if (!o->destroyed() && o->tag == tag) last = o;
    return last;
}

TEST(GameplayAtmosphere, InSatteliteInstallationEveryMissileThatGetsOutBecomesASatellite) {
    PlayScene s;
    s.seconds(1);
    game::GameManager& gm = *s.gm;
    ASSERT_TRUE(s.clearShot());
    const float heading = gm.pads[0]->worldRotation();
    // Drops the sounds made so far, so the count further down covers this shot alone.
    s.takeSounds();
    s.tapField();
    s.seconds(0.4);

    ASSERT_EQ(s.onRing("sattalite"), 1);
    const engine::Object& sat = *newest(*gm.currentOrbetingAura, "sattalite");
    // Where the missile crossed the edge (its base, 0.02 behind its position, on the edge at 2.1),
    // turned a quarter from its heading; the ring has turned since, and the satellite with it.
    const engine::Vec2 at = sat.worldPosition() - gm.currentPlanet->worldPosition();
    // The edge at 2.1 less the 0.02 between the missile's base and its position gives 2.08.
    EXPECT_NEAR(at.length(), 2.08f, 1e-3f);
    // Angles from atan2 start at the x axis while a heading of 0 points up, hence the 90: a
    // missile with heading 0 crosses the edge at 90 degrees. What is left over is how far the ring
    // has turned since, and the satellite's own rotation must have gained the same amount.
    const float ringTurn = angleBetween(std::atan2(at.y, at.x) / engine::kDegToRad, heading + 90);
    EXPECT_NEAR(angleBetween(sat.worldRotation(), heading + 90), ringTurn, 0.01f);
    int installFx = 0;
    for (const engine::Object* o : gm.currentOrbetingAura->children()) installFx += o->name == "sattaliteFx";
    EXPECT_EQ(installFx, 1);
    const auto sounds = s.takeSounds();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& n) { return n == "sat1" || n == "sat2" || n == "sat3"; }),
              1);
    EXPECT_EQ(gm.numberofMission, 5);
    EXPECT_EQ(gm.score, 5);

    // Plays out the five missiles that remain: six exits at 5 points each make 30.
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(s.onRing("sattalite"), 6);
    EXPECT_EQ(gm.score, 30);
    EXPECT_EQ(gm.scoreText->text, "0");  // shown only in the endless mode
}

TEST(GameplayAtmosphere, InDiscoveryMissilesThatGetOutFlyOnAndScoreAllTheSame) {
    PlayScene s;
    s.startGame(1, 0);
    s.seconds(1);
    // These five satellites belong to the level, so an unchanged count at the end shows that no
    // missile became one, while the score still reaches 30.
    ASSERT_EQ(s.onRing("sattalite"), 5);
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(s.onRing("sattalite"), 5);
    EXPECT_EQ(s.gm->score, 30);
}

// Each exit in the endless mode is a draw: out of n trials, how many missiles fly on.
int flyOn(PlayScene& s, int trials) {
    game::GameManager& gm = *s.gm;
    game::Planet& atmosphere = gm.currentAtmoAura->require<game::Planet>();
    int flew = 0;
    for (int i = 0; i < trials; ++i) {
        const int before = s.onRing("sattalite");
        // The missile is placed beyond the edge at 2.1 and the exit is reported by hand, so a
        // trial needs no flight and cannot hit anything on the way.
        engine::Object& m = s.scene().instantiate(*gm.missle, {0, 2.3f}, 0, gm.currentPlanet);
        atmosphere.contactEnd(m.require<engine::TriggerArea>());
        // A count that has not changed means the missile flew on; otherwise a satellite was added
        // to the ring.
        flew += s.onRing("sattalite") == before;
        EXPECT_EQ(m.tag, "missleOver");
        EXPECT_TRUE(m.require<game::Missle>().leftAtmo);
        EXPECT_FALSE(m.require<engine::TriggerArea>().enabled());
        // Clearing the missile and the ring after each trial, with a frame to let it take effect,
        // keeps thousands of objects from piling up.
        s.scene().destroy(m);
        s.gm->deleteAllChildrens(*gm.currentOrbetingAura);
        s.frames(1);
    }
    return flew;
}

TEST(GameplayAtmosphere, InTheEndlessModeAboutOneMissileInNineFliesOn) {
    PlayScene plain;
    plain.startGame(2);
    const int flewPlain = flyOn(plain, 2000);
    // The tolerance accepts 180 to 260 missiles flying on out of 2000.
    EXPECT_NEAR(flewPlain / 2000.0, 0.11, 0.02);

    PlayScene upgraded({{"miss3", 1}, {"miss6", 1}, {"miss9", 1}, {"miss13", 1}});
    upgraded.startGame(2);
    ASSERT_EQ(upgraded.gm->exitOrbitN, 20);
    const int flewUpgraded = flyOn(upgraded, 2000);
    // 11 in 80 is 0.1375, so about 275 of the 2000 are expected to fly on, with 235 to 315
    // accepted.
    EXPECT_NEAR(flewUpgraded / 2000.0, 11.0 / 80, 0.02);
    // Every exit scores, satellite or not.
    EXPECT_EQ(upgraded.gm->score, 5 * 2000);
}

TEST(GameplayAtmosphere, ASpawnerOutOfTheAtmosphereBecomesWhatItStandsFor) {
    struct Case {
        const char* spawner;
        const char* becomes;
        float turn;
    };
    const Case cases[] = {{"moonCreator", "moon", 90},
                          {"sattaliteCreator", "sattalite", 90},
                          {"starCreator", "star", 90},
                          {"heartCreator", "heart", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawner);
        PlayScene s;
        s.startGame(0, 1);
        game::GameManager& gm = *s.gm;
        // With no orbiting, the new object stays in line with the pad, so its angles can be
        // compared directly instead of measuring the ring's turn first.
        gm.orbetingSpeed = 0;
        s.seconds(1);
        // The level may already hold objects of this kind, so the test looks for one more rather
        // than for a fixed number.
        const int before = s.onRing(c.becomes);
        const engine::Object& pad = *gm.pads[7];
        engine::Object& spawner = s.scene().instantiate(s.object(c.spawner), pad.worldPosition(), pad.worldRotation(),
                                                        gm.currentOrbetingPlanet);
        // A spawner made by hand has to be listed here by hand as well; the test then expects the
        // list to be empty once the spawner has turned into its object.
        gm.creators.push_back(&spawner);
        // The spawner is destroyed during the wait, so only this reference may be asked about it
        // afterwards.
        const engine::ObjectRef ref(&spawner);
        s.seconds(0.5);
        EXPECT_FALSE(ref);
        EXPECT_TRUE(gm.creators.empty());
        ASSERT_EQ(s.onRing(c.becomes), before + 1);
        const engine::Object& born = *newest(*gm.currentOrbetingAura, c.becomes);
        EXPECT_NEAR(angleBetween(born.worldRotation(), pad.worldRotation() + c.turn), 0, 0.01f);
        const engine::Vec2 at = born.worldPosition();
        // The object must lie straight out from the pad: a pad rotation of 0 means a position at
        // 90 degrees. This holds for the heart too, although its own rotation gets no quarter
        // turn.
        EXPECT_NEAR(angleBetween(std::atan2(at.y, at.x) / engine::kDegToRad, pad.worldRotation() + 90), 0, 0.01f);
        EXPECT_GT(at.length(), 2.1f);
        EXPECT_LT(at.length(), 2.35f);
    }
}

TEST(GameplayAtmosphere, NewMoonsAndSatellitesAreDressedAndShowTheirArrowDuringTheHints) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        PlayScene s;
        s.startGame(1, level);
        s.seconds(1);
        game::GameManager& gm = *s.gm;
        int seen = 0;
        for (const engine::Object* o : gm.currentOrbetingAura->children()) {
            if (o->tag != "moon" && o->tag != "sattalite") continue;
            ++seen;
            // The first child is the arrow, on at level 0 and off at level 1.
            EXPECT_EQ(o->child(0).activeSelf(), level == 0) << o->tag;
            if (o->tag == "moon") {
                // Textures are compared by address: the moon must use the very texture of one of
                // the menu's moon skins, and its tint must equal an entry of planetColor.
                const auto* texture = o->require<engine::ShapeRenderer>().fillTexture;
                EXPECT_TRUE(std::any_of(s.menu->moonSkins.begin(), s.menu->moonSkins.end(),
                                        [&](const engine::Sprite* k) { return k->texture == texture; }));
                const engine::Color tint = o->require<engine::SpriteRenderer>().color;
                EXPECT_NE(std::find(s.menu->planetColor.begin(), s.menu->planetColor.end(), tint),
                          s.menu->planetColor.end());
            }
        }
        // Without this count the loop would pass on a ring that held no moons or satellites.
        EXPECT_EQ(seen, level == 0 ? 6 : 8);
    }
}

TEST(GameplayAtmosphere, TheEndlessModeDressesWithTheOwnedSkinsOnly) {
    PlayScene s({{"sat5", 1}, {"miss7", 1}});
    const auto& all = s.menu->satSkins;
    const auto& missiles = s.menu->misselSkins;
    s.startGame(2);
    game::GameManager& gm = *s.gm;
    // Two skins are allowed for each kind, so a single draw could miss a wrong one; 40 draws make
    // that unlikely.
    for (int i = 0; i < 40; ++i) {
        engine::Object& sat = s.scene().instantiate(*gm.sattalite, {0, 2.2f}, 0, gm.currentOrbetingAura);
        engine::Object& missile = s.scene().instantiate(*gm.missle, {0, 0}, 0, gm.currentPlanet);
        // The sprites are read only after a frame has run on the new objects.
        s.frames(1);
        const engine::Sprite* skin = sat.require<engine::SpriteRenderer>().sprite;
        EXPECT_TRUE(skin == all[0] || skin == all[5]);
        // A missile's look sits on its first child, while a satellite carries the sprite itself.
        // Skin 0 is accepted without any stored purchase, next to the owned 5 and 7.
        const engine::Sprite* look = missile.child(0).require<engine::SpriteRenderer>().sprite;
        EXPECT_TRUE(look == missiles[0] || look == missiles[7]);
        missile.tag = "missleOver";
        gm.deleteAllChildrens(*gm.currentOrbetingAura);
        s.scene().destroy(missile);
    }
}

}  // namespace
