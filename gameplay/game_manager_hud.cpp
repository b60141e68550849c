// Skeleton: to be written.
#include "gameplay/game_manager.h"

namespace game {


void GameManager::updateText() {}

void GameManager::updateHealth() {}

void GameManager::heal() {}

void GameManager::updateScore() {}

void GameManager::updateStars1() {}

void GameManager::startShakingIcons() {}

engine::Sequence GameManager::shakeIcons() { co_return; }

engine::Sequence GameManager::shakeIcons2() { co_return; }

void GameManager::CompleteAnimation() {}

void GameManager::enableFirstTuto() {}

void GameManager::enableSecondTuto() {}

void GameManager::disableTuto() {}

void GameManager::randomBackgroundImage() {}

void GameManager::standardShake(engine::Object&) {}

}  // namespace game
