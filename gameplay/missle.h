#pragma once
// A missile: waits on pad 0 turning with the planet body, flies straight out once launched, fades
// and goes away; a satellite or moon destroys it before it leaves the atmosphere.
#include "engine/behaviour.h"

namespace game {

class Missle : public engine::BehaviourOf<Missle> {
public:
    bool moving = false;
    engine::ObjectRef fireEngine;  // the engine flame (a particle effect object of the missile)
    bool leftAtmo = false;

    void firstActive() override;
    void update() override;
    void contactBegin(engine::TriggerArea& other) override;
    void destroyed() override;
    void remapReferences(const engine::CloneMap& map) override { fireEngine.remap(map); }

    void activateAutoDestroy();
    void explosionSound();

private:
    engine::Sequence fadeafter();
};

}  // namespace game
