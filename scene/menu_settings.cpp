// The settings card over the main screen: the game's four switches, the phone's three, the game's
// version and a close button.
#include <string>

#include "menus/phone_settings.h"
#include "scene/menu_screens.h"
#include "state/keys.h"
#include "zentrova_version.h"

namespace game::menu {
namespace {

// The four switches, top to bottom: the field that holds each, its caption, the stored value it
// shows and the operation a flip calls.
struct Switch {
    engine::Toggle* MainMenu::*field;
    const char* name;
    const char* caption;
    std::string_view key;
    void (MainMenu::*operation)();
};
const Switch kSwitches[] = {
    {&MainMenu::musicToggle, "musicToggle", "Music", state::kMusic, &MainMenu::toggleMusic},
    {&MainMenu::soundToggle, "soundToggle", "Sound effects", state::kSound, &MainMenu::toggleSoundFx},
    {&MainMenu::touchToggle, "touchToggle", "Touch button", state::kTouch, &MainMenu::toggleTouch},
    {&MainMenu::graphicToggle, "graphicToggle", "Full resolution", state::kGraphics, &MainMenu::toggleGraphics},
};
// The phone's switches below them (menus/phone_settings.h): PhoneScreen shows what each stands at.
struct PhoneSwitch {
    const char* name;
    const char* caption;
    void (*operation)(engine::Scene&);
};
const PhoneSwitch kPhoneSwitches[] = {
    {"VibrationToggle", "Vibration", phone::toggleVibration},
    {"MotionToggle", "Reduce motion", phone::toggleReducedMotion},
    {"FullScreenToggle", "Full screen", phone::toggleFullScreen},
};
constexpr float kFirstSwitch = -150;
constexpr float kSwitchPitch = 96;

// A switch row whose whole width takes the tap.
// The whole row takes the tap: it is 480 wide and the switch sits 70 in from its right end.
void rowHitArea(Build& m, engine::Toggle& toggle) {
    m.kit.image({.name = "HitArea",
                 .parent = toggle.object(),
                 .sprite = m.lib.white,
                 .at = {.offset = {-170, 0}, .size = {480, 84}},
                 .color = engine::Color::clear(),
                 .raycastTarget = true});
}

engine::Toggle& settingSwitch(Build& m, Object& card, const Switch& s, float y) {
    MainMenu* menu = &m.menu;
    engine::Toggle& toggle =
        m.kit.toggle({.name = s.name, .parent = card, .text = s.caption, .anchor = {0.5f, 1}, .offset = {0, y}});
    engine::Toggle* self = &toggle;
    toggle.onValueChanged = [menu, self, s](bool on) { menu->settingSwitched(*self, s.operation, s.key, on); };
    rowHitArea(m, toggle);
    return toggle;
}

engine::Toggle& phoneSwitch(Build& m, Object& card, const PhoneSwitch& s, float y) {
    engine::Scene* scene = &m.kit.scene;
    MainMenu* menu = &m.menu;
    engine::Toggle& toggle =
        m.kit.toggle({.name = s.name, .parent = card, .text = s.caption, .anchor = {0.5f, 1}, .offset = {0, y}});
    toggle.onValueChanged = [scene, menu, s](bool) {
        s.operation(*scene);
        menu->clickSound();
    };
    rowHitArea(m, toggle);
    return toggle;
}

}  // namespace

void buildSettings(Build& m) {
    MainMenu& menu = m.menu;
    ui::Kit& kit = m.kit;
    Object& panel = kit.screen({.name = "settingsPanel", .parent = m.theMainMenu});
    menu.settingsPanel = &panel;
    Object& card = kit.card({.name = "SettingsCard", .parent = panel, .at = {.size = {530, 940}}});
    kit.label({.name = "SettingsTitle",
               .parent = card,
               .text = "SETTINGS",
               .at = {.anchor = {0.5f, 1}, .offset = {0, -64}, .size = {460, 70}},
               .fontSize = 50,
               .color = theme::kAccent});

    float y = kFirstSwitch;
    for (const Switch& s : kSwitches) {
        menu.*s.field = &settingSwitch(m, card, s, y);
        y -= kSwitchPitch;
    }
    for (const PhoneSwitch& s : kPhoneSwitches) {
        phoneSwitch(m, card, s, y);
        y -= kSwitchPitch;
    }

    // Which build this is, for a player reporting a problem.
    kit.label({.name = "VersionLabel",
               .parent = card,
               .text = std::string("Version ") + zentrova::kVersion,
               .at = {.anchor = {0.5f, 1}, .offset = {0, y + kSwitchPitch - 64}, .size = {460, 34}},
               .fontSize = 26,
               .color = theme::kSubtle});

    MainMenu* mm = &menu;
    kit.button({.name = "SettingsClose",
                .parent = card,
                .text = "Close",
                .at = {.anchor = {0.5f, 0}, .offset = {0, 70}, .size = {300, kTouchHeight}},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [mm, &panel] { mm->closePanel(panel); }});
}

}  // namespace game::menu
