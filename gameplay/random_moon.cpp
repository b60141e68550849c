// Skeleton: to be written.
#include "gameplay/random_moon.h"

namespace game {


void RandomMoon::firstActive() {}

}  // namespace game
