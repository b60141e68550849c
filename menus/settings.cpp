// Skeleton: to be written.
#include "menus/main_menu.h"

namespace game {


void MainMenu::touchStatus() {}

void MainMenu::applyGraphicsSetting() {}

void MainMenu::updateToggles() {}

void MainMenu::toggleMusic() {}

void MainMenu::toggleSoundFx() {}

void MainMenu::toggleTouch() {}

void MainMenu::toggleGraphics() {}

}  // namespace game
