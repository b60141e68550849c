// The hand-over from the menu to a game: while the transition cover is up nothing under it takes a
// tap, and a hand-over once started ignores every further request until its game is set up.
#include "tests/game/menus_fixture.h"

namespace {

using menustest::LogCapture;
using menustest::MenuGame;

int setUps(const LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.lines) n += line.rfind("Current Level ", 0) == 0;
    return n;
}

// A returning player with levels 1 and 2 open in the first mode, on the level selector.
class HandOver : public ::testing::Test {
protected:
    HandOver() {
        game.launchReturning();
        game.setPref("level_s0", 1);
        game.setPref("level_s1", 1);
        game.press("PlayButton");
        game.press("ModeButton0");
        game.frames(2);  // the list scrolls into place
    }
    engine::Object& levelButton(int i) { return *game.menu().levelButtons.at(static_cast<std::size_t>(i)); }
    // The hand-over is over and the cover is gone.
    void untilInPlay() { game.seconds(3.2); }

    MenuGame game;
};

TEST_F(HandOver, ASecondLevelTappedUnderTheCoverIsNotSetUp) {
    LogCapture log;
    game.press("levelButtons[2]");
    EXPECT_FALSE(game.tap(levelButton(1)));
    EXPECT_FALSE(game.tap(levelButton(5)));  // locked: no refusal either
    untilInPlay();
    EXPECT_EQ(setUps(log), 1);
    EXPECT_EQ(game.pref("level"), 2);
    EXPECT_EQ(game::GameManager::Instance->currentLevel, 2);
    EXPECT_FALSE(game.menu().messageWindow->isOpen());
    EXPECT_TRUE(game.tap(game.object("launchButton")));  // the cover is gone: play takes taps again
}

TEST_F(HandOver, RequestsMadeWhileOneIsUnderwayAreIgnored) {
    // Calls as the scene's bindings make them, all in one frame: only the first counts.
    const struct {
        const char* what;
        void (*requests)(game::MainMenu&);
        int mode, level;
    } cases[] = {
        {"two levels",
         [](game::MainMenu& m) {
             m.LoadGameMode1(1);
             m.LoadGameMode1(2);
         },
         0, 1},
        {"a level, then the endless mode",
         [](game::MainMenu& m) {
             m.LoadGameMode1(1);
             m.LoadGameMode3();
         },
         0, 1},
        {"the endless mode, then a level",
         [](game::MainMenu& m) {
             m.LoadGameMode3();
             m.LoadGameMode1(2);
         },
         2, 0},
        {"a level, then a locked one",
         [](game::MainMenu& m) {
             m.LoadGameMode1(1);
             m.LoadGameMode1(9);
         },
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.setPref("level", 0);
        LogCapture log;
        c.requests(game.menu());
        untilInPlay();
        EXPECT_EQ(game.pref("gamemode"), c.mode);
        EXPECT_EQ(game.pref("level"), c.level);
        EXPECT_EQ(setUps(log), c.mode == 2 ? 0 : 1);
        EXPECT_FALSE(game.menu().messageWindow->isOpen());
        game::GameManager::Instance->mainMenu();  // back to the menu for the next case
        game.press("PlayButton");
        game.press("ModeButton0");
        game.frames(2);
    }
}

TEST_F(HandOver, ARestartTappedTwiceSetsUpOnce) {
    game.press("levelButtons[1]");
    untilInPlay();
    LogCapture log;
    game::GameManager& gm = *game::GameManager::Instance;
    gm.restart();
    gm.restart();
    EXPECT_FALSE(game.tap(game.object("iconRestart")));  // under the cover
    untilInPlay();
    EXPECT_EQ(setUps(log), 1);
}

TEST(HandOverFromTheTutorial, TheShopTappedWhileTheCardHandsOverStaysShut) {
    MenuGame game;
    game.launch();
    game.seconds(1.5);
    game.press("TermsAccept");
    game.press("StorySkip");
    game.press("TutorialCard");
    EXPECT_FALSE(game.tap(game.object("ShopButton")));
    game.seconds(3.2);
    EXPECT_FALSE(game.menu().shopPanel->activeSelf());
    EXPECT_FALSE(game.menu().theMainMenu->activeSelf());
    // Paused, the menu shows the main panel alone.
    game.back();
    EXPECT_EQ(game.timeScale(), 0);
    EXPECT_TRUE(game.menu().mainMenuPanel->activeInHierarchy());
    EXPECT_FALSE(game.menu().shopPanel->activeSelf());
}

// The shop opened beside the tutorial card (the card covers only itself): the card's hand-over
// closes it, so the menu comes back on its main panel alone.
TEST(HandOverFromTheTutorial, AShopOpenedBesideTheCardIsClosedByItsHandOver) {
    MenuGame game;
    game.launch();
    game.seconds(2.5);
    game.press("TermsAccept");
    game.press("StorySkip");
    game.press("ShopButton");
    ASSERT_TRUE(game.menu().tutoPanel->activeSelf());
    game.press("TutorialCard");
    game.seconds(5);
    EXPECT_FALSE(game.menu().shopPanel->activeSelf());
    game.back();
    EXPECT_TRUE(game.menu().mainMenuPanel->activeInHierarchy());
    EXPECT_FALSE(game.menu().shopPanel->activeSelf());
}

// An outro still under way (the start-up's, say) must not take away the cover of an intro that
// follows it: the cover stays up until the intro's own game is set up and uncovered.
TEST(HandOverFromTheTutorial, AnEarlierOutroNeverUncoversTheHandOver) {
    MenuGame game;
    game.launch();
    game.seconds(1.5);  // the start-up's second outro is under way
    game.press("TermsAccept");
    game.press("StorySkip");
    game.press("TutorialCard");
    for (int frame = 0; frame < 150; ++frame) {  // to the hand-over's own outro
        game.frames(1);
        ASSERT_TRUE(game.menu().coverShield->activeInHierarchy()) << frame;
    }
}

}  // namespace
