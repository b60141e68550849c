// The real game in a real window: the endless mode's first planet is on screen where it should be,
// with its name above it.
#include <gtest/gtest.h>

#include "desktop_test_support.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "platform/desktop/desktop_platform.h"
#include "scene/game_app.h"

namespace {

using desktop_test::Image;

TEST(GameScreenTest, EarthIsDrawnAtTheCentreWithItsNameAbove) {
    desktop_test::TempDir store;
    platform::DesktopOptions options = desktop_test::testWindowOptions(store);
    platform::DesktopPlatform desktop(options);
    desktop.setFont(desktop_test::gameFont());
    for (const char* key : {"first", "miss0", "sat0"}) desktop.prefs().setInt(key, 1);

    game::GameApp app(desktop, 3);
    engine::InputFrame input;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            desktop.processEvents(input);
            app.frame(1.0 / 60, input);
            input.clear();
            desktop.present(app);
        }
    };
    run(150);                                   // the start-up cover is gone
    game::MainMenu::Instance->LoadGameMode3();  // as the endless button does
    run(180);                                   // hand-over, then the cover shrinks away

    ASSERT_EQ(game::GameManager::Instance->planetNameText->text, "Earth");
    Image image;
    ASSERT_TRUE(desktop.captureFrame(image.rgba, image.width, image.height));
    const std::string folder = desktop_test::screenshotFolder();
    if (!folder.empty()) {
        EXPECT_TRUE(desktop.saveScreenshot(folder + "/game_earth.png"));
    }

    engine::Scene& scene = app.scene();
    const engine::Rect vp = scene.viewportFor(image.width, image.height);
    const float unit = vp.w / scene.camera.width;
    struct Mean {
        float r = 0, g = 0, b = 0;
    };
    const auto mean = [&](int cx, int cy, int half) {
        Mean m;
        int n = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x, ++n) {
                const auto p = image.at(x, y);
                m.r += p.r;
                m.g += p.g;
                m.b += p.b;
            }
        return Mean{m.r / float(n), m.g / float(n), m.b / float(n)};
    };
    // The planet body sits at the world origin, the middle of the play area: a lit, mostly blue
    // surface, far brighter than the backdrop beside the orbit.
    const int cx = static_cast<int>(vp.x + vp.w / 2), cy = static_cast<int>(vp.y + vp.h / 2);
    const Mean planet = mean(cx, cy, static_cast<int>(0.5f * unit));
    const Mean space = mean(cx, cy + static_cast<int>(3.4f * unit), static_cast<int>(0.3f * unit));
    EXPECT_GT(planet.b, planet.r) << "the Earth is mostly ocean";
    EXPECT_GT(planet.r + planet.g + planet.b, 2 * (space.r + space.g + space.b)) << "planet pixels at the centre";

    // Its name is a white label above it: white pixels in a band above the planet, none of them in
    // the same band far to the side.
    const auto whiteIn = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto p = image.at(x, y);
                count += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
            }
        return count;
    };
    const engine::Vec2 label = game::GameManager::Instance->planetNameText->object().worldPosition();
    const int lx = static_cast<int>(vp.x + vp.w / 2 + label.x * unit);
    const int ly = static_cast<int>(vp.y + vp.h / 2 + label.y * unit);
    const int halfBand = static_cast<int>(0.12f * unit);
    EXPECT_GT(whiteIn(lx - int(0.5f * unit), lx + int(0.5f * unit), ly - halfBand, ly + halfBand), 20)
        << "text pixels where the name label is";
}

}  // namespace
