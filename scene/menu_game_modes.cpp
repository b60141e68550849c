// The game-modes screen: the two level modes open the level selector, the endless mode starts at
// once, the map shows progress, and a card explains the modes.
#include "engine/renderers.h"
#include "records/records_menu.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// The offsets in modeButton are worked out for this size, so a change here needs them checked too.
constexpr Vec2 kModeCard{520, 150};

// A tall mode button: the caption above a one-line description, a picture at the left.
struct ModeCard {
    // The three texts are plain pointers that the card does not own; the string literals used
    // below live for the whole run.
    const char* name;
    const char* caption;
    const char* description;
    const engine::Sprite* picture;
    // Offset of the card's centre from the panel's centre. The values 250, 80 and -90 step by 170,
    // leaving 20 between cards 150 tall.
    float y;
    engine::Color fill;
    engine::Callback<void()> onClick;
};

void modeButton(Build& m, Object& panel, const ModeCard& mode) {
    engine::Button& button = m.kit.button({.name = mode.name,
                                           .parent = panel,
                                           .text = mode.caption,
                                           .at = {.offset = {0, mode.y}, .size = kModeCard},
                                           .fontSize = 36,
                                           .fill = mode.fill,
                                           .onClick = mode.onClick});
    // The caption is reached as child 0, so this line relies on the kit having created it as the
    // button's first child; with another order the wrong object would move. It goes right to clear
    // the picture and up to make room for the description, whose centre lies 56 lower.
    ui::place(button.object().child(0), {.offset = {52, 26}, .size = {390, 56}});
    m.kit.label({.name = "Description",
                 .parent = button.object(),
                 .text = mode.description,
                 .at = {.offset = {52, -30}, .size = {390, 60}},
                 .fontSize = 26,
                 .color = {0.88f, 0.92f, 1.0f, 1}});
    // Anchored to the middle of the left edge: the centre is 72 in and the picture 100 wide, so it
    // spans 22 to 122 from that edge.
    m.kit.image({.name = "Picture",
                 .parent = button.object(),
                 .sprite = mode.picture,
                 .at = {.anchor = {0, 0.5f}, .offset = {72, 0}, .size = {100, 100}}});
}

}  // namespace

// The panel starts inactive and is swapped in by the main screen's Play button, which reads
// gameModesPanel at the tap.
void buildGameModes(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = kit.node({.name = "gameModesPanel", .parent = m.theMainMenu, .active = false});
    menu->gameModesPanel = &panel;
    heading(m, panel, "GAME MODES", 110);

    // This array ends with the function, so the handlers capture only the menu pointer and nothing
    // from the cards. The mode's caption is written again as the second argument of chooseMode; a
    // renamed mode needs both changed. The pictures require non-empty satellite and missile lists
    // and at least four planet skins.
    const ModeCard modes[] = {
        {"ModeButton0",
         "Sattelite Installation",
         "Every missile that gets out stays in orbit",
         m.lib.satSkins.front(),
         250,
         {0.10f, 0.45f, 0.85f, 1},
         [menu] { menu->chooseMode(0, "Sattelite Installation"); }},
        {"ModeButton1",
         "Discovery",
         "Slip past the satellites to new worlds",
         m.lib.misselSkins.front(),
         80,
         {0.62f, 0.18f, 0.62f, 1},
         [menu] { menu->chooseMode(1, "Discovery"); }},
        {"EndlessButton",
         "Endless",
         "Endless planets, stars, hearts and a high score",
         m.lib.planetSkins[3],
         -90,
         {0.85f, 0.38f, 0.12f, 1},
         [] { records::RecordsMenu::Instance->playEndless(); }},
    };
    for (const ModeCard& mode : modes) modeButton(m, panel, mode);
    // The same planets for every player today, one counted try.
    kit.button({.name = "DailyButton",
                .parent = panel,
                .text = "Daily planet",
                .at = {.offset = {0, -350}, .size = {510, kTouchHeight}},
                .fontSize = 34,
                .fill = {0.10f, 0.52f, 0.55f, 1},
                .onClick = [] { records::RecordsMenu::Instance->playDaily(); }});

    // Map and its neighbour are 250 wide with centres at -130 and 130: a gap of 10, and together
    // 510, the width of the daily button below them.
    kit.button({.name = "MapButton",
                .parent = panel,
                .text = "Map",
                .at = {.offset = {-130, -240}, .size = {250, kTouchHeight}},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->openMap(); }});
    // The window pointer is dereferenced at the tap, so the message card may be built after this
    // panel.
    kit.button({.name = "HowToPlayButton",
                .parent = panel,
                .text = "How to play",
                .at = {.offset = {130, -240}, .size = {250, kTouchHeight}},
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->openWindow(*menu->messageCardWindow); }});
    // The reverse of the Play button's call: the panel to show comes first, the one it replaces
    // second.
    backButton(
        m, panel, "GameModesBack", [menu] { menu->replacePanel(*menu->mainMenuPanel, *menu->gameModesPanel); }, 78);
}

}  // namespace game::menu
