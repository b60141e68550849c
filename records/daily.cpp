/*
 * Works from a day number: dayNumber makes it from a time, and the date, the seed and the stored
 * standing follow from it. countDailyRun asks dailyStanding first and writes only when the day has
 * no counted run yet. shareText does not read the store, so its caller hands it the streak.
 */
#include "records/daily.h"

#include <algorithm>
#include <string>

#include "engine/number_text.h"
#include "records/keys.h"

namespace game::records {
namespace {

// Each step can be undone, so two days never share a mixed value, though their numbers differ by
// little.
std::uint64_t mix(std::uint64_t x) {  // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The cap leaves room for countDailyRun to add one to a streak without overflowing an int.
int clampedCount(int value) { return std::clamp(value, 0, 1'000'000'000); }

}  // namespace

int dayNumber(std::int64_t unixSeconds) {
    std::int64_t day = unixSeconds / 86400;
    if (unixSeconds % 86400 < 0) --day;
    // A time before 1970 becomes day 0; the upper limit keeps civilDate's sums within an int.
    return static_cast<int>(std::clamp<std::int64_t>(day, 0, 1'000'000));
}

std::string civilDate(int day) {
    // Howard Hinnant's days-to-civil.
    const int z = day + 719468;
    // Years are reckoned from March, so the leap day comes last. Day 0 gives era 4, yoe 369, doy
    // 306 and mp 10: 1 January, with 1969 raised to 1970.
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return engine::zeroPadded(y, 4) + "-" + engine::zeroPadded(m, 2) + "-" + engine::zeroPadded(d, 2);
}

std::uint64_t daySeed(int day) {
    const std::uint64_t seed = mix(0x5A454E54524F5641ull ^ static_cast<std::uint64_t>(day));
    return seed != 0 ? seed : 1;
}

DailyStanding dailyStanding(const engine::PrefsStore& store, int day) {
    DailyStanding s;
    const int last = store.getInt(keys::kDailyDay);
    s.streak = clampedCount(store.getInt(keys::kDailyStreak));
    // Taken before a lapsed streak is zeroed: with 5 stored as the streak and 4 as the best, the
    // best becomes 5.
    s.bestStreak = std::max(s.streak, clampedCount(store.getInt(keys::kDailyBestStreak)));
    // A streak is alive while its last day is today or yesterday.
    if (last != day && last != day - 1) s.streak = 0;
    if (last == day) {
        s.counted = true;
        s.score = clampedCount(store.getInt(keys::kDailyScore));
        s.planets = clampedCount(store.getInt(keys::kDailyPlanets));
    }
    return s;
}

DailyStanding countDailyRun(engine::PrefsStore& store, const DailyResult& run) {
    DailyStanding s = dailyStanding(store, run.day);
    if (s.counted) {
        s.counted = false;  // a practice try: the day's result stays
        return s;
    }
    const int last = store.getInt(keys::kDailyDay);
    // A streak of 4 that was counted yesterday becomes 5; after a gap it starts again at 1.
    s.streak = last == run.day - 1 ? s.streak + 1 : 1;
    s.bestStreak = std::max(s.bestStreak, s.streak);
    s.counted = true;
    s.score = clampedCount(run.score);
    s.planets = static_cast<int>(std::count_if(run.planets.begin(), run.planets.end(),
                                               [](PlanetOutcome o) { return o != PlanetOutcome::Lost; }));
    store.setInt(keys::kDailyScore, s.score);
    store.setInt(keys::kDailyPlanets, s.planets);
    store.setInt(keys::kDailyStreak, s.streak);
    store.setInt(keys::kDailyBestStreak, s.bestStreak);
    store.setInt(keys::kDailyDay, run.day);  // last: the day counts once everything is written
    return s;
}

std::string shareText(const DailyResult& run, int streak) {
    std::string grid;
    // A run of 31 planets shows 30 squares and a plus; the cleared count below still goes over all
    // 31.
    constexpr std::size_t kShown = 30;
    for (std::size_t i = 0; i < run.planets.size() && i < kShown; ++i) {
        switch (run.planets[i]) {
            case PlanetOutcome::Clean: grid += "\U0001F7E9"; break;  // green square
            case PlanetOutcome::Hit: grid += "\U0001F7E8"; break;    // yellow square
            case PlanetOutcome::Lost: grid += "\U0001F7E5"; break;   // red square
        }
    }
    if (run.planets.size() > kShown) grid += "+";
    const auto cleared =
        std::count_if(run.planets.begin(), run.planets.end(), [](PlanetOutcome o) { return o != PlanetOutcome::Lost; });
    std::string text = "Zentrova Daily " + civilDate(run.day) + "\n" + grid + "\n";
    text += std::to_string(cleared) + (cleared == 1 ? " planet" : " planets") + ", score " + std::to_string(run.score);
    if (streak > 1) text += ", " + std::to_string(streak) + "-day streak";
    return text;
}

}  // namespace game::records
