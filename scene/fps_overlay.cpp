// The frame-rate readout's own object: hidden until F3 shows it.
#include "menus/fps.h"
#include "scene/scene_builder.h"

namespace game {

void buildFpsOverlay(SceneBuilder& b) {
    engine::Object& overlay = b.scene.create(kFpsOverlayName);
    b.fps = &overlay.add<FPS>();
    overlay.setActive(false);
}

}  // namespace game
