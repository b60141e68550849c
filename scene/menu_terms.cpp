// The terms card of the very first start: accepting it starts the story.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// Adjacent literals join into one string, so a sentence split over two lines needs the space
// before the closing quote. A blank line separates paragraphs.
constexpr const char* kTerms =
    "Zentrova is a free game, made for fun.\n\n"
    "Your progress, stars and settings stay on this device. The game collects no personal data and "
    "needs no network.\n\n"
    "The game is provided as it is, without warranty of any kind.\n\n"
    "Tap Accept to agree and begin your mission.";

}  // namespace

// Accept is the one button built here, with no Back or Close beside it, so this screen offers no
// way to decline.
void buildTerms(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    // The call also stores the screen in menu->termsPanel, and returns references to the screen
    // and its card for the parts below.
    const FirstRunCard terms = firstRunCard(m, {.field = &MainMenu::termsPanel,
                                                .name = "termsPanel",
                                                .title = "WELCOME",
                                                .titleFromTop = 110,
                                                .cardName = "TermsCard",
                                                .card = {.offset = {0, 10}, .size = {540, 560}}});
    kit.label({.name = "TermsTitle",
               .parent = terms.card,
               .text = "Terms of play",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -50}, .size = {480, 52}},
               .fontSize = 36,
               .color = theme::kAccent});
    // Shifted down 30 to clear the title: on the 560-high card the box starts 14 below the title
    // and ends 30 above the bottom edge. Longer terms need a taller card or a smaller font.
    kit.label({.name = "TermsText",
               .parent = terms.card,
               .text = kTerms,
               .at = {.offset = {0, -30}, .size = {480, 440}},
               .fontSize = 28,
               .align = engine::TextAlign::UpperLeft});

    // Sits on the screen, not the card, so its place is measured from the screen's bottom edge: it
    // covers 58 to 162 above it.
    kit.button({.name = "TermsAccept",
                .parent = terms.screen,
                .text = "Accept",
                .at = {.anchor = {0.5f, 0}, .offset = {0, 110}, .size = {360, 104}},
                .fontSize = 40,
                .onClick = [menu] { menu->agreed(); }});
}

}  // namespace game::menu
