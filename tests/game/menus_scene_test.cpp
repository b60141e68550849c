// The menu scene as built: the level buttons' planets reach the catalogue, the moving background
// keeps to its lanes, the cover starts closed and opens, and every menu screen keeps to readable
// text and finger-sized controls.
#include <cmath>
#include <string>

#include "content/content.h"
#include "levels/levels.h"
#include "menus_fixture.h"
#include "scene/level_planets.h"

namespace {

using menustest::MenuGame;

TEST(MenusScene, LevelButtonsCarryThePlanetsTheCatalogueReads) {
    MenuGame g;
    g.launch();
    const auto& planets = game::levelPlanets();
    const auto& buttons = g.menu().levelButtons;
    ASSERT_EQ(buttons.size(), planets.size());
    ASSERT_EQ(game::Levels::Instance->levels.size(), planets.size());
    for (std::size_t i = 0; i < planets.size(); ++i) {
        const game::planetProperty& planet = game::Levels::Instance->levels[i].Planet();
        EXPECT_EQ(buttons[i]->name, "levelButtons[" + std::to_string(i) + "]");
        EXPECT_EQ(planet.Name(), planets[i].name) << i;
        EXPECT_EQ(planet.Image(), content::library().planetSkins[std::size_t(planets[i].skin)]) << i;
        EXPECT_EQ(planet.Color(), planets[i].tint) << i;
        EXPECT_EQ(buttons[i]->child(1).require<engine::Text>().text, std::to_string(i + 1));
    }
    EXPECT_EQ(g.menu().mapX.size(), planets.size());
}

TEST(MenusScene, BackgroundPicturesDriftAlongTheirLanesAndWrapAround) {
    struct Lane {
        engine::Vec2 start, end;
    };
    const Lane lanes[16] = {
        {{-300, 450}, {-200, 550}},  {{-300, 350}, {-100, 550}}, {{-300, 250}, {0, 550}},    {{-300, 150}, {100, 550}},
        {{-300, 50}, {200, 550}},    {{-300, -50}, {300, 550}},  {{-300, -150}, {300, 450}}, {{-300, -250}, {300, 350}},
        {{-300, -350}, {300, 250}},  {{-300, -450}, {300, 150}}, {{-300, -550}, {300, 50}},  {{-200, -550}, {300, -50}},
        {{-100, -550}, {300, -150}}, {{0, -550}, {300, -250}},   {{100, -550}, {300, -350}}, {{200, -550}, {300, -450}},
    };
    MenuGame g;
    g.launchReturning();
    game::MainMenu& m = g.menu();
    const std::vector<engine::Image*>* fields[16] = {
        &m.AnimatedStars1,  &m.AnimatedStars2,  &m.AnimatedStars3,  &m.AnimatedStars4,
        &m.AnimatedStars5,  &m.AnimatedStars6,  &m.AnimatedStars7,  &m.AnimatedStars8,
        &m.AnimatedStars9,  &m.AnimatedStars10, &m.AnimatedStars11, &m.AnimatedStars12,
        &m.AnimatedStars13, &m.AnimatedStars14, &m.AnimatedStars15, &m.AnimatedStars16};
    std::size_t all = 0;
    for (int step = 0; step < 3; ++step) {
        g.frames(step == 0 ? 0 : 437);  // long enough for every lane to wrap
        for (int k = 0; k < 16; ++k) {
            ASSERT_FALSE(fields[k]->empty()) << k;
            for (const engine::Image* img : *fields[k]) {
                const engine::Vec2 p = img->object().anchoredPosition();
                // On the lane's diagonal, between its start and one step past its end.
                EXPECT_NEAR(p.y - lanes[k].start.y, p.x - lanes[k].start.x, 0.5f) << k;
                EXPECT_GE(p.x, lanes[k].start.x - 0.01f) << k;
                EXPECT_LE(p.x, lanes[k].end.x + 1.0f) << k;
            }
            if (step == 0) all += fields[k]->size();
        }
    }
    EXPECT_EQ(m.AllAnimatedStars.size(), all);
}

TEST(MenusScene, TheCoverStartsClosedAndOpensAtStartUp) {
    MenuGame g;
    g.launch();
    engine::Object& block = *g.menu().animationBlock;
    EXPECT_TRUE(block.activeSelf());
    ASSERT_FALSE(g.menu().animationImages.empty());
    for (const engine::Image* tile : g.menu().animationImages) EXPECT_EQ(tile->object().localScale.x, 1);
    g.seconds(2.5);
    EXPECT_FALSE(block.activeSelf());
    for (const engine::Image* tile : g.menu().animationImages) EXPECT_EQ(tile->object().localScale.x, 0);
}

// Every text and control of the menu's own screens (the shop has its own rules).
void checkReadable(const engine::Object& o, const engine::Object* skip) {
    if (&o == skip) return;
    if (const auto* t = o.get<engine::Text>()) {
        EXPECT_GE(t->fontSize, 26) << o.name;
    }
    if (o.get<engine::Button>() || o.get<engine::Toggle>()) {
        // A control takes taps over its own rect and over its clear hit areas.
        float tallest = o.rectSize().y;
        for (const engine::Object* c : o.children())
            if (c->name == "HitArea") tallest = std::max(tallest, c->rectSize().y);
        EXPECT_GE(tallest, 80) << o.name;
    }
    for (const engine::Object* c : o.children()) checkReadable(*c, skip);
}

TEST(MenusScene, TextIsReadableAndControlsAreFingerSized) {
    MenuGame g;
    g.launch();
    g.frames(1);
    checkReadable(g.menu().object(), g.menu().shopPanel);
}

}  // namespace
