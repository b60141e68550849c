/*
 * Sizes images to their textures and runs particle emitters over a fixed pool of particles.
 * Attaching an emitter allocates the pool, simulate() ages and moves the live particles and then
 * emits new ones into free slots, and appendDraw() turns the live ones into draw items. Particles
 * live in world space, so they do not follow the emitter once born.
 */
#include "engine/renderers.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setNativeSize() {
    if (!sprite || !sprite->texture || !object().rect()) return;
    // With both anchors at one point the parent's size drops out, and sizeDelta alone is the size.
    object().rect()->anchorMin = object().rect()->anchorMax;
    object().rect()->sizeDelta = {static_cast<float>(sprite->texture->width),
                                  static_cast<float>(sprite->texture->height)};
}

void ParticleEmitter::attached() {
    particles_.assign(static_cast<std::size_t>(std::max(1, maxParticles)), Particle{});
    restart();
}

// Resets the emission cycle only; particles already alive carry on.
void ParticleEmitter::restart() {
    cycleTime_ = 0;
    emitDebt_ = 0;
    emitting_ = playing;
    burstDone_ = false;
}

// Takes the first free slot; with the pool full, nothing is emitted.
void ParticleEmitter::emitOne(Random& random) {
    for (Particle& p : particles_) {
        if (p.alive) continue;
        const Affine2 m = object().worldMatrix();
        const float angle =
            (object().worldRotation() + directionDegrees + random.range(-spreadDegrees / 2, spreadDegrees / 2)) *
            kDegToRad;
        const float v = speed * (1 + random.range(-speedJitter, speedJitter));
        p.position = {m.tx, m.ty};
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.age = 0;
        // The floor of 0.05 seconds keeps the division by lifetime in appendDraw() away from zero.
        p.lifetime = std::max(0.05f, lifetime * (1 + random.range(-lifetimeJitter, lifetimeJitter)));
        p.rotation = random.range(0.0f, 360.0f);
        p.alive = true;
        ++aliveCount_;
        return;
    }
}

void ParticleEmitter::simulate(float seconds, Random& random) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p.alive = false;
            --aliveCount_;
            continue;
        }
        p.position += p.velocity * seconds;
        // The clamp stops a long step from reversing the motion: drag 5 over 0.3 seconds would
        // give a factor of -0.5.
        if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * seconds);
    }
    // Checked after the movement, so live particles finish their lives once emission has ended.
    if (!emitting_) return;
    if (!burstDone_) {
        for (int i = 0; i < burst; ++i) emitOne(random);
        burstDone_ = true;
    }
    // The fraction carries over between steps: rate 10 over 0.25 seconds owes 2.5, so two are
    // emitted and 0.5 stays.
    emitDebt_ += rate * seconds;
    while (emitDebt_ >= 1) {
        emitOne(random);
        emitDebt_ -= 1;
    }
    cycleTime_ += seconds;
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ = 0;
            // The next cycle's burst comes with the next simulate() call that has a positive step.
            burstDone_ = false;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEmitter::appendDraw(DrawList& out, const Affine2& worldToTarget) const {
    if (!sprite || !sprite->texture) return;
    for (const Particle& p : particles_) {
        if (!p.alive) continue;
        const float t = p.age / p.lifetime;
        const float size = lerp(startSize, endSize, t);
        DrawItem item;
        item.texture = sprite->texture;
        item.color = lerp(startColor, endColor, t);
        item.transform = worldToTarget * Affine2::trs(p.position, p.rotation, {size, size});
        out.items.push_back(item);
    }
}

}  // namespace engine
