// The level catalogue's object. It is created after the menu, whose level-select buttons it reads.
#include "levels/levels.h"
#include "scene/scene_builder.h"

namespace game {

void buildLevelCatalogue(SceneBuilder& b) {
    engine::Object& object = b.scene.create("Levels");
    b.levels = &object.add<Levels>();
}

}  // namespace game
