/*
 * Launches the game, switches the menu panels by hand from the main menu to the level selector for
 * mode 0, and draws the scene into a 1080 by 2340 list. It then prints the clip state of two names
 * and the sizes of the scrollbar handles, to be read by eye.
 */
#include "game_fixture.h"
#include "menus/main_menu.h"
#include <iostream>
TEST(MenusSmoke, Clip) {
    gametest::Game g;
    g.launch();
    g.frames(2);
    auto* m = game::MainMenu::Instance;
    m->termsPanel->setActive(false);
    m->mainMenuPanel->setActive(false);
    m->gameModesPanel->setActive(true);
    m->levelSelectorPanel->setActive(true);
    m->gameModeSelector(0);
    g.frames(3);
    engine::DrawList list;
    g.scene().draw(list, 1080, 2340);
    for (auto& it : list.items) if (it.kind == engine::DrawItem::Kind::Text) {
        auto t = list.text(it);
        if (t == "Kestrion" || t == "Velmora") std::cout << t << " clipped=" << it.clipped << " clip " << it.clip.x << "," << it.clip.y << "," << it.clip.w << "," << it.clip.h << " y=" << it.transform.ty << "\n";
    }
    auto& h = g.object("Handle");
    // find may return null, in which case this bar is left out of the output.
    for (auto* o : {g.scene().find("MissileGridScrollbar")}) if (o) std::cout << "shop handle " << o->child(0).rectSize().x << " bar " << o->rectSize().x << "\n";
    std::cout << "handle " << h.rectSize().x << "x" << h.rectSize().y << " parent " << h.parent()->name << "\n";
}
