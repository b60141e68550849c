// The tutorial card: one line on how to play the stored mode, with the star and heart pictures for
// the endless mode. It lies under the story, so on the first run it shows once the story is done;
// tapping it closes it (and on the very first run starts level 0).
#include "scene/menu_screens.h"

namespace game::menu {

void buildTutorial(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    // No backdrop: only the card takes taps.
    engine::Object& panel = kit.node({.name = "tutoPanel", .parent = m.theMainMenu, .active = false});
    menu->tutoPanel = &panel;

    engine::Object& card = kit.card({.name = "TutorialCard",
                                     .parent = panel,
                                     .at = {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {540, 260}},
                                     .fill = {0.10f, 0.09f, 0.26f, 0.97f},
                                     .rim = theme::kGold});
    card.add<engine::Button>().onClick = [menu] { menu->clickTutorial(); };

    kit.label({.name = "TutorialTitle",
               .parent = card,
               .text = "HOW TO PLAY",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -38}, .size = {400, 44}},
               .color = theme::kGold});
    menu->firstTutoText = &kit.label({.name = "firstTutoText",
                                      .parent = card,
                                      .text = "Tap to launch and Deploy satellites",
                                      .at = {.offset = {0, 6}, .size = {380, 96}},
                                      .fontSize = 32});
    menu->stars = &kit.image({.name = "stars",
                              .parent = card,
                              .sprite = m.lib.iconStar,
                              .at = {.offset = {-222, 6}, .size = {54, 54}}})
                       .object();
    menu->hearts = &kit.image({.name = "hearts",
                               .parent = card,
                               .sprite = m.lib.iconHeart,
                               .at = {.offset = {222, 6}, .size = {54, 54}}})
                        .object();
    menu->stars->setActive(false);
    menu->hearts->setActive(false);
    kit.label({.name = "TutorialHint",
               .parent = card,
               .text = "Tap this card to continue",
               .at = {.anchor = {0.5f, 0}, .offset = {0, 38}, .size = {440, 40}},
               .fontSize = 26,
               .color = theme::kSubtle});
}

}  // namespace game::menu
