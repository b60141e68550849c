// The records screen, in place of the main panel: the daily planet's standing, the ten best
// endless runs and the best of every level, each with a button that replays its run.
#include "records/keys.h"
#include "scene/records_screens.h"

namespace game::records {
namespace {

using engine::Object;
using engine::Vec2;
namespace theme = ui::theme;

constexpr float kRow = 92;
constexpr float kTop = 250, kBottom = 150;
constexpr Vec2 kReplay{112, 80};
constexpr engine::Color kSection = theme::kAccent;

// A row of the list: its text at the left and, at the right, the replay buttons it has.
engine::Text& row(ui::Kit& kit, Object& list, std::string name, float y, float textWidth, float fontSize = 27) {
    return kit.label({.name = std::move(name), .parent = list, .anchor = {0, 1}, .offset = {20 + textWidth / 2, y},
                      .size = {textWidth, kRow}, .fontSize = fontSize, .align = engine::TextAlign::MiddleLeft});
}

void section(ui::Kit& kit, Object& list, std::string name, std::string_view text, float y) {
    engine::Text& t = row(kit, list, std::move(name), y, 540, 30);
    t.text = std::string(text);
    t.color = kSection;
}

engine::Button& replayButton(ui::Kit& kit, Object& list, std::string name, std::string_view caption, float x, float y,
                             std::function<void()> onClick) {
    engine::Button& b = kit.button({.name = std::move(name), .parent = list, .text = caption, .anchor = {1, 1},
                                    .offset = {x, y}, .size = kReplay, .fontSize = 27, .fill = theme::kAccent2,
                                    .onClick = std::move(onClick)});
    b.object().setActive(false);
    return b;
}

}  // namespace

void buildRecordsScreen(menu::Build& m, RecordsMenu& screens) {
    ui::Kit& kit = m.kit;
    Object& panel = menu::fullScreen(m, "recordsPanel");
    screens.recordsPanel = &panel;
    menu::heading(m, panel, "RECORDS", 96);
    screens.dailyText = &kit.label({.name = "dailyText", .parent = panel, .anchor = {0.5f, 1}, .offset = {0, -186},
                                    .size = {560, 70}, .fontSize = 26, .color = theme::kGold});

    Object& view = kit.scene.createUi("RecordsList", &panel);
    ui::inset(view, 10, 40, kTop, kBottom);
    auto& scroll = view.add<engine::ScrollRect>();
    const std::size_t levels = 51;
    const float height = kRow * static_cast<float>(2 + keys::kEndlessSlots + 1 + levels) + 40;
    Object& list = kit.scene.createUi("RecordsListContent", &view);
    engine::RectLayout& r = list.makeRect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.sizeDelta = {0, height};
    scroll.content = &list;

    RecordsMenu* menu = &screens;
    float y = -kRow / 2;
    section(kit, list, "EndlessHeading", "Endless: your best ten", y);
    y -= kRow;
    for (int i = 0; i < keys::kEndlessSlots; ++i, y -= kRow) {
        screens.endlessRows.push_back(&row(kit, list, menu::indexed("endlessRows", static_cast<std::size_t>(i)), y, 430));
        screens.endlessReplays.push_back(&replayButton(kit, list, menu::indexed("endlessReplays", static_cast<std::size_t>(i)),
                                                       "Replay", -74, y, [menu, i] { menu->replayEndless(i); }));
    }
    y -= kRow / 2;
    section(kit, list, "LevelsHeading", "Levels: fewest hits, then fastest", y);
    y -= kRow;
    for (std::size_t level = 0; level < levels; ++level, y -= kRow) {
        screens.levelRows.push_back(&row(kit, list, menu::indexed("levelRows", level), y, 330));
        const int l = static_cast<int>(level);
        screens.levelReplays.push_back(&replayButton(kit, list, menu::indexed("levelReplays", level * 2), "S", -188, y,
                                                     [menu, l] { menu->replayLevel(0, l); }));
        screens.levelReplays.push_back(&replayButton(kit, list, menu::indexed("levelReplays", level * 2 + 1), "D", -66, y,
                                                     [menu, l] { menu->replayLevel(1, l); }));
    }

    Object& bar = kit.scene.createUi("recordsScrollbar", &panel);
    ui::inset(bar, 600 - 40 + 10, 12, kTop + 6, kBottom + 6);
    kit.scrollbar({.bar = bar, .view = scroll, .handleSize = 0.15f});

    kit.button({.name = "RecordsBack", .parent = panel, .text = "Back", .anchor = {0.5f, 0}, .offset = {0, 74},
                .size = {300, menu::kTouchHeight}, .fontSize = 32, .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->closeRecords(); }});
}

}  // namespace game::records
