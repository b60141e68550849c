// The records kept in the store, the replay's bytes and the daily planet's calendar and streak.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/headless/memory_prefs_store.h"
#include "records/daily.h"
#include "records/keys.h"
#include "records/records.h"
#include "records/replay.h"

namespace {

using namespace game::records;

// The values stretch the encoding: randomState has its top bit set, owned its low 30 bits, and one
// ring turn is negative. The taps never go backwards but repeat a frame (41 twice) and leap from
// 5000 to 200000, so both a gap of zero and a very long one must survive. Tests change a copy of
// this run to get their special cases.
Replay sampleReplay() {
    Replay r;
    r.mode = 2;
    r.day = 20445;
    r.owned = 0x3FFFFFFFu;
    r.randomState = 0xDEADBEEFCAFEF00Dull;
    r.tickRate = 120;
    r.startedInPlay = true;
    r.ringTurns = {{1234.5678f, -0.001f}};
    r.taps = {0, 40, 41, 41, 5000, 200000};
    r.checkpoints = {{900, 30, 3}, {2400, 65, 2}};
    r.end = {3000, 70, 0};
    return r;
}

TEST(ReplayBytes, RoundTripAndAFewBytesATap) {
    const Replay r = sampleReplay();
    const std::vector<std::uint8_t> bytes = encode(r);
    const Decoded back = decode(bytes);
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(*back.replay, r);
    // Six taps, two checkpoints and the header together must stay under 64 bytes.
    EXPECT_LT(bytes.size(), 64u);
}

// The bytes a run was kept as before the rings' turn was recorded: they load as they are, and a
// replay without ring turns is written the same way.
TEST(ReplayBytes, ARunOfTheFirstFormatStillLoads) {
    const std::vector<std::uint8_t> firstFormat = {
        0x01, 0x02, 0x00, 0xDD, 0x9F, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x8D, 0xE0, 0xFB, 0xD7, 0xFC, 0xDD, 0xEF,
        0xD6, 0xDE, 0x01, 0x78, 0x01, 0x06, 0x00, 0x28, 0x01, 0x00, 0xDF, 0x26, 0xB8, 0xF3, 0x0B, 0x02, 0x84, 0x07,
        0x3C, 0x06, 0xE0, 0x12, 0x82, 0x01, 0x04, 0xB8, 0x17, 0x8C, 0x01, 0x00, 0xC8, 0x77, 0xBA, 0x7B};
    Replay r = sampleReplay();
    // A run without ring turns must come back with none at all, which differs from a pair of zero
    // turns.
    r.ringTurns.reset();
    const Decoded back = decode(firstFormat);
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(*back.replay, r);
    // Equality in this direction pins the written form too: adding ring turns must not change a
    // single byte of a replay that has none.
    EXPECT_EQ(encode(r), firstFormat);
}

TEST(ReplayBytes, DamagedBytesAreRefusedNeverPlayed) {
    const std::vector<std::uint8_t> good = encode(sampleReplay());
    // An empty input and one of three bytes come first, so decode must cope with less than a whole
    // header.
    std::vector<std::vector<std::uint8_t>> damaged = {{}, {1, 2, 3}};
    damaged.emplace_back(good.begin(), good.end() - 1);  // cut short
    damaged.emplace_back(good.begin() + 1, good.end());  // lost its start
    for (std::size_t i = 0; i < good.size(); ++i) {      // any byte changed
        damaged.push_back(good);
        // Flipping one bit gives a different value whatever the byte was, so each copy differs
        // from the good bytes in exactly one place.
        damaged.back()[i] ^= 0x40;
    }
    // This one is encoded whole, not altered afterwards, so decode has to look at the float
    // itself. A NaN turn would not even equal itself when compared.
    Replay notANumber = sampleReplay();
    notANumber.ringTurns = {{0.0f, std::numeric_limits<float>::quiet_NaN()}};
    damaged.push_back(encode(notANumber));
    for (const auto& bytes : damaged) EXPECT_FALSE(decode(bytes).replay) << "bytes of size " << bytes.size();
}

TEST(Records, TheTenBestEndlessRunsBestFirstTheWeakestMakesWay) {
    platform::MemoryPrefsStore store;
    Records records(store);
    // The scores arrive unsorted. The result is tested for presence, not for its number, because
    // the first run added takes place 0.
    for (int score : {50, 10, 90, 30, 70, 20, 80, 40, 60, 100})
        EXPECT_TRUE(records.addEndless(score, score / 10, 7, nullptr));
    EXPECT_FALSE(records.addEndless(5, 0, 7, nullptr)) << "worse than all ten";
    // Places count from 0, so 1 means second: 95 goes between 100 and 90 and pushes the tenth, 10,
    // off the list.
    EXPECT_EQ(records.addEndless(95, 9, 8, nullptr), 1) << "second place";
    const auto kept = records.endless();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().score, 100);
    EXPECT_EQ(kept[1].score, 95);
    EXPECT_EQ(kept.back().score, 20) << "10 made way";
}

