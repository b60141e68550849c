// The menu controller by itself: its creation with the first-run set-up, its start-up, which
// freezes the game behind the menu, the hand-over to a game, the back key and the exit.
#include "content/content.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "state/first_run.h"
#include "state/stars.h"

namespace game {

void MainMenu::created() {
    Instance = this;
    if (prefs().getInt(state::kFirst) == 0) {
        for (const state::FirstRunValue& entry : state::kFirstRunDefaults)
            prefs().setInt(entry.key, state::firstRunValue(entry, platform().systemMemoryMB(), platform().screenWidth(),
                                                           platform().screenHeight()));
        termsPanel->setActive(true);
        prefs().setInt(state::kFirst, 1);
    }
    state::reportImpossibleBalance(prefs());
    touchStatus();
    applyGraphicsSetting();
}

void MainMenu::firstActive() {
    engineTime().timeScale = 0;
    playMusic();
    refreshSkins();
    dressTiles();
    setSkins(prefs().getInt(state::kGameMode));
    start(uncoverWhenReady());
}

// A game that shows its cover before the menu's pictures are made keeps it up until they are in.
engine::Sequence MainMenu::uncoverWhenReady() {
    while (!content::libraryReadyFor(content::Stage::Menu)) co_await engine::nextFrame();
    outroAnimation();
    start(startAnimation());
}

engine::Sequence MainMenu::startAnimation() {
    co_await engine::waitRealtime(1.2f);
    backgroundAnimationStart();
}

void MainMenu::update() {
    animatedBackground();
    tellWhenSavingFails();
    if (!animationBlock->activeSelf()) physicalButton();
}

bool MainMenu::beginHandOver() {
    if (handingOver) return false;
    handingOver = true;
    return true;
}

// Behind the cover of a hand-over: whatever screen started the game (the game modes, or the shop
// opened beside the tutorial card), the menu comes back on its main panel alone.
void MainMenu::arrangeForTheReturn() {
    gameModesPanel->setActive(false);
    shopPanel->setActive(false);
    mainMenuPanel->setActive(true);
}

engine::Sequence MainMenu::afterLoadGameMode1(int level) {
    co_await engine::waitRealtime(1);
    // Play shows pictures made after the first frame: the cover stays up until they are in (the
    // music may come later: its voice waits for it).
    while (!content::libraryReadyFor(content::Stage::Play)) co_await engine::nextFrame();
    gameStarted = true;
    levelSelector->setActive(false);
    mainMenu->setActive(false);
    arrangeForTheReturn();
    prefs().setInt(state::kGameMode, gamemode);
    playMusic();
    prefs().setInt(state::kLevel, level);
    GameManager::Instance->loadGameLevel();
    engineTime().timeScale = 1;
    setSkins(prefs().getInt(state::kGameMode));
    endHandOver();
}

void MainMenu::LoadGameMode3() {
    if (!beginHandOver()) return;
    clickSound();
    introAnimation();
    start(afterLoadGameMode3());
}

engine::Sequence MainMenu::afterLoadGameMode3() {
    co_await engine::waitRealtime(1);
    // Play shows pictures made after the first frame: the cover stays up until they are in (the
    // music may come later: its voice waits for it).
    while (!content::libraryReadyFor(content::Stage::Play)) co_await engine::nextFrame();
    gameStarted = true;
    levelSelector->setActive(false);
    mainMenu->setActive(false);
    arrangeForTheReturn();
    prefs().setInt(state::kGameMode, 2);
    playMusic();
    engineTime().timeScale = 1;
    setSkins(2);
    GameManager::Instance->loadGameLevel();
    endHandOver();
}

void MainMenu::exitGame() { platform().quit(); }

void MainMenu::physicalButton() {
    if (!scene().backPressed()) return;
    const bool inProgress = GameManager::Instance->gameInProgress;
    const float timeScale = engineTime().timeScale;

    if (mainMenuPanel->activeSelf() && !exitMenuPanel->activeSelf() && !settingsPanel->activeSelf()) {
        const bool overlay = termsPanel->activeSelf() || storyPanel->activeSelf() || tutoPanel->activeSelf();
        if (!inProgress && theMainMenu->activeSelf() && !overlay) {
            exitMenuPanel->setActive(true);
        } else if (!inProgress) {
            if (termsPanel->activeSelf())
                agreed();
            else if (storyPanel->activeSelf())
                skipStory();
            else if (tutoPanel->activeSelf())
                clickTutorial();
        } else if (timeScale == 0) {
            GameManager::Instance->resume();
            theMainMenu->setActive(false);
        } else if (timeScale == 1) {
            GameManager::Instance->mainMenu();
        }
        return;
    }

    if (termsPanel->activeSelf()) {
        agreed();
    } else if (storyPanel->activeSelf()) {
        skipStory();
    } else if (tutoPanel->activeSelf()) {
        clickTutorial();
    } else if (messageCardWindow->isOpen()) {
        messageCardWindow->close();
    } else if (gameModesPanel->activeSelf() && !levelSelectorPanel->activeSelf() && !mapPanel->activeSelf()) {
        mainMenuPanel->setActive(true);
        gameModesPanel->setActive(false);
    } else if (settingsPanel->activeSelf() && mainMenuPanel->activeSelf()) {
        settingsPanel->setActive(false);
    } else if (exitMenuPanel->activeSelf() && mainMenuPanel->activeSelf()) {
        exitMenuPanel->setActive(false);
    } else if (mapPanel->activeSelf() && gameModesPanel->activeSelf()) {
        mapPanel->setActive(false);
    } else if (shopPanel->activeSelf() && !infoPanel->activeSelf() && !buyPanel->activeSelf()) {
        mainMenuPanel->setActive(true);
        shopPanel->setActive(false);
    } else if (infoPanel->activeSelf() && shopPanel->activeSelf()) {
        infoPanel->setActive(false);
    } else if (levelSelectorPanel->activeSelf() && gameModesPanel->activeSelf()) {
        levelSelectorPanel->setActive(false);
    } else if (buyPanel->activeSelf() && shopPanel->activeSelf()) {
        buyPanel->setActive(false);
    }
}

}  // namespace game
