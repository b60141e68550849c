// A missile: waits on pad 0 turning with the planet body, flies straight out once launched, fades
// and goes away; touching a satellite or a moon before it is out costs a health point.
#include <string_view>

#include "audio/audio_manager.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "menus/main_menu.h"

namespace game {

namespace {
constexpr std::string_view kExplosionSounds[] = {"ex1", "ex2", "ex3"};
}  // namespace

void Missle::firstActive() {
    const MainMenu& menu = *MainMenu::Instance;
    // The owned list is never empty in play (item 0 is owned from the first run); should it be,
    // the full set keeps the missile dressed instead of failing.
    const auto& owned = menu.misselsSkins.empty() ? menu.misselSkins : menu.misselsSkins;
    const auto& skins = GameManager::Instance->gameMode == 2 ? owned : menu.misselSkins;
    object().child(0).require<engine::SpriteRenderer>().sprite = skins[random().index(skins.size())];
    fireEngine->setActive(false);
}

void Missle::update() {
    if (moving) object().translateLocal({0, GameManager::Instance->missleSpeed * engineTime().deltaTime});
}

void Missle::activateAutoDestroy() {
    start(fadeafter());
    if (engine::Object* flame = fireEngine.get()) {
        flame->setActive(true);
        destroy(object(), 7);
    }
}

engine::Sequence Missle::fadeafter() {
    co_await engine::waitSeconds(1.3f);
    tweens().alpha(object().child(0).require<engine::SpriteRenderer>(), 0, 0.5f);
}

void Missle::contactBegin(engine::TriggerArea& other) {
    GameManager& gm = *GameManager::Instance;
    engine::Object& hit = other.object();
    const std::string& tag = hit.tag;
    if (tag == "sattalite" || tag == "moon") {
        if (leftAtmo) return;
        const bool satellite = tag == "sattalite";
        explosionSound();
        object().tag = "missleOver";
        if (!satellite) object().require<engine::TriggerArea>().setEnabled(false);
        if (engine::Object* flame = fireEngine.get()) flame->setParent(gm.currentPlanet, true);
        gm.numberofMission -= 1;
        spawn(*gm.explosionFx, object().worldPosition(), 0, gm.currentPlanet);
        if (satellite) {
            spawn(*gm.explosionFx, hit.worldPosition(), 0, gm.currentPlanet);
            destroy(hit);
        }
        // Missiles still in flight when the planet is lost crash too, but health stays at 0.
        if (gm.health > 0) gm.health -= 1;
        gm.updateScore();
        gm.updateHealth();
        destroy(object());
    } else if (tag == "star") {
        gm.updateStars1();
        spawn(*gm.pickupStar, hit.worldPosition(), 0, gm.currentPlanet);
        destroy(hit);
    } else if (tag == "heart") {
        gm.heal();
        spawn(*gm.pickupHeart, hit.worldPosition(), 0, gm.currentPlanet);
        destroy(hit);
    }
}

void Missle::explosionSound() { AudioManager::instance->Play(kExplosionSounds[random().range(1, 4) - 1]); }

void Missle::destroyed() {
    if (engine::Object* flame = fireEngine.get())
        if (auto* particles = flame->get<engine::ParticleEmitter>()) particles->looping = false;
}

}  // namespace game
