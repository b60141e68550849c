// GameManager's table: every field (the scene-set objects, the planet in play, the HUD, the
// counters and the upgrade values) and every operation callable from a script.
#include "apps/script/bindings.h"
#include "gameplay/game_manager.h"

namespace game {

// The lambdas have to stay inside this member function: GameManager befriends ScriptAccess, and a
// lambda written here shares that access, while the same lambda in a free function could not read
// lifeSpanN or co1. ZS_FIELD expands to a lambda taking `Bound&`, so the alias must name the class
// given to Binder. Apart from the `Instance` field, each entry casts the instance pointer and
// dereferences it without a check, so a caller has to turn down a null instance before using one.
script::ClassBinding ScriptAccess::gameManager() {
    using Bound = GameManager;
    using script::toValue;
    // Binder gets the address of GameManager::Instance, not its value, so the table follows the
    // pointer when the game is destroyed and built again. Values are read when a script asks, not
    // when the table is built. ZS_FIELD uses the member's spelling as the script name, so renaming
    // a member here also changes the path scripts must use. co1 and co2 are handles, so they go
    // through running() to give a state. `call GameManager.loadLevel 3` arrives as
    // Argument.integer = 3 and becomes loadLevel(3), printing nothing; a query such as
    // planetCounter hands back a Value, which is printed. done() moves the table out, so it ends
    // the chain.
    return script::Binder<GameManager>("GameManager", "Instance", &GameManager::Instance)
        // scene-set objects and templates
        .ZS_FIELD(planet1)
        .ZS_FIELD(planet2)
        .ZS_FIELD(background)
        .ZS_FIELD(animatedBackground)
        .ZS_FIELD(missle)
        .ZS_FIELD(moonCreator)
        .ZS_FIELD(sattaliteCreator)
        .ZS_FIELD(starCreator)
        .ZS_FIELD(heartCreator)
        .ZS_FIELD(stars)
        .ZS_FIELD(heart)
        .ZS_FIELD(pickupStar)
        .ZS_FIELD(pickupHeart)
        .ZS_FIELD(sattalite)
        .ZS_FIELD(moon)
        .ZS_FIELD(explosionFx)
        .ZS_FIELD(missleCreationFx)
        .ZS_FIELD(sattaliteFx)
        // the planet in play
        .ZS_FIELD(currentPlanet)
        .ZS_FIELD(currentOrbetingPlanet)
        .ZS_FIELD(currentOrbetingAura)
        .ZS_FIELD(currentAtmoAura)
        .ZS_FIELD(missles)
        .ZS_FIELD(creators)
        .ZS_FIELD(pads)
        .ZS_FIELD(orbetingSpeed)
        .ZS_FIELD(rotatinSpeed)
        // HUD
        .ZS_FIELD(buttonText)
        .ZS_FIELD(scoreText)
        .ZS_FIELD(starText)
        .ZS_FIELD(misslesNumberText)
        .ZS_FIELD(statusText)
        .ZS_FIELD(planetNameText)
        .ZS_FIELD(hpSlider)
        .ZS_FIELD(missleSpeed)
        .ZS_FIELD(launchButton)
        .ZS_FIELD(touchButton)
        // counters and state
        .ZS_FIELD(numberOfMissles)
        .ZS_FIELD(moonNumber)
        .ZS_FIELD(score)
        .ZS_FIELD(numberofMission)
        .ZS_FIELD(health)
        .ZS_FIELD(lost)
        .ZS_FIELD(transition)
        .ZS_FIELD(gameMode)
        .ZS_FIELD(currentLevel)
        .ZS_FIELD(iconRestart)
        .ZS_FIELD(iconMenu)
        .ZS_FIELD(starIcon)
        .ZS_FIELD(exitOrbitN)
        .ZS_FIELD(gameInProgress)
        // hints
        .ZS_FIELD(arrowTuto)
        .ZS_FIELD(sattalitesTuto)
        .ZS_FIELD(moonsTuto)
        .ZS_FIELD(xTuto)
        .ZS_FIELD(tutoText)
        // private: upgrade values, planet names, the endless-mode counter, the running sequences
        .ZS_FIELD(starChanceN)
        .ZS_FIELD(heartChanceN)
        .ZS_FIELD(rotatingSpeedN)
        .ZS_FIELD(orbetingSpeedN)
        .ZS_FIELD(lifeSpanN)
        .ZS_FIELD(st)
        .ZS_FIELD(diff)
        .field("co1", [](Bound& o) { return toValue(o.running(o.co1)); })
        .field("co2", [](Bound& o) { return toValue(o.running(o.co2)); })
        .ZS_FIELD(rotatins)

        // lifecycle, for scripts that poke a set-up again
        .op("firstActive", [](Bound& o) { o.firstActive(); })
        .op("update", [](Bound& o) { o.update(); })
        // set-up
        .op("loadGameLevel", [](Bound& o) { o.loadGameLevel(); })
        .op("deleteAllCreators", [](Bound& o) { o.deleteAllCreators(); })
        .op("deleteAllMissles", [](Bound& o) { o.deleteAllMissles(); })
        .opTarget("deleteAllChildrens", [](Bound& o, engine::Object& object) { o.deleteAllChildrens(object); })
        .op("updateStatsUpgrades", [](Bound& o) { o.updateStatsUpgrades(); })
        .op("updateSpeed", [](Bound& o) { o.updateSpeed(); })
        .opInt("loadLevel", [](Bound& o, int l) { o.loadLevel(l); })
        // launch
        .op("launch", [](Bound& o) { o.launch(); })
        .op("launchSound", [](Bound& o) { o.launchSound(); })
        .op("addMissles", [](Bound& o) { o.addMissles(); })
        .op("updateMissleNumber", [](Bound& o) { o.updateMissleNumber(); })
        // progression and the ways out of a game
        .op("nextLevel", [](Bound& o) { o.nextLevel(); })
        .op("nextPlanet", [](Bound& o) { o.nextPlanet(); })
        .op("restart", [](Bound& o) { o.restart(); })
        .op("mainMenu", [](Bound& o) { o.mainMenu(); })
        .op("resume", [](Bound& o) { o.resume(); })
        // HUD, hints and effects
        .op("updateText", [](Bound& o) { o.updateText(); })
        .op("updateHealth", [](Bound& o) { o.updateHealth(); })
        .op("heal", [](Bound& o) { o.heal(); })
        .op("updateScore", [](Bound& o) { o.updateScore(); })
        .op("updateStars1", [](Bound& o) { o.updateStars1(); })
        .op("startShakingIcons", [](Bound& o) { o.startShakingIcons(); })
        .op("CompleteAnimation", [](Bound& o) { o.CompleteAnimation(); })
        .op("enableFirstTuto", [](Bound& o) { o.enableFirstTuto(); })
        .op("enableSecondTuto", [](Bound& o) { o.enableSecondTuto(); })
        .op("disableTuto", [](Bound& o) { o.disableTuto(); })
        .op("randomBackgroundImage", [](Bound& o) { o.randomBackgroundImage(); })
        // readers of the upgrade values
        .query("starChance", [](Bound& o) { return toValue(o.starChance()); })
        .query("heartChance", [](Bound& o) { return toValue(o.heartChance()); })
        .query("rotatingSpeedCut", [](Bound& o) { return toValue(o.rotatingSpeedCut()); })
        .query("orbetingSpeedCut", [](Bound& o) { return toValue(o.orbetingSpeedCut()); })
        .query("lifeSpan", [](Bound& o) { return toValue(o.lifeSpan()); })
        .query("planetCounter", [](Bound& o) { return toValue(o.planetCounter()); })
        .done();
}

}  // namespace game
