// The main screen: the pulsing title and the buttons into every other screen.
#include "records/records_menu.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

// Two half buttons with centres at -108 and 108 fill the same width as one wide button: 204 + 12 +
// 204 = 420. Changing one width means changing the other and those offsets.
constexpr Vec2 kWide{420, kTouchHeight};
constexpr Vec2 kHalf{204, kTouchHeight};

}  // namespace

// The handlers look up other panels, and the records menu's Instance, at the moment of the tap.
// This screen can thus be built before them, but they must exist by the time a button is pressed.
void buildMainPanel(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    // Left at the node's default activity, whereas gameModesPanel is created inactive;
    // replacePanel later swaps the two.
    Object& panel = kit.node({.name = "mainMenuPanel", .parent = m.theMainMenu});
    menu->mainMenuPanel = &panel;

    // The title: a soft halo and the name, which pulses in colour and size; tapping it stops the pulse.
    kit.image({.name = "TitleGlow",
               .parent = panel,
               .sprite = m.lib.glow,
               .at = {.anchor = {0.5f, 1}, .offset = {0, -180}, .size = {620, 300}},
               .color = {0.3f, 0.6f, 1.0f, 0.35f},
               .preserveAspect = false});
    // The first entry of startsColors gives the starting colour, so that list must not be empty.
    // Wrapping is off to keep the name on one line even if it grows past its box.
    engine::Text& title = kit.label({.name = "Title",
                                     .parent = panel,
                                     .text = "ZENTROVA",
                                     .at = {.anchor = {0.5f, 1}, .offset = {0, -180}, .size = {560, 120}},
                                     .fontSize = 92,
                                     .color = m.lib.startsColors.front(),
                                     .wrap = false});
    // The button component is added to the label's own object, which makes the title tappable
    // without drawing a button body behind it.
    title.object().add<engine::Button>().onClick = [menu] { menu->backgroundAnimationStop(); };
    menu->theTitle = &title;
    kit.label({.name = "Tagline",
               .parent = panel,
               .text = "Launch. Orbit. Explore.",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -258}, .size = {500, 40}},
               .fontSize = 28,
               .color = theme::kSubtle});

    // The continue button shows only while a game is paused behind the menu.
    engine::Button& continueButton = kit.button({.name = "continueButton",
                                                 .parent = panel,
                                                 .text = "Continue",
                                                 .at = {.offset = {0, 196}, .size = kWide},
                                                 .fontSize = 36,
                                                 .fill = theme::kAccent2,
                                                 .onClick = [menu] { menu->continueGame(); }});
    // Hidden after it is built, not left out, so the menu has an object to show later. The other
    // buttons have fixed offsets and keep their places either way: Play's top edge is at 78 + 58 =
    // 136, below this button's centre at 196.
    continueButton.object().setActive(false);
    // The menu keeps the object, not the button component, because setActive belongs to the
    // object.
    menu->continueButton = &continueButton.object();

    // replacePanel takes the panel to show first and the one to hide second; swapping them would
    // ask for the screen that is already open.
    kit.button({.name = "PlayButton",
                .parent = panel,
                .text = "Play",
                .at = {.offset = {0, 78}, .size = {460, 116}},
                .fontSize = 48,
                .onClick = [menu] { menu->replacePanel(*menu->gameModesPanel, *menu->mainMenuPanel); }});
    // Wired by buildMenu once the shop exists.
    kit.button({.name = "ShopButton",
                .parent = panel,
                .text = "Shop",
                .at = {.offset = {0, -46}, .size = kWide},
                .fontSize = 34,
                .fill = {0.55f, 0.30f, 0.95f, 1}});
    kit.button({.name = "SettingsButton",
                .parent = panel,
                .text = "Settings",
                .at = {.offset = {-108, -152}, .size = kHalf},
                .fontSize = 34,
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->openSettings(); }});
    // Instance is read inside the handler and not captured, since a pointer captured here would
    // keep whatever value it had while the menu was being built.
    kit.button({.name = "RecordsButton",
                .parent = panel,
                .text = "Records",
                .at = {.offset = {108, -152}, .size = kHalf},
                .fontSize = 32,
                .fill = {0.10f, 0.52f, 0.55f, 1},
                .onClick = [] { records::RecordsMenu::Instance->openRecords(); }});
    // Story and Tutorial pass press a pointer to the member function and leave the call to it,
    // unlike Settings, which calls its method directly.
    kit.button({.name = "StoryButton",
                .parent = panel,
                .text = "Story",
                .at = {.offset = {-108, -258}, .size = kHalf},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->press(&MainMenu::StoryBegin); }});
    kit.button({.name = "TutorialButton",
                .parent = panel,
                .text = "Tutorial",
                .at = {.offset = {108, -258}, .size = kHalf},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->press(&MainMenu::openTutorial); }});
    // This opens a panel without naming one to hide, because the exit card lies over this screen;
    // its Stay button then only has to close the card.
    kit.button({.name = "ExitButton",
                .parent = panel,
                .text = "Exit",
                .at = {.offset = {0, -364}, .size = kWide},
                .fontSize = 34,
                .fill = theme::kDanger,
                .onClick = [menu] { menu->openPanel(*menu->exitMenuPanel); }});

    // The links along the bottom edge.
    kit.button({.name = "LinkButton",
                .parent = panel,
                .text = "zentrova.game",
                .at = {.anchor = {0.5f, 0}, .offset = {-140, 62}, .size = {260, 84}},
                .fontSize = 27,
                .fill = {0.10f, 0.14f, 0.32f, 0.95f},
                .onClick = [menu] { menu->openLink(menu->gameLink); }});
    // The bottom pair is anchored to the lower edge, so it follows that edge on taller screens
    // while the column above is placed from the centre. Widths of 260 at -140 and 140 leave 20
    // between the two.
    kit.button({.name = "ContactButton",
                .parent = panel,
                .text = "Contact us",
                .at = {.anchor = {0.5f, 0}, .offset = {140, 62}, .size = {260, 84}},
                .fontSize = 27,
                .fill = {0.10f, 0.14f, 0.32f, 0.95f},
                .onClick = [menu] { menu->SendEmail(); }});
}

}  // namespace game::menu
