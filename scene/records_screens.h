#pragma once
// The screens of the records, one builder each: the records screen in the menu, the summary card
// and the replay's controls over the play field.
#include "records/records_menu.h"
#include "scene/menu_screens.h"
#include "scene/ui_kit.h"

namespace game::records {

void buildRecordsScreen(menu::Build& m, RecordsMenu& screens);                                 // menu_records.cpp
void buildSummaryCard(ui::Kit& kit, engine::Object& hud, RecordsMenu& screens);                // run_summary_card.cpp
engine::Object& buildReplayControls(ui::Kit& kit, engine::Object& hud, RecordsMenu& screens);  // replay_controls.cpp

}  // namespace game::records
