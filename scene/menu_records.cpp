// The records screen, in place of the main panel: the daily planet's standing, the ten best
// endless runs and the best of every level, each with a button that replays its run.
#include "records/keys.h"
#include "scene/records_screens.h"

namespace game::records {
namespace {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

// Levels are numbered 0 to 50 here; each adds one row and two replay buttons.
constexpr std::size_t kLevels = 51;
constexpr Vec2 kRow{540, 92};
constexpr Vec2 kReplay{112, 80};
// Both the list and its scrollbar take their vertical insets from these, so they stay aligned.
constexpr float kTop = 250, kBottom = 150;

// The list's rows, top to bottom: a heading, the ten endless runs, a heading, the levels.
constexpr std::size_t kEndlessFirst = 1;
// With ten endless slots, row 0 is the first heading, rows 1 to 10 the runs, row 11 the second
// heading, rows 12 to 62 the levels, and kRows is 63.
constexpr std::size_t kLevelsHeading = kEndlessFirst + keys::kEndlessSlots;
constexpr std::size_t kLevelFirst = kLevelsHeading + 1;
constexpr std::size_t kRows = kLevelFirst + kLevels;

// A row's text at the left, leaving textWidth for it.
engine::Text& rowText(ui::Kit& kit, Object& row, std::string name, float textWidth,
                      engine::Color color = theme::kText) {
    // Offsets place a box by its centre, so half the width puts the text's left edge on the row's
    // left edge.
    return kit.label({.name = std::move(name),
                      .parent = row,
                      .at = {.anchor = {0, 0.5f}, .offset = {textWidth / 2, 0}, .size = {textWidth, kRow.y}},
                      .fontSize = 27,
                      .align = engine::TextAlign::MiddleLeft,
                      .color = color});
}

// Makes a button whose centre lies x from the row's right edge, so x is negative. It is returned
// hidden; the caller keeps the pointer so that it can be shown once there is a run to replay.
engine::Button& replayButton(ui::Kit& kit, Object& row, std::string name, std::string_view caption, float x,
                             engine::Callback<void()> onClick) {
    engine::Button& b = kit.button({.name = std::move(name),
                                    .parent = row,
                                    .text = caption,
                                    .at = {.anchor = {1, 0.5f}, .offset = {x, 0}, .size = kReplay},
                                    .fontSize = 27,
                                    .fill = theme::kAccent2,
                                    .onClick = std::move(onClick)});
    b.object().setActive(false);
    return b;
}

// Builds the row for list index i, choosing its kind from the row constants. Pointers are
// appended, not stored by index, so rows must be built once each and in ascending order for
// endlessRows and levelRows to match the place or level their buttons replay.
void buildRow(ui::Kit& kit, RecordsMenu& screens, std::size_t i, Object& list, Vec2 at) {
    Object& row = kit.node({.name = menu::indexed("RecordsRow", i), .parent = list});
    ui::place(row, {.anchor = {0.5f, 1}, .offset = at, .size = kRow});
    RecordsMenu* menu = &screens;
    if (i == 0 || i == kLevelsHeading) {
        rowText(kit, row, "Heading", kRow.x, theme::kAccent).text =
            i == 0 ? "Endless: your best ten" : "Levels: fewest hits, then fastest";
    } else if (i < kLevelsHeading) {
        // Places count from zero: row 1 is place 0 and row 10 is place 9.
        const int place = static_cast<int>(i - kEndlessFirst);
        screens.endlessRows.push_back(&rowText(kit, row, menu::indexed("endlessRows", i - kEndlessFirst), 420));
        // Half the button's width puts it flush with the right edge, at 428 to 540 in the row,
        // clear of the 420-wide text.
        screens.endlessReplays.push_back(&replayButton(kit, row, menu::indexed("endlessReplays", i - kEndlessFirst),
                                                       "Replay", -kReplay.x / 2,
                                                       [menu, place] { menu->replayEndless(place); }));
    } else {
        const std::size_t level = i - kLevelFirst;
        const int l = static_cast<int>(level);
        screens.levelRows.push_back(&rowText(kit, row, menu::indexed("levelRows", level), 330));
        // Each level adds two buttons in a row, so levelReplays holds level L's at 2L and 2L + 1:
        // level 3 has entries 6 and 7. The first calls replayLevel with 0, the second with 1. They
        // span 308 to 420 and 428 to 540 in the row.
        screens.levelReplays.push_back(&replayButton(kit, row, menu::indexed("levelReplays", level * 2), "S", -176,
                                                     [menu, l] { menu->replayLevel(0, l); }));
        screens.levelReplays.push_back(&replayButton(kit, row, menu::indexed("levelReplays", level * 2 + 1), "D", -56,
                                                     [menu, l] { menu->replayLevel(1, l); }));
    }
}

}  // namespace

void buildRecordsScreen(menu::Build& m, RecordsMenu& screens) {
    ui::Kit& kit = m.kit;
    // No title is passed, so fullScreen adds no heading and the call below makes the single one.
    Object& panel = menu::fullScreen(m, "recordsPanel");
    screens.recordsPanel = &panel;
    menu::heading(m, panel, "RECORDS", 96);
    screens.dailyText = &kit.label({.name = "dailyText",
                                    .parent = panel,
                                    .at = {.anchor = {0.5f, 1}, .offset = {0, -186}, .size = {560, 70}},
                                    .fontSize = 26,
                                    .color = theme::kGold});
    // The right inset of 40 keeps a strip free for the scrollbar. On a panel 600 wide the list
    // gets 550, enough for the 540-wide row, and the bar runs from 570 to 588.
    kit.scrollGrid({.name = "RecordsList",
                    .parent = panel,
                    .inset = {.left = 10, .right = 40, .top = kTop, .bottom = kBottom},
                    .contentName = "RecordsListContent",
                    .count = kRows,
                    .columns = 1,
                    .cell = kRow,
                    .makeCell = [&kit, &screens](std::size_t i, Object& list,
                                                 Vec2 at) { buildRow(kit, screens, i, list, at); },
                    .barName = "recordsScrollbar",
                    .barInset = {.left = 600 - 40 + 10, .right = 12, .top = kTop + 6, .bottom = kBottom + 6},
                    .handleSize = 0.15f});
    // A pointer copied into the callback, so the button does not depend on this function's locals.
    RecordsMenu* menu = &screens;
    menu::backButton(m, panel, "RecordsBack", [menu] { menu->closeRecords(); });
}

}  // namespace game::records
