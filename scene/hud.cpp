// Skeleton: to be written.
#include "scene/scene_builder.h"

namespace game {

void buildHud(SceneBuilder&) {}

}  // namespace game
