// Once the GPU holds a picture, its CPU copy goes; a GL context made anew (a lost WebGL context,
// a second window) gets every picture made again from the library's generators, looking the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "apps/driver/headless_game.h"
#include "content/content.h"
#include "desktop_test_support.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles2/renderer.h"
#include "scene/game_app.h"

namespace {

TEST(LostContextTest, PicturesLetGoOfTheirPixelsAndComeBackInANewContext) {
    desktop_test::TempDir store;
    platform::DesktopOptions options = desktop_test::testWindowOptions(store);
    platform::DesktopPlatform desktop(options);  // for its GL context

    platform::HeadlessPlatform::Options phone;
    phone.width = 540;
    phone.height = 960;
    driver::HeadlessGame game(phone);
    game.launch();
    engine::DrawList list;
    // The pictures are made for this size first (drawing follows the screen).
    const content::Screen pictures = game::GameApp::pictureScreen(game.platform());
    for (int i = 0; i < 20000 && (content::library().screen != pictures || content::followingScreen()); ++i) {
        game.app().draw(list, phone.width, phone.height);
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // while worker threads make them
    }
    ASSERT_EQ(content::library().screen, pictures);
    game.seconds(3);  // the first screen, uncovered
    game.app().draw(list, phone.width, phone.height);

    const auto drawOnce = [&] {
        gles2::Renderer renderer;
        EXPECT_TRUE(renderer.init(desktop_test::gameFont()));
        gles2::RenderTarget target;
        EXPECT_TRUE(target.resize(phone.width, phone.height));
        // The frame's pictures go up at once, the rest of the library a few a frame after.
        for (int frame = 0; frame < 60; ++frame) renderer.render(list, target);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        std::vector<std::uint8_t> pixels;
        renderer.readPixels(phone.width, phone.height, pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_GT(renderer.textureBytes(), 0u);
        target.release();
        renderer.shutdown();  // every GL object goes, as with a lost context
        return pixels;
    };
    const auto pixelsKept = [] {
        int kept = 0;
        for (const engine::Texture& t : content::library().textures) kept += t.hasPixels() ? 1 : 0;
        return kept;
    };
    const std::vector<std::uint8_t> first = drawOnce();
    EXPECT_EQ(pixelsKept(), 0) << "the GPU holds every picture of the library: no CPU copy is kept";
    const std::vector<std::uint8_t> again = drawOnce();
    EXPECT_EQ(pixelsKept(), 0);
    ASSERT_EQ(again.size(), first.size());
    // The same pictures; where they sit on a page (and so the filtering's rounding) may differ.
    std::size_t off = 0;
    int most = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const int d = std::abs(int(first[i]) - int(again[i]));
        most = std::max(most, d);
        if (d > 2) ++off;
    }
    EXPECT_LT(off, first.size() / 20000) << "channels that differ in the new context, by up to " << most;
}

}  // namespace
