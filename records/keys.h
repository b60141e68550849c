#pragma once
// The store keys of the records, the replays and the daily planet. They are new keys beside the
// game's own, so a store from before them loads unchanged and simply has no records yet.
#include <string>
#include <string_view>

namespace game::records::keys {

// Endless slot i (0..9): rec_e<i>_used is written last, so a slot cut short by a crash stays empty.
inline constexpr int kEndlessSlots = 10;
std::string endless(int slot, std::string_view field);  // "rec_e3_score"
// Best of a level in mode 0 or 1: "rec_s12_lost" / "rec_m12_ms".
std::string level(int mode, int level, std::string_view field);
// A replay's bytes, four to a value, under a name: "rpl_e3_n" (the byte count), "rpl_e3_0", ...
std::string replayCount(std::string_view owner);
std::string replayWord(std::string_view owner, int index);
std::string endlessOwner(int slot);           // "e3"
std::string levelOwner(int mode, int level);  // "s12", "m12"

inline constexpr std::string_view kDailyDay = "daily_day";        // the last day whose try counted
inline constexpr std::string_view kDailyStreak = "daily_streak";  // days in a row, up to that day
inline constexpr std::string_view kDailyBestStreak = "daily_best_streak";
inline constexpr std::string_view kDailyScore = "daily_score";
inline constexpr std::string_view kDailyPlanets = "daily_planets";

}  // namespace game::records::keys
