// The real game in a real window: when the resolution setting halves the render size, the
// pictures are made again for the smaller play area and swapped in while the game keeps running.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/content.h"
#include "desktop_test_support.h"
#include "engine/scene.h"
#include "platform/desktop/desktop_platform.h"
#include "scene/game_app.h"

namespace {

// Drives the whole game through a live resolution change and watches one planet picture across the
// swap. Frames are stepped until the content library is complete and follows no other screen, then
// the window is halved and stepping goes on until the library reports the new size. The expected
// size comes from the scene's viewport for the current render size, so the test holds for whatever
// window the options give.
TEST(PicturesFollowTest, AHalvedRenderSizeGetsPicturesMadeForIt) {
    desktop_test::TempDir store;
    platform::DesktopOptions options = desktop_test::testWindowOptions(store);
    platform::DesktopPlatform desktop(options);
    desktop.setFont(desktop_test::gameFont());
    game::GameApp app(desktop, 5);
    engine::InputFrame input;
    double slowest = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            desktop.processEvents(input);
            app.frame(1.0 / 60, input);
            // Input is cleared after the game has read it, so an event counts in one frame only.
            input.clear();
            desktop.present(app);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
        }
    };
    const auto areaOf = [&](int w, int h) {
        const engine::Rect a = app.scene().viewportFor(w, h);
        return content::Screen{int(std::lround(a.w)), int(std::lround(a.h))};
    };
    run(5);
    while (!content::libraryComplete() || content::followingScreen()) run(1);
    const content::Screen full = areaOf(desktop.renderWidth(), desktop.renderHeight());
    EXPECT_EQ(content::library().screen, full);

    // The sprite is held by reference and read again after the swap, while its texture pointer and
    // native size are copied here as the old values to compare with.
    const engine::Sprite& earth = *content::library().planetSkins[3];
    const engine::Texture* texture = earth.texture;
    const engine::Vec2 native = earth.nativeSize();
    desktop.setResolution(desktop.screenWidth() / 2, desktop.screenHeight() / 2, false);
    const content::Screen half = areaOf(desktop.renderWidth(), desktop.renderHeight());
    // With equal sizes the wait below would end at once and prove nothing.
    ASSERT_NE(half, full);
    slowest = 0;
    int frames = 0;
    // The cap turns pictures that do not arrive into a failed check instead of a hang.
    for (; frames < 3000 && !(content::library().screen == half); ++frames) run(1);
    std::printf("pictures-follow frames=%d slowest-frame-ms=%.1f\n", frames, slowest);
    EXPECT_EQ(content::library().screen, half) << "the pictures follow the halved play area";
    EXPECT_EQ(earth.texture, texture) << "in the same texture";
    EXPECT_EQ(texture->width, content::picturesFor(half).planet);
    EXPECT_NEAR(earth.nativeSize().x, native.x, 0.01f) << "at the same native size";
    run(30);  // the screen as the new pictures show it
    if (const std::string folder = desktop_test::screenshotFolder(); !folder.empty()) {
        EXPECT_TRUE(desktop.saveScreenshot(folder + "/pictures_followed.png"));
    }
}

}  // namespace
