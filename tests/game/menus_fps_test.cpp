// The frame-rate readout: hidden until F3, its smoothed text, its size on the screen, one only.
#include <string>

#include "engine/gui.h"
#include "menus/fps.h"
#include "menus_fixture.h"
#include "scene/scene_builder.h"

namespace {

using menustest::MenuGame;

// What the readout draws on a screen of w x h pixels.
engine::DrawItem drawReadout(game::FPS& fps, int w, int h, std::string& text) {
    engine::DrawList list;
    engine::Gui gui(list, w, h, 1);
    fps.gui(gui);
    EXPECT_EQ(list.items.size(), 1u);
    if (list.items.empty()) return {};
    text = std::string(list.text(list.items[0]));
    return list.items[0];
}

void pressF3(MenuGame& g) {
    g.platform().pendingInput().toggleOverlayPressed = true;
    g.frames(1);
}

TEST(MenusFps, ShowsTheSmoothedFrameTimeOnceF3TurnsItOn) {
    MenuGame g;
    g.launch();
    engine::Object& overlay = g.object(game::kFpsOverlayName);
    EXPECT_FALSE(overlay.activeSelf());
    pressF3(g);
    ASSERT_TRUE(overlay.activeSelf());
    ASSERT_NE(game::FPS::instance, nullptr);

    // The menu holds the time scale at 0: the readout follows real time, also below the 10 fps
    // at which the game caps its own frame time.
    std::string text;
    for (const auto& [frameTime, readout] : {std::pair{0.2, "200.0 ms (5 fps)"}, std::pair{0.5, "500.0 ms (2 fps)"},
                                             std::pair{0.02, "20.0 ms (50 fps)"}}) {
        g.frames(300, frameTime);
        ASSERT_EQ(g.timeScale(), 0);
        drawReadout(*game::FPS::instance, 1080, 2340, text);
        EXPECT_EQ(text, readout);
    }

    g.frames(20, 0.01);  // moves a tenth of the way per frame
    drawReadout(*game::FPS::instance, 1080, 2340, text);
    EXPECT_NE(text, "20.0 ms (50 fps)");
    EXPECT_NE(text, "10.0 ms (100 fps)");

    pressF3(g);
    EXPECT_FALSE(overlay.activeSelf());
}

TEST(MenusFps, FontAndBandFollowTheScreenHeight) {
    MenuGame g;
    g.launch();
    pressF3(g);
    std::string text;
    const engine::DrawItem small = drawReadout(*game::FPS::instance, 720, 1080, text);
    EXPECT_EQ(small.fontSize, 54);
    EXPECT_EQ(small.box.y, 21);
    EXPECT_EQ(small.box.x, 720);
    EXPECT_EQ(small.align, engine::TextAlign::UpperLeft);
    EXPECT_EQ(small.color, engine::Color::white());
    const engine::DrawItem tall = drawReadout(*game::FPS::instance, 1080, 2340, text);
    EXPECT_EQ(tall.fontSize, 117);
    EXPECT_EQ(tall.box.y, 46);
}

TEST(MenusFps, ASecondReadoutRemovesItself) {
    MenuGame g;
    g.launch();
    pressF3(g);
    game::FPS* first = game::FPS::instance;
    engine::Object& second = g.scene().create("SecondFPS");
    second.add<game::FPS>();
    g.frames(1);
    EXPECT_EQ(g.scene().find("SecondFPS"), nullptr);
    EXPECT_EQ(game::FPS::instance, first);
    int readouts = 0;
    for (engine::Behaviour* b : g.scene().behaviours())
        if (b && dynamic_cast<game::FPS*>(b)) ++readouts;
    EXPECT_EQ(readouts, 1);
}

}  // namespace
