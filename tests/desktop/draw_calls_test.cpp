// What a frame of the real game costs the GPU in draw calls: play, the level selector and the shop,
// each drawn by the GL ES 2 renderer at a phone's size and at a smaller and a larger one, with the
// pictures made for that size. The pictures and the glyphs share one atlas page, and a scroll
// view's clip does not end a batch, so only the backdrops (textures of their own) break one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "apps/driver/headless_game.h"
#include "content/content.h"
#include "desktop_test_support.h"
#include "menus/main_menu.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles2/renderer.h"
#include "scene/game_app.h"

namespace {

struct Screen {
    int width, height;
};

class DrawCallsTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DrawCallsTest, PlayTheLevelSelectorAndTheShopDrawInAFewCalls) {
    const Screen screen = GetParam();
    desktop_test::TempDir store;
    platform::DesktopOptions options = desktop_test::testWindowOptions(store);
    platform::DesktopPlatform desktop(options);  // for its GL context

    gles2::Renderer renderer;
    ASSERT_TRUE(renderer.init(desktop_test::gameFont()));
    gles2::RenderTarget target;
    ASSERT_TRUE(target.resize(screen.width, screen.height));

    platform::HeadlessPlatform::Options phone;
    phone.width = screen.width;
    phone.height = screen.height;
    driver::HeadlessGame game(phone);
    game.launch();
    game.prefs().setInt("firsttuto", 1);
    game.relaunch();
    engine::DrawList list;
    // The pictures are made again for this size while the game runs (drawing follows the screen).
    const content::Screen pictures = game::GameApp::pictureScreen(game.platform());
    for (int i = 0; i < 20000 && (content::library().screen != pictures || content::followingScreen()); ++i) {
        list.clear();
        game.app().draw(list, screen.width, screen.height);
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // while worker threads make them
    }
    ASSERT_EQ(content::library().screen, pictures);
    const auto draws = [&] {
        list.clear();
        game.app().draw(list, screen.width, screen.height);
        renderer.render(list, target);
        return renderer.lastFrame().drawCalls;
    };
    draws();
    game.seconds(2.5);

    ASSERT_TRUE(game.tap("PlayButton"));
    game.seconds(1);
    ASSERT_TRUE(game.tap("ModeButton0"));
    game.seconds(1.5);
    const int levels = draws();
    game.back();
    game.seconds(1);
    game.back();
    game.seconds(1);
    ASSERT_TRUE(game.tap("ShopButton"));
    game.seconds(1.5);
    const int shop = draws();
    game.back();
    game.seconds(1);
    game::MainMenu::Instance->LoadGameMode3();  // as the endless button does
    game.seconds(4);
    const int play = draws();

    std::printf("draw calls %dx%d: play %d, level selector %d, shop %d\n", screen.width, screen.height, play, levels,
                shop);
    EXPECT_LE(play, 4);
    EXPECT_LE(levels, 8);
    EXPECT_LE(shop, 8);
    target.release();
    renderer.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawCallsTest,
                         ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}, Screen{1440, 2560}),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
