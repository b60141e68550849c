// The replay's controls, along the top of the play field while a replay plays: the speed, 1x, 2x
// and 4x, skip to the end and stop. Nothing else of the field takes a tap meanwhile.
#include "scene/records_screens.h"

namespace game::records {

// The bar is built hidden and returned so that the caller can store it as the player's controls,
// while the speed label goes to screens. The handlers keep the address of screens, so it must
// outlive the bar.
engine::Object& buildReplayControls(ui::Kit& kit, engine::Object& hud, RecordsMenu& screens) {
    namespace theme = ui::theme;
    engine::Object& bar = kit.panel({.name = "replayControls",
                                     .parent = hud,
                                     .at = {.anchor = {0.5f, 1}, .offset = {0, -230}, .size = {590, 100}},
                                     .fill = theme::kCard});
    RecordsMenu* menu = &screens;
    screens.replaySpeedText = &kit.label({.name = "replaySpeedText",
                                          .parent = bar,
                                          .text = "Replay 1x",
                                          .at = {.offset = {-225, 0}, .size = {120, 60}},
                                          .fontSize = 26,
                                          .color = theme::kGold});
    constexpr int kSpeeds[] = {1, 2, 4};
    // The speed buttons are centred at -115, -30 and 55. At 80 wide and 85 apart they have 5 units
    // between them, and the last one ends at 95, short of "Skip", whose left edge is at 155 - 48 =
    // 107. A fourth speed would run into it.
    float x = -115;
    for (int speed : kSpeeds) {
        const std::string caption = std::to_string(speed) + "x";
        // The handler copies speed, because the loop variable is gone long before a tap.
        kit.button({.name = "ReplaySpeed" + std::to_string(speed),
                    .parent = bar,
                    .text = caption,
                    .at = {.offset = {x, 0}, .size = {80, 80}},
                    .fontSize = 27,
                    .fill = theme::kButtonSecondary,
                    .onClick = [menu, speed] { menu->replaySpeed(speed); }});
        x += 85;
    }
    kit.button({.name = "ReplaySkip",
                .parent = bar,
                .text = "Skip",
                .at = {.offset = {155, 0}, .size = {96, 80}},
                .fontSize = 27,
                .fill = theme::kAccent2,
                .onClick = [menu] { menu->replaySkip(); }});
    kit.button({.name = "ReplayStop",
                .parent = bar,
                .text = "Stop",
                .at = {.offset = {250, 0}, .size = {80, 80}},
                .fontSize = 26,
                .fill = theme::kDanger,
                .onClick = [menu] { menu->replayStop(); }});
    bar.setActive(false);
    return bar;
}

}  // namespace game::records
