#pragma once
// What the player feels of a game, beside the sounds: a hit shakes the view, flashes it and buzzes
// the phone; a loss buzzes longer; a win bursts over the planet. With reduced motion (the system's
// or the setting) there is no shake and no flash.
//
// It only watches the gameplay controller and draws: nothing of the simulation reads what it does,
// and it draws no number from the game's random generator, so a game plays out the same with it.
#include "engine/behaviour.h"
#include "engine/renderers.h"

namespace game {

class Feedback : public engine::BehaviourOf<Feedback> {
public:
    engine::Image* flash = nullptr;               // over the whole screen, clear at rest
    engine::ParticleEmitter* winBurst = nullptr;  // in the world, still until a win

    void firstActive() override;
    void update() override;

private:
    void hit();
    void lostPlanet();
    void won();
    void shakeView();
    bool calm() const;

    // What the controller showed last frame.
    int health_ = 0;
    int missions_ = 0;
    bool lost_ = false;
    bool won_ = false;
    // The view's shake: seconds left, and where the camera rests.
    float shakeLeft_ = 0;
    engine::Vec2 rest_;
};

}  // namespace game
