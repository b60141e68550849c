#pragma once
// The monkey: random taps (anywhere, and on random active controls), drags, back keys and focus
// changes over every screen of a fresh install, for minutes of simulated time, with the game's
// invariants checked after every frame, none of them excused. A quit (the exit panel's confirm)
// relaunches the app on the same store and the run goes on.
//
// The invariants: no progress key for a planet that was not won; no tap taken by a control while
// the transition cover is up; the menu panels in their arrangement (one full-screen panel in
// front); after a set-up nothing of the earlier game in play (missiles in flight, flames, the
// timers of a planet change); health, missions and missile counts in their ranges and in step with
// the missiles in flight; a lost planet's buttons off; stars never below 0; the stored mode and
// level valid; the time scale 0 or 1; no engine error.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace proof {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    double minutes = 60;  // simulated time
    double frameSeconds = 1.0 / 60;
};

struct MonkeyReport {
    std::uint64_t seed = 0;
    long frames = 0;
    long actions = 0;
    long taps = 0;                  // taps that reached a control
    long relaunches = 0;            // quits confirmed on the exit panel
    long levelsLoaded = 0;          // catalogue levels set up ("Current Level" lines)
    long endlessPlanets = 0;        // endless planets set up ("Moon Numbers" lines)
    long setUps = 0;                // games set up (start-up, hand-overs, restarts)
    long progressKeys = 0;          // progress keys written (levels won for the first time)
    long losses = 0;                // planets lost
    long coveredTaps = 0;           // taps made while the transition cover was up
    std::set<std::string> screens;  // the panels seen open
    // The first broken invariant (empty when none), at which simulated second.
    std::string failure;
    double failedAt = 0;
};

MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace proof
