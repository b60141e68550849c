/*
 * Keeps the best endless runs and the best result of each level in the preferences store, one
 * integer per key. Reading goes through readSlot or level, which return nothing for an unused or
 * out-of-range record; the replay getters ask them first, so a replay without a valid record is
 * not returned. Writing marks the record empty, writes its replay and values, and marks it used
 * last. That order must stay, because it is what makes a half-written record read as empty.
 */
#include "records/records.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "records/keys.h"

namespace game::records {
namespace {

// These limits serve both directions: values are clamped to them when written and checked against
// them when read, so a record written here passes its own check later.
constexpr int kMaxScore = 1'000'000'000;
constexpr int kMaxPlanets = 1'000'000;
constexpr int kMaxDay = 1'000'000;  // year 4707
constexpr int kMaxMillis = 24 * 3600 * 1000;
constexpr int kLevels = 51;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

void logIgnored(const std::string& what) { engine::log("records: ignoring " + what + " (a value out of range)"); }

}  // namespace

// Strict, so an equal result is not better and the older record stays. Losing 2 health in 90 s
// beats losing 3 in 40 s.
bool better(const LevelRecord& a, const LevelRecord& b) {
    return a.healthLost != b.healthLost ? a.healthLost < b.healthLost : a.millis < b.millis;
}

// The used mark must be exactly 1 before the other keys are looked at.
std::optional<EndlessRecord> Records::readSlot(int slot) const {
    if (store_.getInt(keys::endless(slot, "used")) != 1) return std::nullopt;
    EndlessRecord r{store_.getInt(keys::endless(slot, "score")), store_.getInt(keys::endless(slot, "planets")),
                    store_.getInt(keys::endless(slot, "day")), slot};
    if (!inRange(r.score, 0, kMaxScore) || !inRange(r.planets, 0, kMaxPlanets) || !inRange(r.day, 0, kMaxDay)) {
        logIgnored("endless record " + std::to_string(slot));
        return std::nullopt;
    }
    return r;
}

std::vector<EndlessRecord> Records::endless() const {
    std::vector<EndlessRecord> out;
    for (int slot = 0; slot < keys::kEndlessSlots; ++slot)
        if (auto r = readSlot(slot)) out.push_back(*r);
    // Equal runs stay in slot order, the order they were read in.
    std::sort(out.begin(), out.end(), [](const EndlessRecord& a, const EndlessRecord& b) {
        // Higher score first, then more planets. The slot number settles full ties, which gives a
        // fixed order although std::sort is not stable.
        if (a.score != b.score) return a.score > b.score;
        return a.planets != b.planets ? a.planets > b.planets : a.slot < b.slot;
    });
    return out;
}

// Fills a free slot if there is one, otherwise replaces the last run of the sorted list. With ten
// runs kept and 500 the lowest score, a run of 500 is turned away and one of 501 takes that slot.
std::optional<int> Records::addEndless(int score, int planets, int day, const Replay* replay) {
    const std::vector<EndlessRecord> kept = endless();
    int slot = -1;
    if (static_cast<int>(kept.size()) < keys::kEndlessSlots) {
        // The first slot not in use (a slot read as empty because its values were hostile counts too).
        std::vector<bool> used(keys::kEndlessSlots, false);
        for (const EndlessRecord& r : kept) used[static_cast<std::size_t>(r.slot)] = true;
        // With slots 0, 1 and 3 in use this finds 2. Fewer than ten runs were kept, so the search
        // cannot reach the end.
        slot = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
    } else if (score > kept.back().score) {
        slot = kept.back().slot;
    } else {
        return std::nullopt;
    }
    // The slot is marked unused while it is rewritten, and used again last.
    store_.setInt(keys::endless(slot, "used"), 0);
    // Called for a null replay too: it then stores a byte count of 0, so the slot's former replay
    // cannot be taken for the new run's.
    writeReplay(keys::endlessOwner(slot), replay);
    store_.setInt(keys::endless(slot, "score"), std::clamp(score, 0, kMaxScore));
    store_.setInt(keys::endless(slot, "planets"), std::clamp(planets, 0, kMaxPlanets));
    store_.setInt(keys::endless(slot, "day"), std::clamp(day, 0, kMaxDay));
    store_.setInt(keys::endless(slot, "used"), 1);
    int place = 0;
    // With 900, 700 and 500 kept, a run of 600 gets place 2 minus the one it beats, which is 1 + 1
    // = 2 runs ahead, counted from 0.
    for (const EndlessRecord& r : kept)
        if (r.slot != slot && r.score >= score) ++place;
    return place;
}

std::optional<LevelRecord> Records::level(int mode, int level) const {
    if ((mode != 0 && mode != 1) || !inRange(level, 0, kLevels - 1)) return std::nullopt;
    // The health lost is kept plus one, so 0 (a key never written) means no record.
    const int lost = store_.getInt(keys::level(mode, level, "lost"));
    if (lost == 0) return std::nullopt;
    // A stored 1 is a clean run with no health lost, and a stored 4 means 3 lost.
    LevelRecord r{lost - 1, store_.getInt(keys::level(mode, level, "ms"))};
    if (!inRange(r.healthLost, 0, 1000) || !inRange(r.millis, 0, kMaxMillis)) {
        logIgnored("the record of level " + std::to_string(level) + " in mode " + std::to_string(mode));
        return std::nullopt;
    }
    return r;
}

bool Records::addLevel(int mode, int level, LevelRecord result, const Replay* replay) {
    if ((mode != 0 && mode != 1) || !inRange(level, 0, kLevels - 1)) return false;
    const std::optional<LevelRecord> best = this->level(mode, level);
    if (best && !better(result, *best)) return false;
    // Clamped after the comparison and before the write, so that level() accepts the values when
    // it reads them back.
    result.healthLost = std::clamp(result.healthLost, 0, 1000);
    result.millis = std::clamp(result.millis, 0, kMaxMillis);
    // Zero here hides the record until the last write below sets the real value plus one.
    store_.setInt(keys::level(mode, level, "lost"), 0);
    writeReplay(keys::levelOwner(mode, level), replay);
    store_.setInt(keys::level(mode, level, "ms"), result.millis);
    store_.setInt(keys::level(mode, level, "lost"), result.healthLost + 1);
    return true;
}

// Packs bytes lowest first: 01 02 03 04 05 becomes the count 5, word 0 = 0x04030201 and word 1 =
// 5. Words left from a longer replay are not erased, since the count says where reading stops.
void Records::writeReplay(std::string_view owner, const Replay* replay) {
    std::vector<std::uint8_t> bytes;
    if (replay) bytes = encode(*replay);
    if (static_cast<int>(bytes.size()) > kMaxReplayBytes) bytes.clear();
    const auto count = static_cast<int>(bytes.size());
    // A count of 0 during the rewrite makes an interrupted one read as no replay.
    store_.setInt(keys::replayCount(owner), 0);
    for (int word = 0; word * 4 < count; ++word) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && word * 4 + i < count; ++i)
            value |= std::uint32_t(bytes[static_cast<std::size_t>(word * 4 + i)]) << (8 * i);
        store_.setInt(keys::replayWord(owner, word), static_cast<int>(value));
    }
    store_.setInt(keys::replayCount(owner), count);
}

