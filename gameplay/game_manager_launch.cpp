// Skeleton: to be written.
#include "gameplay/game_manager.h"

namespace game {


void GameManager::launch() {}

void GameManager::launchSound() {}

void GameManager::addMissles() {}

void GameManager::updateMissleNumber() {}

}  // namespace game
