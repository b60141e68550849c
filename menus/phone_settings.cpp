#include "menus/phone_settings.h"

#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "gameplay/game_manager.h"
#include "state/keys.h"

namespace game {

namespace phone {
namespace {

// Flips a 0/1 key; other stored values are left alone, as the game's own switches do.
void flip(engine::PrefsStore& prefs, std::string_view key) {
    const int value = prefs.getInt(key);
    if (value == 0 || value == 1) prefs.setInt(key, 1 - value);
}

}  // namespace

bool vibrationOn(engine::Scene& scene) { return scene.prefs().getInt(state::kNoVibration) != 1; }

bool reducedMotion(engine::Scene& scene) {
    return scene.prefs().getInt(state::kReducedMotion) == 1 || scene.platform().prefersReducedMotion();
}

void toggleVibration(engine::Scene& scene) {
    flip(scene.prefs(), state::kNoVibration);
    if (vibrationOn(scene)) scene.platform().vibrate(30);  // a taste of it
}

void toggleReducedMotion(engine::Scene& scene) { flip(scene.prefs(), state::kReducedMotion); }

void toggleFullScreen(engine::Scene& scene) {
    const bool on = !scene.platform().fullScreen();
    scene.prefs().setInt(state::kNoFullScreen, on ? 0 : 1);
    scene.platform().setFullScreen(on);
}

}  // namespace phone

void PhoneScreen::firstActive() {
    if (prefs().getInt(state::kNoFullScreen) != 1) platform().setFullScreen(true);
    // The switch's row (its caption with it) shows only where the game can go full screen.
    if (fullScreenToggle && !platform().canFullScreen())
        if (engine::Object* row = fullScreenToggle->object().parent()) row->setActive(false);
}

void PhoneScreen::update() {
    const GameManager* gm = GameManager::Instance;
    const bool running = gm && gm->gameInProgress && engineTime().timeScale > 0;
    if (running != awake_) {
        awake_ = running;
        platform().keepScreenOn(running);
    }
    // The switches show what stands, also when it changed outside the game (full screen left
    // with the system's own gesture).
    if (vibrationToggle && vibrationToggle->object().activeInHierarchy()) {
        vibrationToggle->setIsOn(phone::vibrationOn(scene()));
        if (motionToggle) motionToggle->setIsOn(prefs().getInt(state::kReducedMotion) == 1);
        if (fullScreenToggle) fullScreenToggle->setIsOn(platform().fullScreen());
    }
}

}  // namespace game
