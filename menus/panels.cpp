// What the menu's buttons do, in the panel arrangement the back key expects: gameModesPanel and
// shopPanel replace mainMenuPanel, the level selector and the map open over gameModesPanel, the
// settings and exit panels over mainMenuPanel. Every press plays the click.
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace game {

void MainMenu::press(void (MainMenu::*operation)()) {
    clickSound();
    (this->*operation)();
}

void MainMenu::openPanel(engine::Object& panel) {
    clickSound();
    panel.setActive(true);
}

void MainMenu::closePanel(engine::Object& panel) {
    clickSound();
    panel.setActive(false);
}

void MainMenu::replacePanel(engine::Object& shown, engine::Object& hidden) {
    clickSound();
    shown.setActive(true);
    hidden.setActive(false);
}

void MainMenu::openWindow(engine::Window& window) {
    clickSound();
    window.open();
}

void MainMenu::closeWindow(engine::Window& window) {
    clickSound();
    window.close();
}

void MainMenu::continueGame() {
    GameManager::Instance->resume();
    theMainMenu->setActive(false);
}

void MainMenu::openSettings() {
    openPanel(*settingsPanel);
    updateToggles();
}

void MainMenu::openMap() {
    openPanel(*mapPanel);
    checkMap();
}

void MainMenu::chooseMode(int mode, std::string_view name) {
    openPanel(*levelSelectorPanel);
    if (levelSelectorHeading) levelSelectorHeading->text = std::string(name);
    gameModeSelector(mode);
}

void MainMenu::chooseLevel(int level) {
    // Only a start hides the game-modes screen: a refusal opens the message instead.
    const bool popupWasOpen = messageWindow->isOpen();
    LoadGameMode1(level);
    if (!popupWasOpen && !messageWindow->isOpen()) start(restorePanelsBehindCover());
}

void MainMenu::chooseEndless() {
    LoadGameMode3();
    start(restorePanelsBehindCover());
}

// Once the cover is up, the main panel goes back in place of the game-modes panel, so the back key
// pauses the new game at once.
engine::Sequence MainMenu::restorePanelsBehindCover() {
    co_await engine::waitRealtime(1);
    gameModesPanel->setActive(false);
    mainMenuPanel->setActive(true);
}

}  // namespace game
