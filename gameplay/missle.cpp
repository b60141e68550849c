// Skeleton: to be written.
#include "gameplay/missle.h"

namespace game {


void Missle::firstActive() {}

void Missle::update() {}

void Missle::contactBegin(engine::TriggerArea&) {}

void Missle::destroyed() {}

void Missle::activateAutoDestroy() {}

void Missle::explosionSound() {}

engine::Sequence Missle::fadeafter() { co_return; }

}  // namespace game
