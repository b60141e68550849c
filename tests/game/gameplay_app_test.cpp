// The play field inside the whole game: set up behind the frozen menu at start, handed over by
// the menu, played through the real HUD taps with the menu canvas above it.
#include <gtest/gtest.h>

#include "apps/driver/headless_game.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace {

game::GameManager& gm() { return *game::GameManager::Instance; }

// A launched missile count, through the real tap path.
int launchedBy(driver::HeadlessGame& g, const char* control) {
    const int before = gm().numberOfMissles;
    g.tap(g.object(control));
    return before - gm().numberOfMissles;
}

TEST(GameplayInTheGame, TheStoredGameIsSetUpBehindTheFrozenMenu) {
    driver::HeadlessGame g;
    g.launch();
    g.prefs().setInt("firsttuto", 1);
    g.frames(2);
    EXPECT_EQ(g.scene().time().timeScale, 0);
    EXPECT_EQ(g.scene().time().targetFrameRate, 300);
    EXPECT_EQ(gm().gameMode, 0);
    EXPECT_EQ(gm().planetNameText->text, "1: Velmora");
    EXPECT_FALSE(gm().gameInProgress);  // the menu has not started a game yet
    const float ring = gm().currentOrbetingAura->localRotation;
    g.seconds(1);
    EXPECT_EQ(gm().currentOrbetingAura->localRotation, ring);
}

TEST(GameplayInTheGame, TheMenuHandsOverAndTheHudTakesTheTaps) {
    driver::HeadlessGame g;
    g.launch();
    g.prefs().setInt("firsttuto", 1);
    g.seconds(1.5);
    game::MainMenu::Instance->LoadGameMode3();
    g.seconds(3);  // the tiles cover, the game is set up, the tiles go
    EXPECT_EQ(g.scene().time().timeScale, 1);
    EXPECT_TRUE(gm().gameInProgress);
    EXPECT_EQ(gm().planetNameText->text, "Earth");
    EXPECT_EQ(launchedBy(g, "launchButton"), 1);
    EXPECT_FALSE(g.object("touchButton").activeSelf());  // the setting is off

    // The icons sit above the tap area and take their own taps.
    EXPECT_TRUE(g.tap(g.object("iconMenu")));
    EXPECT_EQ(g.scene().time().timeScale, 0);
    EXPECT_TRUE(game::MainMenu::Instance->continueButton->activeSelf());
}

TEST(GameplayInTheGame, TheTouchButtonLaunchesWhenTheSettingIsOn) {
    driver::HeadlessGame g;
    g.launch();
    g.prefs().setInt("firsttuto", 1);
    g.prefs().setInt("touch", 1);
    g.relaunch();
    g.seconds(1.5);
    game::MainMenu::Instance->LoadGameMode3();
    g.seconds(3);
    ASSERT_TRUE(g.object("touchButton").activeSelf());
    EXPECT_EQ(game::MainMenu::Instance->buttonTouch, &g.object("touchButton"));
    EXPECT_EQ(launchedBy(g, "touchButton"), 1);
}

}  // namespace
