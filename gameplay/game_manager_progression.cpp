// Moving on from a won planet: the next catalogue level, back to the menu, or a new random planet
// of the endless mode with its difficulty ramp; and the ways out of a game (restart, menu, resume).
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "levels/levels.h"
#include "menus/main_menu.h"
#include "state/keys.h"
#include "state/stars.h"

namespace game {

namespace {

// Trailing zeros go first, then a bare point: 34.5 passes through "34.500000" to "34.5", and
// 0.0000001 through "0.000000" and "0." to "0". The 1e7 bound keeps the cast to long in range.
std::string decimal(float value) {
    // Whole numbers print without a fraction, as the speeds mostly are.
    if (value == std::floor(value) && std::fabs(value) < 1e7f) return std::to_string(static_cast<long>(value));
    std::string s = engine::fixedDecimals(value, 6);  // what std::to_string writes
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Both ranges leave out their upper end, so 8 to 12 means 8 to 11 missiles. The two speeds count
// only when setsSpeeds is true.
struct Tier {
    int missilesMin, missilesMax;
    int spawnersMin, spawnersMax;
    bool setsSpeeds;
    float orbeting, rotating;
};

// The tests run upwards, so a band needs only its upper limit: diff 5 fails the first two and
// stops at diff <= 7. In each row the missiles outnumber the spawners, at worst 8 against 1, and
// spawners stay at 11 or fewer, within the 24 pads of nextPlanet().
Tier tierFor(int diff) {
    if (diff <= 2) return {8, 12, 0, 2, false, 0, 0};
    if (diff == 3) return {12, 16, 0, 2, true, -40, 10};
    if (diff <= 7) return {12, 16, 1, 5, false, 0, 0};
    if (diff == 8) return {16, 18, 4, 7, true, 40, -10};
    if (diff <= 14) return {16, 18, 4, 7, false, 0, 0};
    if (diff == 15) return {18, 24, 6, 9, true, -45, 15};
    if (diff <= 19) return {18, 24, 6, 9, false, 0, 0};
    if (diff == 20) return {22, 24, 6, 10, true, -45, 15};
    return {22, 24, 6, 12, false, 0, 0};
}

}  // namespace

// The buttons come back through enableButton() after a planet change, or through loadGameLevel()
// when a new game is set up.
void GameManager::moveOn() {
    launchButton->interactable = false;
    touchButton->interactable = false;
    switch (gameMode) {
        case 2:
            nextPlanet();
            AudioManager::instance->Play("next");
            break;
        case 1:
            // Mode 1 goes on only if the next level's own key holds 1; otherwise the game ends in
            // the menu.
            if (prefs().getInt(state::key(state::kLevelSPrefix, currentLevel + 1)) == 1) {
                nextLevel();
                AudioManager::instance->Play("next");
            } else {
                gameInProgress = false;
                mainMenu();
            }
            break;
        case 0:
            // With ten records, a stored level of 9 gives 9 + 1 >= 10 and ends in the menu, while
            // 8 still leads to the last one.
            if (prefs().getInt(state::kLevel) + 1 >= static_cast<int>(Levels::Instance->levels.size())) {
                gameInProgress = false;
                mainMenu();
            } else {
                nextLevel();
                AudioManager::instance->Play("next");
            }
            break;
        default: break;  // the buttons stay off until the next set-up
    }
}

// The two planets take turns: the next one slides from x = 8 to 0 while the old one leaves for -8.
// statusText is shrunk before bindCurrentPlanet(), while it still points at the old planet's text;
// after that call the member pointers refer to the new planet.
void GameManager::beginPlanetChange() {
    tweens().alpha(animatedBackground->require<engine::SpriteRenderer>(), 1, 0.5f);
    transition = true;
    tweens().scale(statusText->object(), 0, 1);
    engine::Object* next = nullptr;
    if (currentPlanet == planet1)
        next = planet2;
    else if (currentPlanet == planet2)
        next = planet1;
    if (next) {
        engine::Object* old = currentPlanet;
        next->localPosition = {8, 0, 0};
        tweens().moveX(*old, -8, 2);
        tweens().moveX(*next, 0, 2);
        deleteAllChildrens(next->child(1));
        currentPlanet = next;
    }
    bindCurrentPlanet();
}

// scanPads() reads the body bound by beginPlanetChange(), and loadLevel() places spawners on the
// pads it finds, so these three keep this order. The level is stored as well, because
// loadGameLevel() and the mode 0 test in moveOn() read it from there.
void GameManager::nextLevel() {
    beginPlanetChange();
    scanPads();
    ++currentLevel;
    prefs().setInt(state::kLevel, currentLevel);
    loadLevel(currentLevel);
    addMissles();
    updateMissleNumber();
    enableButtonCo = start(enableButton());
    fadeOutCo = start(fadeOut());
    if (MainMenu::Instance->tutorialActive) disableTuto();
}

// Reseeding for each planet makes its draws depend on the seed and its number alone, not on how
// many draws play has used up. A dailySeed of 0 leaves the generator running on.
void GameManager::drawDailyPlanet(int planet) {
    if (dailySeed == 0) return;
    random().reseed(dailySeed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(planet + 1));
}

void GameManager::nextPlanet() {
    MainMenu& menu = *MainMenu::Instance;
    diff += 1;
    beginPlanetChange();
    drawDailyPlanet(diff);

    // Two draws, letter first: kept as separate statements so their order is fixed.
    const char letter = st[static_cast<std::size_t>(random().range(0, 26))];
    const int number = random().range(0, 99999);
    planetNameText->text = std::to_string(diff) + ": Planet " + letter + std::to_string(number);
    pads.clear();
    currentOrbetingPlanet->require<engine::ShapeRenderer>().fillTexture =
        menu.planetSkins[random().index(menu.planetSkins.size())]->texture;
    tweens().color(currentOrbetingPlanet->require<engine::SpriteRenderer>(),
                   menu.planetColor[random().index(menu.planetColor.size())], 0);
    tweens().color(currentAtmoAura->require<engine::SpriteRenderer>(),
                   menu.planetColor[random().index(menu.planetColor.size())], 0);
    for (engine::Object* child : currentOrbetingPlanet->children()) pads.push_back(child);

    // Speeds grow away from zero until they reach the limit. Zero counts as negative here, so the
    // Earth's rotatinSpeed of 0 becomes -5 on the first planet after it.
    if (std::fabs(rotatinSpeed) < 40) rotatinSpeed += rotatinSpeed > 0 ? 5.0f : -5.0f;
    if (std::fabs(orbetingSpeed) < 81) orbetingSpeed += orbetingSpeed > 0 ? 8.0f : -8.0f;

    const Tier tier = tierFor(diff);
    numberOfMissles = random().range(tier.missilesMin, tier.missilesMax);
    moonNumber = random().range(tier.spawnersMin, tier.spawnersMax);
    if (tier.setsSpeeds) {
        orbetingSpeed = tier.orbeting;
        rotatinSpeed = tier.rotating;
    }
    // Both signs flip together, so body and ring keep their relative direction: -40 and 10 become
    // 40 and -10.
    if (random().range(0, 2) == 0) {
        rotatinSpeed = -rotatinSpeed;
        orbetingSpeed = -orbetingSpeed;
    }
    // Spawners are paid for in missiles: 17 drawn with 5 spawners leaves 12 to launch.
    numberOfMissles -= moonNumber;
    numberofMission = numberOfMissles;

    engine::log("Moon Numbers " + std::to_string(moonNumber));
    engine::log("orbetingSpeed " + decimal(orbetingSpeed));
    engine::log("Rotating speed " + decimal(rotatinSpeed));

    // Pads are drawn without repeats: the chosen entry is closed over by shifting the rest down,
    // so 0, 1, 2, 3 with at = 2 becomes 0, 1, 3.
    int freePads[24];
    int freeCount = 24;
    for (int i = 0; i < 24; ++i) freePads[i] = i;
    for (int n = 0; n < moonNumber; ++n) {
        const int at = random().range(0, freeCount);
        const int p = freePads[at];
        // Both numbers are drawn even when the heart test settles the matter, so each spawner uses
        // the same number of draws.
        const int b = random().range(0, 100 - starChanceN);
        const int c = random().range(0, 100 - heartChanceN);
        // Hearts are tested first. Without upgrades they take 6 in 100 and the rest splits evenly
        // between stars and moons; a starChanceN of 15 shortens the range of b to 85, so 50 of 85
        // pass the star test.
        const engine::Object* kind = c < 6 ? heartCreator : b < 50 ? starCreator : moonCreator;
        const engine::Object& pad = *pads.at(static_cast<std::size_t>(p));
        creators.push_back(&spawn(*kind, pad.worldPosition(), pad.worldRotation(), currentOrbetingPlanet));
        for (int i = at; i + 1 < freeCount; ++i) freePads[i] = freePads[i + 1];
        --freeCount;
    }

    addMissles();
    updateMissleNumber();
    enableButtonCo = start(enableButton());
    fadeOutCo = start(fadeOut());
    // This comes after the tier and the sign flip so that the upgrades also reduce those speeds.
    // The reduced values are stored, and the next planet's growth starts from them.
    updateSpeed();
    if (menu.tutorialActive) disableTuto();
}

// The wait matches the two-second slide in beginPlanetChange(), so launching resumes once the new
// planet is in place.
engine::Sequence GameManager::enableButton() {
    co_await engine::waitSeconds(2);
    launchButton->interactable = true;
    touchButton->interactable = true;
    transition = false;
    buttonText->text = "Launch";
}

// The background takes 0.5 seconds to reach full alpha, so at one second the image call happens
// behind it, before it fades again.
engine::Sequence GameManager::fadeOut() {
    co_await engine::waitSeconds(1);
    randomBackgroundImage();
    tweens().alpha(animatedBackground->require<engine::SpriteRenderer>(), 0, 0.5f);
}

engine::Sequence GameManager::createOutro() {
    co_await engine::waitRealtime(1);
    MainMenu::Instance->outroAnimation();
}

void GameManager::restart() {
    MainMenu& menu = *MainMenu::Instance;
    // A refused hand-over starts nothing; an accepted one is closed by restartAfter() once the new
    // game is set up.
    if (!menu.beginHandOver()) return;
    menu.introAnimation();
    start(restartAfter());
    menu.clickSound();
}

engine::Sequence GameManager::restartAfter() {
    co_await engine::waitRealtime(1);
    loadGameLevel();
    MainMenu::Instance->endHandOver();
}

void GameManager::mainMenu() {
    MainMenu& menu = *MainMenu::Instance;
    engineTime().timeScale = 0;
    menu.backgroundAnimationStart();
    menu.backsound();
    menu.theMainMenu->setActive(true);
    menu.mainMenuPanel->setActive(true);
    menu.gameModesPanel->setActive(false);
    menu.checkContineButton();
}

void GameManager::resume() {
    MainMenu& menu = *MainMenu::Instance;
    engineTime().timeScale = 1;
    if (menu.titlePulsePending()) menu.stopTitlePulse();
    starText->text = std::to_string(state::starBalance(prefs()));
    menu.clickSound();
}

// A timeScale of 0 means mainMenu() has already paused the game, so losing focus then does not
// open the menu again.
void GameManager::appLostFocus() {
    if (gameInProgress && engineTime().timeScale == 1) mainMenu();
}

}  // namespace game
