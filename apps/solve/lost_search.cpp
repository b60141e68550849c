#include "apps/solve/lost_search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/driver/headless_game.h"
#include "apps/driver/level_start.h"
#include "apps/solve/pipe_io.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "state/keys.h"

namespace proof {
namespace {

// Launch gaps in frames: one schedule launches every missile this many frames after the last.
constexpr int kGaps[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 60};
constexpr int kKeptTaps = 32;    // frames of a schedule kept to name it
constexpr int kAfterLoss = 300;  // frames the missiles still in flight get after a loss

// What one schedule came to, sent up a pipe as it is.
struct Outcome {
    std::int32_t played = 0;
    std::int32_t lost = 0;
    std::int32_t won = 0;
    std::int32_t keyOnLoss = 0;
    std::int32_t keyBeforeWin = 0;
    std::int32_t taps = 0;
    std::int32_t frames[kKeptTaps] = {};
};

// Taps after each wait (later while the button takes no tap), then lets the missiles in flight
// resolve, with the progress key watched after every frame.
Outcome play(driver::HeadlessGame& game, const std::string& key, const std::vector<int>& waits, int settleFrames) {
    game::GameManager& gm = game.gameManager();
    engine::Object& button = game.launchButton();
    Outcome out;
    out.played = 1;
    int frame = 0;
    bool written = game.prefs().getInt(key) == 1;
    auto look = [&] {
        ++frame;
        if (!written && game.prefs().getInt(key) == 1) {
            written = true;
            if (!gm.planetWon()) out.keyBeforeWin = 1;
        }
    };
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            look();
        }
    };
    for (const int wait : waits) {
        if (gm.lost || gm.numberOfMissles <= 0) break;
        step(wait - 1);
        for (int guard = 0; guard < 600 && !gm.lost && !game.tappable(button); ++guard) step(1);
        if (gm.lost || !game.tappable(button)) break;
        if (out.taps < kKeptTaps) out.frames[out.taps] = frame + 1;
        ++out.taps;
        game.tap(button);
        look();
    }
    for (int i = 0; i < settleFrames && !gm.lost && gm.numberofMission > 0; ++i) step(1);
    if (gm.lost) step(kAfterLoss);
    out.lost = gm.lost ? 1 : 0;
    out.won = gm.planetWon() ? 1 : 0;
    out.keyOnLoss = gm.lost && game.prefs().getInt(key) == 1 ? 1 : 0;
    return out;
}

std::string scheduleText(const Outcome& o) {
    std::string text;
    for (int i = 0; i < o.taps && i < kKeptTaps; ++i) text += (i ? "," : "") + std::to_string(o.frames[i]);
    return text;
}

// Builds the level and runs it to the first frame its launch button takes a tap.
void startAtFirstTap(driver::HeadlessGame& game, int level, int mode) {
    driver::startLevel(game, level, mode);
    for (int i = 0; i < 600 && game.scene().time().timeScale != 1; ++i) game.frames(1);
    const game::GameManager& gm = game.gameManager();
    if (game.scene().time().timeScale != 1 || gm.currentLevel != level || gm.gameMode != mode)
        throw std::runtime_error("level " + std::to_string(level) + " mode " + std::to_string(mode) + " did not start");
    for (int i = 0; i < 600 && !game.tappable(game.launchButton()); ++i) game.frames(1);
    if (!game.tappable(game.launchButton()))
        throw std::runtime_error("the launch button never takes a tap on level " + std::to_string(level));
}

}  // namespace

LostSearchResult searchLostSchedules(int level, int mode, const LostSearchOptions& options) {
    const engine::LogSink previousSink = engine::setLogSink([](std::string_view) {});
    struct RestoreSink {
        const engine::LogSink& sink;
        ~RestoreSink() { engine::setLogSink(sink); }
    } restore{previousSink};

    driver::HeadlessGame game({}, options.seed);
    startAtFirstTap(game, level, mode);
    const std::string key = state::key(mode == 0 ? state::kLevelSPrefix : state::kLevelMPrefix, level);
    const int missiles = game.gameManager().numberOfMissles;

    std::vector<std::vector<int>> schedules;
    for (const int gap : kGaps) schedules.emplace_back(static_cast<std::size_t>(missiles), gap);
    std::mt19937_64 rng(options.seed * 1000003u + static_cast<std::uint64_t>(level) * 7919u +
                        static_cast<std::uint64_t>(mode) * 104729u);
    std::uniform_int_distribution<int> wait(1, std::max(1, options.longestRandomWait));
    for (int i = 0; i < options.randomSchedules; ++i) {
        std::vector<int> waits(static_cast<std::size_t>(missiles));
        for (int& w : waits) w = wait(rng);
        schedules.push_back(std::move(waits));
    }

    // Each schedule in a child of this first tappable frame, up to `jobs` at a time; an outcome is
    // a few hundred bytes, which a pipe takes whole, so a child never waits for its reader.
    LostSearchResult result;
    result.level = level;
    result.mode = mode;
    std::map<pid_t, int> running;  // child -> read end of its pipe
    auto collect = [&] {
        int status = 0;
        const pid_t done = ::wait(&status);
        if (done < 0) throw std::runtime_error(std::string("wait failed: ") + std::strerror(errno));
        const auto it = running.find(done);
        if (it == running.end()) return;
        Outcome o;
        if (!readAll(it->second, &o, sizeof o) || !o.played)
            throw std::runtime_error("a schedule of level " + std::to_string(level) + " died");
        ::close(it->second);
        running.erase(it);
        ++result.schedules;
        result.lost += o.lost;
        result.won += o.won;
        result.keysOnLoss += o.keyOnLoss;
        result.keysBeforeWin += o.keyBeforeWin;
        if ((o.keyOnLoss || o.keyBeforeWin) && result.firstFault.empty()) result.firstFault = scheduleText(o);
    };
    for (const std::vector<int>& waits : schedules) {
        while (static_cast<int>(running.size()) >= std::max(1, options.jobs)) collect();
        // A child that throws reports nothing played.
        const Child child = startChild([&] { return play(game, key, waits, options.settleFrames); }, Outcome{});
        running[child.pid] = child.readEnd;
    }
    while (!running.empty()) collect();
    return result;
}

}  // namespace proof
