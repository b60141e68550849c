// The two pop-ups over every menu screen: the message window (why a level is locked, what a
// purchase did) and the "how to play" card.
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// A window object over the whole canvas: a dimmer big enough to stay full-screen while the
// window pops in from a smaller scale, and a card on it.
Object& windowScreen(Build& m, std::string name) {
    // The parent is the canvas root, not theMainMenu, so a window lies over whichever menu screen
    // is showing.
    Object& screen = m.kit.scene.createUi(std::move(name), &m.canvas);
    ui::stretch(screen, -160);
    auto& dim = screen.add<engine::Image>();
    dim.sprite = m.lib.white;
    dim.color = ui::theme::kDim;
    dim.coverScreen = true;
    // Left hidden: buildPopups still adds the Window component and the card to the inactive
    // object, and nothing shows until the screen is activated.
    screen.setActive(false);
    return screen;
}

// One row of the how-to card. Both pointers are borrowed: the icon belongs to the content library
// and the text is a string literal.
struct HowToLine {
    const engine::Sprite* icon;
    const char* text;
};

}  // namespace

// The button callbacks capture the MainMenu pointer by value and not the Build, which is a local
// of buildMenu and is gone by the time a button is pressed.
void buildPopups(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;

    Object& message = windowScreen(m, "messageWindow");
    menu->messageWindow = &message.add<engine::Window>();
    Object& card =
        kit.card({.name = "MessageCard", .parent = message, .at = {.size = {520, 400}}, .rim = theme::kAccent2});
    // Created without text; the pointer kept in the menu is how a message gets written into the
    // card.
    menu->messageText = &kit.label(
        {.name = "messageText", .parent = card, .at = {.offset = {0, 46}, .size = {460, 220}}, .fontSize = 32});
    kit.button({.name = "MessageClose",
                .parent = card,
                .text = "Ok",
                .at = {.anchor = {0.5f, 0}, .offset = {0, 72}, .size = {260, kTouchHeight}},
                .fontSize = 34,
                .onClick = [menu] { menu->closeWindow(*menu->messageWindow); }});

    Object& howTo = windowScreen(m, "messageCardWindow");
    menu->messageCardWindow = &howTo.add<engine::Window>();
    Object& howCard =
        kit.card({.name = "HowToPlayCard", .parent = howTo, .at = {.size = {548, 800}}, .rim = theme::kGold});
    kit.label({.name = "HowToPlayTitle",
               .parent = howCard,
               .text = "HOW TO PLAY",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -60}, .size = {480, 60}},
               .fontSize = 44,
               .color = theme::kGold});
    // The library must hold at least four planet skins and one satellite and one missile skin,
    // since these lookups are unchecked.
    const HowToLine lines[] = {
        {m.lib.planetSkins[3], "Tap anywhere to launch the missile waiting on the planet."},
        {m.lib.satSkins.front(), "Sattelite Installation: every missile that gets out stays in orbit."},
        {m.lib.misselSkins.front(), "Discovery: slip past the placed satellites to reach new worlds."},
        {m.lib.iconStar, "Endless: collect stars for the shop and hearts for health."},
        {m.lib.iconHeart, "A missile that hits a moon or satellite costs one health."},
    };
    // Measured down from the card's top edge, giving rows at -150, -256, -362, -468 and -574. The
    // last text box ends at -624 and the button starts at -684 on the 800-high card, so a sixth
    // row would run into the button.
    float y = -150;
    for (const HowToLine& line : lines) {
        // The icon spans -244 to -180 from the card's middle and the text -164 to 256, which
        // leaves 16 between them.
        kit.image({.name = "HowToIcon",
                   .parent = howCard,
                   .sprite = line.icon,
                   .at = {.anchor = {0.5f, 1}, .offset = {-212, y}, .size = {64, 64}}});
        kit.label({.name = "HowToText",
                   .parent = howCard,
                   .text = line.text,
                   .at = {.anchor = {0.5f, 1}, .offset = {46, y}, .size = {420, 100}},
                   .fontSize = 27,
                   .align = engine::TextAlign::MiddleLeft});
        // The pitch must stay above the text box height of 100, or neighbouring rows overlap.
        y -= 106;
    }
    kit.button({.name = "MessageCardClose",
                .parent = howCard,
                .text = "Got it",
                .at = {.anchor = {0.5f, 0}, .offset = {0, 70}, .size = {280, kTouchHeight}},
                .fontSize = 34,
                .onClick = [menu] { menu->closeWindow(*menu->messageCardWindow); }});
}

}  // namespace game::menu
