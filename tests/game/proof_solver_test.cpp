// The level solver: the schedule it prints wins when a player taps the launch button at those
// frames (through the real hit test, in a game of its own), the scenario script it prints wins in
// the runner, the margins it claims hold, and a level it cannot win comes with the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/driver/headless_game.h"
#include "apps/driver/level_start.h"
#include "apps/script/runner.h"
#include "apps/solve/solver.h"
#include "engine/renderers.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace {

struct Pair {
    int level;
    int mode;
};

proof::SolveOptions quick() {
    proof::SolveOptions o;
    o.randomSchedules = 0;
    return o;
}

// Taps the launch button at each frame of the schedule (frames counted from the hand-over call).
void tapAt(driver::HeadlessGame& g, const std::vector<int>& frames) {
    int now = 0;
    for (int frame : frames) {
        g.frames(frame - now - 1);
        EXPECT_TRUE(g.tap(g.object("launchButton"))) << "the button refused the tap at frame " << frame;
        now = frame;
    }
}

std::vector<int> framesOf(const proof::SolveResult& r) {
    std::vector<int> out;
    for (const proof::Tap& t : r.taps) out.push_back(t.frame);
    return out;
}

class ProofSolver : public testing::TestWithParam<Pair> {};

TEST_P(ProofSolver, PrintedScheduleWinsThroughTheLaunchButtonAndAsAScript) {
    const auto [level, mode] = GetParam();
    const proof::SolveResult r = proof::solveLevel(level, mode, quick());
    ASSERT_TRUE(r.won) << r.evidence;
    ASSERT_EQ(static_cast<int>(r.taps.size()), r.missiles);
    EXPECT_GE(r.minMargin, 0);

    driver::HeadlessGame g;
    driver::startLevel(g, level, mode);
    tapAt(g, framesOf(r));
    g.seconds(3);
    const game::GameManager& gm = *game::GameManager::Instance;
    EXPECT_EQ(gm.numberofMission, 0);
    EXPECT_FALSE(gm.lost);
    EXPECT_EQ(gm.health, r.health);
    EXPECT_EQ(gm.statusText->text, "Mission Accomplished");
    EXPECT_EQ(g.prefs().getInt(state::key(mode == 0 ? state::kLevelSPrefix : state::kLevelMPrefix, level)), 1);

    std::istringstream script(proof::scheduleScript(r));
    std::ostringstream out, err;
    script::Runner runner(script::Options{}, out, err);
    ASSERT_EQ(runner.run(script), 0) << err.str();
    const std::string printed = out.str();
    EXPECT_NE(printed.find("GameManager.numberofMission=0\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("GameManager.lost=false\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("missed"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Levels, ProofSolver,
                         testing::Values(Pair{0, 0}, Pair{0, 1}, Pair{12, 0}, Pair{36, 0}, Pair{10, 1}),
                         [](const testing::TestParamInfo<Pair>& p) {
                             return "level" + std::to_string(p.param.level) + "_mode" + std::to_string(p.param.mode);
                         });

// Whether the missile of a tap at `frame`, after the schedule's taps before it, gets out.
bool getsOut(int level, int mode, const std::vector<int>& before, int frame) {
    driver::HeadlessGame g;
    driver::startLevel(g, level, mode);
    tapAt(g, before);
    g.frames(frame - (before.empty() ? 0 : before.back()) - 1);
    const int health = game::GameManager::Instance->health;
    g.tap(g.object("launchButton"));
    g.seconds(1);
    return game::GameManager::Instance->health == health;
}

TEST(ProofSolverMargins, EveryTapMayMoveByItsMarginAndOneFrameMoreIsAHit) {
    // In mode 0 each tap hugs the satellite its predecessor became: one frame earlier than the
    // margin allows, the missile meets it.
    const proof::SolveResult r = proof::solveLevel(0, 0, quick());
    ASSERT_TRUE(r.won);
    const std::vector<int> frames = framesOf(r);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const std::vector<int> before(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(i));
        const int m = r.taps[i].margin;
        SCOPED_TRACE("tap " + std::to_string(i) + " at frame " + std::to_string(frames[i]) + ", margin " +
                     std::to_string(m));
        EXPECT_TRUE(getsOut(0, 0, before, frames[i] - m));
        EXPECT_TRUE(getsOut(0, 0, before, frames[i] + m));
        if (frames[i] - m - 1 > frames[i - 1]) {
            EXPECT_FALSE(getsOut(0, 0, before, frames[i] - m - 1));
        }
    }
}

TEST(ProofSolverBound, ALevelOutOfReachComesWithWhatBlocksIt) {
    // Waits of at most 3 frames: before long a missile meets the satellite the one before it became.
    proof::SolveOptions o = quick();
    o.maxWait = 3;
    o.margins = {0};
    o.allowCrashes = false;
    const proof::SolveResult r = proof::solveLevel(0, 0, o);
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.taps.empty());
    EXPECT_THAT(r.evidence, testing::MatchesRegex("after [1-5] of 6 launches no tap in the next 3 frames gets out: "
                                                  "0 safe, [1-3] hit a satellite.*"));
}

}  // namespace
