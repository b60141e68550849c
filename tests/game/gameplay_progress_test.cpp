// Winning and losing a planet, moving on (the next level, the menu, a new endless planet), the
// endless mode's difficulty ramp, restart, menu and resume, and determinism.
#include <regex>
#include <set>

#include "tests/game/gameplay_fixture.h"

namespace {

using playtest::PlayScene;

// Leaves only `n` missiles of the planet, as if the others had been played already.
void leaveMissiles(PlayScene& s, int n) {
    s.gm->numberOfMissles = n;
    s.gm->numberofMission = n;
}

// Moves straight on from the current planet, as if every missile had been played.
void moveOn(PlayScene& s) {
    s.gm->deleteAllMissles();
    s.gm->numberOfMissles = 0;
    s.gm->numberofMission = 0;
    s.gm->launch();
}

TEST(GameplayProgress, ALevelWonByTimedTapsMovesOnToTheNextLevel) {
    PlayScene s;
    game::GameManager& gm = *s.gm;
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(s.onRing("sattalite"), 6);
    EXPECT_EQ(s.pref("level_s0"), 1);
    EXPECT_EQ(gm.buttonText->text, "Next Planet");
    EXPECT_EQ(gm.statusText->text, "Mission Accomplished");
    EXPECT_EQ(gm.statusText->color, engine::Color::white());
    EXPECT_FALSE(gm.tutoText->object().activeSelf());
    EXPECT_FALSE(s.menu->tutorialActive);
    const auto sounds = s.takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "comp"), sounds.end());
    s.seconds(1);
    EXPECT_EQ(gm.statusText->object().localScale, (engine::Vec2{0.5f, 0.5f}));

    engine::Text& oldStatus = *gm.statusText;
    ASSERT_TRUE(s.tapField());
    EXPECT_EQ(s.takeSounds(), std::vector<std::string>{"next"});
    EXPECT_EQ(s.pref("level"), 1);
    EXPECT_EQ(gm.currentLevel, 1);
    EXPECT_TRUE(gm.transition);
    EXPECT_FALSE(gm.launchButton->interactable);
    EXPECT_EQ(gm.currentPlanet, gm.planet2);
    EXPECT_EQ(gm.currentOrbetingPlanet, &gm.planet2->child(0));
    EXPECT_EQ(gm.planetNameText->text, "2: Quintar");
    EXPECT_EQ(gm.numberOfMissles, 7);
    EXPECT_EQ(gm.health, 2);
    EXPECT_EQ(gm.missles.at(0)->parent(), &gm.planet2->child(0));
    EXPECT_FALSE(s.tapField());  // the buttons are off during the change

    s.seconds(0.5);
    EXPECT_EQ(gm.animatedBackground->require<engine::SpriteRenderer>().color.a, 1);
    s.seconds(1.0);
    EXPECT_EQ(gm.animatedBackground->require<engine::SpriteRenderer>().color.a, 0);
    EXPECT_EQ(oldStatus.object().localScale, (engine::Vec2{0, 0}));
    EXPECT_EQ(gm.buttonText->text, "Next Planet");
    s.seconds(0.5);
    EXPECT_EQ(gm.planet1->localPosition.x, -8);
    EXPECT_EQ(gm.planet2->localPosition.x, 0);
    EXPECT_FALSE(gm.transition);
    EXPECT_TRUE(gm.launchButton->interactable);
    EXPECT_EQ(gm.buttonText->text, "Launch");

    // The next change brings planet1 back in from the right.
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(s.pref("level_s1"), 1);
    s.tapField();
    EXPECT_EQ(gm.currentPlanet, gm.planet1);
    EXPECT_GT(gm.planet1->localPosition.x, 7.5f);  // placed at 8, one frame into its slide
    EXPECT_EQ(s.onRing("sattalite"), 0);           // its old ring was cleared
    s.seconds(2.1);
    EXPECT_EQ(gm.planet1->localPosition.x, 0);
    EXPECT_EQ(gm.planet2->localPosition.x, -8);
    EXPECT_EQ(gm.planetNameText->text, "3: Ossiria");
}

