// The run recorder and the replay player, after the gameplay controller they watch.
#include "records/records_menu.h"
#include "records/replay_player.h"
#include "records/run_recorder.h"
#include "scene/scene_builder.h"

namespace game {

void buildRecords(SceneBuilder& b) {
    engine::Object& runs = b.scene.create("Runs");
    runs.add<records::RunRecorder>();
    runs.add<records::ReplayPlayer>();
    runs.add<records::RecordsMenu>();
}

}  // namespace game
