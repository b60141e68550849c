// A store that cannot save (a full disk): the player is told once, in the message pop-up, and the
// purchase stays in play while the store keeps trying.
#include <filesystem>

#include "platform/headless/headless_platform.h"
#include "tests/game/menus_fixture.h"
#include "tests/platform/test_support.h"

namespace {

TEST(MenusSaving, AFailedSaveIsToldOnceInTheMessagePopUp) {
    const platform_test::TempDir dir;
    platform::HeadlessPlatform::Options options;
    options.storeFolder = dir.path();
    menustest::MenuGame game(options);
    game.launchReturning();
    game.setPref("stars", 1000);
    game.press("ShopButton");
    game.press("missleItems[3]");
    // From now on every save meets a full disk: the temp file is /dev/full.
    std::filesystem::create_symlink("/dev/full", dir.file("prefs.txt.tmp"));
    game.press("BuyButton");
    game.press("MessageClose");  // "You have unlocked ..."
    game.prefs().flush();        // the save is tried (and fails) off the frame thread
    game.frames(1);
    ASSERT_TRUE(game.menu().messageWindow->isOpen());
    EXPECT_EQ(game.menu().messageText->text,
              "Your progress could not be saved. The game keeps trying: free some space on this device.");
    game.press("MessageClose");
    game.frames(30);
    EXPECT_FALSE(game.menu().messageWindow->isOpen());  // once
    EXPECT_EQ(game.pref("miss3"), 1);                   // still owned in play
}

}  // namespace
