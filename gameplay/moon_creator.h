#pragma once
// A spawner: drifts outward from its pad until it leaves the atmosphere.
#include "engine/behaviour.h"

namespace game {

class MoonCreator : public engine::BehaviourOf<MoonCreator> {
public:
    void update() override;
};

}  // namespace game
