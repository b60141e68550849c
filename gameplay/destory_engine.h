#pragma once
// On engine-flame objects: removes flames left behind once a planet change starts.
#include "engine/behaviour.h"

namespace game {

class DestoryEngine : public engine::BehaviourOf<DestoryEngine> {
public:
    void update() override;
};

}  // namespace game
