// The main screen: the pulsing title and the buttons into every other screen.
#include "gameplay/game_manager.h"
#include "scene/menu_screens.h"

namespace game::menu {
namespace {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

constexpr Vec2 kWide{420, kTouchHeight};
constexpr Vec2 kHalf{204, kTouchHeight};

}  // namespace

void buildMainPanel(Build& m) {
    MainMenu* menu = &m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = kit.node("mainMenuPanel", m.theMainMenu);
    menu->mainMenuPanel = &panel;

    // The title: a soft halo and the name, which pulses in colour and size; tapping it stops the pulse.
    kit.image("TitleGlow", panel, m.b.content.glow, {0.5f, 1}, {0, -180}, {620, 300}, {0.3f, 0.6f, 1.0f, 0.35f})
        .preserveAspect = false;
    engine::Text& title =
        kit.label("Title", panel, "ZENTROVA", 92, {0.5f, 1}, {0, -180}, {560, 120}, engine::TextAlign::MiddleCenter,
                  m.b.content.startsColors.front());
    title.wrap = false;
    title.object().add<engine::Button>().onClick = [menu] { menu->backgroundAnimationStop(); };
    menu->theTitle = &title;
    kit.label("Tagline", panel, "Launch. Orbit. Explore.", 28, {0.5f, 1}, {0, -258}, {500, 40},
              engine::TextAlign::MiddleCenter, theme::kSubtle);

    // The continue button shows only while a game is paused behind the menu.
    engine::Button& continueButton = kit.button(
        "continueButton", panel, "Continue", {0.5f, 0.5f}, {0, 196}, kWide,
        [menu] {
            GameManager::Instance->resume();
            menu->theMainMenu->setActive(false);
        },
        theme::kAccent2, 36);
    continueButton.object().setActive(false);
    menu->continueButton = &continueButton.object();

    kit.button("PlayButton", panel, "Play", {0.5f, 0.5f}, {0, 78}, {460, 116},
               [menu] {
                   menu->clickSound();
                   menu->gameModesPanel->setActive(true);
                   menu->mainMenuPanel->setActive(false);
               },
               theme::kButton, 48);
    // Wired by buildMenu once the shop exists.
    kit.button("ShopButton", panel, "Shop", {0.5f, 0.5f}, {0, -46}, kWide, nullptr, {0.55f, 0.30f, 0.95f, 1}, 34);
    kit.button("SettingsButton", panel, "Settings", {0.5f, 0.5f}, {0, -152}, kWide,
               [menu] {
                   menu->clickSound();
                   menu->settingsPanel->setActive(true);
                   menu->updateToggles();
               },
               theme::kButtonSecondary, 34);
    kit.button("StoryButton", panel, "Story", {0.5f, 0.5f}, {-108, -258}, kHalf,
               [menu] {
                   menu->clickSound();
                   menu->StoryBegin();
               },
               theme::kButtonSecondary, 32);
    kit.button("TutorialButton", panel, "Tutorial", {0.5f, 0.5f}, {108, -258}, kHalf,
               [menu] {
                   menu->clickSound();
                   menu->openTutorial();
               },
               theme::kButtonSecondary, 32);
    kit.button("ExitButton", panel, "Exit", {0.5f, 0.5f}, {0, -364}, kWide,
               [menu] {
                   menu->clickSound();
                   menu->exitMenuPanel->setActive(true);
               },
               theme::kDanger, 34);

    // The links along the bottom edge.
    kit.button("LinkButton", panel, "zentrova.game", {0.5f, 0}, {-140, 62}, {260, 84},
               [menu] { menu->openLink(menu->gameLink); }, {0.10f, 0.14f, 0.32f, 0.95f}, 27);
    kit.button("ContactButton", panel, "Contact us", {0.5f, 0}, {140, 62}, {260, 84}, [menu] { menu->SendEmail(); },
               {0.10f, 0.14f, 0.32f, 0.95f}, 27);
}

}  // namespace game::menu
