// The play field: the backdrop, the two planets that take turns, the overlay faded at planet
// changes, every template the game copies, and the gameplay controller with its scene data.
//
// Geometry (world units; the play area is 5.4 wide): the planet body has radius 1 with its 24 pads
// on the surface; the atmosphere's edge is at 2.1, so pads, waiting missiles and fresh spawners lie
// well inside it, and what crosses the edge settles on a ring at about 2.15 to 2.3, on the missiles'
// way out. Everything in orbit stays within 2.5 of the centre, so the waiting planet at x = 8 is
// off-screen on every phone aspect.
#include <cmath>
#include <string>

#include "engine/renderers.h"
#include "engine/trigger.h"
#include "gameplay/destory_engine.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "gameplay/moon_creator.h"
#include "gameplay/planet.h"
#include "gameplay/random_moon.h"
#include "gameplay/random_sat.h"
#include "scene/scene_builder.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr float kBodyRadius = 1.0f;
constexpr float kAtmosphereRadius = 2.1f;
constexpr float kRingRadius = 2.2f;
constexpr int kPadCount = 24;
constexpr float kMissleSpeed = 7.0f;  // crosses from pad to edge in about 0.17 s

// Draw order of the world, back to front.
namespace order {
constexpr int kBackdrop = -100;
constexpr int kAura = -6;
constexpr int kRing = -4;
constexpr int kBody = 0;
constexpr int kLight = 1;
constexpr int kPad = 2;
constexpr int kSpawner = 4;
constexpr int kFlame = 5;
constexpr int kMissile = 6;
constexpr int kOrbiter = 7;
constexpr int kEffect = 9;
constexpr int kLabel = 20;
constexpr int kStatus = 30;
constexpr int kOverlay = 100;
}  // namespace order

// Near black and opaque: white, and the red of "Mission Failed", keep a contrast above 4.5:1 to it.
constexpr Color kTextOutline{0.02f, 0.02f, 0.06f, 1};
constexpr Color kPadColor{0.55f, 0.95f, 1.0f, 0.9f};
constexpr Color kArrowColor{1.0f, 0.92f, 0.25f, 1};

engine::SpriteRenderer& sprite(Object& o, const engine::Sprite* picture, Vec2 size, int sorting,
                               Color color = Color::white()) {
    auto& r = o.add<engine::SpriteRenderer>();
    r.sprite = picture;
    r.size = size;
    r.sortingOrder = sorting;
    r.color = color;
    return r;
}

// A sprite object that only carries the colour a shape on the same object is tinted with.
void tint(Object& o, Color color = Color::white()) {
    auto& r = o.add<engine::SpriteRenderer>();
    r.color = color;
    r.visible = false;
}

engine::Text& worldText(Object& o, float fontSize, Vec2 box, int sorting, Color color = Color::white()) {
    auto& t = o.add<engine::Text>();
    t.fontSize = fontSize;
    t.worldBox = box;
    t.sortingOrder = sorting;
    t.color = color;
    t.outline = kTextOutline;  // readable over every planet and backdrop
    return t;
}

