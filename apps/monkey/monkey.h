#pragma once
// The monkey: random taps (anywhere, and on random active controls), drags, back keys and focus
// changes over every screen of a fresh install, for minutes of simulated time, with the game's
// invariants checked after every frame. A quit (the exit panel's confirm) relaunches the app on
// the same store and the run goes on.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace proof {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    double minutes = 60;             // simulated time
    double frameSeconds = 1.0 / 60;
    // Kinds of invariant reported but not failing the run (bugs already filed), e.g. "panels".
    std::set<std::string> knownIssues;
};

struct MonkeyReport {
    std::uint64_t seed = 0;
    long frames = 0;
    long actions = 0;
    long taps = 0;           // taps that reached a control
    long relaunches = 0;     // quits confirmed on the exit panel
    long levelsLoaded = 0;   // catalogue levels set up ("Current Level" lines)
    long endlessPlanets = 0; // endless planets set up ("Moon Numbers" lines)
    std::set<std::string> screens;  // the panels seen open
    // The first broken invariant (empty when none), at which simulated second.
    std::string failure;
    double failedAt = 0;
    std::map<std::string, std::string> known;  // known issues seen: the first of each kind
};

MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace proof
