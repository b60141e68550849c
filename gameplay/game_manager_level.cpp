// Skeleton: to be written.
#include "gameplay/game_manager.h"

namespace game {


void GameManager::loadLevel(int) {}

}  // namespace game
