// Skeleton: to be written.
#include "scene/scene_builder.h"

namespace game {

void buildShopPanel(SceneBuilder&, engine::Object&) {}

}  // namespace game
