// The map: one marker per level along a winding route, coloured by what has been done in each
// mode, with the endless high score and the star balance above it.
#include <cmath>

#include "scene/level_planets.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// With 51 levels, six columns give eight full rows and a ninth of three.
constexpr int kColumns = 6;
// Column centres span 5 x 86 = 430 and row centres 8 x 68 = 544; with a marker's 50 added, the
// route takes 480 x 594 of the 540 x 680 card. More levels or larger pitches soon run out of
// height.
constexpr float kPitchX = 86, kPitchY = 68;
constexpr float kMarker = 50;
constexpr Vec2 kCardSize{540, 680};
constexpr float kCardY = -40;
// Raised to leave room for the legend: the lowest markers end at -257 and the legend dots begin at
// -286, while the top markers reach 337 of the card's 340.
constexpr float kRouteY = 40;  // the route's centre in the card

// Level n's place on the route: rows run left to right, then right to left.
Vec2 routePoint(int n, int rows) {
    // Levels count from zero here. For n = 8, row is 1 and column 2, which the odd row mirrors to
    // 3.
    const int row = n / kColumns;
    int column = n % kColumns;
    if (row % 2 == 1) column = kColumns - 1 - column;
    // Centres the grid on the route's middle, with row 0 at the top. Dividing by 2.0f keeps the
    // half column: for n = 8 of 9 rows, x is (3 - 2.5) x 86 = 43 and y is 40 + (4 - 1) x 68 = 244.
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kPitchX,
            kRouteY + ((rows - 1) / 2.0f - static_cast<float>(row)) * kPitchY};
}

// A coloured dot at x and its word right of it.
void legendEntry(Build& m, Object& card, float x, float width, engine::Color color, std::string_view text) {
    // The dot's centre is x and its radius 14. The word starts at x + 22, 8 past the dot, and half
    // its width is added below because offsets place a box by its centre.
    m.kit.image({.name = "LegendDot",
                 .parent = card,
                 .sprite = m.lib.circle,
                 .at = {.anchor = {0.5f, 0}, .offset = {x, 40}, .size = {28, 28}},
                 .color = color});
    m.kit.label({.name = "LegendText",
                 .parent = card,
                 .text = text,
                 .at = {.anchor = {0.5f, 0}, .offset = {x + 22 + width / 2, 40}, .size = {width, 36}},
                 .fontSize = 26,
                 .align = engine::TextAlign::MiddleLeft,
                 .color = theme::kSubtle,
                 .wrap = false});
}

}  // namespace

void buildMap(Build& m) {
    MainMenu& menu = m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = fullScreen(m, "mapPanel", "MAP", 92);
    menu.mapPanel = &panel;

    // The two pills span -262 to 6 and 38 to 262, so the pair is centred although their widths
    // differ.
    Object& scorePill = kit.panel({.name = "HighScorePill",
                                   .parent = panel,
                                   .at = {.anchor = {0.5f, 1}, .offset = {-128, -182}, .size = {268, 66}},
                                   .fill = {0.04f, 0.05f, 0.13f, 0.92f}});
    menu.highscoreText = &kit.label({.name = "highscoreText",
                                     .parent = scorePill,
                                     .text = "HighScore: 0",
                                     .at = {.size = {250, 60}},
                                     .fontSize = 28,
                                     .color = theme::kAccent});
    Object& starPill = kit.panel({.name = "StarsPill",
                                  .parent = panel,
                                  .at = {.anchor = {0.5f, 1}, .offset = {150, -182}, .size = {224, 66}},
                                  .fill = {0.04f, 0.05f, 0.13f, 0.92f}});
    kit.image({.name = "StarIcon",
               .parent = starPill,
               .sprite = m.lib.iconStar,
               .at = {.anchor = {0, 0.5f}, .offset = {36, 0}, .size = {40, 40}}});
    menu.starsText = &kit.label({.name = "starsText",
                                 .parent = starPill,
                                 .text = "0 Star",
                                 .at = {.offset = {22, 0}, .size = {160, 60}},
                                 .fontSize = 28,
                                 .align = engine::TextAlign::MiddleLeft,
                                 .color = theme::kGold});

    Object& card = kit.card({.name = "MapCard", .parent = panel, .at = {.offset = {0, kCardY}, .size = kCardSize}});
    const int count = static_cast<int>(levelPlanets().size());
    // Rounds up so that a part-filled last row counts: (51 + 5) / 6 = 9.
    const int rows = (count + kColumns - 1) / kColumns;

    // The route first, so the markers lie on it.
    for (int n = 0; n + 1 < count; ++n) {
        // Neighbouring levels share a row or, at a turn, a column: 5 and 6 both sit in the last
        // column. Each segment is therefore straight across or straight down and needs no
        // rotation.
        const Vec2 a = routePoint(n, rows), b = routePoint(n + 1, rows);
        const Vec2 mid = (a + b) * 0.5f;
        // A tolerance of 1 absorbs float rounding and is far below the row pitch of 68.
        const bool across = std::fabs(a.y - b.y) < 1;
        const Vec2 size = across ? Vec2{std::fabs(a.x - b.x), 6} : Vec2{6, std::fabs(a.y - b.y)};
        kit.image({.name = "Route",
                   .parent = card,
                   .sprite = m.lib.white,
                   .at = {.offset = mid, .size = size},
                   .color = {0.45f, 0.7f, 1.0f, 0.3f},
                   .preserveAspect = false});
    }
    // Markers are pushed in level order, so mapX[n] belongs to level n.
    for (int n = 0; n < count; ++n) {
        engine::Image& marker = kit.image({.name = indexed("mapX", static_cast<std::size_t>(n)),
                                           .parent = card,
                                           .sprite = m.lib.circle,
                                           .at = {.offset = routePoint(n, rows), .size = {kMarker, kMarker}}});
        kit.label({.name = "Number",
                   .parent = marker.object(),
                   .text = std::to_string(n + 1),
                   .at = {.size = {kMarker, kMarker}},
                   .fontSize = 26,
                   .color = {0.03f, 0.05f, 0.14f, 1}});
        menu.mapX.push_back(&marker.object());
    }

    // Colours are passed by value, so the menu's cyan and red must already be set when the legend
    // is built.
    legendEntry(m, card, -245, 135, menu.cyan, "Installed");
    legendEntry(m, card, -72, 150, menu.red, "Discovered");
    legendEntry(m, card, 118, 110, engine::Color::white(), "Not yet");

    // A pointer is captured because menu is a reference, and capturing that by value would copy
    // the whole MainMenu.
    MainMenu* mm = &menu;
    backButton(m, panel, "MapBack", [mm, &panel] { mm->closePanel(panel); });
}

}  // namespace game::menu
