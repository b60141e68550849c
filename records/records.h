#pragma once
// The player's records, kept in the preferences store: the ten best endless runs (score, planets,
// day) and, for each level and mode, the best result (fewest health lost, then fastest), each with
// the replay of the run that set it. Every value read back is checked: a slot with a value out of
// range is treated as empty and logged once, never shown or played.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/prefs_store.h"
#include "records/replay.h"

namespace game::records {

struct EndlessRecord {
    int score = 0;
    int planets = 0;
    int day = 0;  // days since 1970-01-01 (UTC)
    int slot = -1;
};

struct LevelRecord {
    int healthLost = 0;
    int millis = 0;  // game time from the planet's start to its last mission
};

// Better: fewer health lost, then less time.
bool better(const LevelRecord& a, const LevelRecord& b);

class Records {
public:
    explicit Records(engine::PrefsStore& store) : store_(store) {}

    // Best first, at most ten.
    std::vector<EndlessRecord> endless() const;
    // The place (0 = best) the run takes among the ten, or nothing when it does not get in. The
    // weakest run makes way for it.
    std::optional<int> addEndless(int score, int planets, int day, const Replay* replay);

    std::optional<LevelRecord> level(int mode, int level) const;
    // True when the result is the new best of that level and mode (and was kept).
    bool addLevel(int mode, int level, LevelRecord result, const Replay* replay);

    std::optional<Replay> endlessReplay(int slot) const;
    std::optional<Replay> levelReplay(int mode, int level) const;

    // The longest replay kept; a longer run keeps its record without one.
    static constexpr int kMaxReplayBytes = 4096;

private:
    std::optional<EndlessRecord> readSlot(int slot) const;
    void writeReplay(std::string_view owner, const Replay* replay);
    std::optional<Replay> readReplay(std::string_view owner) const;

    engine::PrefsStore& store_;
};

}  // namespace game::records
