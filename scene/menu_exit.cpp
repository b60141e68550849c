// The exit card over the main screen: leave the game, or stay.
#include "scene/menu_screens.h"

namespace game::menu {

void buildExitPanel(Build& m) {
    namespace theme = ui::theme;
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    engine::Object& panel = kit.screen("exitMenuPanel", m.theMainMenu, theme::kDim, false);
    menu->exitMenuPanel = &panel;
    engine::Object& card = dimmedCard(m, panel, "ExitCard", {500, 380}, theme::kDanger);
    kit.label("ExitTitle", card, "Leave Zentrova?", 44, {0.5f, 1}, {0, -70}, {440, 64}, engine::TextAlign::MiddleCenter);
    kit.label("ExitNote", card, "Your progress and stars are saved.", 27, {0.5f, 1}, {0, -140}, {440, 44},
              engine::TextAlign::MiddleCenter, theme::kSubtle);
    kit.button("ExitConfirm", card, "Exit", {0.5f, 0}, {-112, 80}, {200, kTouchHeight}, [menu] { menu->exitGame(); },
               theme::kDanger, 34);
    kit.button("ExitCancel", card, "Stay", {0.5f, 0}, {112, 80}, {200, kTouchHeight},
               [menu] {
                   menu->clickSound();
                   menu->exitMenuPanel->setActive(false);
               },
               theme::kButton, 34);
}

}  // namespace game::menu
