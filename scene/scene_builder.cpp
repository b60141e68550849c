/*
 * Runs the builders over one shared SceneBuilder, where pointers set by earlier steps serve later
 * ones, then loads the scene.
 */
#include "scene/scene_builder.h"

namespace game {

void buildScene(engine::Scene& scene, const content::Library& content) {
    SceneBuilder b{scene, content};
    buildAudio(b);
    buildMenu(b);
    buildLevelCatalogue(b);
    buildPlayField(b);
    buildHud(b);
    buildRecords(b);
    buildFpsOverlay(b);
    buildPhone(b);
    scene.load();
}

}  // namespace game