TEST(GameplayProgress, TheLastLevelOfSatteliteInstallationLeadsBackToTheMenu) {
    PlayScene s;
    s.startGame(0, 50);
    leaveMissiles(s, 1);
    s.seconds(1);
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(s.pref("level_s50"), 1);
    EXPECT_EQ(s.gm->buttonText->text, "MainMenu");
    s.gm->gameInProgress = true;
    s.takeSounds();
    ASSERT_TRUE(s.tapField());
    EXPECT_EQ(s.scene().time().timeScale, 0);
    EXPECT_TRUE(s.menu->theMainMenu->activeSelf());
    EXPECT_TRUE(s.menu->mainMenuPanel->activeSelf());
    EXPECT_FALSE(s.menu->gameModesPanel->activeSelf());
    EXPECT_FALSE(s.gm->gameInProgress);
    EXPECT_FALSE(s.menu->continueButton->activeSelf());
    EXPECT_EQ(s.pref("level"), 50);
    EXPECT_EQ(s.gm->currentPlanet, s.gm->planet1);
    EXPECT_EQ(s.takeSounds(), std::vector<std::string>{"back"});
}

TEST(GameplayProgress, DiscoveryGoesOnOnlyToALevelWonInSatteliteInstallation) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "level 6 won in the first mode" : "level 6 not won yet");
        PlayScene s;
        if (unlocked) s.platform().prefs().setInt("level_s5", 1);
        s.startGame(1, 4);
        leaveMissiles(s, 1);
        s.seconds(1);
        ASSERT_TRUE(s.playCarefully());
        EXPECT_EQ(s.pref("level_m4"), 1);
        EXPECT_EQ(s.pref("level_s4"), 0);
        EXPECT_EQ(s.gm->buttonText->text, unlocked ? "Next Planet" : "MainMenu");
        s.tapField();
        EXPECT_EQ(s.scene().time().timeScale, unlocked ? 1 : 0);
        EXPECT_EQ(s.pref("level"), unlocked ? 5 : 4);
        EXPECT_EQ(s.gm->planetNameText->text, unlocked ? "6: Caelith" : "5: Lumeth");
        if (unlocked) {
            // The satellites of the new level come out of their pads.
            s.seconds(1);
            EXPECT_EQ(s.onRing("sattalite"), 9);
        }
    }
}

// Watches every frame for a declaration of a win: the status, the caption, the sound, a key.
struct WinWatch {
    bool declared = false;
    void look(PlayScene& s) {
        const game::GameManager& gm = *s.gm;
        for (const std::string& name : s.takeSounds()) declared |= name == "comp";
        declared |= gm.statusText->text == "Mission Accomplished" || gm.buttonText->text == "Next Planet" ||
                    gm.buttonText->text == "MainMenu";
        for (int level = 0; level < 51; ++level)
            declared |=
                s.pref("level_s" + std::to_string(level)) == 1 || s.pref("level_m" + std::to_string(level)) == 1;
    }
    void frames(PlayScene& s, int n) {
        for (int i = 0; i < n; ++i) {
            s.frames(1);
            look(s);
        }
    }
};

// The last missiles on the last health point: launched a few frames apart (the later ones may
// meet the satellite the first became) or the last one aimed at a moon. Whenever the planet is
// lost, nothing may have called it won, whatever the order its missiles were resolved in.
TEST(GameplayProgress, APlanetLostWithMissilesInFlightIsNeverDeclaredWon) {
    struct Case {
        const char* what;
        int mode, level;
        int gap;  // frames between three launches; 0: the last of two is aimed at a moon
    };
    std::vector<Case> cases{{"last missile into a moon, mode 0", 0, 0, 0},
                            {"last missile into a moon, mode 1", 1, 0, 0},
                            {"last missile into a moon, endless", 2, 0, 0}};
    for (int gap = 1; gap <= 12; ++gap) {
        cases.push_back({"close launches, mode 0", 0, 3, gap});
        cases.push_back({"close launches, endless", 2, 0, gap});
    }
    int lost = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", gap " + std::to_string(c.gap));
        PlayScene s;
        s.startGame(c.mode, c.level);
        game::GameManager& gm = *s.gm;
        s.seconds(1);
        WinWatch watch;
        leaveMissiles(s, c.gap == 0 ? 2 : 3);
        gm.health = 1;
        s.takeSounds();
        if (c.gap == 0) {
            ASSERT_TRUE(s.launchCarefullyUntil(1));
            ASSERT_TRUE(s.launchInto("moon", 30));
        } else {
            while (!s.clearShot()) s.frames(1);
            ASSERT_TRUE(s.tapField());
            for (int next = 0; next < 2 && !gm.lost; ++next) {
                watch.frames(s, c.gap - 1);
                s.tapField();
            }
        }
        watch.frames(s, 120);
        if (c.gap == 0) {
            ASSERT_TRUE(gm.lost);
        }
        if (!gm.lost) continue;  // all got out: a win, nothing to see here
        ++lost;
        EXPECT_EQ(gm.numberofMission, gm.numberOfMissles);  // every missile launched is resolved
        EXPECT_EQ(gm.health, 0);                            // missiles still in flight crash without taking it lower
        EXPECT_FALSE(watch.declared);
        EXPECT_EQ(gm.statusText->text, "Mission Failed");
        EXPECT_EQ(gm.buttonText->text, "Failed :(");
        EXPECT_FALSE(gm.gameInProgress);
        // A tap moves on to nothing.
        const int planets = gm.planetCounter(), level = s.pref("level");
        gm.launch();
        EXPECT_EQ(gm.planetCounter(), planets);
        EXPECT_EQ(s.pref("level"), level);
        EXPECT_FALSE(gm.transition);
    }
    EXPECT_GT(lost, 4);  // close launches do run into each other's satellites
}

