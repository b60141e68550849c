// Skeleton: to be written.
#include "gameplay/planet.h"

namespace game {


void Planet::contactEnd(engine::TriggerArea&) {}

void Planet::satSound() {}

}  // namespace game
