// The heads-up display: caption, health bar, score and stars, the status on the planet (where a
// planet is declared won or lost), the shaking icons after a loss, the hints and the backdrop.
#include <string>

#include "audio/audio_manager.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "levels/levels.h"
#include "menus/main_menu.h"
#include "state/keys.h"
#include "state/stars.h"

namespace game {

// Callers in this file first complete the object's running tweens, so a new shake does not pile
// onto one still in progress.
void GameManager::standardShake(engine::Object& object) { tweens().shakeScale(object, 0.4f, 1, 10, 90, true); }

void GameManager::updateScore() {
    if (lost) return;
    if (gameMode == 2) {
        tweens().completeAll(scoreText->object());
        scoreText->text = std::to_string(score);
        standardShake(scoreText->object());
        // The stored score only goes up: with 40 stored, a score of 35 leaves it at 40.
        if (prefs().getInt(state::kScore) < score) prefs().setInt(state::kScore, score);
    }
    updateText();
}

// Goes by the missiles left. Above 0 the button launches; at 0 the texts stay as they are until
// planetWon() holds, and then the win is shown and, outside mode 2, stored.
void GameManager::updateText() {
    if (lost) return;
    if (numberOfMissles > 0) {
        buttonText->text = "Launch";
        return;
    }
    if (numberOfMissles < 0) return;
    // The last launch is not yet a win: missiles in flight may still crash and lose the planet.
    if (!planetWon()) return;
    // A loss tints this text red, so the colour is set back before the win is shown.
    tweens().color(*statusText, engine::Color::white(), 0);
    buttonText->text = "Next Planet";
    statusText->text = "Mission Accomplished";
    if (MainMenu::Instance->tutorialActive) disableTuto();
    AudioManager::instance->Play("comp");
    tweens().scale(statusText->object(), 0.5f, 1);
    if (gameMode == 2) return;
    const int level = prefs().getInt(state::kLevel);
    if (gameMode == 0) prefs().setInt(state::key(state::kLevelSPrefix, level), 1);
    if (gameMode == 1) prefs().setInt(state::key(state::kLevelMPrefix, level), 1);
    // Mode 1 offers the next planet only if mode 0 has already stored a 1 for the level after this
    // one.
    if (gameMode == 1)
        buttonText->text =
            prefs().getInt(state::key(state::kLevelSPrefix, currentLevel + 1)) == 1 ? "Next Planet" : "MainMenu";
    // The last level leads to the menu: with 10 levels, level 9 gives 10 >= 10.
    if (gameMode == 0)
        buttonText->text = level + 1 >= static_cast<int>(Levels::Instance->levels.size()) ? "MainMenu" : "Next Planet";
}

// Copies health to the bar and, at 0 or below, declares the loss. Setting lost makes the check at
// the top end every later call, so the loss is announced once and both buttons are disabled with
// it.
void GameManager::updateHealth() {
    if (lost) return;
    tweens().completeAll(hpSlider->object());
    hpSlider->setValue(static_cast<float>(health));
    standardShake(hpSlider->object());
    if (health > 0) return;
    tweens().scale(statusText->object(), 0.5f, 1);
    statusText->text = "Mission Failed";
    if (MainMenu::Instance->tutorialActive) disableTuto();
    AudioManager::instance->Play("lost");
    buttonText->text = "Failed :(";
    tweens().color(*statusText, engine::Color::red(), 0.5f);
    launchButton->interactable = false;
    touchButton->interactable = false;
    gameInProgress = false;
    lost = true;
}

// The limit is read from the bar, not from health, so the bar must be up to date: showing 2 of 3
// it allows one more, showing 3 it allows none. The sound plays either way.
void GameManager::heal() {
    // A lost planet stays lost: a heart a missile in flight picks up afterwards heals nothing.
    if (!lost && hpSlider->value() < hpSlider->maxValue) health += 1;
    AudioManager::instance->Play("heart");
    updateHealth();
}

void GameManager::updateStars1() {
    if (lost || gameMode != 2) return;
    tweens().completeAll(starIcon->object());
    // A stored 1 under this key doubles the star from 1 to 2.
    const int add = prefs().getInt(state::key(state::kMissPrefix, 10)) == 1 ? 2 : 1;
    starText->text = std::to_string(state::addStars(prefs(), add));
    standardShake(starIcon->object());
    AudioManager::instance->Play("stars");
}

void GameManager::startShakingIcons() {
    if (!co1.empty()) stop(co1);
    if (!co2.empty()) stop(co2);
    start(shakeIcons());
}

// shakeIcons() and shakeIcons2() start each other after 1.2 seconds, so the chain goes on until it
// is stopped. It also runs while the game is not lost, but then shakes nothing. co1 and co2 hold
// the latest step of each kind for startShakingIcons() to stop.
engine::Sequence GameManager::shakeIcons() {
    co_await engine::waitSeconds(1.2f);
    co1 = start(shakeIcons2());
    if (lost) {
        CompleteAnimation();
        standardShake(iconRestart->object());
        standardShake(iconMenu->object());
    }
}

engine::Sequence GameManager::shakeIcons2() {
    co_await engine::waitSeconds(1.2f);
    co2 = start(shakeIcons());
    if (lost) {
        CompleteAnimation();
        standardShake(iconRestart->object());
        standardShake(iconMenu->object());
    }
}

void GameManager::CompleteAnimation() {
    tweens().completeAll(iconRestart->object());
    tweens().completeAll(iconMenu->object());
}

// Sets tutorialActive, which makes launch() move on to the second hint and a win or a loss clear
// the hints.
void GameManager::enableFirstTuto() {
    tutoText->object().setActive(true);
    tutoText->text = "Tap to Launch the missile";
    tutoText->color = engine::Color::white();
    arrowTuto->setActive(true);
    sattalitesTuto->setActive(false);
    moonsTuto->setActive(false);
    xTuto->setActive(false);
    MainMenu::Instance->tutorialActive = true;
}

// Leaves tutorialActive set, so launches that follow show this same hint again until disableTuto()
// runs.
void GameManager::enableSecondTuto() {
    tutoText->object().setActive(true);
    tutoText->text = "Avoid moons and satellites";
    tutoText->color = engine::Color::red();
    arrowTuto->setActive(false);
    sattalitesTuto->setActive(true);
    moonsTuto->setActive(true);
    xTuto->setActive(true);
}

void GameManager::disableTuto() {
    tutoText->object().setActive(false);
    arrowTuto->setActive(false);
    sattalitesTuto->setActive(false);
    moonsTuto->setActive(false);
    xTuto->setActive(false);
    MainMenu::Instance->tutorialActive = false;
}

// Makes three draws in a fixed order: image, colour, angle. Adding, dropping or swapping one
// changes what a seeded generator gives here and to the draws after it.
void GameManager::randomBackgroundImage() {
    MainMenu& menu = *MainMenu::Instance;
    background->require<engine::ShapeRenderer>().fillTexture =
        menu.backgroundImages[random().index(menu.backgroundImages.size())]->texture;
    // The upper bound is exclusive, as in launchSound(), so the index is 0 to 11 and planetColor
    // needs at least 12 entries; at() throws if it has fewer.
    tweens().color(background->require<engine::SpriteRenderer>(),
                   menu.planetColor.at(static_cast<std::size_t>(random().range(0, 12))), 0);
    // 180 and -180 look the same, so a half turn comes up in 2 of 7 draws and each other angle in
    // 1 of 7.
    tweens().rotate(*background, {0, 0, static_cast<float>(rotatins[random().index(rotatins.size())])}, 0);
}

}  // namespace game
