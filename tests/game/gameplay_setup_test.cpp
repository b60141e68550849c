// Setting up a game: the start-up game, each mode's first planet, the catalogue levels, the endless
// mode's upgrades and the clean-up of a restart.
#include <vector>

#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

// The pad indices the spawners of the current planet stand on (or drift out from), in placement order.
std::vector<int> spawnerPads(const PlayScene& s, std::string_view tag) {
    // Each spawner with the tag adds the index of the pad whose ray and rotation it shares, so the
    // result follows the order of creators and not that of the pads. The tests compare whole
    // vectors, so a wrong order, a spawner that matches no pad and one that matches two all fail.
    std::vector<int> pads;
    for (const engine::ObjectRef& ref : s.gm->creators) {
        const engine::Object* c = ref.get();
        if (!c || c->tag != tag) continue;
        for (int p = 0; p < 24; ++p) {
            const engine::Object& pad = *s.gm->pads[static_cast<std::size_t>(p)];
            const engine::Vec2 d = c->localPosition.xy(), q = pad.localPosition.xy();
            // Only the direction is compared, not the distance, since a spawner may already have
            // drifted out. A cross product near zero puts both positions on one line through the
            // centre, and a positive dot product rules out the pad on the opposite side, which
            // lies on that same line.
            const bool onRay = std::fabs(engine::cross(d, q)) < 1e-3f && engine::dot(d, q) > 0;
            if (onRay && std::fabs(c->localRotation - pad.localRotation) < 1e-3f) pads.push_back(p);
        }
    }
    return pads;
}

// No startGame is called here: creating the scene is enough to bring about mode 0, level 0.
TEST(GameplaySetup, AFreshStartSetsUpLevelZeroOfTheFirstMode) {
    PlayScene s;
    game::GameManager& gm = *s.gm;
    EXPECT_EQ(game::GameManager::Instance, &gm);
    EXPECT_EQ(s.scene().time().targetFrameRate, 300);
    EXPECT_EQ(gm.gameMode, 0);
    EXPECT_EQ(gm.currentLevel, 0);
    EXPECT_EQ(gm.currentPlanet, gm.planet1);
    EXPECT_EQ(gm.planet2->localPosition.x, 8);
    EXPECT_EQ(gm.health, 2);
    EXPECT_EQ(gm.hpSlider->maxValue, 2);
    EXPECT_EQ(gm.hpSlider->value(), 2);
    EXPECT_EQ(gm.numberOfMissles, 6);
    EXPECT_EQ(gm.numberofMission, 6);
    EXPECT_EQ(gm.orbetingSpeed, 40);
    EXPECT_EQ(gm.rotatinSpeed, 0);
    EXPECT_EQ(gm.planetNameText->text, "1: Velmora");
    EXPECT_EQ(gm.misslesNumberText->text, "6");
    EXPECT_EQ(gm.buttonText->text, "Launch");
    EXPECT_EQ(spawnerPads(s, "moonCreator"), std::vector<int>{0});
    EXPECT_EQ(gm.pads.size(), 24u);  // scanned before the spawner and the missile came
    ASSERT_EQ(gm.missles.size(), 1u);
    // The waiting missile takes the position of pad 0, the pad whose ray the only moon spawner
    // stands on.
    EXPECT_EQ(gm.missles[0]->localPosition, gm.pads[0]->localPosition);
    // The status text is hidden by a zero scale, not through the active flag as the score and the
    // star are.
    EXPECT_EQ(gm.statusText->object().localScale, (engine::Vec2{0, 0}));
    EXPECT_FALSE(gm.scoreText->object().activeSelf());
    EXPECT_FALSE(gm.starIcon->object().activeSelf());
    EXPECT_TRUE(gm.tutoText->object().activeSelf());
    EXPECT_EQ(gm.tutoText->text, "Tap to Launch the missile");
    EXPECT_TRUE(gm.arrowTuto->activeSelf());
    EXPECT_TRUE(s.menu->tutorialActive);
    // Comparing the whole log shows that the set-up ran once, as a second pass would add another
    // line.
    EXPECT_EQ(s.log, std::vector<std::string>{"Current Level 0"});
}

// The keys are stored as preferences before the endless game starts, and the other fields are what
// the game must then report. The cuts are percentages: a speed of 30 with an orbetingCut of 25
// gives 30 - 7.5 = 22.5. A life item adds one health, so the seven of them raise 3 to 10.
struct UpgradeCase {
    const char* name;
    std::vector<std::pair<const char*, int>> keys;
    int health;
    float orbeting;
    int exitOrbit, starChance, heartChance, rotatingCut, orbetingCut;
};

