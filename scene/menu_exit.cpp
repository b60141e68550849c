// The exit card over the main screen: leave the game, or stay.
#include "scene/menu_screens.h"

namespace game::menu {

// The panel's address goes into the menu because the main screen's Exit button dereferences
// exitMenuPanel when tapped. This builder may therefore run before or after buildMainPanel, but
// must have run before the first tap.
void buildExitPanel(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    engine::Object& panel = kit.screen({.name = "exitMenuPanel", .parent = m.theMainMenu});
    menu->exitMenuPanel = &panel;
    engine::Object& card =
        kit.card({.name = "ExitCard", .parent = panel, .at = {.size = {500, 380}}, .rim = theme::kDanger});
    kit.label({.name = "ExitTitle",
               .parent = card,
               .text = "Leave Zentrova?",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {440, 64}},
               .fontSize = 44});
    kit.label({.name = "ExitNote",
               .parent = card,
               .text = "Your progress and stars are saved.",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -140}, .size = {440, 44}},
               .fontSize = 27,
               .color = theme::kSubtle});
    // The two buttons are 200 wide with centres at -112 and 112, which leaves 24 between them and
    // 38 to each side of the 500-wide card.
    kit.button({.name = "ExitConfirm",
                .parent = card,
                .text = "Exit",
                .at = {.anchor = {0.5f, 0}, .offset = {-112, 80}, .size = {200, kTouchHeight}},
                .fontSize = 34,
                .fill = theme::kDanger,
                .onClick = [menu] { menu->exitGame(); }});
    // Capturing panel by reference refers to the scene object itself, not to a local, so the
    // handler stays valid while that object exists.
    kit.button({.name = "ExitCancel",
                .parent = card,
                .text = "Stay",
                .at = {.anchor = {0.5f, 0}, .offset = {112, 80}, .size = {200, kTouchHeight}},
                .fontSize = 34,
                .onClick = [menu, &panel] { menu->closePanel(panel); }});
}

}  // namespace game::menu