std::optional<Replay> Records::readReplay(std::string_view owner) const {
    const int count = store_.getInt(keys::replayCount(owner));
    if (count <= 0) return std::nullopt;
    if (count > kMaxReplayBytes) {
        logIgnored("the replay " + std::string(owner));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (int word = 0; word * 4 < count; ++word) {
        // Unsigned, so a word stored as a negative integer shifts down without copies of its sign
        // bit.
        const auto value = static_cast<std::uint32_t>(store_.getInt(keys::replayWord(owner, word)));
        for (int i = 0; i < 4 && word * 4 + i < count; ++i)
            bytes[static_cast<std::size_t>(word * 4 + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // A missing or altered word shows up as a wrong checksum in decode, and the replay is dropped
    // with a log line while the record stays.
    Decoded decoded = decode(bytes);
    if (!decoded.replay) engine::log("records: the replay " + std::string(owner) + " is not kept: " + decoded.error);
    return std::move(decoded.replay);
}

std::optional<Replay> Records::endlessReplay(int slot) const {
    if (!readSlot(slot)) return std::nullopt;
    return readReplay(keys::endlessOwner(slot));
}

std::optional<Replay> Records::levelReplay(int mode, int level) const {
    if (!this->level(mode, level)) return std::nullopt;
    return readReplay(keys::levelOwner(mode, level));
}

}  // namespace game::records