Object& buildPlanet(SceneBuilder& b, const char* name, float x) {
    const content::Library& c = b.content;
    Object& planet = b.scene.create(name);
    planet.localPosition = {x, 0, 0};

    // 0: the body, with the pads as its first children, each facing outward.
    Object& body = b.scene.create("Body", &planet);
    auto& shape = body.add<engine::ShapeRenderer>();
    shape.form = engine::ShapeRenderer::Form::Disc;
    shape.size = 2 * kBodyRadius;
    shape.fillTexture = c.planetSkins[0]->texture;
    shape.sortingOrder = order::kBody;
    tint(body);
    for (int i = 0; i < kPadCount; ++i) {
        Object& pad = b.scene.create("Pad" + std::to_string(i), &body);
        const float angle = 90.0f + 360.0f / kPadCount * static_cast<float>(i);
        pad.localPosition = {kBodyRadius * std::cos(angle * engine::kDegToRad),
                             kBodyRadius * std::sin(angle * engine::kDegToRad), 0};
        pad.localRotation = angle - 90;  // the pad's up axis points away from the centre
        sprite(pad, c.particleDot, {0.1f, 0.1f}, order::kPad, kPadColor);
    }

    // 1: the orbit ring.
    Object& ring = b.scene.create("OrbitRing", &planet);
    sprite(ring, c.ring, {2 * kRingRadius, 2 * kRingRadius}, order::kRing, {0.65f, 0.9f, 1.0f, 0.22f});

    // 2, 3, 4: missiles left (below the planet), the name (above it), the status (over it, hidden).
    Object& count = b.scene.create("MisslesNumber", &planet);
    count.localPosition = {0.5f, -2.86f, 0};
    worldText(count, 0.38f, {0.9f, 0.5f}, order::kLabel).align = engine::TextAlign::MiddleLeft;
    Object& label = b.scene.create("PlanetName", &planet);
    label.localPosition = {0, 2.98f, 0};
    worldText(label, 0.28f, {5.2f, 0.45f}, order::kLabel, {0.82f, 0.92f, 1.0f, 1});
    Object& status = b.scene.create("Status", &planet);
    status.localScale = {0, 0};
    worldText(status, 0.66f, {10.4f, 1.6f}, order::kStatus).wrap = true;
    Object& backing = b.scene.create("Backing", &status);
    sprite(backing, c.circle, {8.2f, 1.7f}, order::kStatus - 1, {0, 0, 0.05f, 0.5f});

    // 5: the atmosphere: its glow and its edge.
    Object& atmosphere = b.scene.create("Atmosphere", &planet);
    sprite(atmosphere, c.glow, {5.6f, 5.6f}, order::kAura, {0.62f, 0.85f, 1.0f, 1});
    atmosphere.add<engine::TriggerArea>(engine::TriggerArea::circle(kAtmosphereRadius));
    atmosphere.add<Planet>();

    // 6, 7: the fixed light over the turning body, and a missile beside the count.
    Object& light = b.scene.create("Light", &planet);
    sprite(light, c.planetLight, {2 * kBodyRadius + 0.01f, 2 * kBodyRadius + 0.01f}, order::kLight);
    Object& icon = b.scene.create("MissleIcon", &planet);
    icon.localPosition = {-0.1f, -2.86f, 0};
    sprite(icon, c.misselSkins[0], {0.13f, 0.36f}, order::kLabel);
    return planet;
}

// One-shot particle effects: the root lives longest and takes its children with it.
engine::ParticleEmitter& burst(Object& o, const engine::Sprite* picture, int count, float lifetime, float speed,
                               Vec2 sizes, Color from, Color to) {
    auto& p = o.add<engine::ParticleEmitter>();
    p.settings() = {.sprite = picture,
                    .looping = false,
                    .duration = 0.05f,
                    .rate = 0,
                    .burst = count,
                    .lifetime = lifetime,
                    .lifetimeJitter = 0.15f,
                    .speed = speed,
                    .speedJitter = 0.4f,
                    .startSize = sizes.x,
                    .endSize = sizes.y,
                    .startColor = from,
                    .endColor = to,
                    .sortingOrder = order::kEffect};
    return p;
}

Object& effect(SceneBuilder& b, Object& templates, const char* name) {
    Object& o = b.scene.create(name, &templates);
    return o;
}

void addFlash(SceneBuilder& b, Object& fx, Color color, float size) {
    Object& flash = b.scene.create("Flash", &fx);
    auto& p = burst(flash, b.content.glow, 1, 0.18f, 0, {size, size * 0.3f}, color, {color.r, color.g, color.b, 0});
    p.speedJitter = 0;
    p.sortingOrder = order::kEffect + 1;
}

Object& orbiter(SceneBuilder& b, Object& templates, const char* name, const char* tag, float radius) {
    Object& o = b.scene.create(name, &templates);
    o.tag = tag;
    o.add<engine::TriggerArea>(engine::TriggerArea::circle(radius));
    return o;
}

// A tutorial arrow on the outer side of an orbiting object, pointing in at it. Orbiters are turned
// so that their own x axis points away from the planet.
Object& tutorialArrow(SceneBuilder& b, Object& owner) {
    Object& arrow = b.scene.create("Arrow", &owner);
    arrow.localPosition = {0.4f, 0, 0};
    arrow.localRotation = -90;
    sprite(arrow, b.content.iconArrow, {0.28f, 0.28f}, order::kOrbiter + 1, kArrowColor);
    arrow.setActive(false);
    return arrow;
}

