#pragma once
// The frame-rate readout: smoothed frame time and frame rate, white, top-left, over everything.
#include "engine/behaviour.h"

namespace game {

class FPS : public engine::BehaviourOf<FPS> {
public:
    static FPS* instance;

    ~FPS() override;
    void created() override;
    void update() override;
    void gui(engine::Gui& gui) override;
    float smoothedFrameTime() const { return deltaTime; }

private:
    float deltaTime = 0;
};

}  // namespace game