TEST(GameplayProgress, AfterALossOnlyTheIconsActTheyShakeAndRestartSetsUpAfresh) {
    PlayScene s;
    s.startGame(1, 2);
    game::GameManager& gm = *s.gm;
    s.seconds(1);
    ASSERT_TRUE(s.launchInto("sattalite"));
    s.seconds(0.3);
    ASSERT_TRUE(s.launchInto("sattalite"));
    s.seconds(0.3);
    ASSERT_TRUE(gm.lost);
    const int missiles = gm.numberOfMissles;
    EXPECT_FALSE(s.tapField());
    EXPECT_EQ(gm.numberOfMissles, missiles);

    // The icons shake at every step of the 1.2-s chain.
    engine::Object& icon = gm.iconRestart->object();
    int shaking = 0;
    for (int i = 0; i < 150; ++i) {
        s.frames(1);
        shaking += icon.localScale != engine::Vec2{1, 1};
    }
    EXPECT_GT(shaking, 2 * 20);  // two shakes of 0.4 s in 2.5 s

    ASSERT_TRUE(s.tap("iconRestart"));
    s.seconds(1.05);
    EXPECT_FALSE(gm.lost);
    EXPECT_EQ(gm.health, 2);
    EXPECT_EQ(gm.numberOfMissles, 8);
    EXPECT_EQ(gm.buttonText->text, "Launch");
    EXPECT_TRUE(gm.launchButton->interactable);
    EXPECT_EQ(gm.planetNameText->text, "3: Ossiria");
    s.frames(1);
    shaking = 0;
    for (int i = 0; i < 150; ++i) {
        s.frames(1);
        shaking += icon.localScale != engine::Vec2{1, 1};
    }
    EXPECT_EQ(shaking, 0);
}

