// The shop inside the whole game: opened from the menu, left by the back key, and what a purchase
// changes in the next endless game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/driver/headless_game.h"
#include "content/content.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "shop/shop.h"

namespace {

using Strings = std::vector<std::string>;

// A returning player (past the first run), with sound on and a balance.
void returningPlayer(engine::PrefsStore& prefs, int stars) {
    for (const char* key : {"first", "miss0", "sat0", "sound", "music", "level_s-1", "level_m-1"}) prefs.setInt(key, 1);
    prefs.setInt("stars", stars);
}

Strings soundsPlayed(driver::HeadlessGame& g) {
    Strings names;
    for (std::string& name : g.takeSounds())
        if (name.rfind("music", 0) != 0) names.push_back(std::move(name));
    return names;
}

TEST(ShopInGame, OpensFromTheMenuAndClosesLayerByLayerWithTheBackKey) {
    driver::HeadlessGame g;
    returningPlayer(g.prefs(), 37);
    g.launch();
    g.seconds(2.5);  // both start-up uncoverings are over: the back key is heard again
    game::MainMenu& menu = *game::MainMenu::Instance;

    ASSERT_TRUE(g.tap(g.object("ShopButton")));
    EXPECT_TRUE(menu.shopPanel->activeSelf());
    EXPECT_FALSE(menu.mainMenuPanel->activeSelf());
    ASSERT_NE(game::Shop::Instance, nullptr);
    game::Shop& shop = *game::Shop::Instance;
    EXPECT_EQ(shop.totalStarCount->text, "37");
    EXPECT_EQ(shop.missleItems[3]->child(1).require<engine::Text>().text, "Rocket-K29");

    soundsPlayed(g);
    ASSERT_TRUE(g.tap(g.object("missleItems[1]")));
    EXPECT_TRUE(menu.buyPanel->activeSelf());
    EXPECT_EQ(soundsPlayed(g), Strings{"click"});
    g.back();
    EXPECT_FALSE(menu.buyPanel->activeSelf());
    EXPECT_TRUE(menu.shopPanel->activeSelf());

    ASSERT_TRUE(g.tap(g.object("TechButton")));
    EXPECT_TRUE(menu.infoPanel->activeSelf());
    EXPECT_EQ(shop.lifeSpan->text, "Life Span: 3");
    g.back();
    EXPECT_FALSE(menu.infoPanel->activeSelf());

    g.back();
    EXPECT_FALSE(menu.shopPanel->activeSelf());
    EXPECT_TRUE(menu.mainMenuPanel->activeSelf());
}

TEST(ShopInGame, PurchasesShowInTheNextEndlessGameAtOnce) {
    driver::HeadlessGame g;
    returningPlayer(g.prefs(), 1000);
    // Without the starting missile, the only skin an endless missile can wear is the one bought.
    g.prefs().setInt("miss0", 0);
    g.launch();
    g.seconds(1.5);

    ASSERT_TRUE(g.tap(g.object("ShopButton")));
    ASSERT_TRUE(g.tap(g.object("missleItems[3]")));  // exit chance +5
    ASSERT_TRUE(g.tap(g.object("BuyButton")));
    g.object("messageWindow").require<engine::Window>().close();
    ASSERT_TRUE(g.tap(g.object("ItemPageClose")));
    ASSERT_TRUE(g.tap(g.object("SatellitesTab")));
    for (int sat : {1, 3}) {  // orbiting speed -5 %, life span +1
        ASSERT_TRUE(g.tap(g.object("satItems[" + std::to_string(sat) + "]")));
        ASSERT_TRUE(g.tap(g.object("BuyButton")));
        g.object("messageWindow").require<engine::Window>().close();
        ASSERT_TRUE(g.tap(g.object("ItemPageClose")));
    }
    EXPECT_EQ(g.prefs().getInt("stars"), 1000 - 20 - 5 - 20);

    // Straight into the endless mode, without a relaunch.
    ASSERT_TRUE(g.tap(g.object("ShopBack")));
    ASSERT_TRUE(g.tap(g.object("PlayButton")));
    ASSERT_TRUE(g.tap(g.object("EndlessButton")));
    g.seconds(1.5);

    game::GameManager& gm = *game::GameManager::Instance;
    ASSERT_EQ(gm.gameMode, 2);
    EXPECT_EQ(gm.lifeSpan(), 4);
    EXPECT_EQ(gm.health, 4);
    EXPECT_EQ(gm.exitOrbitN, 5);
    EXPECT_EQ(gm.orbetingSpeedCut(), 5);
    EXPECT_FLOAT_EQ(gm.orbetingSpeed, 28.5f);
    EXPECT_EQ(gm.rotatingSpeedCut(), 0);

    const auto& skins = content::library().misselSkins;
    EXPECT_EQ(game::MainMenu::Instance->misselsSkins, (std::vector<const engine::Sprite*>{skins[3]}));
    ASSERT_EQ(gm.missles.size(), 1u);
    ASSERT_TRUE(gm.missles[0]);
    EXPECT_EQ(gm.missles[0]->child(0).require<engine::SpriteRenderer>().sprite, skins[3]);
}

}  // namespace
