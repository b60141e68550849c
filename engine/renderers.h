#pragma once
// What an object looks like: sprites, filled shapes, text labels and particle effects. Drawn in
// world space, or in canvas space for objects under a Canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/texture.h"

namespace engine {

// A sprite drawn at its native size times the object's scale (or at `size` when set).
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    Kind kind() const override { return Kind::Sprite; }
    const Sprite* sprite = nullptr;
    Color color;
    Vec2 size;  // world units; (0, 0): the sprite's native size
    int sortingOrder = 0;
    bool visible = true;  // false: only holds a colour (a tint for a shape on the same object)
};

// A filled disc whose fill texture can be set: planet bodies, moons, the backdrop (as a square).
// It is tinted by the colour of a SpriteRenderer on the same object when there is one.
class ShapeRenderer : public Cloneable<ShapeRenderer> {
public:
    Kind kind() const override { return Kind::Shape; }
    enum class Form : std::uint8_t { Disc, Square };
    Form form = Form::Disc;
    const Texture* fillTexture = nullptr;
    float size = 1;  // diameter (or side) in world units, before the object's scale
    Color color;     // used when there is no SpriteRenderer on the object
    int sortingOrder = 0;
};

// A text label. Under a canvas it fills the object's rect; in the world it is a box of worldBox
// units with a font size in world units.
class Text : public Cloneable<Text> {
public:
    Kind kind() const override { return Kind::Text; }
    std::string text;
    float fontSize = 32;
    Color color;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = false;
    Vec2 worldBox{4, 1};
    int sortingOrder = 0;
    bool raycastTarget = false;
    // A ring around every letter, for text over pictures of any colour: its colour (its alpha
    // times the text's) and its width as a share of the font size. Clear: none.
    Color outline = Color::clear();
    float outlineWidth = 0.07f;
};

// A UI picture: a sprite tinted by a colour, simple or nine-sliced (rounded panels).
class Image : public Cloneable<Image> {
public:
    Kind kind() const override { return Kind::Image; }
    const Sprite* sprite = nullptr;
    Color color;
    bool sliced = false;        // uses the sprite's border
    float sliceScale = 1;       // canvas units per sprite pixel at the borders
    bool raycastTarget = true;  // blocks taps to what lies underneath
    bool preserveAspect = false;
    // The image alone (not the children) scaled up like a backdrop: a dimming panel that covers
    // the play area then covers the whole screen.
    bool coverScreen = false;
    // Sets the object's size to the sprite's native size in canvas units (pixels).
    void setNativeSize();
};

// A canvas: the root of a UI tree, a reference-width coordinate space over the play area.
class Canvas final : public Cloneable<Canvas> {
public:
    static constexpr Kind kOnlyKind = Kind::Canvas;
    Kind kind() const override { return kOnlyKind; }
    float referenceWidth = 600;
    int sortingOrder = 0;
    Vec2 size{600, 1067};  // canvas units; height follows the play area's aspect
};

// What a particle emitter makes, as one plain value: an effect is described by designated
// initialisers and handed over whole with ParticleEmitter::settings().
struct ParticleSettings {
    const Sprite* sprite = nullptr;
    bool looping = true;
    bool playing = true;
    bool destroyWhenDone = false;
    float duration = 1;  // one cycle, seconds
    float rate = 20;     // particles per second while emitting
    int burst = 0;       // particles at the start of a cycle
    int maxParticles = 64;
    float lifetime = 0.6f;
    float lifetimeJitter = 0.2f;
    float speed = 1;  // world units per second
    float speedJitter = 0.3f;
    float spreadDegrees = 360;    // around the emitter's local direction
    float directionDegrees = 90;  // local angle of the emission direction (90 = the object's up)
    float startSize = 0.2f, endSize = 0.05f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float drag = 0;  // slows particles per second
    int sortingOrder = 0;
    bool useUnscaledTime = false;
};

// Particles: emitted at the object, moving in world space; looping can be switched off, after
// which the effect dies out by itself (and its object goes away when destroyWhenDone is set).
class ParticleEmitter : public Cloneable<ParticleEmitter>, public ParticleSettings {
public:
    Kind kind() const override { return Kind::Particles; }
    ParticleSettings& settings() { return *this; }
    void attached() override;
    void simulate(float seconds, Random& random);
    void restart();
    bool finished() const { return !emitting_ && aliveCount_ == 0; }
    void appendDraw(DrawList& out, const Affine2& worldToTarget) const;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float rotation = 0;
        bool alive = false;
    };

private:
    void emitOne(Random& random);
    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool emitting_ = true;
    bool burstDone_ = false;
    int aliveCount_ = 0;
};

}  // namespace engine
