// The settings card over the main screen: four switches, the game's version and a close button.
#include <string>

#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "scene/menu_screens.h"
#include "state/keys.h"
#include "zentrova_version.h"

namespace game::menu {
namespace {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

// A switch row whose whole width takes the tap. The switch itself moves on a tap; once the
// setting has had its say, it shows what is stored (a stored value other than 0 or 1 is not
// flipped, so neither is the switch).
engine::Toggle& settingSwitch(Build& m, Object& card, std::string name, std::string_view caption, float y,
                              std::string_view key, void (MainMenu::*operation)()) {
    MainMenu* menu = &m.menu;
    engine::Toggle* self = nullptr;
    engine::Toggle& toggle = m.kit.toggle({.name = std::move(name), .parent = card, .text = caption,
                                           .anchor = {0.5f, 1}, .offset = {0, y}});
    self = &toggle;
    const std::string storedKey(key);
    toggle.onValueChanged = [menu, self, operation, storedKey](bool on) {
        (menu->*operation)();
        const int stored = menu->scene().prefs().getInt(storedKey);
        if (stored == 1 || stored == 0)
            self->setIsOn(stored == 1);
        else
            self->setIsOn(!on);
    };
    // The row is 480 wide and the switch sits 70 in from its right end.
    m.kit.image({.name = "HitArea", .parent = toggle.object(), .sprite = m.b.content.white, .offset = {-170, 0},
                 .size = {480, 84}, .color = engine::Color::clear(), .raycastTarget = true});
    return toggle;
}

}  // namespace

void buildSettings(Build& m) {
    MainMenu& menu = m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = kit.screen({.name = "settingsPanel", .parent = m.theMainMenu});
    menu.settingsPanel = &panel;
    Object& card = kit.card({.name = "SettingsCard", .parent = panel, .size = {530, 660}});
    kit.label({.name = "SettingsTitle", .parent = card, .text = "SETTINGS", .anchor = {0.5f, 1}, .offset = {0, -64},
               .size = {460, 70}, .fontSize = 50, .color = theme::kAccent});

    menu.musicToggle = &settingSwitch(m, card, "musicToggle", "Music", -160, state::kMusic, &MainMenu::toggleMusic);
    menu.soundToggle =
        &settingSwitch(m, card, "soundToggle", "Sound effects", -260, state::kSound, &MainMenu::toggleSoundFx);
    menu.touchToggle =
        &settingSwitch(m, card, "touchToggle", "Touch button", -360, state::kTouch, &MainMenu::toggleTouch);
    menu.graphicToggle =
        &settingSwitch(m, card, "graphicToggle", "Full resolution", -460, state::kGraphics, &MainMenu::toggleGraphics);

    // Which build this is, for a player reporting a problem.
    kit.label({.name = "VersionLabel", .parent = card, .text = std::string("Version ") + zentrova::kVersion,
               .anchor = {0.5f, 1}, .offset = {0, -521}, .size = {460, 34}, .fontSize = 26, .color = theme::kSubtle});

    MainMenu* mm = &menu;
    kit.button({.name = "SettingsClose", .parent = card, .text = "Close", .anchor = {0.5f, 0}, .offset = {0, 70},
                .size = {300, kTouchHeight}, .fontSize = 32, .fill = theme::kButtonSecondary, .onClick = [mm] {
                    mm->clickSound();
                    mm->settingsPanel->setActive(false);
                }});
}

}  // namespace game::menu
