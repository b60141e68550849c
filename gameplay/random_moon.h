#pragma once
// A new moon picks its surface and tint, and shows its tutorial arrow while the hints run.
#include "engine/behaviour.h"

namespace game {

class RandomMoon : public engine::BehaviourOf<RandomMoon> {
public:
    engine::ObjectRef arrow;
    void firstActive() override;
    void remapReferences(const engine::CloneMap& map) override { arrow.remap(map); }
};

}  // namespace game
