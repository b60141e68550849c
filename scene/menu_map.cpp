// The map: one marker per level along a winding route, coloured by what has been done in each
// mode, with the endless high score and the star balance above it.
#include <cmath>

#include "scene/level_planets.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

constexpr int kColumns = 6;
constexpr float kPitchX = 86, kPitchY = 68;
constexpr float kMarker = 50;
constexpr Vec2 kCardSize{540, 680};
constexpr float kCardY = -40;
constexpr float kRouteY = 40;  // the route's centre in the card

// Level n's place on the route: rows run left to right, then right to left.
Vec2 routePoint(int n, int rows) {
    const int row = n / kColumns;
    int column = n % kColumns;
    if (row % 2 == 1) column = kColumns - 1 - column;
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kPitchX,
            kRouteY + ((rows - 1) / 2.0f - static_cast<float>(row)) * kPitchY};
}

// A coloured dot at x and its word right of it.
void legendEntry(Build& m, Object& card, float x, float width, engine::Color color, std::string_view text) {
    m.kit.image("LegendDot", card, m.b.content.circle, {0.5f, 0}, {x, 40}, {28, 28}, color);
    engine::Text& t = m.kit.label("LegendText", card, text, 26, {0.5f, 0}, {x + 22 + width / 2, 40}, {width, 36},
                                  engine::TextAlign::MiddleLeft, theme::kSubtle);
    t.wrap = false;
}

}  // namespace

void buildMap(Build& m) {
    MainMenu& menu = m.menu;
    ui::Kit& kit = m.kit;
    const content::Library& lib = m.b.content;
    Object& panel = fullScreen(m, "mapPanel");
    menu.mapPanel = &panel;
    heading(m, panel, "MAP", 92);

    Object& scorePill = kit.panel("HighScorePill", panel, {0.5f, 1}, {-128, -182}, {268, 66}, {0.04f, 0.05f, 0.13f, 0.92f});
    menu.highscoreText = &kit.label("highscoreText", scorePill, "HighScore: 0", 28, {0.5f, 0.5f}, {0, 0}, {250, 60},
                                    engine::TextAlign::MiddleCenter, theme::kAccent);
    Object& starPill = kit.panel("StarsPill", panel, {0.5f, 1}, {150, -182}, {224, 66}, {0.04f, 0.05f, 0.13f, 0.92f});
    kit.image("StarIcon", starPill, lib.iconStar, {0, 0.5f}, {36, 0}, {40, 40});
    menu.starsText = &kit.label("starsText", starPill, "0 Star", 28, {0.5f, 0.5f}, {22, 0}, {160, 60},
                                engine::TextAlign::MiddleLeft, theme::kGold);

    Object& card = neonCard(m, panel, "MapCard", {0.5f, 0.5f}, {0, kCardY}, kCardSize);
    const int count = static_cast<int>(levelPlanets().size());
    const int rows = (count + kColumns - 1) / kColumns;

    // The route first, so the markers lie on it.
    for (int n = 0; n + 1 < count; ++n) {
        const Vec2 a = routePoint(n, rows), b = routePoint(n + 1, rows);
        const Vec2 mid = (a + b) * 0.5f;
        const bool across = std::fabs(a.y - b.y) < 1;
        const Vec2 size = across ? Vec2{std::fabs(a.x - b.x), 6} : Vec2{6, std::fabs(a.y - b.y)};
        kit.image("Route", card, lib.white, {0.5f, 0.5f}, mid, size, {0.45f, 0.7f, 1.0f, 0.3f}).preserveAspect = false;
    }
    for (int n = 0; n < count; ++n) {
        engine::Image& marker = kit.image(indexed("mapX", static_cast<std::size_t>(n)), card, lib.circle,
                                          {0.5f, 0.5f}, routePoint(n, rows), {kMarker, kMarker});
        kit.label("Number", marker.object(), std::to_string(n + 1), 26, {0.5f, 0.5f}, {0, 0}, {kMarker, kMarker},
                  engine::TextAlign::MiddleCenter, {0.03f, 0.05f, 0.14f, 1});
        menu.mapX.push_back(&marker.object());
    }

    legendEntry(m, card, -245, 135, menu.cyan, "Installed");
    legendEntry(m, card, -72, 150, menu.red, "Discovered");
    legendEntry(m, card, 118, 110, engine::Color::white(), "Not yet");

    MainMenu* mm = &menu;
    kit.button("MapBack", panel, "Back", {0.5f, 0}, {0, 74}, {300, kTouchHeight},
               [mm] {
                   mm->clickSound();
                   mm->mapPanel->setActive(false);
               },
               theme::kButtonSecondary, 32);
}

}  // namespace game::menu
