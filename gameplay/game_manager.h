#pragma once
// The gameplay controller: sets up a game in each mode, turns the planet body and the orbit ring,
// launches missiles, moves on from planet to planet, keeps the HUD and the hints.
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/callback.h"

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace game {

class GameManager : public engine::BehaviourOf<GameManager> {
public:
    static GameManager* Instance;

    // --- scene-set objects and templates
    engine::Object* planet1 = nullptr;
    engine::Object* planet2 = nullptr;
    engine::Object* background = nullptr;          // shape with a fill texture + sprite colour
    engine::Object* animatedBackground = nullptr;  // overlay sprite faded at planet changes
    engine::Object* missle = nullptr;
    engine::Object* moonCreator = nullptr;
    engine::Object* sattaliteCreator = nullptr;
    engine::Object* starCreator = nullptr;
    engine::Object* heartCreator = nullptr;
    engine::Object* stars = nullptr;
    engine::Object* heart = nullptr;
    engine::Object* pickupStar = nullptr;
    engine::Object* pickupHeart = nullptr;
    engine::Object* sattalite = nullptr;
    engine::Object* moon = nullptr;
    engine::Object* explosionFx = nullptr;
    engine::Object* missleCreationFx = nullptr;
    engine::Object* sattaliteFx = nullptr;

    // --- the planet in play and its parts (children 0, 1 and 5)
    engine::Object* currentPlanet = nullptr;
    engine::Object* currentOrbetingPlanet = nullptr;
    engine::Object* currentOrbetingAura = nullptr;
    engine::Object* currentAtmoAura = nullptr;

    std::vector<engine::ObjectRef> missles;   // waiting on pads (normally one)
    std::vector<engine::ObjectRef> creators;  // spawners not yet out of the atmosphere
    std::vector<engine::Object*> pads;        // children of the planet body at the last scan

    float orbetingSpeed = 50;  // degrees per second, the ring
    float rotatinSpeed = -10;  // degrees per second, the body

    engine::Text* buttonText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* starText = nullptr;
    engine::Text* misslesNumberText = nullptr;  // children 2, 4, 3 of the current planet
    engine::Text* statusText = nullptr;
    engine::Text* planetNameText = nullptr;
    engine::Slider* hpSlider = nullptr;
    float missleSpeed = 4;  // units per second (scene-set)
    engine::Button* launchButton = nullptr;
    engine::Button* touchButton = nullptr;

    int numberOfMissles = 6;
    int moonNumber = 0;
    int score = 0;
    int numberofMission = 6;
    int health = 3;
    bool lost = false;
    bool transition = false;
    int gameMode = 0;
    int currentLevel = 0;

    engine::Image* iconRestart = nullptr;
    engine::Image* iconMenu = nullptr;
    engine::Image* starIcon = nullptr;

    int exitOrbitN = 0;
    bool gameInProgress = false;

    engine::Object* arrowTuto = nullptr;
    engine::Object* sattalitesTuto = nullptr;
    engine::Object* moonsTuto = nullptr;
    engine::Object* xTuto = nullptr;
    engine::Text* tutoText = nullptr;

    // Told at the start of every set-up and of every tap on launch (the run recorder listens).
    engine::Callback<void()> onSetUp;
    engine::Callback<void()> onLaunchTap;
    // The daily planet's seed, 0 in any other game. In a daily game every endless planet draws
    // from its own seed made of the day's, and no upgrade applies: every player meets the same
    // planets.
    std::uint64_t dailySeed = 0;

    ~GameManager() override;
    void created() override;
    void firstActive() override;
    void update() override;

    // --- set-up
    void loadGameLevel();
    void deleteAllCreators();
    void deleteAllMissles();
    void deleteAllChildrens(engine::Object& object);
    void deleteLeftovers();
    void updateStatsUpgrades();
    void updateSpeed();
    void loadLevel(int l);

    // --- launch
    void launch();
    void launchSound();
    void addMissles();
    void updateMissleNumber();

    // --- progression and the ways out of a game
    void nextLevel();
    void nextPlanet();
    void restart();
    void mainMenu();
    void resume();
    // The app went to the background: a game in play pauses, as the back key would.
    void appLostFocus();

    // --- HUD, hints and effects
    void updateText();
    void updateHealth();
    void heal();
    void updateScore();
    void updateStars1();
    void startShakingIcons();
    void CompleteAnimation();
    void enableFirstTuto();
    void enableSecondTuto();
    void disableTuto();
    void randomBackgroundImage();

    // Every mission of the planet resolved with health left: only then is a planet won.
    bool planetWon() const { return !lost && health > 0 && numberOfMissles <= 0 && numberofMission <= 0; }

    // The upgrade values (read by the tools and tests).
    int starChance() const { return starChanceN; }
    int heartChance() const { return heartChanceN; }
    int rotatingSpeedCut() const { return rotatingSpeedN; }
    int orbetingSpeedCut() const { return orbetingSpeedN; }
    int lifeSpan() const { return lifeSpanN; }
    int planetCounter() const { return diff; }
    long setUpCount() const { return setUps; }  // games set up so far

private:
    friend struct ScriptAccess;

    engine::Sequence enableButton();
    engine::Sequence fadeOut();
    engine::Sequence createOutro();
    engine::Sequence restartAfter();
    engine::Sequence shakeIcons();
    engine::Sequence shakeIcons2();
    void moveOn();             // the tap once every missile of the planet is resolved
    void beginPlanetChange();  // the part of a planet change shared by nextLevel and nextPlanet
    void bindCurrentPlanet();  // binds the current planet's children
    void scanPads();
    void standardShake(engine::Object& object);
    void drawDailyPlanet(int planet);  // in a daily game, the planet's draws start from its own seed

    int starChanceN = 0;
    int heartChanceN = 0;
    int rotatingSpeedN = 0;
    int orbetingSpeedN = 0;
    int lifeSpanN = 3;
    std::string st = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int diff = 0;
    engine::SequenceHandle co1;
    engine::SequenceHandle co2;
    engine::SequenceHandle enableButtonCo;  // the timers of the planet change under way
    engine::SequenceHandle fadeOutCo;
    long setUps = 0;
    std::size_t planetParts = 0;  // children of a planet object and of its body in the scene as built
    std::size_t bodyParts = 0;
    std::array<int, 7> rotatins{0, 45, 90, -45, -90, 180, -180};
};

}  // namespace game
