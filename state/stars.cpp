/*
 * Reads, raises and checks the star count in the preferences store. Adding starts from the clamped
 * balance, so a stored -50 plus 10 becomes 10, while the check needs the raw value.
 */
#include "state/stars.h"

#include <climits>
#include <string>

#include "engine/log.h"
#include "state/keys.h"

namespace state {

int starBalance(const engine::PrefsStore& prefs) {
    const int stored = prefs.getInt(kStars);
    return stored < 0 ? 0 : stored;
}

int addStars(engine::PrefsStore& prefs, int amount) {
    const int balance = starBalance(prefs);
    // Compared by subtraction, because balance + amount could overflow before it was tested.
    const int added = balance > INT_MAX - amount ? INT_MAX : balance + amount;
    prefs.setInt(kStars, added);
    return added;
}

void reportImpossibleBalance(const engine::PrefsStore& prefs) {
    const int stored = prefs.getInt(kStars);
    if (stored < 0) engine::log("Star balance " + std::to_string(stored) + " in the store counts as 0");
}

}  // namespace state
