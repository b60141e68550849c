// A hit, a loss and a win as the player feels them (shake, flash, buzz, burst), the screen kept
// awake while a game runs, and the game playing out the same whatever the phone does.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/feedback.h"
#include "gameplay_fixture.h"

namespace {

using playtest::Keys;
using playtest::PlayScene;

// The phone's objects built into a play scene, as the game builds them after the HUD.
game::Feedback& addPhone(PlayScene& s) {
    game::SceneBuilder b{s.scene(), content::library()};
    b.hudCanvas = &s.object("HUD");
    game::buildPhone(b);
    return s.object("Phone").require<game::Feedback>();
}

struct Felt {
    std::vector<int> vibrations;
    bool shook = false, flashed = false;
    // The game's own outcome.
    int health = 0, missions = 0, score = 0;
    bool lost = false;
};

// Level 0 with every missile launched at once: they run into each other's satellites.
Felt crashEverything(Keys keys, bool systemCalm, bool withPhone = true) {
    PlayScene s(keys);
    s.platform().setPrefersReducedMotion(systemCalm);
    engine::Image* flash = withPhone ? addPhone(s).flash : nullptr;
    s.startGame(0, 0);
    s.seconds(1);
    Felt felt;
    for (int i = 0; i < 6; ++i) s.tapField();
    for (int i = 0; i < 300; ++i) {
        s.frames(1);
        felt.shook = felt.shook || s.scene().camera.centre != engine::Vec2{};
        felt.flashed = felt.flashed || (flash && flash->color.a > 0);
    }
    EXPECT_EQ(s.scene().camera.centre, engine::Vec2{}) << "the view comes back to rest";
    felt.vibrations = s.platform().vibrations();
    felt.health = s.gm->health;
    felt.missions = s.gm->numberofMission;
    felt.score = s.gm->score;
    felt.lost = s.gm->lost;
    return felt;
}

TEST(PhoneFeedback, HitsShakeFlashAndBuzzALossBuzzesLongerAndSettingsOrTheSystemCalmIt) {
    const Felt without = crashEverything({}, false, false);
    ASSERT_TRUE(without.lost);
    struct Case {
        const char* what;
        Keys keys;
        bool systemCalm, buzz, motion;
    };
    const Case cases[] = {
        {"as installed", {}, false, true, true},
        {"vibration off", {{"novibrate", 1}}, false, false, true},
        {"calm motion set", {{"calm", 1}}, false, true, false},
        {"the system asks for less motion", {}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Felt felt = crashEverything(c.keys, c.systemCalm);
        if (c.buzz) {
            ASSERT_GE(felt.vibrations.size(), 2u);
            EXPECT_GT(felt.vibrations.back(), felt.vibrations.front()) << "the loss buzzes longer than a hit";
            EXPECT_EQ(std::count(felt.vibrations.begin(), felt.vibrations.end(), felt.vibrations.front()),
                      static_cast<long>(felt.vibrations.size()) - 1);
        } else {
            EXPECT_TRUE(felt.vibrations.empty());
        }
        EXPECT_EQ(felt.shook, c.motion);
        EXPECT_EQ(felt.flashed, c.motion);
        // The game itself plays out exactly as it does with no phone at all.
        EXPECT_EQ(felt.health, without.health);
        EXPECT_EQ(felt.missions, without.missions);
        EXPECT_EQ(felt.score, without.score);
        EXPECT_EQ(felt.lost, without.lost);
    }
}

TEST(PhoneFeedback, AWinBurstsAndTheScreenStaysAwakeOnlyWhileAGameRuns) {
    PlayScene s;
    game::Feedback& feedback = addPhone(s);
    s.frames(1);
    EXPECT_FALSE(s.platform().screenKeptOn()) << "no game yet";
    game::MainMenu::Instance->gameStarted = true;  // a game started from the menu
    s.startGame(0, 0);
    s.seconds(1);
    EXPECT_TRUE(s.platform().screenKeptOn());
    s.scene().time().timeScale = 0;  // paused, as the menu does
    s.frames(1);
    EXPECT_FALSE(s.platform().screenKeptOn());
    s.scene().time().timeScale = 1;
    s.frames(1);
    EXPECT_TRUE(s.platform().screenKeptOn());

    EXPECT_TRUE(feedback.winBurst->finished()) << "still until a win";
    ASSERT_TRUE(s.playCarefully());
    s.seconds(1);
    ASSERT_EQ(s.gm->statusText->text, "Mission Accomplished");
    EXPECT_FALSE(feedback.winBurst->finished());
    EXPECT_TRUE(s.platform().vibrations().empty()) << "no hit, no buzz";

    s.gm->health = 1;  // then a loss: the game is over, the screen may sleep
    s.startGame(0, 1);
    s.seconds(1);
    for (int i = 0; i < 6; ++i) s.tapField();
    s.seconds(5);
    ASSERT_TRUE(s.gm->lost);
    EXPECT_FALSE(s.platform().screenKeptOn());
}

}  // namespace
