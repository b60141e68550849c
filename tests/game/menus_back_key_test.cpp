// The phone's back key on every menu screen, and during play: pause, then resume.
#include <string>
#include <utility>
#include <vector>

#include "menus_fixture.h"

namespace {

using menustest::MenuGame;

struct Screen {
    const char* name;
    std::vector<const char*> taps;                        // how the player gets there
    std::vector<std::pair<const char*, bool>> afterBack;  // own active flags after one back press
};

TEST(MenusBackKey, ClosesTheFrontScreenOnly) {
    const Screen screens[] = {
        {"main screen asks to quit", {}, {{"exitMenuPanel", true}, {"mainMenuPanel", true}}},
        {"exit card", {"ExitButton"}, {{"exitMenuPanel", false}, {"mainMenuPanel", true}}},
        {"settings", {"SettingsButton"}, {{"settingsPanel", false}, {"mainMenuPanel", true}}},
        {"game modes", {"PlayButton"}, {{"gameModesPanel", false}, {"mainMenuPanel", true}}},
        {"level selector", {"PlayButton", "ModeButton1"}, {{"levelSelectorPanel", false}, {"gameModesPanel", true}}},
        {"map", {"PlayButton", "MapButton"}, {{"mapPanel", false}, {"gameModesPanel", true}}},
        {"how-to card", {"PlayButton", "HowToPlayButton"}, {{"messageCardWindow", false}, {"gameModesPanel", true}}},
        {"shop", {"ShopButton"}, {{"shopPanel", false}, {"mainMenuPanel", true}}},
        {"tech page", {"ShopButton", "TechButton"}, {{"infoPanel", false}, {"shopPanel", true}}},
        {"item page", {"ShopButton", "missleItems[2]"}, {{"buyPanel", false}, {"shopPanel", true}}},
        {"story", {"StoryButton"}, {{"storyPanel", false}, {"mainMenuPanel", true}, {"exitMenuPanel", false}}},
        {"tutorial card", {"TutorialButton"}, {{"tutoPanel", false}, {"exitMenuPanel", false}}},
        // The message pop-up is not the back key's: the level selector behind it closes.
        {"message pop-up",
         {"PlayButton", "ModeButton0", "levelButtons[3]"},
         {{"messageWindow", true}, {"levelSelectorPanel", false}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        MenuGame g;
        g.launchReturning();
        for (const char* control : s.taps) g.press(control);
        g.back();
        for (const auto& [name, active] : s.afterBack) EXPECT_EQ(g.active(name), active) << name;
    }
}

TEST(MenusBackKey, TwoPressesLeaveTheLevelSelectorThenTheGameModes) {
    MenuGame g;
    g.launchReturning();
    g.press("PlayButton");
    g.press("ModeButton0");
    g.back();
    EXPECT_FALSE(g.active("levelSelectorPanel"));
    EXPECT_TRUE(g.active("gameModesPanel"));
    g.back();
    EXPECT_FALSE(g.active("gameModesPanel"));
    EXPECT_TRUE(g.active("mainMenuPanel"));
    EXPECT_FALSE(g.active("exitMenuPanel"));
}

// Starts a game from the game-modes screen and waits until it is in play with the cover gone.
void startFrom(MenuGame& g, const std::vector<const char*>& taps) {
    g.press("PlayButton");
    for (const char* control : taps) g.press(control);
    g.seconds(3.2);
}

TEST(MenusBackKey, DuringPlayPausesThenResumes) {
    const std::pair<const char*, std::vector<const char*>> starts[] = {
        {"level 1 of Sattelite Installation", {"ModeButton0", "levelButtons[0]"}},
        {"the endless mode", {"EndlessButton"}},
    };
    for (const auto& [name, taps] : starts) {
        SCOPED_TRACE(name);
        MenuGame g;
        g.launchReturning();
        startFrom(g, taps);
        ASSERT_EQ(g.timeScale(), 1);
        ASSERT_FALSE(g.active("theMainMenu"));
        // Behind the cover the main panel went back in place, so the first press already pauses.
        EXPECT_TRUE(g.active("mainMenuPanel"));
        EXPECT_FALSE(g.active("gameModesPanel"));

        g.takeSounds();
        g.back();
        EXPECT_EQ(g.timeScale(), 0);
        EXPECT_TRUE(g.active("theMainMenu"));
        EXPECT_TRUE(g.active("continueButton"));
        EXPECT_EQ(g.takeSounds(), menustest::Strings{"back"});

        g.back();
        EXPECT_EQ(g.timeScale(), 1);
        EXPECT_FALSE(g.active("theMainMenu"));
        EXPECT_EQ(g.takeSounds(), menustest::Strings{"click"});
    }
}

TEST(MenusBackKey, TheContinueButtonResumesAPausedGame) {
    MenuGame g;
    g.launchReturning();
    EXPECT_FALSE(g.active("continueButton"));
    startFrom(g, {"ModeButton0", "levelButtons[0]"});
    g.back();
    ASSERT_EQ(g.timeScale(), 0);
    g.press("continueButton");
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_FALSE(g.active("theMainMenu"));
}

TEST(MenusBackKey, IsIgnoredWhileTheCoverIsUp) {
    MenuGame g;
    g.launchReturning();
    g.press("PlayButton");
    g.press("ModeButton0");
    g.press("levelButtons[0]");
    g.seconds(0.5);
    g.back();  // during the intro
    EXPECT_TRUE(g.active("levelSelectorPanel"));
    g.seconds(1.0);  // handed over; the hidden set-up uncovers one second later
    g.back();
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_FALSE(g.active("theMainMenu"));
}

// Going to the background pauses a game in play as the back key would, and touches nothing else:
// not the menu with no game, nor a game already paused behind it.
TEST(MenusBackKey, LosingFocusPausesOnlyAGameInPlay) {
    MenuGame g;
    g.launchReturning();
    g.app().focusChanged(false);
    EXPECT_TRUE(g.active("mainMenuPanel"));
    EXPECT_FALSE(g.active("exitMenuPanel"));
    EXPECT_EQ(g.timeScale(), 0);

    startFrom(g, {"EndlessButton"});
    ASSERT_EQ(g.timeScale(), 1);
    g.takeSounds();
    g.app().focusChanged(false);
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.active("theMainMenu"));
    EXPECT_EQ(g.takeSounds(), menustest::Strings{"back"});

    g.app().focusChanged(true);
    g.app().focusChanged(false);  // already paused: stays so, silently
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.takeSounds().empty());
}

}  // namespace