TEST(GameplayProgress, MainMenuFreezesThePlanetAndResumeThawsItWithoutANewSetUp) {
    PlayScene s;
    game::GameManager& gm = *s.gm;
    s.seconds(1);
    ASSERT_TRUE(s.tap("iconMenu"));
    EXPECT_EQ(s.scene().time().timeScale, 0);
    EXPECT_TRUE(s.menu->theMainMenu->activeSelf());
    EXPECT_TRUE(s.menu->titlePulsePending());
    const float ring = gm.currentOrbetingAura->localRotation;
    s.seconds(1);
    EXPECT_EQ(gm.currentOrbetingAura->localRotation, ring);

    s.platform().prefs().setInt("stars", 12);
    s.takeSounds();
    gm.resume();
    EXPECT_EQ(s.scene().time().timeScale, 1);
    EXPECT_FALSE(s.menu->titlePulsePending());
    EXPECT_EQ(gm.starText->text, "12");
    EXPECT_EQ(s.takeSounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(gm.numberOfMissles, 6);
    s.frames(1);
    EXPECT_NE(gm.currentOrbetingAura->localRotation, ring);
}

TEST(GameplayProgress, TheEndlessModeGoesFromEarthToEverHarderPlanets) {
    PlayScene s;
    s.startGame(2);
    game::GameManager& gm = *s.gm;
    ASSERT_TRUE(s.playCarefully());
    EXPECT_EQ(gm.score, 30);
    EXPECT_EQ(gm.scoreText->text, "30");
    EXPECT_EQ(s.pref("score"), 30);
    EXPECT_EQ(gm.buttonText->text, "Next Planet");
    EXPECT_EQ(s.pref("level_s0"), 0);  // no progress keys in the endless mode
    s.log.clear();

    ASSERT_TRUE(s.tapField());
    EXPECT_EQ(gm.planetCounter(), 1);
    // The still body starts turning and the ring speeds up, the whole system maybe turned round.
    const bool flipped = gm.rotatinSpeed > 0;
    EXPECT_EQ(gm.rotatinSpeed, flipped ? 5 : -5);
    EXPECT_EQ(gm.orbetingSpeed, flipped ? -38 : 38);
    EXPECT_TRUE(std::regex_match(gm.planetNameText->text, std::regex("1: Planet [A-Z][0-9]{1,5}")))
        << gm.planetNameText->text;
    const int total = gm.numberOfMissles + gm.moonNumber;
    EXPECT_GE(total, 8);
    EXPECT_LT(total, 12);
    EXPECT_EQ(gm.numberofMission, gm.numberOfMissles);
    EXPECT_EQ(static_cast<int>(gm.creators.size()), gm.moonNumber);
    ASSERT_EQ(s.log.size(), 3u);
    EXPECT_EQ(s.log[0], "Moon Numbers " + std::to_string(gm.moonNumber));
    EXPECT_EQ(s.log[1], std::string("orbetingSpeed ") + (flipped ? "-38" : "38"));
    EXPECT_EQ(s.log[2], std::string("Rotating speed ") + (flipped ? "5" : "-5"));
    EXPECT_EQ(gm.health, 3);  // health carries over
    EXPECT_EQ(gm.score, 30);

    // Several planets more: the counter, the names and the best score follow.
    std::set<std::string> names{gm.planetNameText->text};
    for (int planet = 2; planet <= 4; ++planet) {
        s.seconds(2.1);
        ASSERT_TRUE(s.playCarefully()) << planet;
        s.tapField();
        EXPECT_EQ(gm.planetCounter(), planet);
        EXPECT_EQ(gm.planetNameText->text.rfind(std::to_string(planet) + ": Planet ", 0), 0u);
        names.insert(gm.planetNameText->text);
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(s.pref("score"), gm.score);
}

TEST(GameplayProgress, TheBestScoreIsKeptOnlyWhenBeaten) {
    for (const auto& [stored, expected] : {std::pair{10, 15}, std::pair{20, 20}}) {
        PlayScene s({{"score", stored}});
        s.startGame(2);
        s.gm->score = 15;
        s.gm->updateScore();
        EXPECT_EQ(s.pref("score"), expected);
        EXPECT_EQ(s.gm->scoreText->text, "15");
    }
}

struct Tier {
    int fromDiff, toDiff;
    int missilesMin, missilesMax, spawnersMin, spawnersMax;
    float orbeting, rotating;  // forced on the tier's first planet, 0: ramped
};

TEST(GameplayProgress, TheEndlessTiersSetTheMissilesSpawnersAndSpeeds) {
    const Tier tiers[] = {
        {1, 2, 8, 12, 0, 2, 0, 0},     {3, 3, 12, 16, 0, 2, -40, 10},    {4, 7, 12, 16, 1, 5, 0, 0},
        {8, 8, 16, 18, 4, 7, 40, -10}, {9, 14, 16, 18, 4, 7, 0, 0},      {15, 15, 18, 24, 6, 9, -45, 15},
        {16, 19, 18, 24, 6, 9, 0, 0},  {20, 20, 22, 24, 6, 10, -45, 15}, {21, 30, 22, 24, 6, 12, 0, 0},
    };
    PlayScene s;
    s.startGame(2);
    game::GameManager& gm = *s.gm;
    std::set<std::string> kinds;
    for (const Tier& t : tiers)
        for (int diff = t.fromDiff; diff <= t.toDiff; ++diff) {
            SCOPED_TRACE(diff);
            const float orbetingBefore = gm.orbetingSpeed, rotatinBefore = gm.rotatinSpeed;
            s.seconds(2.1);  // the last change is over
            moveOn(s);
            ASSERT_EQ(gm.planetCounter(), diff);
            const int total = gm.numberOfMissles + gm.moonNumber;
            EXPECT_GE(total, t.missilesMin);
            EXPECT_LT(total, t.missilesMax);
            EXPECT_GE(gm.moonNumber, t.spawnersMin);
            EXPECT_LT(gm.moonNumber, t.spawnersMax);
            EXPECT_GE(gm.numberOfMissles, 7);
            if (t.orbeting != 0) {
                const float sign = gm.orbetingSpeed * t.orbeting > 0 ? 1.0f : -1.0f;
                EXPECT_EQ(gm.orbetingSpeed, sign * t.orbeting);
                EXPECT_EQ(gm.rotatinSpeed, sign * t.rotating);
            } else {
                // The ramp: 5 more for the body below 40, 8 more for the ring below 81, maybe negated.
                const float rot =
                    std::fabs(rotatinBefore) < 40 ? std::fabs(rotatinBefore) + 5 : std::fabs(rotatinBefore);
                const float orb =
                    std::fabs(orbetingBefore) < 81 ? std::fabs(orbetingBefore) + 8 : std::fabs(orbetingBefore);
                EXPECT_EQ(std::fabs(gm.rotatinSpeed), rot);
                EXPECT_EQ(std::fabs(gm.orbetingSpeed), orb);
            }
            // One spawner per pad, of the three endless kinds.
            std::set<const engine::Object*> used;
            for (const engine::ObjectRef& c : gm.creators) {
                kinds.insert(c->tag);
                const engine::Vec2 p = c->localPosition.xy();
                for (int pad = 0; pad < 24; ++pad)
                    if ((gm.pads[static_cast<std::size_t>(pad)]->localPosition.xy() - p).length() < 1e-4f)
                        used.insert(gm.pads[static_cast<std::size_t>(pad)]);
            }
            EXPECT_EQ(static_cast<int>(used.size()), gm.moonNumber);
        }
    EXPECT_EQ(kinds, (std::set<std::string>{"heartCreator", "moonCreator", "starCreator"}));
}

TEST(GameplayProgress, TheEndlessUpgradeCutsCarryOverToTheNextPlanet) {
    PlayScene s({{"sat1", 1}, {"sat4", 1}, {"sat8", 1}, {"sat10", 1}, {"sat12", 1}, {"miss1", 1}});
    s.startGame(2);
    game::GameManager& gm = *s.gm;
    ASSERT_FLOAT_EQ(gm.orbetingSpeed, 22.5f);
    moveOn(s);
    EXPECT_FLOAT_EQ(std::fabs(gm.orbetingSpeed), 30.5f * 0.75f);
    EXPECT_FLOAT_EQ(std::fabs(gm.rotatinSpeed), 5 * 0.95f);
}

TEST(GameplayProgress, FlamesStillBurningAreClearedWhenThePlanetChanges) {
    PlayScene s({{"level_s1", 1}});
    s.startGame(1, 0);
    leaveMissiles(s, 1);
    s.seconds(1);
    while (!s.clearShot()) s.frames(1);
    engine::Object* last = s.gm->missles.at(0).get();
    const engine::ObjectRef flame = last->require<game::Missle>().fireEngine;
    s.tapField();
    s.seconds(0.5);
    ASSERT_EQ(s.gm->numberofMission, 0);
    ASSERT_TRUE(flame);
    s.gm->launch();  // every mission resolved: the tap moves on
    s.frames(2);
    EXPECT_FALSE(flame);
}

// What a run leaves behind, for comparing two runs.
std::string snapshot(PlayScene& s) {
    std::string out = s.gm->planetNameText->text + "|" + std::to_string(s.gm->score) + "|" +
                      std::to_string(s.pref("stars")) + "|" + std::to_string(s.gm->health);
    for (const engine::Object* o : s.gm->currentOrbetingAura->children()) {
        const engine::Vec2 p = o->worldPosition();
        out += "|" + o->tag + ":" + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return out;
}

std::string playEndless(std::uint64_t seed) {
    PlayScene s({}, seed);
    s.startGame(2);
    for (int planet = 0; planet < 3; ++planet) {
        if (!s.playCarefully()) break;
        s.tapField();
        s.seconds(2.1);
    }
    s.seconds(0.5);
    return snapshot(s);
}

TEST(GameplayProgress, TheSameSeedAndTapsGiveTheSameGame) {
    const std::string first = playEndless(7);
    EXPECT_EQ(first, playEndless(7));
    EXPECT_NE(first, playEndless(8));
}

}  // namespace
