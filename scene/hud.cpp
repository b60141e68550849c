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
constexpr float kHintRow = 164;  // above the bottom edge
}  // namespace

void buildHud(SceneBuilder& b) {
    using engine::Vec2;
    namespace theme = ui::theme;
    const content::Library& c = b.content;
    ui::Kit kit{b.scene, c};
    GameManager* gm = b.game;

    engine::Object& hud = b.scene.createUi("HUD", nullptr);
    hud.add<engine::Canvas>().sortingOrder = kHudCanvasOrder;
    b.hudCanvas = &hud;

    // The tap area over the whole field; everything drawn on it lets taps through.
    engine::Object& tapArea = kit.node("launchButton", hud);
    auto& tapImage = tapArea.add<engine::Image>();
    tapImage.sprite = c.white;
    tapImage.color = engine::Color::clear();
    auto& launch = tapArea.add<engine::Button>();
    launch.onClick = [gm] { gm->launch(); };
    engine::Object& pill = kit.panel("LaunchPill", tapArea, {0.5f, 0}, {0, 80}, {300, 82}, kCaptionPill);
    pill.get<engine::Image>()->raycastTarget = false;
    engine::Text& caption = kit.label("buttonText", pill, "Launch", 36, {0.5f, 0.5f}, {0, 2}, {280, 78});

    // Health (both modes), score and stars (endless mode).
    engine::Slider& hp = kit.slider("hpSlider", hud, {0.5f, 1}, {22, -58}, {220, 26}, kHealth);
    kit.image("Heart", hp.object(), c.iconHeart, {0, 0.5f}, {-8, 0}, {58, 58});
    engine::Text& score = kit.label("scoreText", hud, "0", 54, {0.5f, 1}, {0, -132}, {280, 70},
                                    engine::TextAlign::MiddleCenter, theme::kGold);
    score.object().setActive(false);
    engine::Image& starIcon = kit.image("starIcon", hud, c.iconStar, {1, 1}, {-150, -132}, {48, 48});
    engine::Text& starText = kit.label("starText", starIcon.object(), "0", 32, {1, 0.5f}, {52, 0}, {96, 48},
                                       engine::TextAlign::MiddleLeft);
    starIcon.object().setActive(false);

    // The ways out: drawn after the tap area, so they take their own taps.
    engine::Button& menu = kit.iconButton("iconMenu", hud, c.iconMenu, {0, 1}, {58, -58}, 84, [gm] { gm->mainMenu(); });
    engine::Button& restart =
        kit.iconButton("iconRestart", hud, c.iconRestart, {1, 1}, {-58, -58}, 84, [gm] { gm->restart(); });

    // The hints: a marker on the left, the text beside it.
    engine::Text& hint = kit.label("tutoText", hud, "", 28, {0.5f, 0}, {62, kHintRow}, {430, 64});
    hint.object().setActive(false);
    engine::Image& arrow = kit.image("arrowTuto", hud, c.iconArrow, {0.5f, 0}, {-210, kHintRow}, {64, 64}, theme::kGold);
    arrow.object().localRotation = 45;  // points down at the caption
    arrow.object().setActive(false);
    engine::Image& sats = kit.image("sattalitesTuto", hud, c.satSkins[0], {0.5f, 0}, {-244, kHintRow}, {60, 60});
    engine::Image& moons = kit.image("moonsTuto", hud, c.moonSkins[0], {0.5f, 0}, {-180, kHintRow}, {50, 50});
    engine::Image& cross = kit.image("xTuto", hud, c.iconCross, {0.5f, 0}, {-212, kHintRow}, {62, 62}, kHintRed);
    for (engine::Image* marker : {&sats, &moons, &cross}) marker->object().setActive(false);

    // The on-screen launch button, shown only with the "touch" setting.
    engine::Button& touch =
        kit.iconButton("touchButton", hud, c.misselSkins[0], {1, 0}, {-76, 80}, 108, [gm] { gm->launch(); }, theme::kButton);
    touch.object().setActive(false);

    gm->launchButton = &launch;
    gm->touchButton = &touch;
    gm->buttonText = &caption;
    gm->hpSlider = &hp;
    gm->scoreText = &score;
    gm->starText = &starText;
    gm->starIcon = &starIcon;
    gm->iconMenu = menu.object().get<engine::Image>();
    gm->iconRestart = restart.object().get<engine::Image>();
    gm->tutoText = &hint;
    gm->arrowTuto = &arrow.object();
    gm->sattalitesTuto = &sats.object();
    gm->moonsTuto = &moons.object();
    gm->xTuto = &cross.object();
    if (b.menu) b.menu->buttonTouch = &touch.object();
}

}  // namespace game
