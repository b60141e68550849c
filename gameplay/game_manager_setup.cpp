// The gameplay controller's start, the set-up of a game in each mode, the clean-up helpers, the
// upgrade totals of the endless mode and the per-frame turning of the planet body and its ring.
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "gameplay/destory_engine.h"
#include "gameplay/game_manager.h"
#include "levels/levels.h"
#include "menus/main_menu.h"
#include "state/keys.h"
#include "state/stars.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

namespace {

constexpr engine::Color kEarthAura{0.55f, 0.80f, 1.00f, 1};

// The shop items that feed each upgrade total, in the order they are read.
struct Upgrade {
    std::string_view key;
    int GameManager::*field;
    int amount;
};

}  // namespace

GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

// Registered as soon as the object exists, so the other controllers' start-up can reach it.
void GameManager::created() {
    Instance = this;
    planetParts = planet1->children().size();
    bodyParts = planet1->child(0).children().size();
}

void GameManager::firstActive() {
    engineTime().targetFrameRate = 300;
    Instance = this;
    loadGameLevel();
}

void GameManager::update() {
    const float dt = engineTime().deltaTime;
    if (currentOrbetingAura) currentOrbetingAura->rotateBy(orbetingSpeed * dt);
    if (currentOrbetingPlanet) currentOrbetingPlanet->rotateBy(rotatinSpeed * dt);
}

void GameManager::loadGameLevel() {
    ++setUps;
    if (onSetUp) onSetUp();
    MainMenu& menu = *MainMenu::Instance;
    if (menu.gameStarted) gameInProgress = true;
    disableTuto();
    if (menu.titlePulsePending()) menu.stopTitlePulse();
    launchButton->interactable = true;
    touchButton->interactable = true;
    CompleteAnimation();
    deleteAllCreators();
    gameMode = prefs().getInt(state::kGameMode);
    currentLevel = prefs().getInt(state::kLevel);
    const int records = static_cast<int>(Levels::Instance->levels.size());
    if ((gameMode == 0 || gameMode == 1) && (currentLevel < 0 || currentLevel >= records)) {
        // Only a tampered store holds such a level: play the first one, and store it as played.
        engine::log("Stored level " + std::to_string(currentLevel) + " is not in the table; level 0 is set up");
        currentLevel = 0;
        prefs().setInt(state::kLevel, currentLevel);
    }

    tweens().completeAll(*planet2);
    tweens().completeAll(*planet1);
    currentPlanet = planet1;
    planet1->localPosition = {0, 0, 0};
    planet2->localPosition = {8, 0, 0};
    tweens().rotate(planet1->child(0), {0, 0, 0}, 0);
    tweens().rotate(planet2->child(0), {0, 0, 0}, 0);
    tweens().scale(planet1->child(4), 0, 0);
    tweens().scale(planet2->child(4), 0, 0);
    deleteAllChildrens(planet1->child(1));
    deleteAllChildrens(planet2->child(1));
    deleteAllMissles();
    deleteLeftovers();
    bindCurrentPlanet();
    scanPads();
    tweens().completeAll(statusText->object());
    tweens().scale(statusText->object(), 0, 0);

    if (gameMode == 2) {
        drawDailyPlanet(0);
        updateStatsUpgrades();
        currentOrbetingPlanet->require<engine::ShapeRenderer>().fillTexture = menu.planetSkins.at(3)->texture;
        tweens().color(currentOrbetingPlanet->require<engine::SpriteRenderer>(), engine::Color::white(), 0);
        // The Earth gets a sky-blue atmosphere of its own rather than whatever the last planet left.
        tweens().color(currentAtmoAura->require<engine::SpriteRenderer>(), kEarthAura, 0);
        planetNameText->text = "Earth";
        health = lifeSpanN;
        hpSlider->setMaxValue(static_cast<float>(lifeSpanN));
        hpSlider->object().setActive(true);
        scoreText->object().setActive(true);
        starIcon->object().setActive(true);
        orbetingSpeed = 30;
        rotatinSpeed = 0;
        numberOfMissles = 6;
        moonNumber = 0;
        score = 0;
        numberofMission = 6;
        const engine::Object& pad = *pads.at(1);
        creators.push_back(&spawn(*moonCreator, pad.worldPosition(), pad.worldRotation(), currentOrbetingPlanet));
        diff = 0;
        updateSpeed();
        enableFirstTuto();
    } else if (gameMode == 0 || gameMode == 1) {
        health = 2;
        hpSlider->setMaxValue(2);
        hpSlider->object().setActive(true);
        scoreText->object().setActive(false);
        starIcon->object().setActive(false);
        loadLevel(currentLevel);
        if (currentLevel == 0) enableFirstTuto();
    }

    tweens().alpha(animatedBackground->require<engine::SpriteRenderer>(), 0, 0.5f);
    randomBackgroundImage();
    lost = false;
    buttonText->text = "Launch";
    updateHealth();
    addMissles();
    updateMissleNumber();
    updateScore();
    starText->text = std::to_string(state::starBalance(prefs()));
    startShakingIcons();
    start(createOutro());
}

