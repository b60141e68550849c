// The atmosphere: a missile crossing its edge completes a mission (and, by mode and chance,
// becomes a satellite on the ring); a spawner crossing it becomes the object it stands for.
#include <algorithm>
#include <string_view>

#include "audio/audio_manager.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "gameplay/planet.h"
#include "state/keys.h"

namespace game {

namespace {

constexpr std::string_view kSatSounds[] = {"sat1", "sat2", "sat3"};

// Where an object moving straight out from the centre stood the moment its area stopped touching
// the atmosphere: the innermost point of its area on the edge. A frame notices the end of the
// contact somewhere past that point, the further the longer the frame; what the object becomes is
// put there, so the ring looks the same at every frame rate.
engine::Vec2 crossingPoint(const engine::TriggerArea& atmosphere, const engine::TriggerArea& area) {
    const engine::Object& air = atmosphere.object();
    const engine::Vec2 centre = air.worldMatrix().apply(atmosphere.offset);
    const float edge = atmosphere.radius * air.worldScale().x;
    const engine::Object& mover = area.object();
    const engine::Vec2 at = mover.worldPosition();
    const engine::Vec2 away = at - centre;
    const float distance = away.length();
    if (distance <= 0) return at;
    const engine::Vec2 out = away / distance;
    const engine::Affine2 m = mover.worldMatrix();
    // How far the area reaches out from the object's position at its innermost point.
    float inner = 0;
    if (area.shape == engine::TriggerArea::Shape::Circle || area.points.size() < 3) {
        inner = engine::dot(m.apply(area.offset) - at, out) - area.radius * mover.worldScale().x;
    } else {
        inner = engine::dot(m.apply(area.points[0]) - at, out);
        for (const engine::Vec2& p : area.points) inner = std::min(inner, engine::dot(m.apply(p) - at, out));
    }
    return centre + out * (edge - inner);
}

}  // namespace

void Planet::contactEnd(engine::TriggerArea& other) {
    GameManager& gm = *GameManager::Instance;
    engine::Object& leaving = other.object();
    const std::string& tag = leaving.tag;

    if (tag == "missle") {
        Missle& missile = leaving.require<Missle>();
        missile.leftAtmo = true;
        // Tagged before the area goes off, so the contacts that ends are never taken for an exit.
        leaving.tag = "missleOver";
        other.setEnabled(false);
        bool becomesSatellite = false;
        switch (prefs().getInt(state::kGameMode)) {
            case 0: becomesSatellite = true; break;
            case 2: becomesSatellite = random().range(0, 100 - gm.exitOrbitN) > 10; break;
            default: break;
        }
        if (becomesSatellite) {
            if (engine::Object* flame = missile.fireEngine.get()) flame->setParent(nullptr, true);
            satSound();
            destroy(leaving);
            const engine::Vec2 at = crossingPoint(object().require<engine::TriggerArea>(), other);
            spawn(*gm.sattalite, at, leaving.worldRotation() + 90, gm.currentOrbetingAura);
            spawn(*gm.sattaliteFx, at, 0, gm.currentOrbetingAura);
        }
        gm.numberofMission -= 1;
        gm.score += 5;
        gm.updateScore();
        return;
    }

    const engine::Object* replacement = nullptr;
    float turn = 90;
    if (tag == "moonCreator") {
        replacement = gm.moon;
    } else if (tag == "satCreator") {
        replacement = gm.sattalite;
    } else if (tag == "starCreator") {
        replacement = gm.stars;
    } else if (tag == "heartCreator") {
        replacement = gm.heart;
        turn = 0;
    }
    if (!replacement) return;
    auto& creators = gm.creators;
    creators.erase(std::remove(creators.begin(), creators.end(), engine::ObjectRef(&leaving)), creators.end());
    destroy(leaving);
    spawn(*replacement, crossingPoint(object().require<engine::TriggerArea>(), other), leaving.worldRotation() + turn,
          gm.currentOrbetingAura);
}

void Planet::satSound() { AudioManager::instance->Play(kSatSounds[random().range(1, 4) - 1]); }

}  // namespace game
