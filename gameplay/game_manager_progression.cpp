// Skeleton: to be written.
#include "gameplay/game_manager.h"

namespace game {


void GameManager::nextLevel() {}

void GameManager::nextPlanet() {}

void GameManager::beginPlanetChange() {}

engine::Sequence GameManager::enableButton() { co_return; }

engine::Sequence GameManager::fadeOut() { co_return; }

engine::Sequence GameManager::createOutro() { co_return; }

void GameManager::restart() {}

engine::Sequence GameManager::restartAfter() { co_return; }

void GameManager::mainMenu() {}

void GameManager::resume() {}

}  // namespace game
