#pragma once
// The phone's own settings beside the game's four switches: vibration, calmer motion, full
// screen. Each keeps a new store key (state/keys.h) whose missing value keeps things as they were.
//
// PhoneScreen keeps the screen awake while a game runs (not paused, not in a menu, not in the
// background), asks for full screen at the start unless the player turned it off, and shows the
// three switches as they stand whenever the settings are open.
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

namespace phone {

bool vibrationOn(engine::Scene& scene);
// The setting, or the system's own preference.
bool reducedMotion(engine::Scene& scene);
void toggleVibration(engine::Scene& scene);
void toggleReducedMotion(engine::Scene& scene);
void toggleFullScreen(engine::Scene& scene);

}  // namespace phone

class PhoneScreen : public engine::BehaviourOf<PhoneScreen> {
public:
    engine::Toggle* vibrationToggle = nullptr;
    engine::Toggle* motionToggle = nullptr;
    engine::Toggle* fullScreenToggle = nullptr;  // only where the game can go full screen

    void firstActive() override;
    void update() override;

private:
    bool awake_ = false;
};

}  // namespace game