TEST(GameplaySetup, TheEndlessModeStartsOnEarthWithTheOwnedUpgrades) {
    const UpgradeCase cases[] = {
        {"nothing owned", {}, 3, 30, 0, 0, 0, 0, 0},
        {"orbit cuts", {{"sat1", 1}, {"sat4", 1}, {"sat8", 1}, {"sat10", 1}, {"sat12", 1}}, 3, 22.5f, 0, 0, 0, 0, 25},
        {"every life item",
         {{"sat3", 1}, {"sat5", 1}, {"sat7", 1}, {"sat9", 1}, {"sat11", 1}, {"sat13", 1}, {"sat15", 1}},
         10,
         30,
         0,
         0,
         0,
         0,
         0},
        {"stars, hearts, exits",
         {{"miss2", 1},
          {"miss5", 1},
          {"miss8", 1},
          {"sat2", 1},
          {"sat6", 1},
          {"sat14", 1},
          {"miss3", 1},
          {"miss6", 1},
          {"miss9", 1},
          {"miss13", 1}},
         3,
         30,
         20,
         15,
         15,
         0,
         0},
        {"body cuts (the still Earth stays still)",
         {{"miss1", 1}, {"miss4", 1}, {"miss7", 1}, {"miss11", 1}, {"miss12", 1}},
         3,
         30,
         0,
         0,
         0,
         25,
         0},
        {"only exactly 1 counts; double stars and the free items add nothing",
         {{"sat1", 2}, {"sat3", -1}, {"miss10", 1}, {"miss0", 1}, {"sat0", 1}},
         3,
         30,
         0,
         0,
         0,
         0,
         0},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own scene: later rows expect the base values again, so items stored
        // for one row must not carry over.
        PlayScene s;
        for (const auto& [key, value] : c.keys) s.platform().prefs().setInt(key, value);
        // The scene has already started a game of mode 0 by now, so the upgrades have to be picked
        // up by this second set-up.
        s.startGame(2);
        game::GameManager& gm = *s.gm;
        EXPECT_EQ(gm.health, c.health);
        EXPECT_EQ(gm.hpSlider->maxValue, static_cast<float>(c.health));
        EXPECT_FLOAT_EQ(gm.orbetingSpeed, c.orbeting);
        EXPECT_EQ(gm.rotatinSpeed, 0);
        EXPECT_EQ(gm.exitOrbitN, c.exitOrbit);
        EXPECT_EQ(gm.starChance(), c.starChance);
        EXPECT_EQ(gm.heartChance(), c.heartChance);
        // Earth does not turn, and 25 per cent off 0 is still 0, so rotatinSpeed cannot show
        // whether the items were counted. This method can.
        EXPECT_EQ(gm.rotatingSpeedCut(), c.rotatingCut);
        EXPECT_EQ(gm.orbetingSpeedCut(), c.orbetingCut);
        // The rest of Earth does not depend on the upgrades.
        EXPECT_EQ(gm.planetNameText->text, "Earth");
        EXPECT_EQ(gm.numberOfMissles, 6);
        EXPECT_EQ(gm.numberofMission, 6);
        EXPECT_EQ(gm.score, 0);
        EXPECT_EQ(gm.planetCounter(), 0);
        EXPECT_EQ(spawnerPads(s, "moonCreator"), std::vector<int>{1});
        EXPECT_EQ(gm.currentOrbetingPlanet->require<engine::ShapeRenderer>().fillTexture,
                  s.menu->planetSkins[3]->texture);
        EXPECT_EQ(gm.currentOrbetingPlanet->require<engine::SpriteRenderer>().color, engine::Color::white());
        EXPECT_TRUE(gm.scoreText->object().activeSelf());
        EXPECT_TRUE(gm.starIcon->object().activeSelf());
        EXPECT_EQ(gm.scoreText->text, "0");
        EXPECT_TRUE(gm.tutoText->object().activeSelf());
    }
}

// The lists hold pad indices in the order the spawners were placed, which need not be ascending:
// level 31 gives 0, 12, 6, 18. The name carries the level number counted from one, so level 4
// shows as "5: Lumeth".
struct LevelCase {
    int mode, level;
    int missiles;
    float orbeting, rotating;
    std::vector<int> moons, sats;
    const char* name;
};

