// The words over the play field keep a contrast of at least 4.5:1 to the ring drawn around them,
// whatever planet or backdrop lies behind: the status in both its colours, the planet's name and
// missile count, and the HUD's hint, score and stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay_fixture.h"

namespace {

using playtest::PlayScene;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(engine::Color c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(engine::Color a, engine::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Readability, EveryStatusWordHasAnOpaqueRingOfEnoughContrast) {
    PlayScene s;
    game::GameManager& gm = *s.gm;
    struct Case {
        const char* what;
        const engine::Text* text;
        engine::Color color;  // as the game shows it
    };
    const Case cases[] = {
        {"Mission Accomplished", gm.statusText, engine::Color::white()},
        {"Mission Failed", gm.statusText, engine::Color::red()},
        {"planet name", gm.planetNameText, gm.planetNameText->color},
        {"missiles left", gm.misslesNumberText, gm.misslesNumberText->color},
        {"hint", &s.object("tutoText").require<engine::Text>(), {1.0f, 0.35f, 0.35f, 1}},
        {"score", &s.object("scoreText").require<engine::Text>(), s.object("scoreText").require<engine::Text>().color},
        {"stars", &s.object("starText").require<engine::Text>(), s.object("starText").require<engine::Text>().color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(c.text->outline.a, 1) << "an opaque ring: nothing behind shows through it";
        EXPECT_GT(c.text->outlineWidth, 0);
        EXPECT_GE(contrast(c.color, c.text->outline), 4.5);
    }
}

}  // namespace
