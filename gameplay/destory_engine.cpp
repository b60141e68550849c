// Skeleton: to be written.
#include "gameplay/destory_engine.h"

namespace game {


void DestoryEngine::update() {}

}  // namespace game