// The one-burst effects after the explosion: a puff of particles and a flash.
struct Puff {
    const char* name;
    Object* GameManager::*field;
    const engine::Sprite* content::Library::*picture;
    int count;
    float lifetime, speed;
    Vec2 sizes;  // start and end
    Color from, to;
    float spreadDegrees = 360;
    float speedJitter = 0.4f;
    float drag = 0;
    Color flash{};
    float flashSize = 0.8f;
};
const Puff kPuffs[] = {
    {.name = "missleCreationFx",
     .field = &GameManager::missleCreationFx,
     .picture = &content::Library::particleDot,
     .count = 14,
     .lifetime = 0.4f,
     .speed = 1.3f,
     .sizes = {0.14f, 0.02f},
     .from = {0.7f, 0.95f, 1.0f, 0.9f},
     .to = {0.4f, 0.7f, 1.0f, 0},
     .spreadDegrees = 150 /* outward, away from the surface */,
     .drag = 2,
     .flash = {0.75f, 0.95f, 1.0f, 0.9f},
     .flashSize = 0.55f},
    {.name = "sattaliteFx",
     .field = &GameManager::sattaliteFx,
     .picture = &content::Library::particleSpark,
     .count = 20,
     .lifetime = 0.55f,
     .speed = 1.7f,
     .sizes = {0.16f, 0.02f},
     .from = {0.5f, 1.0f, 1.0f, 1},
     .to = {0.2f, 0.55f, 1.0f, 0},
     .speedJitter = 0.1f /* a clean expanding ring */,
     .drag = 2.5f,
     .flash = {0.5f, 1.0f, 1.0f, 0.9f}},
    {.name = "pickupStar",
     .field = &GameManager::pickupStar,
     .picture = &content::Library::particleSpark,
     .count = 18,
     .lifetime = 0.55f,
     .speed = 1.9f,
     .sizes = {0.18f, 0.03f},
     .from = {1.0f, 0.9f, 0.35f, 1},
     .to = {1.0f, 0.6f, 0.1f, 0},
     .drag = 2.5f,
     .flash = {1.0f, 0.9f, 0.4f, 1}},
    {.name = "pickupHeart",
     .field = &GameManager::pickupHeart,
     .picture = &content::Library::particleDot,
     .count = 16,
     .lifetime = 0.6f,
     .speed = 1.5f,
     .sizes = {0.16f, 0.03f},
     .from = {1.0f, 0.55f, 0.7f, 1},
     .to = {1.0f, 0.2f, 0.4f, 0},
     .drag = 2,
     .flash = {1.0f, 0.5f, 0.65f, 1}},
};

