#pragma once
// A new satellite picks its skin, and shows its tutorial arrow while the hints run.
#include "engine/behaviour.h"

namespace game {

class RandomSat : public engine::BehaviourOf<RandomSat> {
public:
    engine::ObjectRef arrow;
    void firstActive() override;
    void update() override {}
    void remapReferences(const engine::CloneMap& map) override { arrow.remap(map); }
};

}  // namespace game
