// A tap and the missile's flight: release and the next missile, the fade and the timer, hits on
// satellites and moons, pickups on the way.
#include <set>

#include "engine/trigger.h"
#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

int countNamed(const engine::Object& parent, std::string_view name) {
    int n = 0;
    for (const engine::Object* c : parent.children()) n += !c->destroyed() && c->name == name;
    return n;
}

// Puts a copy of a template on the ring, straight above pad 0 at the ring's radius.
engine::Object& placeAbovePad(PlayScene& s, const engine::Object& original, float radius = 2.2f) {
    // Adding 90 degrees turns the pad's rotation into its up axis, the line a missile flies along:
    // at rotation 0 the heading is 90 degrees and the copy goes to (0, 2.2). The default radius
    // stays inside the 2.3 at which firstHit stops looking.
    game::GameManager& gm = *s.gm;
    const engine::Object& pad = *gm.pads[0];
    const float heading = (pad.worldRotation() + 90) * engine::kDegToRad;
    const engine::Vec2 at = engine::Vec2{std::cos(heading), std::sin(heading)} * radius;
    return s.scene().instantiate(original, at, pad.worldRotation() + 90, gm.currentOrbetingAura);
}

TEST(GameplayFlight, ATapReleasesTheWaitingMissileAndPlacesTheNextOne) {
    PlayScene s;
    s.seconds(1);  // the moon born over pad 0 has turned away
    game::GameManager& gm = *s.gm;
    ASSERT_TRUE(s.clearShot());
    engine::Object* first = gm.missles.at(0).get();
    const engine::Vec2 pad = gm.pads[0]->worldPosition();
    s.takeSounds();

    ASSERT_TRUE(s.tapField());
    ASSERT_NE(first, nullptr);
    const auto& missile = first->require<game::Missle>();
    EXPECT_TRUE(missile.moving);
    EXPECT_EQ(first->parent(), gm.currentPlanet);
    EXPECT_TRUE(missile.fireEngine->activeSelf());
    // The launch itself lowers numberOfMissles, here from 6 to 5; numberofMission drops later,
    // when the missile is resolved.
    EXPECT_EQ(gm.numberOfMissles, 5);
    EXPECT_EQ(gm.misslesNumberText->text, "5");
    ASSERT_EQ(gm.missles.size(), 1u);
    EXPECT_NE(gm.missles[0].get(), first);
    EXPECT_EQ(gm.missles[0]->worldPosition(), pad);
    EXPECT_EQ(countNamed(*gm.currentOrbetingPlanet, "missleCreationFx"), 1);
    const auto sounds = s.takeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].substr(0, 3), "lan");

    // It flies straight out along the pad's up axis at missleSpeed.
    const engine::Vec2 from = first->worldPosition();
    // Six frames at 60 a second make 0.1 s, hence missleSpeed * 0.1 below; pad 0 points straight
    // up here, so x must not change.
    s.frames(6);
    const engine::Vec2 moved = first->worldPosition() - from;
    EXPECT_NEAR(moved.x, 0, 1e-4f);
    EXPECT_NEAR(moved.y, gm.missleSpeed * 0.1f, 1e-3f);

    // The first launch turns the first hint into the second.
    EXPECT_EQ(gm.tutoText->text, "Avoid moons and satellites");
    EXPECT_EQ(gm.tutoText->color, engine::Color::red());
    EXPECT_FALSE(gm.arrowTuto->activeSelf());
    EXPECT_TRUE(gm.sattalitesTuto->activeSelf() && gm.moonsTuto->activeSelf() && gm.xTuto->activeSelf());
}

TEST(GameplayFlight, TheLastMissileLeavesNoneWaitingAndTapsWaitForItToResolve) {
    PlayScene s;
    s.startGame(1, 0);
    // Launches five of the six missiles and returns once the fifth is resolved, so one is left
    // waiting and none is in flight.
    ASSERT_TRUE(s.launchCarefullyUntil(1));
    std::set<std::string> launchSounds;
    for (const std::string& name : s.takeSounds())
        if (name.substr(0, 3) == "lan") launchSounds.insert(name);
    EXPECT_GE(launchSounds.size(), 2u);  // chosen anew each time
    for (const std::string& name : launchSounds) EXPECT_TRUE(name >= "lan1" && name <= "lan5") << name;

    while (!s.clearShot()) s.frames(1);
    s.tapField();
    game::GameManager& gm = *s.gm;
    EXPECT_EQ(gm.numberOfMissles, 0);
    EXPECT_EQ(gm.misslesNumberText->text, "0");
    EXPECT_TRUE(gm.missles.empty());
    // While it is still inside, another tap does nothing.
    ASSERT_EQ(gm.numberofMission, 1);
    s.takeSounds();
    // With none left to launch but one mission still open, the tap neither launches nor moves on;
    // moving on needs numberofMission at 0 as well.
    s.tapField();
    EXPECT_EQ(gm.numberofMission, 1);
    EXPECT_TRUE(s.takeSounds().empty());
    EXPECT_EQ(gm.buttonText->text, "Launch");
}

