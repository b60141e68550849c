/*
 * Moves position, rotation, scale and colour towards end values over time. A start call such as
 * scale() takes a slot from begin(), fills in its start and end values, and ends at once if the
 * duration is 0. step() then advances the active tweens and passes their progress to apply(),
 * which writes to the object or component. Ended tweens stay in tweens_ as inactive slots, whose
 * indices wait in freeSlots_ for reuse. Targets are held as raw pointers, so killAll() or clear()
 * has to run before a target is destroyed.
 */
#include "engine/tween.h"

#include <cmath>

#include "engine/object.h"
#include "engine/renderers.h"

namespace engine {
namespace {

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

// Any kind other than Sprite or Image is cast to Text, so Color and Alpha tweens may be started
// only on those three types, as the overloads made by the macro below ensure. A further type needs
// its own case here.
Color& colorOf(Component& c) {
    switch (c.kind()) {
        case Component::Kind::Sprite: return static_cast<SpriteRenderer&>(c).color;
        case Component::Kind::Image: return static_cast<Image&>(c).color;
        default: return static_cast<Text&>(c).color;
    }
}

// The angle to go to from `from`, taking the shortest way round.
float shortestTarget(float from, float to) {
    // From 350 to 10, fmod gives -340, which becomes 20: the target is 370, a turn of 20 degrees
    // forwards instead of 340 back. The result may therefore lie outside 0..360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta;
}

}  // namespace

// Does nothing once the tween has ended or been replaced, because its slot then carries another
// generation. The size check comes before the slot is read, since clear() empties tweens_.
TweenRef& TweenRef::unscaled() {
    if (manager_ && slot_ < manager_->tweens_.size() && manager_->tweens_[slot_].generation == generation_)
        manager_->tweens_[slot_].unscaled = true;
    return *this;
}

TweenRef& TweenRef::ease(Ease e) {
    if (manager_ && slot_ < manager_->tweens_.size() && manager_->tweens_[slot_].generation == generation_)
        manager_->tweens_[slot_].ease = e;
    return *this;
}

bool TweenRef::running() const {
    return manager_ && slot_ < manager_->tweens_.size() && manager_->tweens_[slot_].generation == generation_ &&
           manager_->tweens_[slot_].active;
}

TweenManager::TweenManager() {
    // Up to 512 slots, starting or ending a tween allocates nothing here. Beyond that begin() may
    // move the slots in memory, so no Tween reference may be kept across a call to it.
    tweens_.reserve(512);
    freeSlots_.reserve(512);
}

TweenRef TweenManager::begin(Object& object, Component* component, TweenProperty property, float seconds) {
    // A new tween of a property replaces a running one on the same target. A shake that replaces
    // a shake keeps the original rest scale, so repeated shakes never drift.
    Vec2 shakeRest{};
    bool hadShake = false;
    // Scale and ShakeScale both write localScale, so either replaces the other; running together
    // they would overwrite each other's result.
    const bool scaleFamily = property == TweenProperty::Scale || property == TweenProperty::ShakeScale;
    for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!t.active || t.object != &object || t.component != component) continue;
        const bool sameFamily = scaleFamily
                                    ? (t.property == TweenProperty::Scale || t.property == TweenProperty::ShakeScale)
                                    : t.property == property;
        if (!sameFamily) continue;
        if (t.property == TweenProperty::ShakeScale) {
            hadShake = true;
            shakeRest = t.from;
        }
        t.active = false;
        // Generations handed out start at 1, so 0 cuts off the refs that still point at this slot.
        t.generation = 0;
        freeSlots_.push_back(i);
    }
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& t = tweens_[slot];
    // A reused slot still holds the old tween's elapsed time, easing and flags; this puts them
    // back to their defaults.
    t = Tween{};
    t.object = &object;
    t.component = component;
    t.property = property;
    // A negative duration counts as 0, which the start functions test for to finish at once.
    t.duration = seconds > 0 ? seconds : 0;
    t.active = true;
    t.generation = nextGeneration_++;
    if (property == TweenProperty::ShakeScale) t.from = hadShake ? shakeRest : object.localScale;
    return TweenRef(this, slot, t.generation);
}

TweenRef TweenManager::moveX(Object& target, float worldX, float seconds) {
    TweenRef ref = begin(target, nullptr, TweenProperty::MoveX, seconds);
    Tween& t = tweens_[ref.slot_];
    t.from.x = target.worldPosition().x;
    t.to.x = worldX;
    // finish() frees the slot, so the returned ref is already out of date and options chained onto
    // it have no effect.
    if (t.duration == 0) finish(t);
    return ref;
}

TweenRef TweenManager::rotate(Object& target, Vec3 euler, float seconds) {
    TweenRef ref = begin(target, nullptr, TweenProperty::Rotate, seconds);
    Tween& t = tweens_[ref.slot_];
    t.from.x = target.localRotation;
    t.to.x = shortestTarget(target.localRotation, euler.z);
    t.to.y = euler.z;  // the exact end value
    if (t.duration == 0) finish(t);
    return ref;
}

TweenRef TweenManager::scale(Object& target, float uniform, float seconds) {
    TweenRef ref = begin(target, nullptr, TweenProperty::Scale, seconds);
    Tween& t = tweens_[ref.slot_];
    // The start is the present scale, so a tween that replaces another halfway goes on from there
    // without a jump.
    t.from = target.localScale;
    t.to = {uniform, uniform};
    if (t.duration == 0) finish(t);
    return ref;
}

