// A spawner drifts straight out from its pad (whose up axis points away from the centre) while
// turning with the planet body, until it crosses the atmosphere's edge.
#include "gameplay/moon_creator.h"

#include "engine/time.h"

namespace game {

namespace {
constexpr float kDriftSpeed = 5;  // units per second
}  // namespace

void MoonCreator::update() { object().translateLocal({0, kDriftSpeed * engineTime().deltaTime}); }

}  // namespace game
