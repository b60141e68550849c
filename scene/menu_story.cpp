// The story screen: the story types itself into a card while small planets light up one by one;
// the button under it reads "Skip" while typing and "Ok" once done.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

constexpr int kMarks = 6;
// Wider than the 60-wide pictures, leaving 22 between neighbours.
constexpr float kMarkPitch = 82;

}  // namespace

void buildStory(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    // firstRunCard also stores the screen in menu->storyPanel. The card covers 170 to 470 below
    // the top edge; the planets (502 to 562) and the button (590 to 682) are placed below it by
    // hand, so a taller card means moving both.
    const FirstRunCard story =
        firstRunCard(m, {.field = &MainMenu::storyPanel,
                         .name = "storyPanel",
                         .title = "THE STORY",
                         .titleFromTop = 92,
                         .cardName = "StoryCard",
                         .card = {.anchor = {0.5f, 1}, .offset = {0, -320}, .size = {540, 300}}});
    // Upper-left alignment keeps the lines already typed in place as the text grows.
    engine::Text& text = kit.label({.name = "storyText",
                                    .parent = story.card,
                                    .at = {.size = {488, 256}},
                                    .fontSize = 32,
                                    .align = engine::TextAlign::UpperLeft});
    menu->storyText = &text;

    // The planets the story speaks of, appearing one after another.
    for (int i = 0; i < kMarks; ++i) {
        // Centres the row on the screen: the six planets land at -205, -123, -41, 41, 123 and 205.
        const float x = (static_cast<float>(i) - (kMarks - 1) / 2.0f) * kMarkPitch;
        // Takes every second skin from index 1 and wraps at the end: with eight skins the picks
        // are 1, 3, 5, 7, 1, 3. The library must not be empty.
        const engine::Sprite* planet =
            m.lib.planetSkins[static_cast<std::size_t>(i * 2 + 1) % m.lib.planetSkins.size()];
        // White with zero alpha: the planet is active but unseen until its alpha is raised.
        engine::Image& mark = kit.image({.name = indexed("xmarksStory", static_cast<std::size_t>(i)),
                                         .parent = story.screen,
                                         .sprite = planet,
                                         .at = {.anchor = {0.5f, 1}, .offset = {x, -532}, .size = {60, 60}},
                                         .color = {1, 1, 1, 0}});
        // Stored left to right, so going through the list lights them in that order.
        menu->xmarksStory.push_back(&mark);
    }

    engine::Button& skip = kit.button({.name = "StorySkip",
                                       .parent = story.screen,
                                       .text = "Skip",
                                       .at = {.anchor = {0.5f, 1}, .offset = {0, -636}, .size = {300, kTouchHeight}},
                                       .fontSize = 34,
                                       .onClick = [menu] { menu->skipStory(); }});
    // Relies on the kit making the caption the button's first child. The menu keeps its Text so
    // the wording can change from "Skip" to "Ok".
    engine::Object& caption = skip.object().child(0);
    caption.name = "textButton";
    menu->textButton = &caption.require<engine::Text>();
}

}  // namespace game::menu
