// The phone's side of a game: what a player feels of a hit, a loss and a win (a flash over the
// HUD, a burst in the world, the buzz), and the screen kept awake and full.
#include "engine/renderers.h"
#include "gameplay/feedback.h"
#include "menus/phone_settings.h"
#include "scene/scene_builder.h"
#include "scene/ui_kit.h"

namespace game {
namespace {

// Over the status text (30), under the planet-change overlay (100).
constexpr int kWinBurstOrder = 40;

engine::Toggle* toggleNamed(engine::Scene& scene, const char* name) {
    engine::Object* o = scene.find(name);
    return o ? o->get<engine::Toggle>() : nullptr;
}

}  // namespace

void buildPhone(SceneBuilder& b) {
    engine::Object& phone = b.scene.create("Phone");
    auto& screen = phone.add<PhoneScreen>();
    screen.vibrationToggle = toggleNamed(b.scene, "VibrationToggle");
    screen.motionToggle = toggleNamed(b.scene, "MotionToggle");
    screen.fullScreenToggle = toggleNamed(b.scene, "FullScreenToggle");

    auto& feedback = phone.add<Feedback>();
    engine::Object& flash = b.scene.createUi("HitFlash", b.hudCanvas);
    ui::stretch(flash);
    auto& image = flash.add<engine::Image>();
    image.sprite = b.content.white;
    image.color = {1.0f, 0.32f, 0.28f, 0};
    image.raycastTarget = false;  // a flash never takes a tap
    image.coverScreen = true;
    feedback.flash = &image;

    engine::Object& burstObject = b.scene.create("WinBurst", &phone);
    auto& burst = burstObject.add<engine::ParticleEmitter>();
    burst.settings() = {.sprite = b.content.particleDot,
                        .looping = false,
                        .playing = false,  // still until a win
                        .duration = 0.05f,
                        .rate = 0,
                        .burst = 60,  // within the emitter's 64
                        .lifetime = 1.2f,
                        .lifetimeJitter = 0.3f,
                        .speed = 3.2f,
                        .speedJitter = 0.5f,
                        .startSize = 0.24f,
                        .endSize = 0.05f,
                        .startColor = {1.0f, 0.85f, 0.3f, 1},
                        .endColor = {1.0f, 0.3f, 0.75f, 0},
                        .drag = 1.6f,
                        .sortingOrder = kWinBurstOrder,
                        .useUnscaledTime = true};
    burst.restart();
    feedback.winBurst = &burst;
}

}  // namespace game
