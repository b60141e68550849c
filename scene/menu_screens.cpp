// Skeleton: to be written.
#include "scene/scene_builder.h"

namespace game {

void buildMenu(SceneBuilder&) {}

}  // namespace game