TEST(Records, EqualEndlessRunsStayInTheOrderOfTheirSlots) {
    platform::MemoryPrefsStore store;
    Records records(store);
    // Score and planets are equal here and the day only labels each run, so the order 3, 1, 2
    // shows that the day plays no part in the ranking.
    for (int day : {3, 1, 2}) EXPECT_TRUE(records.addEndless(40, 4, day, nullptr));
    EXPECT_TRUE(records.addEndless(40, 5, 9, nullptr)) << "more planets for the same score";
    std::vector<int> days;
    for (const auto& r : records.endless()) days.push_back(r.day);
    EXPECT_EQ(days, (std::vector<int>{9, 3, 1, 2}));
}

TEST(Records, TheBestOfALevelIsFewerHitsThenFaster) {
    platform::MemoryPrefsStore store;
    Records records(store);
    const Replay replay = sampleReplay();
    // Hits are compared first and time only between equal hits: {1, 9000} beats {1, 9500}, {0,
    // 20000} beats both, and {1, 100} then loses despite its speed.
    EXPECT_TRUE(records.addLevel(0, 4, {1, 9000}, &replay));
    EXPECT_FALSE(records.addLevel(0, 4, {1, 9500}, nullptr)) << "slower";
    EXPECT_TRUE(records.addLevel(0, 4, {0, 20000}, &replay)) << "no hits beats faster";
    EXPECT_FALSE(records.addLevel(0, 4, {1, 100}, nullptr));
    ASSERT_TRUE(records.level(0, 4));
    EXPECT_EQ(records.level(0, 4)->healthLost, 0);
    EXPECT_FALSE(records.level(1, 4)) << "the other mode keeps its own";
    // The refused runs passed no replay, so this also shows that they left the stored one alone.
    EXPECT_EQ(records.levelReplay(0, 4), replay);
    // With no hits and a time of 1 these results would be hard to beat, so it is the mode or level
    // number that gets them refused.
    EXPECT_FALSE(records.addLevel(2, 4, {0, 1}, nullptr)) << "levels are of modes 0 and 1 only";
    EXPECT_FALSE(records.addLevel(0, 51, {0, 1}, nullptr));
}

