/*
 * Follows one run at a time in run_. The game manager's set-up hook resets it and keeps the state
 * a replay starts from, the launch hook notes the current tick, and update() counts the frame
 * before comparing the manager's values with those last seen. That comparison turns a cleared
 * planet or a loss into an outcome, a checkpoint and, where the mode calls for one, a result.
 * Results are filed before onResult is told, because filing fills in the bests, places and
 * standings they carry. A replay takes the same path but skips the filing.
 */
#include "records/run_recorder.h"

#include <cmath>

#include "engine/scene.h"
#include "engine/time.h"
#include "gameplay/game_manager.h"
#include "state/keys.h"

namespace game::records {

RunRecorder* RunRecorder::Instance = nullptr;

namespace {

// The items owned, as the replay keeps them: missiles in bits 0..13, satellites in 14..29.
std::uint32_t ownedItems(const engine::PrefsStore& store) {
    // Missile 3 sets 1 << 3 = 8 and satellite 2 sets 1 << 16 = 65536, so owning just those two
    // gives 65544. The top two bits stay clear.
    std::uint32_t owned = 0;
    for (int n = 0; n < 14; ++n)
        if (store.getInt(state::key(state::kMissPrefix, n)) == 1) owned |= 1u << n;
    for (int n = 0; n < 16; ++n)
        if (store.getInt(state::key(state::kSatPrefix, n)) == 1) owned |= 1u << (14 + n);
    return owned;
}

// The frames per second of a frame length, when it is a whole rate that gives exactly that
// length again (a replay runs its frames at the same length, to the bit).
int wholeRate(float frameSeconds) {
    // Zero means no usable rate. The float nearest 1/120 rounds to 120 and converts back to the
    // same float, so it gives 120; 0.017 rounds to 59, but 1/59 is about 0.01695, so it gives 0.
    if (frameSeconds <= 0) return 0;
    const double rate = std::round(1.0 / frameSeconds);
    if (rate < 1 || rate > 1000) return 0;
    return static_cast<float>(1.0 / rate) == frameSeconds ? static_cast<int>(rate) : 0;
}

}  // namespace

RunRecorder::~RunRecorder() {
    // A newer recorder may have taken the pointer already; destroying the old one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void RunRecorder::created() {
    Instance = this;
    // The game manager has to exist before this runs, since it is used without a check.
    GameManager& gm = *GameManager::Instance;
    gm.onSetUp = [this] { setUpStarting(); };
    gm.onLaunchTap = [this] { launchTapped(); };
}

int RunRecorder::today() const { return dayNumber(scene().platform().wallClockSeconds()); }

void RunRecorder::enterDaily(int day) {
    // The day and the seed change together: the set-up records the day only while the seed is not
    // zero, and day 0 marks a run that is not daily.
    dailyDay_ = day;
    GameManager::Instance->dailySeed = daySeed(day);
}

void RunRecorder::leaveDaily() {
    dailyDay_ = 0;
    GameManager::Instance->dailySeed = 0;
}

void RunRecorder::setUpStarting() {
    // Must come before run_ is replaced, as filing an abandoned daily try reads the old run's
    // score, outcomes and day.
    if (run_.active && !run_.lost) finishAbandoned();
    const GameManager& gm = *GameManager::Instance;
    run_ = Run{};
    ++planetSerial_;
    run_.active = true;
    // Arming lasts for one set-up, so the game after a replay is filed as usual.
    run_.replay = replayArmed_;
    replayArmed_ = false;
    // Score, health and missiles are read on the first counted update, not here.
    run_.baseline = true;
    Replay& r = run_.recording;
    r.mode = static_cast<std::uint8_t>(prefs().getInt(state::kGameMode));
    r.level = static_cast<std::uint8_t>(prefs().getInt(state::kLevel));
    r.day = gm.dailySeed != 0 ? static_cast<std::uint32_t>(dailyDay_) : 0;
    r.owned = ownedItems(prefs());
    r.randomState = scene().random().state();
    r.startedInPlay = engineTime().timeScale > 0;
    r.ringTurns = {{gm.planet1->child(1).localRotation, gm.planet2->child(1).localRotation}};
    run_.startStars = prefs().getInt(state::kStars);
}

void RunRecorder::launchTapped() {
    // Taps before the first counted frame carry tick 0, and two taps in one frame are kept as two
    // equal entries.
    if (run_.active && !run_.lost) run_.recording.taps.push_back(run_.tick);
}

void RunRecorder::update() {
    if (!run_.active || run_.lost) return;
    countFrame();
    watchPlanet();
}

void RunRecorder::countFrame() {
    const engine::Time& time = engineTime();
    if (time.deltaTime <= 0) return;  // paused: the run stands still, and so does its replay
    ++run_.tick;
    run_.seconds += time.deltaTime;
    // The rate comes from the unscaled length, so a change of time scale alone does not spoil the
    // recording. The first counted frame fixes the rate; a later frame of another rate, or one
    // with no whole rate, makes the run unreplayable for good.
    const int rate = wholeRate(time.unscaledDeltaTime);
    if (run_.recording.tickRate == 0) run_.recording.tickRate = static_cast<std::uint32_t>(rate);
    if (rate == 0 || static_cast<std::uint32_t>(rate) != run_.recording.tickRate) run_.replayable = false;
}

// With 5 launched on earlier planets, 8 missiles at this planet's start and 3 left, this gives 5 +
// 5 = 10. If the count rises above its start, the planet adds 0 rather than a negative number.
int RunRecorder::launched() const { return run_.launchedBefore + std::max(0, run_.planetMissiles - run_.missilesLeft); }

void RunRecorder::watchPlanet() {
    const GameManager& gm = *GameManager::Instance;
    // In mode 2 the planet counter tells planets apart, in other modes the level number; a changed
    // key means a new planet.
    const int key = gm.gameMode == 2 ? gm.planetCounter() : gm.currentLevel;
    if (run_.baseline) run_.startScore = gm.score;  // a level keeps the score of the one before
    if (run_.baseline || key != run_.planetKey) {
        if (!run_.baseline) {
            // Needs the old planetMissiles and missilesLeft, so it runs before they are
            // overwritten below.
            run_.launchedBefore = launched();  // the planet before, as last seen
            ++planetSerial_;
        }
        run_.baseline = false;
        run_.planetKey = key;
        run_.planetMissiles = gm.numberOfMissles;
        run_.missilesLeft = gm.numberOfMissles;
        run_.planetHits = 0;
        run_.planetCleared = false;
        run_.planetStartSeconds = run_.seconds;
        run_.health = gm.health;
    }
    run_.missilesLeft = gm.numberOfMissles;
    // Only drops count as hits: health going from 3 to 1 adds 2, while a gain just moves the
    // reference for the next frame.
    if (gm.health < run_.health) {
        run_.hits += run_.health - gm.health;
        run_.planetHits += run_.health - gm.health;
    }
    run_.health = gm.health;
    // A loss wins over a clear seen in the same frame, and planetCleared keeps a clear from being
    // reported again on later frames.
    if (gm.lost) {
        runLost();
    } else if (!run_.planetCleared && gm.numberofMission <= 0 && gm.health > 0) {
        planetCleared();
    }
}

std::optional<Replay> RunRecorder::replaySoFar() const {
    if (!run_.active || !run_.replayable || run_.recording.tickRate == 0) return std::nullopt;
    Replay r = run_.recording;
    // The end is written into the copy, so the run can go on recording. Its score counts from the
    // run's start, as in the checkpoints.
    r.end = {run_.tick, GameManager::Instance->score - run_.startScore, GameManager::Instance->health};
    return r;
}

RunResult RunRecorder::resultSoFar(RunResult::Kind kind) const {
    const GameManager& gm = *GameManager::Instance;
    RunResult result;
    result.kind = kind;
    result.mode = run_.recording.mode;
    result.level = gm.currentLevel;
    result.daily = run_.recording.day != 0;
    result.replay = run_.replay;
    result.planetsCleared = run_.planetsCleared;
    result.score = gm.score - run_.startScore;
    // Spending more stars than were earned would make this negative, so it stops at 0.
    result.starsEarned = std::max(0, prefs().getInt(state::kStars) - run_.startStars);
    result.launched = launched();
    result.hits = run_.hits;
    // An endless run is timed whole, a level only from its planet's start; 12.3456 seconds becomes
    // 12346 ms.
    const double seconds = kind == RunResult::Kind::EndlessOver ? run_.seconds : run_.seconds - run_.planetStartSeconds;
    result.millis = static_cast<int>(std::lround(seconds * 1000));
    return result;
}

void RunRecorder::planetCleared() {
    run_.planetCleared = true;
    ++run_.planetsCleared;
    run_.outcomes.push_back(run_.planetHits > 0 ? PlanetOutcome::Hit : PlanetOutcome::Clean);
    const GameManager& gm = *GameManager::Instance;
    const Checkpoint here{run_.tick, gm.score - run_.startScore, gm.health};
    run_.recording.checkpoints.push_back(here);
    if (onCheckpoint) onCheckpoint(here, false);
    if (run_.recording.mode == 2) return;  // the endless run goes on
    RunResult result = resultSoFar(RunResult::Kind::LevelWon);
    // The run's own count may span several levels, but a level's result stands for one planet.
    result.planetsCleared = 1;
    if (!run_.replay) fileLevel(result);
    if (onResult) onResult(result);
}

void RunRecorder::runLost() {
    // Stops further counting and taps, and keeps the next set-up from treating this run as
    // abandoned.
    run_.lost = true;
    run_.outcomes.push_back(PlanetOutcome::Lost);
    const GameManager& gm = *GameManager::Instance;
    if (onCheckpoint) onCheckpoint({run_.tick, gm.score - run_.startScore, gm.health}, true);
    RunResult result =
        resultSoFar(run_.recording.mode == 2 ? RunResult::Kind::EndlessOver : RunResult::Kind::LevelLost);
    if (!run_.replay) {
        // Daily is tested first, so a daily run goes to the day's standing and not to the endless
        // list.
        if (result.daily)
            fileDaily(result);
        else if (result.kind == RunResult::Kind::EndlessOver)
            fileEndless(result);
        else
            result.bestLevel = Records(prefs()).level(result.mode, result.level);
    }
    if (onResult) onResult(result);
}

void RunRecorder::finishAbandoned() {
    // A daily try left before its end still counts as the day's try, with what it reached.
    if (!run_.replay && run_.recording.day != 0) {
        // Filed only: onResult is not told of an abandoned try.
        RunResult result = resultSoFar(RunResult::Kind::EndlessOver);
        fileDaily(result);
    }
    run_.active = false;
}

void RunRecorder::fileLevel(RunResult& result) {
    Records records(prefs());
    // Read before adding, or the best shown could be this very run.
    result.bestLevel = records.level(result.mode, result.level);
    const std::optional<Replay> replay = replaySoFar();
    result.newBest =
        records.addLevel(result.mode, result.level, {run_.planetHits, result.millis}, replay ? &*replay : nullptr);
}

void RunRecorder::fileEndless(RunResult& result) {
    Records records(prefs());
    const std::vector<EndlessRecord> kept = records.endless();
    if (!kept.empty()) result.bestScore = kept.front().score;
    const std::optional<Replay> replay = replaySoFar();
    result.place = records.addEndless(result.score, result.planetsCleared, today(), replay ? &*replay : nullptr);
    // A tie with the old best is no new best, even in place 0; with no earlier record, place 0 is
    // enough.
    result.newBest = result.place == 0 && (!result.bestScore || result.score > *result.bestScore);
}

void RunRecorder::fileDaily(RunResult& result) {
    DailyResult day{static_cast<int>(run_.recording.day), result.score, run_.outcomes};
    // The share text needs the streak, so the day is counted first.
    result.standing = countDailyRun(prefs(), day);
    result.shareText = shareText(day, result.standing->streak);
}

}  // namespace game::records
