// Skeleton: to be written.
#include "gameplay/random_sat.h"

namespace game {


void RandomSat::firstActive() {}

}  // namespace game