// A store written by hand (or by a corrupt file) never shows a record out of range, nor plays a
// replay that does not check out: each is ignored with a log line.
TEST(Records, HostileStoredValuesAreIgnoredWithALogLine) {
    struct Case {
        const char* key;
        int value;
    };
    const Case cases[] = {{"rec_e0_score", -5}, {"rec_e0_planets", 2'000'000'000},
                          {"rec_e0_day", -1},   {"rpl_e0_n", 999999},
                          {"rpl_e0_n", 40},     {"rpl_e0_2", 12345}};
    // Each case gets a fresh store holding one good run with its replay in slot 0, then overwrites
    // a single key, so a refusal can only come from that value.
    for (const Case& c : cases) {
        platform::MemoryPrefsStore store;
        Records records(store);
        const Replay replay = sampleReplay();
        records.addEndless(10, 1, 3, &replay);
        store.setInt(c.key, c.value);
        std::vector<std::string> lines;
        const engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
        const bool recordShown = !records.endless().empty();
        const bool replayPlayed = records.endlessReplay(0).has_value();
        // The sink writes to lines, which ends with this pass of the loop, so the previous sink
        // must be back before then. Both reads happen while it is in place.
        engine::setLogSink(previous);
        // A bad value may cost the record or the replay, depending on its key; the two must not
        // both come through.
        EXPECT_FALSE(recordShown && replayPlayed) << c.key << "=" << c.value;
        EXPECT_FALSE(lines.empty()) << c.key << "=" << c.value;
    }
}

TEST(Daily, CalendarDaysUtc) {
    struct Case {
        long long unixSeconds;
        int day;
        const char* date;
    };
    // Days are whole spans of 86400 seconds since 1970: second 86399 still belongs to day 0, and
    // 1798761599 and 1798761600 fall on either side of a new year. The leap day of 2000 checks the
    // century rule.
    const Case cases[] = {{0, 0, "1970-01-01"},
                          {86399, 0, "1970-01-01"},
                          {951782400, 11016, "2000-02-29"},
                          {1798761599, 20818, "2026-12-31"},
                          {1798761600, 20819, "2027-01-01"}};
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(c.unixSeconds), c.day) << c.unixSeconds;
        EXPECT_EQ(civilDate(c.day), c.date) << c.day;
    }
    EXPECT_NE(daySeed(20818), daySeed(20819));
}

TEST(Daily, TheFirstRunOfADayCountsAndTheStreakCountsDaysInARow) {
    platform::MemoryPrefsStore store;
    struct Step {
        int day;
        int score;
        bool counted;
        int streak;
    };
    // The steps share one store, so their order matters. A second run on day 101 is not counted
    // even with a better score and leaves the streak at 2; day 105 comes after two missed days and
    // starts again at 1.
    const Step steps[] = {
        {100, 30, true, 1}, {101, 20, true, 2}, {101, 90, false, 2}, {102, 10, true, 3}, {105, 40, true, 1}};
    for (const Step& s : steps) {
        const DailyStanding standing = countDailyRun(store, {s.day, s.score, {PlanetOutcome::Clean}});
        EXPECT_EQ(standing.counted, s.counted) << "day " << s.day;
        EXPECT_EQ(standing.streak, s.streak) << "day " << s.day;
    }
    EXPECT_EQ(dailyStanding(store, 105).score, 40);
    // The best streak outlives the break: 3 from days 100 to 102, although the current one is 1.
    EXPECT_EQ(dailyStanding(store, 105).bestStreak, 3);
    // The standing is worked out for the day asked about, with no run needed: after day 105, day
    // 106 passed without one, so by day 107 the streak is gone.
    EXPECT_EQ(dailyStanding(store, 107).streak, 0) << "a day missed ends the streak";
    EXPECT_FALSE(dailyStanding(store, 106).counted);
}

TEST(Daily, TheSharedTextTellsTheResultAndNoPlanet) {
    // Each outcome becomes one square, in order: green for clean, yellow for hit, red for lost.
    // The lost planet is not counted, hence 2 planets from three outcomes. The streak is handed in
    // by the caller.
    const DailyResult run{20818, 85, {PlanetOutcome::Clean, PlanetOutcome::Hit, PlanetOutcome::Lost}};
    const std::string text = shareText(run, 4);
    EXPECT_EQ(text, "Zentrova Daily 2026-12-31\n\U0001F7E9\U0001F7E8\U0001F7E5\n2 planets, score 85, 4-day streak");
}

}  // namespace
