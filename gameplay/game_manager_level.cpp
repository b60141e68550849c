// Dressing the current planet as one level of the catalogue: name, picture, tint, turn rates,
// missile count and the spawners on the level's pads.
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "levels/levels.h"

namespace game {

// The table is read with at(), so a level outside it throws instead of reading past the end.
// bindCurrentPlanet() and scanPads() have to run first, because the text, body and pads used here
// must belong to the planet being dressed.
void GameManager::loadLevel(int l) {
    const levelInfo& record = Levels::Instance->levels.at(static_cast<std::size_t>(l));
    const planetInfo& info = record.Planetinfo();
    const planetProperty& planet = record.Planet();

    health = 2;
    hpSlider->setMaxValue(2);
    updateHealth();
    hpSlider->object().setActive(true);
    orbetingSpeed = info.OrbetingSpeed();
    rotatinSpeed = info.RotatingSpeed();
    planetNameText->text = std::to_string(l + 1) + ": " + planet.Name();
    // A record without a picture clears the texture, so the body does not keep the one it wore
    // before.
    currentOrbetingPlanet->require<engine::ShapeRenderer>().fillTexture =
        planet.Image() ? planet.Image()->texture : nullptr;
    tweens().color(currentOrbetingPlanet->require<engine::SpriteRenderer>(), planet.Color(), 0);
    tweens().rotate(*currentOrbetingPlanet, {0, 0, 0}, 0);
    tweens().color(currentAtmoAura->require<engine::SpriteRenderer>(), planet.Color(), 0);
    // One mission per missile: each is settled when its missile leaves the atmosphere or crashes,
    // so both counts start equal.
    numberofMission = numberOfMissles = info.MissleNumber();
    // The values are indices into pads. A spawner copies its pad's place and rotation and becomes
    // a child of the body.
    for (int p : *info.MoonLocation()) {
        const engine::Object& pad = *pads.at(static_cast<std::size_t>(p));
        creators.push_back(&spawn(*moonCreator, pad.worldPosition(), pad.worldRotation(), currentOrbetingPlanet));
    }
    if (gameMode == 1)
        for (int p : *info.SattaliteLocation()) {
            const engine::Object& pad = *pads.at(static_cast<std::size_t>(p));
            creators.push_back(&spawn(*sattaliteCreator, pad.worldPosition(), pad.worldRotation(),
                                      currentOrbetingPlanet));
        }
    engine::log("Current Level " + std::to_string(l));
}

}  // namespace game
