#pragma once
// Tweens: a property of an object or component moving to an end value over a duration, on game
// time or on unscaled time. A 0-s tween applies its end value at once, when it is started. A new
// tween of a property replaces a running tween of the same property on the same target.
// "Complete all" jumps every running tween of an object to its end value.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"

namespace engine {

class Object;
class Component;
class SpriteRenderer;
class Image;
class Text;

enum class TweenProperty : std::uint8_t { MoveX, Rotate, Scale, ShakeScale, Color, Alpha };
enum class Ease : std::uint8_t { Linear, OutQuad, InOutQuad, OutBack };

class TweenManager;

// Returned by every tween call, to set options right after starting it.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef& unscaled();  // run on real time (menus, behind a paused game)
    TweenRef& ease(Ease e);
    bool running() const;

private:
    friend class TweenManager;
    TweenRef(TweenManager* m, std::uint32_t slot, std::uint32_t gen) : manager_(m), slot_(slot), generation_(gen) {}
    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

class TweenManager {
public:
    TweenManager();

    TweenRef moveX(Object& target, float worldX, float seconds);
    TweenRef rotate(Object& target, Vec3 euler, float seconds);  // to the z angle, shortest way
    TweenRef scale(Object& target, float uniform, float seconds);
    // Shakes the scale around its start value and returns to it at the end.
    TweenRef shakeScale(Object& target, float seconds, float strength, int vibrato, float randomness, bool fadeOut);
    TweenRef color(SpriteRenderer& target, Color to, float seconds);
    TweenRef color(Image& target, Color to, float seconds);
    TweenRef color(Text& target, Color to, float seconds);
    TweenRef alpha(SpriteRenderer& target, float to, float seconds);
    TweenRef alpha(Image& target, float to, float seconds);
    TweenRef alpha(Text& target, float to, float seconds);

    // Jumps every running tween on the object (its transform or its components) to its end value.
    void completeAll(const Object& target);
    // Drops every tween on the object without applying anything (the object is going away).
    void killAll(const Object& target);
    void step(float gameSeconds, float realSeconds);
    std::size_t runningCount() const;
    void clear();

private:
    friend class TweenRef;
    struct Tween {
        Object* object = nullptr;
        Component* component = nullptr;  // colour/alpha targets
        TweenProperty property = TweenProperty::MoveX;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool active = false;
        std::uint32_t generation = 0;
        float duration = 0;
        float elapsed = 0;
        Vec2 from, to;  // MoveX: x; Rotate: z angle; Scale/Shake: scale
        Color fromColor, toColor;
        float strength = 0;
        int vibrato = 10;
        float randomness = 90;
        bool fadeOut = true;
        std::uint32_t seed = 0;
    };

    TweenRef begin(Object& object, Component* component, TweenProperty property, float seconds);
    void apply(Tween& t, float progress);
    void finish(Tween& t);

    std::vector<Tween> tweens_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t nextGeneration_ = 1;
    Random shakeRandom_{0x5eed};
};

}  // namespace engine
