// The records: the run recorder, the replay player and their screens, after the gameplay
// controller they watch and the canvases they draw on.
#include "records/records_menu.h"
#include "records/replay_player.h"
#include "records/run_recorder.h"
#include "scene/records_screens.h"
#include "scene/scene_builder.h"

namespace game {

void buildRecords(SceneBuilder& b) {
    engine::Object& runs = b.scene.create("Runs");
    runs.add<records::RunRecorder>();
    records::ReplayPlayer& player = runs.add<records::ReplayPlayer>();
    records::RecordsMenu& screens = runs.add<records::RecordsMenu>();

    ui::Kit kit{b.scene, b.content};
    engine::Object& theMainMenu = *b.menu->theMainMenu;
    menu::Build m{b, kit, *b.menu, *b.menuCanvas, theMainMenu};
    records::buildRecordsScreen(m, screens);
    records::buildSummaryCard(kit, *b.hudCanvas, screens);
    player.controls = &records::buildReplayControls(kit, *b.hudCanvas, screens);
}

}  // namespace game
