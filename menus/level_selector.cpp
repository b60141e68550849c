// Skeleton: to be written.
#include "menus/main_menu.h"

namespace game {


void MainMenu::gameModeSelector(int) {}

engine::Sequence MainMenu::changeValue(float) { co_return; }

void MainMenu::LoadGameMode1(int) {}

void MainMenu::checkMap() {}

}  // namespace game