TweenRef TweenManager::shakeScale(Object& target, float seconds, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    TweenRef ref = begin(target, nullptr, TweenProperty::ShakeScale, seconds);
    Tween& t = tweens_[ref.slot_];
    // begin() has already put the rest scale into from, either the object's own or that of the
    // shake being replaced.
    t.to = t.from;
    t.strength = strength;
    t.vibrato = vibrato;
    t.randomness = randomness;
    t.fadeOut = fadeOut;
    t.seed = shakeRandom_.next();
    t.ease = Ease::Linear;
    if (t.duration == 0) finish(t);
    return ref;
}

// The overloads pass the component's owner to begin() as well, so completeAll() and killAll() find
// these tweens by object. alpha() copies the present colour to both ends and changes only the
// end's a, which keeps the rgb constant.
#define ZENTROVA_COLOR_TWEENS(Type)                                                    \
    TweenRef TweenManager::color(Type& target, Color to, float seconds) {              \
        TweenRef ref = begin(target.object(), &target, TweenProperty::Color, seconds); \
        Tween& t = tweens_[ref.slot_];                                                 \
        t.fromColor = target.color;                                                    \
        t.toColor = to;                                                                \
        t.ease = Ease::Linear;                                                         \
        if (t.duration == 0) finish(t);                                                \
        return ref;                                                                    \
    }                                                                                  \
    TweenRef TweenManager::alpha(Type& target, float to, float seconds) {              \
        TweenRef ref = begin(target.object(), &target, TweenProperty::Alpha, seconds); \
        Tween& t = tweens_[ref.slot_];                                                 \
        t.fromColor = target.color;                                                    \
        t.toColor = target.color;                                                      \
        t.toColor.a = to;                                                              \
        t.ease = Ease::Linear;                                                         \
        if (t.duration == 0) finish(t);                                                \
        return ref;                                                                    \
    }
ZENTROVA_COLOR_TWEENS(SpriteRenderer)
ZENTROVA_COLOR_TWEENS(Image)
ZENTROVA_COLOR_TWEENS(Text)
#undef ZENTROVA_COLOR_TWEENS

void TweenManager::apply(Tween& t, float progress) {
    const float e = eased(t.ease, progress);
    Object& o = *t.object;
    switch (t.property) {
        case TweenProperty::MoveX: {
            // The position is read afresh each time and only x is replaced, so other code can move
            // the object along y meanwhile.
            Vec2 p = o.worldPosition();
            p.x = lerp(t.from.x, t.to.x, e);
            o.setWorldPosition(p);
            break;
        }
        case TweenProperty::Rotate: o.localRotation = progress >= 1 ? t.to.y : lerp(t.from.x, t.to.x, e); break;
        case TweenProperty::Scale: o.localScale = lerp(t.from, t.to, e); break;
        case TweenProperty::ShakeScale: {
            if (progress >= 1) {
                o.localScale = t.from;
                break;
            }
            // A random direction per vibrato step, damped towards the end when fading out.
            const float steps = static_cast<float>(std::max(1, t.vibrato)) * t.duration;
            // With vibrato 10 and 0.5 s there are 5 steps; at progress 0.5 the phase is 2.5, the
            // middle of step 2. Seeding with the step number gives the same direction for all
            // frames of a step without storing it.
            const float phase = progress * steps;
            const auto step = static_cast<std::uint32_t>(phase);
            Random r(t.seed + step);
            // Alternate sides each step, turned by up to `randomness` degrees.
            const float side = (step % 2 == 0) ? 0.0f : 180.0f;
            const float angle = (45.0f + side + r.range(-t.randomness, t.randomness)) * kDegToRad;
            // The sine is 0 at both ends of a step, so the direction changes while the offset is
            // zero and the scale does not jump.
            const float wave = std::sin((phase - static_cast<float>(step)) * 3.14159265f);
            const float amp = t.strength * (t.fadeOut ? 1 - progress : 1) * wave;
            o.localScale = {t.from.x + amp * std::cos(angle), t.from.y + amp * std::sin(angle)};
            break;
        }
        case TweenProperty::Color:
        case TweenProperty::Alpha: colorOf(*t.component) = lerp(t.fromColor, t.toColor, e); break;
    }
}

void TweenManager::finish(Tween& t) {
    apply(t, 1);
    t.active = false;
    t.generation = 0;
    // The index comes from the address, so t has to be an element of tweens_, not a copy.
    freeSlots_.push_back(static_cast<std::uint32_t>(&t - tweens_.data()));
}

// Neither apply() nor finish() adds to tweens_, so the loop's references stay valid. A tween that
// reaches its duration goes to finish(), which passes exactly 1 however far the frame overshot.
void TweenManager::step(float gameSeconds, float realSeconds) {
    for (Tween& t : tweens_) {
        if (!t.active) continue;
        t.elapsed += t.unscaled ? realSeconds : gameSeconds;
        if (t.elapsed >= t.duration)
            finish(t);
        else
            apply(t, t.elapsed / t.duration);
    }
}

void TweenManager::completeAll(const Object& target) {
    for (Tween& t : tweens_)
        if (t.active && t.object == &target) finish(t);
}

void TweenManager::killAll(const Object& target) {
    for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.active && t.object == &target) {
            t.active = false;
            t.generation = 0;
            freeSlots_.push_back(i);
        }
    }
}

std::size_t TweenManager::runningCount() const {
    std::size_t n = 0;
    for (const Tween& t : tweens_) n += t.active ? 1 : 0;
    return n;
}

// Both lists go together, as a leftover free index would point past the emptied tweens_.
// nextGeneration_ keeps counting, so an old ref cannot match a new tween in the same slot.
void TweenManager::clear() {
    tweens_.clear();
    freeSlots_.clear();
}

}  // namespace engine
