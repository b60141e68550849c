// The two pop-ups over every menu screen: the message window (why a level is locked, what a
// purchase did) and the "how to play" card.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

using engine::Object;

// A window object over the whole canvas: a dimmer big enough to stay full-screen while the
// window pops in from a smaller scale, and a card on it.
Object& windowScreen(Build& m, std::string name) {
    Object& screen = m.kit.scene.createUi(std::move(name), &m.canvas);
    ui::stretch(screen, -160);
    auto& dim = screen.add<engine::Image>();
    dim.sprite = m.b.content.white;
    dim.color = ui::theme::kDim;
    screen.setActive(false);
    return screen;
}

struct HowToLine {
    const engine::Sprite* icon;
    const char* text;
};

}  // namespace

void buildPopups(Build& m) {
    namespace theme = ui::theme;
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    const content::Library& lib = m.b.content;

    Object& message = windowScreen(m, "messageWindow");
    menu->messageWindow = &message.add<engine::Window>();
    Object& card = neonCard(m, message, "MessageCard", {0.5f, 0.5f}, {0, 0}, {520, 400}, theme::kAccent2);
    menu->messageText = &kit.label("messageText", card, "", 32, {0.5f, 0.5f}, {0, 46}, {460, 220});
    kit.button("MessageClose", card, "Ok", {0.5f, 0}, {0, 72}, {260, kTouchHeight},
               [menu] {
                   menu->clickSound();
                   menu->messageWindow->close();
               },
               theme::kButton, 34);

    Object& howTo = windowScreen(m, "messageCardWindow");
    menu->messageCardWindow = &howTo.add<engine::Window>();
    Object& howCard = neonCard(m, howTo, "HowToPlayCard", {0.5f, 0.5f}, {0, 0}, {548, 800}, theme::kGold);
    kit.label("HowToPlayTitle", howCard, "HOW TO PLAY", 44, {0.5f, 1}, {0, -60}, {480, 60},
              engine::TextAlign::MiddleCenter, theme::kGold);
    const HowToLine lines[] = {
        {lib.planetSkins[3], "Tap anywhere to launch the missile waiting on the planet."},
        {lib.satSkins.front(), "Sattelite Installation: every missile that gets out stays in orbit."},
        {lib.misselSkins.front(), "Discovery: slip past the placed satellites to reach new worlds."},
        {lib.iconStar, "Endless: collect stars for the shop and hearts for health."},
        {lib.iconHeart, "A missile that hits a moon or satellite costs one health."},
    };
    float y = -150;
    for (const HowToLine& line : lines) {
        kit.image("HowToIcon", howCard, line.icon, {0.5f, 1}, {-212, y}, {64, 64});
        kit.label("HowToText", howCard, line.text, 27, {0.5f, 1}, {46, y}, {420, 100}, engine::TextAlign::MiddleLeft);
        y -= 106;
    }
    kit.button("MessageCardClose", howCard, "Got it", {0.5f, 0}, {0, 70}, {280, kTouchHeight},
               [menu] {
                   menu->clickSound();
                   menu->messageCardWindow->close();
               },
               theme::kButton, 34);
}

}  // namespace game::menu
