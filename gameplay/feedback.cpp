/*
 * Compares the controller's health, missions, loss flag and status text with last frame's copies
 * and turns changes into a buzz, a flash, a camera shake or a particle burst. firstActive() takes
 * the first copies, so a game already lost or won at that point does not count as a fresh change.
 * A hit only starts the shake; shakeView() then runs it down frame by frame, even when there is no
 * controller.
 */
#include "gameplay/feedback.h"

#include <cmath>

#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/phone_settings.h"

namespace game {
namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeWorldUnits = 0.09f;  // at the start; it fades out
constexpr float kFlashAlpha = 0.32f;
constexpr float kFlashSeconds = 0.25f;
constexpr int kHitBuzzMs = 40;
constexpr int kLossBuzzMs = 220;

// Matches the caption GameManager::updateText() writes on a win: the two strings must stay equal,
// or the burst never plays.
bool showsWin(const GameManager& gm) { return gm.statusText && gm.statusText->text == "Mission Accomplished"; }

}  // namespace

void Feedback::firstActive() {
    rest_ = scene().camera.centre;
    if (const GameManager* gm = GameManager::Instance) {
        health_ = gm->health;
        missions_ = gm->numberofMission;
        lost_ = gm->lost;
        won_ = showsWin(*gm);
    }
}

void Feedback::update() {
    if (const GameManager* gm = GameManager::Instance) {
        // A missile that crashes takes one health and one mission at once; a new game sets both up.
        if (gm->health < health_ && gm->numberofMission < missions_) hit();
        if (gm->lost && !lost_) lostPlanet();
        const bool won = showsWin(*gm);
        if (won && !won_) this->won();
        health_ = gm->health;
        missions_ = gm->numberofMission;
        lost_ = gm->lost;
        won_ = won;
    }
    shakeView();
}

void Feedback::hit() {
    if (phone::vibrationOn(scene())) platform().vibrate(kHitBuzzMs);
    // Checked after the buzz, so reduced motion does not silence the vibration.
    if (calm()) return;
    shakeLeft_ = kShakeSeconds;
    if (flash) {
        flash->color.a = kFlashAlpha;
        tweens().alpha(*flash, 0, kFlashSeconds).unscaled();
    }
}

void Feedback::lostPlanet() {
    if (phone::vibrationOn(scene())) platform().vibrate(kLossBuzzMs);
}

void Feedback::won() {
    const GameManager* gm = GameManager::Instance;
    if (!winBurst || !gm || !gm->currentPlanet) return;
    winBurst->object().setWorldPosition(gm->currentPlanet->worldPosition());
    winBurst->playing = true;
    winBurst->restart();
}

void Feedback::shakeView() {
    if (shakeLeft_ <= 0) return;
    // Clamped at 0, so the last frame has a fade of 0 and puts the camera exactly back on rest_.
    // With 0.15 s left, fade is 0.5 and each wave reaches at most 0.045 units.
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engineTime().unscaledDeltaTime);
    // Two out-of-step waves on real time: a tremble with no draw from any random generator.
    const float fade = shakeLeft_ / kShakeSeconds, t = static_cast<float>(engineTime().unscaledTime);
    const engine::Vec2 offset{std::sin(t * 97.0f), std::cos(t * 71.0f)};
    scene().camera.centre = rest_ + offset * (kShakeWorldUnits * fade);
}

bool Feedback::calm() const { return phone::reducedMotion(scene()); }

}  // namespace game