void GameManager::deleteAllCreators() {
    for (engine::ObjectRef& ref : creators)
        if (engine::Object* o = ref.get()) {
            o->tag = "missleOver";
            destroy(*o);
        }
    creators.clear();
}

void GameManager::deleteAllMissles() {
    for (engine::ObjectRef& ref : missles)
        if (engine::Object* o = ref.get()) {
            o->tag = "missleOver";
            destroy(*o);
        }
    missles.clear();
}

void GameManager::deleteAllChildrens(engine::Object& object) {
    for (engine::Object* child : object.children()) destroy(*child);
}

// What an earlier game left in play goes with the set-up: missiles in flight and the flames and
// effects left behind (everything under a planet beyond its own parts, and flames let go at the
// top level), and the timers of a planet change. Tagged first, as every removal is, so that none
// of it counts as leaving the atmosphere.
void GameManager::deleteLeftovers() {
    stop(enableButtonCo);
    stop(fadeOutCo);
    transition = false;
    auto removeAfter = [this](engine::Object& parent, std::size_t parts) {
        const auto& children = parent.children();
        for (std::size_t i = parts; i < children.size(); ++i) {
            children[i]->tag = "missleOver";
            destroy(*children[i]);
        }
    };
    for (engine::Object* planet : {planet1, planet2}) {
        removeAfter(*planet, planetParts);
        removeAfter(planet->child(0), bodyParts);
    }
    for (engine::Object* root : scene().roots())
        if (root->get<DestoryEngine>()) destroy(*root);
}

void GameManager::updateStatsUpgrades() {
    static constexpr Upgrade kUpgrades[] = {
        {"miss1", &GameManager::rotatingSpeedN, 5},  {"miss2", &GameManager::starChanceN, 5},
        {"miss3", &GameManager::exitOrbitN, 5},      {"miss4", &GameManager::rotatingSpeedN, 5},
        {"miss5", &GameManager::starChanceN, 5},     {"miss6", &GameManager::exitOrbitN, 5},
        {"miss7", &GameManager::rotatingSpeedN, 5},  {"miss8", &GameManager::starChanceN, 5},
        {"miss9", &GameManager::exitOrbitN, 5},      {"miss11", &GameManager::rotatingSpeedN, 5},
        {"miss12", &GameManager::rotatingSpeedN, 5}, {"miss13", &GameManager::exitOrbitN, 5},
        {"sat1", &GameManager::orbetingSpeedN, 5},   {"sat2", &GameManager::heartChanceN, 5},
        {"sat3", &GameManager::lifeSpanN, 1},        {"sat4", &GameManager::orbetingSpeedN, 5},
        {"sat5", &GameManager::lifeSpanN, 1},        {"sat6", &GameManager::heartChanceN, 5},
        {"sat7", &GameManager::lifeSpanN, 1},        {"sat8", &GameManager::orbetingSpeedN, 5},
        {"sat9", &GameManager::lifeSpanN, 1},        {"sat10", &GameManager::orbetingSpeedN, 5},
        {"sat11", &GameManager::lifeSpanN, 1},       {"sat12", &GameManager::orbetingSpeedN, 5},
        {"sat13", &GameManager::lifeSpanN, 1},       {"sat14", &GameManager::heartChanceN, 5},
        {"sat15", &GameManager::lifeSpanN, 1},
    };
    starChanceN = 0;
    heartChanceN = 0;
    rotatingSpeedN = 0;
    orbetingSpeedN = 0;
    lifeSpanN = 3;
    exitOrbitN = 0;
    if (dailySeed != 0) return;
    for (const Upgrade& u : kUpgrades)
        if (prefs().getInt(u.key) == 1) this->*u.field += u.amount;
}

void GameManager::updateSpeed() {
    orbetingSpeed = orbetingSpeed - orbetingSpeed * static_cast<float>(orbetingSpeedN) / 100;
    rotatinSpeed = rotatinSpeed - rotatinSpeed * static_cast<float>(rotatingSpeedN) / 100;
}

void GameManager::bindCurrentPlanet() {
    currentOrbetingPlanet = &currentPlanet->child(0);
    currentOrbetingAura = &currentPlanet->child(1);
    misslesNumberText = &currentPlanet->child(2).require<engine::Text>();
    planetNameText = &currentPlanet->child(3).require<engine::Text>();
    statusText = &currentPlanet->child(4).require<engine::Text>();
    currentAtmoAura = &currentPlanet->child(5);
}

void GameManager::scanPads() {
    pads.clear();
    for (engine::Object* child : currentOrbetingPlanet->children()) pads.push_back(child);
}

}  // namespace game
