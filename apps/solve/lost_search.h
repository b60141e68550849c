#pragma once
// The lost-schedule search: tap schedules meant to lose a level of mode 0 or 1 (launches in quick
// succession, which run into the satellites the first ones become, at every fixed gap and at
// random short waits), each played to its end. A schedule that ends lost must leave no progress
// key, and no schedule may write the key on a frame the planet is not won (every mission
// resolved with health left). Each schedule runs in a forked child of the level's first tappable
// frame.
#include <cstdint>
#include <string>

namespace proof {

struct LostSearchOptions {
    std::uint64_t seed = 1;
    int randomSchedules = 40;    // besides one schedule per fixed gap
    int longestRandomWait = 45;  // frames
    int jobs = 1;                // schedules played side by side
    int settleFrames = 900;      // after the last launch, for the missiles in flight to resolve
};

struct LostSearchResult {
    int level = 0;
    int mode = 0;
    int schedules = 0;
    int lost = 0;
    int won = 0;
    int keysOnLoss = 0;      // schedules that ended lost with the level's progress key written
    int keysBeforeWin = 0;   // schedules whose key appeared on a frame the planet was not won
    std::string firstFault;  // the first such schedule, as "frame,frame,..."
};

// Throws std::runtime_error when the level does not start.
LostSearchResult searchLostSchedules(int level, int mode, const LostSearchOptions& options);

}  // namespace proof
