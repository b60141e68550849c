// The summary card after a run: over the play field, clear of the launch pill and the corner
// icons, with "Again" and "Menu" where a thumb rests. Its background lets taps through, so the
// field under it still takes "Next Planet".
#include "scene/records_screens.h"

namespace game::records {

void buildSummaryCard(ui::Kit& kit, engine::Object& hud, RecordsMenu& screens) {
    namespace theme = ui::theme;
    engine::Object& card = kit.panel({.name = "summaryCard",
                                      .parent = hud,
                                      .at = {.anchor = {0.5f, 0}, .offset = {0, 350}, .size = {540, 330}},
                                      .fill = theme::kCard,
                                      .raycastTarget = false});
    screens.summaryCard = &card;
    screens.summaryTitle = &kit.label({.name = "summaryTitle",
                                       .parent = card,
                                       .at = {.offset = {0, 124}, .size = {500, 56}},
                                       .fontSize = 40,
                                       .color = theme::kAccent});
    screens.summaryLines = &kit.label(
        {.name = "summaryLines", .parent = card, .at = {.offset = {0, 40}, .size = {500, 100}}, .fontSize = 28});
    screens.summaryBest = &kit.label({.name = "summaryBest",
                                      .parent = card,
                                      .at = {.offset = {0, -34}, .size = {500, 44}},
                                      .fontSize = 28,
                                      .color = theme::kGold});
    RecordsMenu* menu = &screens;
    kit.button({.name = "SummaryAgain",
                .parent = card,
                .text = "Again",
                .at = {.offset = {-175, -112}, .size = {190, 84}},
                .fontSize = 32,
                .onClick = [menu] { menu->again(); }});
    kit.button({.name = "SummaryMenu",
                .parent = card,
                .text = "Menu",
                .at = {.offset = {175, -112}, .size = {190, 84}},
                .fontSize = 32,
                .fill = theme::kButtonSecondary,
                .onClick = [menu] { menu->toMenu(); }});
    // Between them, on the daily planet's card only.
    screens.shareButton = &kit.button({.name = "SummaryShare",
                                       .parent = card,
                                       .text = "Share",
                                       .at = {.offset = {0, -112}, .size = {130, 84}},
                                       .fontSize = 28,
                                       .fill = theme::kAccent2,
                                       .onClick = [menu] { menu->shareDaily(); }});
    card.setActive(false);
}

}  // namespace game::records
