#pragma once
// The atmosphere of a planet: what crosses its edge on the way out is resolved here.
#include "engine/behaviour.h"

namespace game {

class Planet : public engine::BehaviourOf<Planet> {
public:
    void contactEnd(engine::TriggerArea& other) override;
    void satSound();
};

}  // namespace game
