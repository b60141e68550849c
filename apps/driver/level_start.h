#pragma once
// Straight into one level of mode 0 or 1, the way a returning player gets there: the store keys
// of a player past the first run who has opened the level, launch, one frame, then the menu's own
// hand-over to the level (what a level button does). The game is in play 1 s of real time later.
#include <string>
#include <vector>

#include "apps/driver/headless_game.h"

namespace driver {

struct StoreKey {
    std::string key;
    int value;
};
// The store for playing that level straight away: past the first run and the tutorial card, the
// stored mode and level, and the progress keys that open the level.
std::vector<StoreKey> levelStore(int level, int mode);

// The store keys, launch, one frame and the hand-over. Frame 0 of a tap schedule is the state
// right after this call.
void startLevel(HeadlessGame& game, int level, int mode);

// The same steps as lines of a scenario script.
std::vector<std::string> startLevelScript(int level, int mode);

}  // namespace driver
