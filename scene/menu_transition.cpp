// The transition cover: a grid of overlapping planet tiles over the whole screen. They start at
// full size, so the start-up uncovers the menu; the menu grows and shrinks them.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

constexpr int kColumns = 4, kRows = 6;  // 24 tiles: the last one is full size 0.92 s after the start
constexpr float kTile = 300;            // overlapping discs leave no gap up to the tallest screens

}  // namespace

void buildTransition(Build& m) {
    MainMenu& menu = m.menu;
    engine::Object& block = m.kit.node({.name = "animationBlock", .parent = m.canvas});
    menu.animationBlock = &block;
    block.coverScreen = true;  // the tiles cover any window shape
    std::size_t i = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column, ++i) {
            const engine::Vec2 anchor{(static_cast<float>(column) + 0.5f) / kColumns,
                                      1 - (static_cast<float>(row) + 0.5f) / kRows};
            engine::Image& tile = m.kit.image({.name = indexed("animationImages", i),
                                               .parent = block,
                                               .sprite = m.lib.planetSkins[i % m.lib.planetSkins.size()],
                                               .at = {.anchor = anchor, .size = {kTile, kTile}},
                                               .color = m.lib.planetColor[i % m.lib.planetColor.size()]});
            menu.animationImages.push_back(&tile);
        }
    // Unseen, over the tiles: while the cover is up it takes every tap, so nothing under it acts.
    engine::Object& shield = m.kit.node({.name = "coverShield", .parent = block});
    engine::Image& catcher = shield.add<engine::Image>();
    catcher.color = {0, 0, 0, 0};
    catcher.raycastTarget = true;
    menu.coverShield = &shield;
}

}  // namespace game::menu
