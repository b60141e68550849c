// Engine flames left behind by missiles are cleared as soon as a planet change starts.
#include "gameplay/destory_engine.h"

#include "engine/scene.h"
#include "gameplay/game_manager.h"

namespace game {

void DestoryEngine::update() {
    if (GameManager::Instance && GameManager::Instance->transition) destroy(object());
}

}  // namespace game