// The two rows for level 0 differ only in mode: both have six missiles, speed 40 and a moon
// spawner on pad 0, but mode 1 adds satellite spawners on five pads. Mode 0 expects none, in level
// 25 either. Speeds keep their sign, as -7 and -70 show.
TEST(GameplaySetup, ACatalogueLevelDressesThePlanetFromItsRecord) {
    const LevelCase cases[] = {
        {0, 0, 6, 40, 0, {0}, {}, "1: Velmora"},
        {1, 0, 6, 40, 0, {0}, {1, 3, 6, 15, 20}, "1: Velmora"},
        {1, 4, 9, 60, -7, {0, 3, 9}, {1, 2, 10, 12, 14, 16, 17, 18}, "5: Lumeth"},
        {0, 25, 16, 45, -22, {1, 3, 21}, {}, "26: Fenwhist"},
        // Pad 18 carries both a moon and a satellite spawner.
        {1, 31, 14, 0, 80, {0, 12, 6, 18}, {1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 16, 18, 19, 20, 21, 23}, "32: Lyravel"},
        {1,
         50,
         20,
         -70,
         40,
         {0, 6},
         {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23},
         "51: Zentrova Prime"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene s;
        s.startGame(c.mode, c.level);
        game::GameManager& gm = *s.gm;
        // The numbers are spelled out in the table, while texture and colour are read from the
        // record. Those checks therefore test that the planet takes over its record, whatever the
        // record holds.
        const game::levelInfo& record = game::Levels::Instance->levels[static_cast<std::size_t>(c.level)];
        EXPECT_EQ(gm.numberOfMissles, c.missiles);
        EXPECT_EQ(gm.numberofMission, c.missiles);
        EXPECT_EQ(gm.orbetingSpeed, c.orbeting);
        EXPECT_EQ(gm.rotatinSpeed, c.rotating);
        EXPECT_EQ(gm.health, 2);
        EXPECT_EQ(gm.planetNameText->text, c.name);
        EXPECT_EQ(spawnerPads(s, "moonCreator"), c.moons);
        EXPECT_EQ(spawnerPads(s, "satCreator"), c.sats);
        EXPECT_EQ(gm.currentOrbetingPlanet->require<engine::ShapeRenderer>().fillTexture,
                  record.Planet().Image()->texture);
        EXPECT_EQ(gm.currentOrbetingPlanet->require<engine::SpriteRenderer>().color, record.Planet().Color());
        EXPECT_EQ(gm.currentAtmoAura->require<engine::SpriteRenderer>().color, record.Planet().Color());
        EXPECT_EQ(gm.tutoText->object().activeSelf(), c.level == 0);
        // Only the last entry is compared, because the scene's own start has already logged level
        // 0.
        EXPECT_EQ(s.log.back(), "Current Level " + std::to_string(c.level));
    }
}

// The endless game comes first, so Earth's spawner and values are in place when the unknown mode
// arrives. The 30, 3 and 6 expected below are the endless mode's values, where level zero would
// give a speed of 40 and a health of 2.
TEST(GameplaySetup, AnUnknownModeSetsUpNoPlanetButStillResetsTheDisplay) {
    PlayScene s;
    s.startGame(2);
    s.frames(2);
    // Text and flag are spoilt by hand, so that "Launch" and a false lost afterwards can only come
    // from the reset.
    s.gm->buttonText->text = "Next Planet";
    s.gm->lost = true;
    s.startGame(7);
    game::GameManager& gm = *s.gm;
    EXPECT_EQ(gm.gameMode, 7);
    EXPECT_EQ(gm.orbetingSpeed, 30);
    EXPECT_EQ(gm.health, 3);
    EXPECT_EQ(gm.numberOfMissles, 6);
    EXPECT_TRUE(gm.creators.empty());
    EXPECT_FALSE(gm.lost);
    EXPECT_EQ(gm.buttonText->text, "Launch");
    EXPECT_EQ(gm.missles.size(), 1u);
    EXPECT_EQ(gm.misslesNumberText->text, "6");
}

TEST(GameplaySetup, ARestartClearsThePlanetWithoutCountingAnythingAsAnExit) {
    PlayScene s;
    s.startGame(1, 3);
    s.seconds(1);  // the spawners are out: satellites and moons orbit
    ASSERT_EQ(s.onRing("sattalite"), 9);
    ASSERT_EQ(s.onRing("moon"), 3);
    // The level starts with nine to do. Bringing numberofMission down to 8 makes its return to 9
    // mark the moment of the new set-up.
    ASSERT_TRUE(s.launchCarefullyUntil(8));
    // Drops the sounds played so far, so that the list read at the end holds only what came with
    // the restart.
    s.takeSounds();

    ASSERT_TRUE(s.tap("iconRestart"));
    // The set-up comes about 60 frames after the tap: after 59 the old count still stands, and two
    // more frames are enough to pass it.
    s.frames(59);
    EXPECT_EQ(s.gm->numberofMission, 8);  // not set up yet
    s.frames(2);
    game::GameManager& gm = *s.gm;
    EXPECT_EQ(gm.numberofMission, 9);
    EXPECT_EQ(gm.numberOfMissles, 9);
    EXPECT_EQ(gm.health, 2);
    // This has to be checked right after the set-up, since the new spawners fill the ring again
    // within a second.
    EXPECT_EQ(s.onRing("sattalite"), 0);
    EXPECT_EQ(s.onRing("moon"), 0);
    // Three moon and nine satellite spawners. Entries left from the old planet would make it 24.
    EXPECT_EQ(gm.creators.size(), 3u + 9u);
    EXPECT_EQ(gm.missles.size(), 1u);
    // The old spawners, missiles and orbiting objects are gone at the end of the frame, and the
    // atmosphere took none of them for an exit.
    int waiting = 0;
    // The comparison adds 0 or 1, so an old missile still attached to the planet would make the
    // sum 2.
    for (const engine::Object* o : gm.currentOrbetingPlanet->children()) waiting += o->tag == "missle";
    EXPECT_EQ(waiting, 1);
    // The new set-up leaves the score at 5 and does not clear it, so exits counted during the
    // clean-up would show here.
    EXPECT_EQ(gm.score, 5);
    for (const std::string& name : s.takeSounds()) EXPECT_NE(name.substr(0, 3), "sat");
}

}  // namespace
