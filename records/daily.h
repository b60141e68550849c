#pragma once
// The daily planet: one endless run a day, drawn from a seed made of the date (UTC), so every
// player meets the same planets with no server. The first finished run of a day counts; more
// tries are practice. A streak counts days in a row with a counted run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs_store.h"

namespace game::records {

// Days since 1970-01-01 of a moment in seconds since the epoch (UTC).
int dayNumber(std::int64_t unixSeconds);
// "2026-12-23".
std::string civilDate(int day);
// The seed of a day (never 0). The game draws each of the day's planets from its own seed made of
// this one, so the sequence does not depend on how the planets before it were played.
std::uint64_t daySeed(int day);

// How each planet of a run went, for the shared grid.
enum class PlanetOutcome : std::uint8_t { Clean, Hit, Lost };

struct DailyResult {
    int day = 0;
    int score = 0;
    std::vector<PlanetOutcome> planets;
};

struct DailyStanding {
    bool counted = false;  // this try was the day's counted one
    int streak = 0;
    int bestStreak = 0;
    int score = 0;    // the day's counted score
    int planets = 0;  // the day's counted planets cleared
};

// Counts a finished run: the first of its day sets the day's result and the streak.
DailyStanding countDailyRun(engine::PrefsStore& store, const DailyResult& run);
// What the store says of a day (nothing counted yet: counted false).
DailyStanding dailyStanding(const engine::PrefsStore& store, int day);

// The day's result as a short text to share, spoiler-free: a square per planet, no names.
std::string shareText(const DailyResult& run, int streak);

}  // namespace game::records
