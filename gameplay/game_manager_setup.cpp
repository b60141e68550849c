// Skeleton: to be written.
#include "gameplay/game_manager.h"

namespace game {

GameManager* GameManager::Instance = nullptr;


GameManager::~GameManager() {}

void GameManager::firstActive() {}

void GameManager::update() {}

void GameManager::loadGameLevel() {}

void GameManager::deleteAllCreators() {}

void GameManager::deleteAllMissles() {}

void GameManager::deleteAllChildrens(engine::Object&) {}

void GameManager::updateStatsUpgrades() {}

void GameManager::updateSpeed() {}

void GameManager::bindCurrentPlanet() {}

void GameManager::scanPads() {}

}  // namespace game
