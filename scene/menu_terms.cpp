// The terms card of the very first start: accepting it starts the story.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

constexpr const char* kTerms =
    "Zentrova is a free game, made for fun.\n\n"
    "Your progress, stars and settings stay on this device. The game collects no personal data and "
    "needs no network.\n\n"
    "The game is provided as it is, without warranty of any kind.\n\n"
    "Tap Accept to agree and begin your mission.";

}  // namespace

void buildTerms(Build& m) {
    namespace theme = ui::theme;
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    engine::Object& panel = fullScreen(m, "termsPanel");
    menu->termsPanel = &panel;
    heading(m, panel, "WELCOME", 110);

    engine::Object& card = neonCard(m, panel, "TermsCard", {0.5f, 0.5f}, {0, 10}, {540, 560});
    kit.label("TermsTitle", card, "Terms of play", 36, {0.5f, 1}, {0, -50}, {480, 52}, engine::TextAlign::MiddleCenter,
              theme::kAccent);
    kit.label("TermsText", card, kTerms, 28, {0.5f, 0.5f}, {0, -30}, {480, 440}, engine::TextAlign::UpperLeft);

    kit.button("TermsAccept", panel, "Accept", {0.5f, 0}, {0, 110}, {360, 104}, [menu] { menu->agreed(); },
               theme::kButton, 40);
}

}  // namespace game::menu
