// Skeleton: to be written.
#include "gameplay/moon_creator.h"

namespace game {


void MoonCreator::update() {}

}  // namespace game
