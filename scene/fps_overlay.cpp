// Skeleton: to be written.
#include "scene/scene_builder.h"

namespace game {

void buildFpsOverlay(SceneBuilder&) {}

}  // namespace game
