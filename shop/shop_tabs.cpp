// The shop's two tabs of item cards (missiles, satellites) and its pages: a tab shows its own grid
// from the top and lights up; the shop and the tech page open with their contents filled in.
#include "menus/main_menu.h"
#include "shop/shop.h"

namespace game {

void Shop::openShop() {
    MainMenu& menu = *MainMenu::Instance;
    menu.replacePanel(object(), *menu.mainMenuPanel);
    refreshInfo();
}

void Shop::showTab(int t) {
    MainMenu::Instance->clickSound();
    for (int other = 0; other < static_cast<int>(tabs.size()); ++other) {
        const Tab& tab = tabs[static_cast<std::size_t>(other)];
        const bool on = other == t;
        tab.grid->setActive(on);
        tab.scrollbarObject->setActive(on);
        tab.button->color = on ? tabOnColor : tabOffColor;
    }
    // A tab opens at its first row.
    tabs[static_cast<std::size_t>(t)].scrollbar->setValue(1);
}

void Shop::openTechPage(engine::Object& page) {
    page.setActive(true);
    setTechInfo();
}

}  // namespace game
