#pragma once
// The star balance under "stars". The game only ever stores 0 and up; a value below 0 (a tampered
// store) is shown and spent as 0, and additions stop at the largest value a key holds.
#include "engine/prefs_store.h"

namespace state {

// The balance as the game shows and spends it.
int starBalance(const engine::PrefsStore& prefs);
// Adds amount (0 and up) to the balance and stores it; returns the new balance.
int addStars(engine::PrefsStore& prefs, int amount);
// One log line when the stored balance is one the game never writes (checked once at start).
void reportImpossibleBalance(const engine::PrefsStore& prefs);

}  // namespace state
