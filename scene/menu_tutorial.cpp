// The tutorial card: one line on how to play the stored mode, with the star and heart pictures for
// the endless mode. It lies low on the screen, so the story above it stays readable; tapping it
// closes it (and on the very first run starts level 0).
#include "scene/menu_screens.h"

namespace game::menu {

void buildTutorial(Build& m) {
    namespace theme = ui::theme;
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    const content::Library& lib = m.b.content;
    engine::Object& panel = kit.node("tutoPanel", m.theMainMenu);  // no backdrop: only the card takes taps
    panel.setActive(false);
    menu->tutoPanel = &panel;

    engine::Object& card =
        neonCard(m, panel, "TutorialCard", {0.5f, 0}, {0, 150}, {540, 260}, theme::kGold, {0.10f, 0.09f, 0.26f, 0.97f});
    card.add<engine::Button>().onClick = [menu] { menu->clickTutorial(); };

    kit.label("TutorialTitle", card, "HOW TO PLAY", 30, {0.5f, 1}, {0, -38}, {400, 44}, engine::TextAlign::MiddleCenter,
              theme::kGold);
    menu->firstTutoText = &kit.label("firstTutoText", card, "Tap to launch and Deploy satellites", 32, {0.5f, 0.5f},
                                     {0, 6}, {380, 96});
    menu->stars = &kit.image("stars", card, lib.iconStar, {0.5f, 0.5f}, {-222, 6}, {54, 54}).object();
    menu->hearts = &kit.image("hearts", card, lib.iconHeart, {0.5f, 0.5f}, {222, 6}, {54, 54}).object();
    menu->stars->setActive(false);
    menu->hearts->setActive(false);
    kit.label("TutorialHint", card, "Tap this card to continue", 26, {0.5f, 0}, {0, 38}, {440, 40},
              engine::TextAlign::MiddleCenter, theme::kSubtle);
}

}  // namespace game::menu
