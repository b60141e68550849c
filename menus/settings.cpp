// The settings switches: music, sound effects, the on-screen touch button and the graphics
// resolution. Each flips one stored value and applies it at once; stored values other than 0 and 1
// are left alone.
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace game {
namespace {

// Full or half of the size recorded at the first start; the halves are truncated toward zero.
void setResolution(engine::Platform& platform, int width, int height, bool full) {
    if (full)
        platform.setResolution(width, height, true);
    else
        platform.setResolution(static_cast<int>(width * 0.5), static_cast<int>(height * 0.5), true);
}

void setSwitch(engine::Toggle* toggle, int stored) {
    if (!toggle) return;
    if (stored == 1)
        toggle->setIsOn(true);
    else if (stored == 0)
        toggle->setIsOn(false);
}

}  // namespace

void MainMenu::touchStatus() {
    if (!buttonTouch) return;  // no game screen (tools that build the menu alone)
    const int touch = prefs().getInt(state::kTouch);
    if (touch == 1)
        buttonTouch->setActive(true);
    else if (touch == 0)
        buttonTouch->setActive(false);
}

void MainMenu::applyGraphicsSetting() {
    const int height = prefs().getInt(state::kHeight);
    const int width = prefs().getInt(state::kWidth);
    const int graphics = prefs().getInt(state::kGraphics);
    if (graphics == 1)
        setResolution(platform(), width, height, true);
    else if (graphics == 0)
        setResolution(platform(), width, height, false);
}

void MainMenu::updateToggles() {
    setSwitch(musicToggle, prefs().getInt(state::kMusic));
    setSwitch(soundToggle, prefs().getInt(state::kSound));
    setSwitch(touchToggle, prefs().getInt(state::kTouch));
    setSwitch(graphicToggle, prefs().getInt(state::kGraphics));
}

void MainMenu::toggleMusic() {
    const int music = prefs().getInt(state::kMusic);
    if (music == 1) {
        prefs().setInt(state::kMusic, 0);
        stopMusic();
        engine::log("stopMusic");
    } else if (music == 0) {
        prefs().setInt(state::kMusic, 1);
        playMusic();
        engine::log("playMusic");
    }
    clickSound();
}

void MainMenu::toggleSoundFx() {
    const int sound = prefs().getInt(state::kSound);
    if (sound == 1)
        prefs().setInt(state::kSound, 0);
    else if (sound == 0)
        prefs().setInt(state::kSound, 1);
    clickSound();  // after the change: silent when sound has just gone off
}

void MainMenu::toggleTouch() {
    const int touch = prefs().getInt(state::kTouch);
    if (touch == 1) {
        prefs().setInt(state::kTouch, 0);
        if (buttonTouch) buttonTouch->setActive(false);
    } else if (touch == 0) {
        prefs().setInt(state::kTouch, 1);
        if (buttonTouch) buttonTouch->setActive(true);
    }
    clickSound();
}

void MainMenu::toggleGraphics() {
    const int height = prefs().getInt(state::kHeight);
    const int width = prefs().getInt(state::kWidth);
    const int graphics = prefs().getInt(state::kGraphics);
    if (graphics == 1) {
        prefs().setInt(state::kGraphics, 0);
        setResolution(platform(), width, height, false);
    } else if (graphics == 0) {
        prefs().setInt(state::kGraphics, 1);
        setResolution(platform(), width, height, true);
    }
    clickSound();
}

void MainMenu::settingSwitched(engine::Toggle& toggle, void (MainMenu::*toggleSetting)(), std::string_view key,
                               bool on) {
    (this->*toggleSetting)();
    const int stored = prefs().getInt(key);
    toggle.setIsOn(stored == 1 || stored == 0 ? stored == 1 : !on);
}

}  // namespace game
