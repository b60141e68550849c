// The game's heads-up display: one tap anywhere on the field launches (its caption sits in a pill
// at the bottom), the optional round touch button, health, score and stars at the top, the
// restart and menu icons above the tap area, and the tutorial hints just over the caption.
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"

namespace game {

namespace {
constexpr engine::Color kCaptionPill{0.10f, 0.30f, 0.80f, 0.88f};
constexpr engine::Color kHealth{1.0f, 0.32f, 0.45f, 1};
constexpr engine::Color kHintRed{1.0f, 0.35f, 0.35f, 1};
// The HUD's words lie over the backdrop and the planets: a dark ring keeps them readable.
constexpr engine::Color kTextOutline{0.02f, 0.02f, 0.06f, 1};
// Health in segments, one per point, split by thin dark gaps: readable at a glance.
constexpr int kMostHealthSegments = 12;
// Gap width, in the same units as the layout sizes below.
constexpr float kSegmentGap = 6;
// Shared by the hint text and its markers, so they move up or down together.
constexpr float kHintRow = 164;  // above the bottom edge
}  // namespace

// Builds the HUD under one canvas, then hands its parts to the game manager at the end. Creation
// order matters: whatever must take its own taps has to be made after the full-field tap area.
// Parts that belong to one mode, a hint or a setting start inactive, and nothing here shows them
// again.
void buildHud(SceneBuilder& b) {
    using engine::Vec2;
    namespace theme = ui::theme;
    const content::Library& c = b.content;
    ui::Kit kit{b.scene, c};
    // Copied into the button handlers and written to at the end, so b.game must be set before this
    // call and the manager must live as long as the buttons can be pressed.
    GameManager* gm = b.game;

    engine::Object& hud = b.scene.createUi("HUD", nullptr);
    hud.add<engine::Canvas>().sortingOrder = kHudCanvasOrder;
    // Kept in the builder so that code with access to it can reach the HUD canvas.
    b.hudCanvas = &hud;

    // The tap area over the whole field; everything drawn on it lets taps through.
    engine::Object& tapArea = kit.node({.name = "launchButton", .parent = hud});
    auto& tapImage = tapArea.add<engine::Image>();
    tapImage.sprite = c.white;
    // Fully transparent, so the tap area can cover the field without hiding it.
    tapImage.color = engine::Color::clear();
    auto& launch = tapArea.add<engine::Button>();
    launch.onClick = [gm] { gm->launch(); };
    // Not a raycast target, so a tap on the pill reaches the launch button behind it instead of
    // stopping here. Its vertical offset of 80 matches the touch button's, which puts both on one
    // row.
    engine::Object& pill = kit.panel({.name = "LaunchPill",
                                      .parent = tapArea,
                                      .at = {.anchor = {0.5f, 0}, .offset = {0, 80}, .size = {300, 82}},
                                      .fill = kCaptionPill,
                                      .raycastTarget = false});
    engine::Text& caption = kit.label({.name = "buttonText",
                                       .parent = pill,
                                       .text = "Launch",
                                       .at = {.offset = {0, 2}, .size = {280, 78}},
                                       .fontSize = 36});

    // Health (both modes), score and stars (endless mode).
    engine::Slider& hp = kit.slider({.name = "hpSlider",
                                     .parent = hud,
                                     .at = {.anchor = {0.5f, 1}, .offset = {22, -58}, .size = {220, 26}},
                                     .fill = kHealth});
    // A node of its own for the dividers, so the slider can be given all of them through one
    // pointer.
    engine::Object& gaps = kit.node({.name = "Segments", .parent = hp.object()});
    // Starts at 1 because 12 segments need only 11 dividers between them. All of them are made at
    // the same default place; this loop does not space them out. At 30 high they are 4 taller than
    // the 26 of the bar, so they cut right across it.
    for (int i = 1; i < kMostHealthSegments; ++i)
        kit.image({.name = "Gap",
                   .parent = gaps,
                   .sprite = c.white,
                   .at = {.size = {kSegmentGap, 30}},
                   .color = kTextOutline,
                   .preserveAspect = false});
    // The slider gets the dividers' parent; without this link it would not know of them.
    hp.segments = &gaps;
    // Anchored to the bar's left end rather than to the screen, so it moves along when the bar is
    // moved.
    kit.image({.name = "Heart",
               .parent = hp.object(),
               .sprite = c.iconHeart,
               .at = {.anchor = {0, 0.5f}, .offset = {-8, 0}, .size = {58, 58}}});
    engine::Text& score = kit.label({.name = "scoreText",
                                     .parent = hud,
                                     .text = "0",
                                     .at = {.anchor = {0.5f, 1}, .offset = {0, -132}, .size = {280, 70}},
                                     .fontSize = 54,
                                     .color = theme::kGold});
    // Starts hidden, as does the star count below, because only endless mode uses them. The text
    // can still be set through the pointer given to the manager.
    score.object().setActive(false);
    score.outline = kTextOutline;
    engine::Image& starIcon = kit.image({.name = "starIcon",
                                         .parent = hud,
                                         .sprite = c.iconStar,
                                         .at = {.anchor = {1, 1}, .offset = {-150, -132}, .size = {48, 48}}});
    // A child of the star icon, anchored to its right edge, so the number follows the icon
    // wherever it is placed.
    engine::Text& starText = kit.label({.name = "starText",
                                        .parent = starIcon.object(),
                                        .text = "0",
                                        .at = {.anchor = {1, 0.5f}, .offset = {52, 0}, .size = {96, 48}},
                                        .fontSize = 32,
                                        .align = engine::TextAlign::MiddleLeft});
    starText.outline = kTextOutline;
    // Switching off the icon takes the number with it, since the text is its child; one switch
    // serves both.
    starIcon.object().setActive(false);

    // The ways out: drawn after the tap area, so they take their own taps.
    engine::Button& menu = kit.iconButton({.name = "iconMenu",
                                           .parent = hud,
                                           .icon = c.iconMenu,
                                           .anchor = {0, 1},
                                           .offset = {58, -58},
                                           .size = 84,
                                           .onClick = [gm] { gm->mainMenu(); }});
    // Calls the manager directly, with no question asked here first.
    engine::Button& restart = kit.iconButton({.name = "iconRestart",
                                              .parent = hud,
                                              .icon = c.iconRestart,
                                              .anchor = {1, 1},
                                              .offset = {-58, -58},
                                              .size = 84,
                                              .onClick = [gm] { gm->restart(); }});

    // The hints: a marker on the left, the text beside it.
    engine::Text& hint = kit.label({.name = "tutoText",
                                    .parent = hud,
                                    .at = {.anchor = {0.5f, 0}, .offset = {62, kHintRow}, .size = {430, 64}},
                                    .fontSize = 28});
    hint.outline = kTextOutline;
    hint.object().setActive(false);
    // Stands almost where the cross does, at -210 against -212, so the arrow and the group of
    // three markers below are meant for different hints, not to be shown together.
    engine::Image& arrow = kit.image({.name = "arrowTuto",
                                      .parent = hud,
                                      .sprite = c.iconArrow,
                                      .at = {.anchor = {0.5f, 0}, .offset = {-210, kHintRow}, .size = {64, 64}},
                                      .color = theme::kGold});
    arrow.object().localRotation = 45;  // points down at the caption
    arrow.object().setActive(false);
    // Uses the first satellite skin, whichever one the player has chosen; the moon marker does the
    // same with the first moon skin.
    engine::Image& sats = kit.image({.name = "sattalitesTuto",
                                     .parent = hud,
                                     .sprite = c.satSkins[0],
                                     .at = {.anchor = {0.5f, 0}, .offset = {-244, kHintRow}, .size = {60, 60}}});
    engine::Image& moons = kit.image({.name = "moonsTuto",
                                      .parent = hud,
                                      .sprite = c.moonSkins[0],
                                      .at = {.anchor = {0.5f, 0}, .offset = {-180, kHintRow}, .size = {50, 50}}});
    // Placed midway between the other two: (-244 - 180) / 2 = -212. It is also made after them, so
    // it is drawn over the satellite and the moon where they overlap.
    engine::Image& cross = kit.image({.name = "xTuto",
                                      .parent = hud,
                                      .sprite = c.iconCross,
                                      .at = {.anchor = {0.5f, 0}, .offset = {-212, kHintRow}, .size = {62, 62}},
                                      .color = kHintRed});
    // The markers are separate objects, so each has to be hidden, and later shown, by itself.
    for (engine::Image* marker : {&sats, &moons, &cross}) marker->object().setActive(false);

    // The on-screen launch button, shown only with the "touch" setting.
    engine::Button& touch = kit.iconButton({.name = "touchButton",
                                            .parent = hud,
                                            .icon = c.misselSkins[0],
                                            .anchor = {1, 0},
                                            .offset = {-76, 80},
                                            .size = 108,
                                            .fill = theme::kButton,
                                            .onClick = [gm] { gm->launch(); }});
    touch.object().setActive(false);

    // The manager gets plain pointers to parts made in the scene, so these must not be used once
    // the HUD is destroyed. A part added to the HUD that the manager has to drive needs its
    // pointer set here too.
    gm->launchButton = &launch;
    gm->touchButton = &touch;
    gm->buttonText = &caption;
    gm->hpSlider = &hp;
    gm->scoreText = &score;
    gm->starText = &starText;
    gm->starIcon = &starIcon;
    // For the two icons the manager keeps the image on the button's object, not the button itself.
    gm->iconMenu = menu.object().get<engine::Image>();
    gm->iconRestart = restart.object().get<engine::Image>();
    gm->tutoText = &hint;
    // The markers are handed over as whole objects, which is enough to switch them on and off; the
    // hint text above stays a text so its words can change.
    gm->arrowTuto = &arrow.object();
    gm->sattalitesTuto = &sats.object();
    gm->moonsTuto = &moons.object();
    gm->xTuto = &cross.object();
    // The menu is optional here, but the link is made only at this point: a menu put in the
    // builder after this call would not get the touch button from it.
    if (b.menu) b.menu->buttonTouch = &touch.object();
}

}  // namespace game