TEST(GameplayFlight, AMissileThatGotOutFadesAndGoesAfterSevenSeconds) {
    PlayScene s;
    s.startGame(1, 0);
    s.seconds(1);
    while (!s.clearShot()) s.frames(1);
    engine::Object* launched = s.gm->missles.at(0).get();
    s.tapField();
    // The reference turns false when the missile is destroyed, which the plain pointer cannot
    // show; look belongs to the missile's child and is read only while the missile lives.
    engine::ObjectRef ref(launched);
    auto& look = launched->child(0).require<engine::SpriteRenderer>();
    // The waits add up from the launch: full colour at 1.25 s, partly faded at 1.55 s, invisible
    // at 1.85 s, still there at 6.85 s and gone by 7.05 s.
    s.seconds(1.25);
    EXPECT_TRUE(launched->require<game::Missle>().leftAtmo);
    EXPECT_EQ(launched->tag, "missleOver");
    EXPECT_EQ(look.color.a, 1);
    s.seconds(0.3);
    EXPECT_GT(look.color.a, 0);
    EXPECT_LT(look.color.a, 1);
    s.seconds(0.3);
    EXPECT_EQ(look.color.a, 0);
    s.seconds(5.0);
    EXPECT_TRUE(ref);
    s.seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(GameplayFlight, ASatelliteHitTakesTheSatelliteTheMissileAndOneHealth) {
    PlayScene s;
    s.startGame(1, 0);
    s.seconds(1);
    game::GameManager& gm = *s.gm;
    ASSERT_EQ(s.onRing("sattalite"), 5);
    engine::Object* missile = gm.missles.at(0).get();
    const engine::ObjectRef flame = missile->require<game::Missle>().fireEngine;
    s.takeSounds();
    ASSERT_TRUE(s.launchInto("sattalite"));
    engine::ObjectRef ref(missile);
    // Stops on the frame in which health drops, or after half a second at most, so the effects and
    // the flame are checked before they die out.
    for (int i = 0; i < 30 && gm.health == 2; ++i) s.frames(1);

    EXPECT_EQ(gm.health, 1);
    EXPECT_EQ(gm.hpSlider->value(), 1);
    EXPECT_EQ(gm.numberofMission, 5);
    EXPECT_EQ(s.onRing("sattalite"), 4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(countNamed(*gm.currentPlanet, "explosionFx"), 2);
    bool exploded = false;
    for (const std::string& name : s.takeSounds()) exploded |= name == "ex1" || name == "ex2" || name == "ex3";
    EXPECT_TRUE(exploded);
    // The flame stays behind under the planet and dies out by itself.
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->parent(), gm.currentPlanet);
    EXPECT_FALSE(flame->require<engine::ParticleEmitter>().looping);
    s.seconds(1);
    EXPECT_FALSE(flame);
    EXPECT_FALSE(gm.lost);
}

TEST(GameplayFlight, AMoonHitTakesOnlyTheMissile) {
    PlayScene s;
    s.frames(1);
    s.seconds(0.5);
    game::GameManager& gm = *s.gm;
    ASSERT_EQ(s.onRing("moon"), 1);
    ASSERT_TRUE(s.launchInto("moon"));
    for (int i = 0; i < 30 && gm.health == 2; ++i) s.frames(1);
    EXPECT_EQ(gm.health, 1);
    EXPECT_EQ(gm.numberofMission, 5);
    EXPECT_EQ(s.onRing("moon"), 1);
    // In this mode a missile that gets out becomes a satellite on the ring; one that crashes
    // installs none.
    EXPECT_EQ(s.onRing("sattalite"), 0);
    EXPECT_EQ(countNamed(*gm.currentPlanet, "explosionFx"), 1);
}

TEST(GameplayFlight, TwoSatellitesTouchedAtOnceResolveTheMissileOnce) {
    PlayScene s;
    s.startGame(1, 0);
    game::GameManager& gm = *s.gm;
    s.seconds(1);
    while (!s.clearShot()) s.frames(1);
    // Stopped only after a clear path is found: a still ring keeps its own satellites out of the
    // path and the two copies right in it.
    gm.orbetingSpeed = 0;
    // Two satellites on the same spot right in the path.
    placeAbovePad(s, *gm.sattalite);
    placeAbovePad(s, *gm.sattalite);
    s.frames(1);
    ASSERT_EQ(s.firstHit(), "sattalite");
    s.tapField();
    s.seconds(0.5);
    // Two contacts cost one health, 2 to 1, and one mission, 6 to 5; counting each contact would
    // give 0 and 4.
    EXPECT_EQ(gm.health, 1);
    EXPECT_EQ(gm.numberofMission, 5);
}

TEST(GameplayFlight, OnceOutAMissilePassesThroughWhatItTouches) {
    PlayScene s;
    s.startGame(1, 0);
    s.seconds(1);
    while (!s.clearShot()) s.frames(1);
    engine::Object* launched = s.gm->missles.at(0).get();
    s.tapField();
    s.seconds(0.4);
    auto& missile = launched->require<game::Missle>();
    ASSERT_TRUE(missile.leftAtmo);
    // Later it meets a satellite and a moon: nothing happens.
    engine::Object& sat = placeAbovePad(s, *s.gm->sattalite);
    engine::Object& moon = placeAbovePad(s, *s.gm->moon);
    s.frames(1);
    // Contacts are reported by hand because the missile is already beyond the ring and would not
    // meet the copies in flight.
    missile.contactBegin(sat.require<engine::TriggerArea>());
    missile.contactBegin(moon.require<engine::TriggerArea>());
    EXPECT_EQ(s.gm->health, 2);
    // The one mission was counted when the missile got out, 6 to 5; the contacts must not lower it
    // again.
    EXPECT_EQ(s.gm->numberofMission, 5);
    EXPECT_FALSE(sat.destroyed());
    EXPECT_FALSE(launched->destroyed());
}

// The keys go into the store before the set-up, healthBefore is forced after it, and the After
// fields are what the pickup must leave.
struct PickupCase {
    const char* name;
    int mode;
    bool star;  // else a heart
    std::vector<std::pair<const char*, int>> keys;
    int healthBefore;
    int starsAfter, healthAfter;
    const char* sound;
};

TEST(GameplayFlight, StarsAndHeartsArePickedUpOnTheWay) {
    // Four stars become 5, or 6 with miss10 set; outside the endless mode they stay 4 even with
    // it. A heart raises health from 2 to 3 but not above 3.
    const PickupCase cases[] = {
        {"a star in the endless mode", 2, true, {{"stars", 4}}, 3, 5, 3, "stars"},
        {"a star with double stars", 2, true, {{"stars", 4}, {"miss10", 1}}, 3, 6, 3, "stars"},
        {"a star outside the endless mode", 0, true, {{"stars", 4}, {"miss10", 1}}, 2, 4, 2, nullptr},
        {"a heart at full health", 2, false, {}, 3, 0, 3, "heart"},
        {"a heart after a hit", 2, false, {}, 2, 0, 3, "heart"},
    };
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys is an initializer_list and cannot be built from the row's vector, so the scene
        // starts without keys and they are stored one by one before startGame sets the game up
        // again.
        PlayScene s(playtest::Keys{});
        for (const auto& [key, value] : c.keys) s.platform().prefs().setInt(key, value);
        s.startGame(c.mode);
        game::GameManager& gm = *s.gm;
        gm.orbetingSpeed = 0;
        s.seconds(0.5);
        // Turn the ring until the way is clear, then hold it still.
        for (gm.orbetingSpeed = 0; !s.clearShot(); gm.orbetingSpeed = 0) {
            // Each pass turns the ring for one frame, 60 degrees a second over 1/60 s, so 1
            // degree. The loop header then puts the speed back to 0 before clearShot runs, since
            // its prediction uses the speed and must hold for a still ring.
            gm.orbetingSpeed = 60;
            s.frames(1);
        }
        gm.health = c.healthBefore;
        gm.hpSlider->setValue(static_cast<float>(c.healthBefore));
        engine::Object& pickup = placeAbovePad(s, c.star ? *gm.stars : *gm.heart);
        const engine::ObjectRef ref(&pickup);
        s.frames(1);
        s.takeSounds();
        s.tapField();
        s.seconds(0.3);
        EXPECT_FALSE(ref);
        EXPECT_EQ(countNamed(*gm.currentPlanet, c.star ? "pickupStar" : "pickupHeart"), 1);
        EXPECT_EQ(s.pref("stars"), c.starsAfter);
        EXPECT_EQ(gm.health, c.healthAfter);
        EXPECT_EQ(gm.hpSlider->value(), static_cast<float>(c.healthAfter));
        // The missile flew on: it got out and counts like any other.
        EXPECT_EQ(gm.numberofMission, 5);
        const auto sounds = s.takeSounds();
        const bool played = std::find(sounds.begin(), sounds.end(), c.sound ? c.sound : "none") != sounds.end();
        EXPECT_EQ(played, c.sound != nullptr);
    }
}

}  // namespace
