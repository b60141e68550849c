// The scroll view's motion: following the finger, the fling after it, the rubber band at the ends.
#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui.h"

namespace engine {
namespace {

// A fling loses this share of its speed per second, as e^-kFriction.
constexpr float kFriction = 3.0f;
// Past an end a fling is braked much harder, then the content springs back.
constexpr float kOvershootBrake = 25.0f;
constexpr float kSpringBack = 12.0f;
// Slower than this (canvas units per second) a fling has stopped.
constexpr float kStopSpeed = 20.0f;
// Closer than this (canvas units) to an end, the spring back is done.
constexpr float kRestDistance = 0.5f;
// The rubber band: pulled e past an end, the content moves e * c * d / (d + c * e), d the view's height.
constexpr float kRubber = 0.55f;

float rubber(float excess, float view) {
    const float d = std::max(view, 1.0f), e = std::fabs(excess);
    return std::copysign(e * kRubber * d / (d + kRubber * e), excess);
}

float unrubber(float shown, float view) {
    // The band never shows more than d, however far it is pulled.
    const float d = std::max(view, 1.0f), f = std::min(std::fabs(shown), d * 0.99f);
    return std::copysign(f * d / (kRubber * (d - f)), shown);
}

}  // namespace

void ScrollRect::attached() { scene().ui().add(*this); }
void ScrollRect::detaching() { scene().ui().remove(*this); }

float ScrollRect::range() const {
    const Object* c = content.get();
    return c ? std::max(0.0f, c->rectSize().y - object().rectSize().y) : 0.0f;
}

float ScrollRect::contentY() const {
    const Object* c = content.get();
    return c ? c->anchoredPosition().y : 0.0f;
}

float ScrollRect::normalizedPosition() const {
    const float r = range();
    if (!content.get() || r <= 0) return position_;
    // y runs from r / 2 (the bottom in view, 0) to -r / 2 (the top in view, 1).
    return std::clamp((r / 2 - contentY()) / r, 0.0f, 1.0f);
}

void ScrollRect::setNormalizedPosition(float value) {
    position_ = std::clamp(value, 0.0f, 1.0f);
    velocity_ = 0;
    Object* c = content.get();
    if (!c) return;
    const float r = range();
    c->setAnchoredPosition({c->anchoredPosition().x, lerp(r / 2, -r / 2, position_)});
    viewHeight_ = object().rectSize().y;
    contentHeight_ = c->rectSize().y;
}

void ScrollRect::layout() {
    Object* c = content.get();
    if (!c) return;
    if (object().rectSize().y != viewHeight_ || c->rectSize().y != contentHeight_) setNormalizedPosition(position_);
}

void ScrollRect::setContentY(float y) {
    Object* c = content.get();
    if (!c) return;
    c->setAnchoredPosition({c->anchoredPosition().x, y});
    position_ = normalizedPosition();
    if (scrollbar) scrollbar->showValue(position_);
}

void ScrollRect::grab() {
    held_ = true;
    velocity_ = 0;
    // Where the finger would hold the content without the band, so a grab past an end stays put.
    const float half = range() / 2, y = contentY(), bound = std::clamp(y, -half, half);
    fingerY_ = bound + (y == bound ? 0.0f : unrubber(y - bound, object().rectSize().y));
}

void ScrollRect::dragBy(float canvasDy) {
    if (!content.get()) return;
    if (!held_) grab();
    fingerY_ += canvasDy;
    const float half = range() / 2, bound = std::clamp(fingerY_, -half, half);
    setContentY(bound + rubber(fingerY_ - bound, object().rectSize().y));
}

void ScrollRect::release(float canvasVelocity) {
    held_ = false;
    velocity_ = range() > 0 ? canvasVelocity : 0;
}

bool ScrollRect::moving() const {
    if (held_ || !content.get()) return false;
    const float half = range() / 2, y = contentY();
    return velocity_ != 0 || std::fabs(y - std::clamp(y, -half, half)) > kRestDistance;
}

void ScrollRect::animate(float seconds) {
    if (held_ || !content.get() || seconds <= 0) return;
    const float half = range() / 2;
    float y = contentY();
    const float bound = std::clamp(y, -half, half);
    if (y != bound && velocity_ * (y - bound) > 0) {
        velocity_ *= std::exp(-kOvershootBrake * seconds);
        y += velocity_ * seconds;
        if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    } else if (y != bound) {
        velocity_ = 0;
        y = bound + (y - bound) * std::exp(-kSpringBack * seconds);
        if (std::fabs(y - bound) < kRestDistance) y = bound;
    } else if (velocity_ != 0) {
        y += velocity_ * seconds;
        velocity_ *= std::exp(-kFriction * seconds);
        if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    } else {
        return;
    }
    setContentY(y);
}

}  // namespace engine
