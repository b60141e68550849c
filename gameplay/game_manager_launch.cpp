// A tap: the missile waiting on pad 0 is released and flies straight out; the next one takes its
// place. Once every missile of the planet is resolved, the tap moves on instead.
#include <string>
#include <string_view>

#include "audio/audio_manager.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "gameplay/missle.h"
#include "menus/main_menu.h"

namespace game {

namespace {
constexpr std::string_view kLaunchSounds[] = {"lan1", "lan2", "lan3", "lan4", "lan5"};
}  // namespace

void GameManager::launch() {
    if (onLaunchTap) onLaunchTap();
    if (lost) return;
    if (numberofMission <= 0) {
        if (planetWon()) moveOn();
        return;
    }
    if (numberOfMissles <= 0) return;
    launchSound();
    --numberOfMissles;
    updateMissleNumber();
    for (std::size_t a = 0; a < missles.size(); ++a) {
        engine::Object* m = missles[a].get();
        if (!m) continue;
        const engine::Object& pad = *pads.at(a);
        spawn(*missleCreationFx, pad.worldPosition(), pad.worldRotation(), currentOrbetingPlanet);
        Missle& missile = m->require<Missle>();
        missile.moving = true;
        missile.activateAutoDestroy();
        m->setParent(currentPlanet, true);
    }
    missles.clear();
    addMissles();
    if (MainMenu::Instance->tutorialActive) enableSecondTuto();
}

void GameManager::launchSound() { AudioManager::instance->Play(kLaunchSounds[random().range(1, 6) - 1]); }

void GameManager::addMissles() {
    if (numberOfMissles <= 0) return;
    const engine::Object& pad = *pads.at(0);
    missles.push_back(&spawn(*missle, pad.worldPosition(), pad.worldRotation(), currentOrbetingPlanet));
}

void GameManager::updateMissleNumber() { misslesNumberText->text = std::to_string(numberOfMissles); }

}  // namespace game
