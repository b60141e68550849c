// The menu's shared state: the tile overlay, the title pulse, the continue button, the pop-up.
#include <gtest/gtest.h>

#include "apps/driver/headless_game.h"
#include "engine/renderers.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace {

class MenuSharedState : public ::testing::Test {
protected:
    MenuSharedState() {
        game.prefs().setInt("first", 1);  // no first-run panels
        game.launch();
        game.seconds(2.5);  // the start-up outro is over
        menu = game::MainMenu::Instance;
    }
    driver::HeadlessGame game;
    game::MainMenu* menu = nullptr;
};

TEST_F(MenuSharedState, TilesGrowOneAfterAnotherAndTheOutroLetsTheOverlayGoAfterOneSecond) {
    const auto& tiles = menu->animationImages;
    ASSERT_GE(tiles.size(), 2u);
    const int n = static_cast<int>(tiles.size());
    const float lastStart = 0.03f * static_cast<float>(n);
    menu->introAnimation();
    EXPECT_TRUE(menu->animationBlock->activeSelf());
    // Frames of 1/100 s make the 0.03-s steps exact enough to check.
    const auto frameUntil = [&](float t) { game.frames(static_cast<int>(t * 100 + 0.5f), 0.01); };
    frameUntil(lastStart - 0.02f);
    EXPECT_FLOAT_EQ(tiles.back()->object().localScale.x, 0) << "the last tile has not started";
    EXPECT_FLOAT_EQ(tiles.front()->object().localScale.x, 1) << "the first one is full size";
    frameUntil(0.22f);
    EXPECT_FLOAT_EQ(tiles.back()->object().localScale.x, 1);

    menu->outroAnimation();
    frameUntil(0.98f);
    EXPECT_TRUE(menu->animationBlock->activeSelf());
    frameUntil(0.04f);
    EXPECT_FALSE(menu->animationBlock->activeSelf());
}

TEST_F(MenuSharedState, TwoPulseChainsNeedTwoStops) {
    // Start-up already runs one chain; a second start makes two, and co1 holds only the newer.
    menu->backgroundAnimationStart();
    menu->backgroundAnimationStop();
    EXPECT_FALSE(menu->titlePulsePending());
    game.seconds(2.1);
    EXPECT_TRUE(menu->titlePulsePending()) << "the older chain started a new pulse";
    menu->backgroundAnimationStop();
    game.seconds(2.1);
    EXPECT_FALSE(menu->titlePulsePending());
}

TEST_F(MenuSharedState, ContinueFollowsTheGameInProgressAndThePopUpTakesTheNewestText) {
    game::GameManager::Instance->gameInProgress = false;
    menu->checkContineButton();
    EXPECT_FALSE(menu->continueButton->activeSelf());
    game::GameManager::Instance->gameInProgress = true;
    menu->checkContineButton();
    EXPECT_TRUE(menu->continueButton->activeSelf());

    menu->messageAppear("first");
    menu->messageAppear("second");
    EXPECT_TRUE(menu->messageWindow->isOpen());
    EXPECT_EQ(menu->messageText->text, "second");
}

}  // namespace