void buildTemplates(SceneBuilder& b, GameManager& gm) {
    const content::Library& c = b.content;
    Object& templates = b.scene.create("Templates");
    templates.setActive(false);

    // The missile: its polygon runs from its base on the pad to its nose.
    Object& missle = b.scene.create("missle", &templates);
    missle.tag = "missle";
    // Missiles are the fast movers: their flight is swept so a thin satellite is never skipped.
    missle.add<engine::TriggerArea>(engine::TriggerArea::box({0.12f, 0.56f}, {0, 0.3f})).swept = true;
    auto& missleBehaviour = missle.add<Missle>();
    Object& missleSprite = b.scene.create("Sprite", &missle);
    missleSprite.localPosition = {0, 0.3f, 0};
    sprite(missleSprite, c.misselSkins[0], {0.21f, 0.56f}, order::kMissile);
    Object& flame = b.scene.create("Flame", &missle);
    flame.localPosition = {0, 0.04f, 0};
    flame.add<engine::ParticleEmitter>().settings() = {
        .sprite = c.flame,
        .looping = true,
        .destroyWhenDone = true,
        .duration = 0.1f,  // short cycles: once looping is off, it stops emitting at once
        .rate = 110,
        .maxParticles = 48,
        .lifetime = 0.26f,
        .lifetimeJitter = 0.25f,
        .speed = 2.4f,
        .speedJitter = 0.3f,
        .spreadDegrees = 24,
        .directionDegrees = -90,  // out of the nozzle
        .startSize = 0.22f,
        .endSize = 0.05f,
        .startColor = {1.0f, 0.93f, 0.6f, 1},
        .endColor = {1.0f, 0.28f, 0.08f, 0},
        .sortingOrder = order::kFlame};
    flame.add<DestoryEngine>();
    flame.setActive(false);  // lit at launch
    missleBehaviour.fireEngine = &flame;
    gm.missle = &missle;

    // The spawners: a glowing seed that drifts out from its pad.
    const auto spawner = [&](const char* name, const char* tag, Color color) -> Object& {
        Object& o = b.scene.create(name, &templates);
        o.tag = tag;
        o.add<engine::TriggerArea>(engine::TriggerArea::circle(0.1f));
        o.add<MoonCreator>();
        sprite(o, c.particleDot, {0.36f, 0.36f}, order::kSpawner, color);
        return o;
    };
    gm.moonCreator = &spawner("moonCreator", "moonCreator", {0.9f, 0.9f, 1.0f, 0.9f});
    gm.sattaliteCreator = &spawner("sattaliteCreator", "satCreator", {0.4f, 1.0f, 1.0f, 0.9f});
    gm.starCreator = &spawner("starCreator", "starCreator", {1.0f, 0.85f, 0.3f, 0.9f});
    gm.heartCreator = &spawner("heartCreator", "heartCreator", {1.0f, 0.4f, 0.6f, 0.9f});

    // What orbits.
    Object& moon = orbiter(b, templates, "moon", "moon", 0.17f);
    auto& moonShape = moon.add<engine::ShapeRenderer>();
    moonShape.form = engine::ShapeRenderer::Form::Disc;
    moonShape.size = 0.42f;
    moonShape.fillTexture = c.moonSkins[0]->texture;
    moonShape.sortingOrder = order::kOrbiter;
    tint(moon);
    moon.add<RandomMoon>().arrow = &tutorialArrow(b, moon);
    gm.moon = &moon;

    Object& sat = orbiter(b, templates, "sattalite", "sattalite", 0.15f);
    sprite(sat, c.satSkins[0], {0.44f, 0.44f}, order::kOrbiter);
    sat.add<RandomSat>().arrow = &tutorialArrow(b, sat);
    gm.sattalite = &sat;

    const auto pickup = [&](const char* name, const char* tag, const engine::Sprite* icon, Color glow) -> Object& {
        Object& o = orbiter(b, templates, name, tag, 0.17f);
        sprite(o, icon, {0.36f, 0.36f}, order::kOrbiter);
        Object& halo = b.scene.create("Glow", &o);
        sprite(halo, c.glow, {0.8f, 0.8f}, order::kOrbiter - 1, glow);
        return o;
    };
    gm.stars = &pickup("stars", "star", c.iconStar, {1.0f, 0.8f, 0.2f, 0.55f});
    gm.heart = &pickup("heart", "heart", c.iconHeart, {1.0f, 0.3f, 0.5f, 0.55f});

    // Effects, sized to read on a phone.
    Object& explosion = effect(b, templates, "explosionFx");
    auto& smoke = burst(explosion, c.particleSmoke, 12, 0.9f, 0.9f, {0.4f, 0.8f}, {1.0f, 0.55f, 0.2f, 0.85f},
                        {0.25f, 0.22f, 0.28f, 0});
    smoke.destroyWhenDone = true;
    smoke.drag = 1.5f;
    Object& sparks = b.scene.create("Sparks", &explosion);
    auto& sparkBurst =
        burst(sparks, c.particleSpark, 30, 0.55f, 3.8f, {0.24f, 0.04f}, {1.0f, 0.92f, 0.5f, 1}, {1.0f, 0.3f, 0.05f, 0});
    sparkBurst.drag = 2.5f;
    sparkBurst.sortingOrder = order::kEffect + 1;
    addFlash(b, explosion, {1.0f, 0.8f, 0.45f, 1}, 1.5f);
    gm.explosionFx = &explosion;

    for (const Puff& puff : kPuffs) {
        Object& fx = effect(b, templates, puff.name);
        auto& p = burst(fx, c.*puff.picture, puff.count, puff.lifetime, puff.speed, puff.sizes, puff.from, puff.to);
        p.destroyWhenDone = true;
        p.spreadDegrees = puff.spreadDegrees;
        p.speedJitter = puff.speedJitter;
        p.drag = puff.drag;
        addFlash(b, fx, puff.flash, puff.flashSize);
        gm.*puff.field = &fx;
    }
}

}  // namespace

void buildPlayField(SceneBuilder& b) {
    const content::Library& c = b.content;
    b.scene.camera.background = {0.01f, 0.01f, 0.04f, 1};

    // The backdrop: a square big enough to cover the tallest play area at any of its angles.
    Object& background = b.scene.create("background");
    auto& backdrop = background.add<engine::ShapeRenderer>();
    backdrop.form = engine::ShapeRenderer::Form::Square;
    backdrop.size = 12.6f;
    backdrop.fillTexture = c.backgroundImages[0]->texture;
    backdrop.sortingOrder = order::kBackdrop;
    background.coverScreen = true;
    tint(background);

    Object& planet1 = buildPlanet(b, "planet1", 0);
    Object& planet2 = buildPlanet(b, "planet2", 8);

    Object& overlay = b.scene.create("animatedBackground");
    // A calm starfield rather than plain dark: while the planets change places it is all there is
    // to see, and a sky reads as the trip between them, not as a black gap.
    const auto& skies = c.backgroundImages;
    sprite(overlay, skies[skies.size() > 1 ? 1 : 0], {14, 14}, order::kOverlay, {0.45f, 0.5f, 0.7f, 0});
    overlay.coverScreen = true;

    Object& controller = b.scene.create("GameManager");
    GameManager& gm = controller.add<GameManager>();
    gm.planet1 = &planet1;
    gm.planet2 = &planet2;
    gm.background = &background;
    gm.animatedBackground = &overlay;
    gm.missleSpeed = kMissleSpeed;
    buildTemplates(b, gm);
    b.game = &gm;
}

}  // namespace game
