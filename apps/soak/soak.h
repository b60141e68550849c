#pragma once
// The endless-mode soak: a bot plays planet after planet (restarting with the restart icon after
// a loss) in accelerated headless time, while the game's counts, the objects left in the scene
// and the process's resident memory are watched.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace proof {

struct SoakOptions {
    long planets = 10000;
    std::uint64_t seed = 1;
    double frameSeconds = 1.0 / 30;  // the engine caps longer frames
    // Share of the bot's missiles launched at once instead of at a clear moment (so planets are
    // lost now and then, and the restart path is soaked too).
    double carelessTaps = 0.05;
    // Frames one planet may take before the soak calls the bot stuck.
    long framesPerPlanet = 30 * 600;
};

struct SoakReport {
    long planets = 0;  // planets played to an end (won or lost)
    long won = 0;
    long lost = 0;
    int highestTier = 0;  // the endless planet counter reached
    long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double rssStartMB = 0;  // after the first planet is set up
    double rssEndMB = 0;
    double rssPeakMB = 0;
    std::vector<std::pair<long, double>> rssSamples;  // (planets played, MB), ten over the run
    // Scene objects counted when each planet is ready, and the orbit rings' children then.
    long objectsMin = 0;
    long objectsMax = 0;
    long objectsFirst = 0;
    long objectsLast = 0;
    int ringMax = 0;
    // Objects outside the two planets (the fixed scene, effects, anything left behind) then.
    long outsideFirst = 0;
    long outsideLast = 0;
    long outsideMax = 0;
    int starsStart = 0;
    int starsEnd = 0;
    long errorLines = 0;                  // "error: ..." lines the engine logged
    long forcedShots = 0;                 // missiles launched without a clear shot after a whole turn (a full ring)
    long healthBelowZero = 0;             // frames a lost planet showed health below 0 (in-flight crashes)
    long violationCount = 0;              // (kind, planet) pairs
    std::vector<std::string> violations;  // per kind: on how many planets, and the first one
    bool stuck = false;
};

SoakReport runSoak(const SoakOptions& options);

// Resident memory of this process in MB (/proc/self/statm).
double residentMB();

}  // namespace proof
