#pragma once
// Watches every game from its set-up to its end and tells how it went: planets cleared, score,
// stars earned, missiles launched, hits taken, time. It keeps the run as a replay (the state at
// the set-up and the frame of every launch tap), files the results with the records and the daily
// planet, and hands each result to whoever shows it. During a replay it only watches: a replay
// writes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/callback.h"

#include "engine/behaviour.h"
#include "records/daily.h"
#include "records/records.h"
#include "records/replay.h"

namespace game::records {

struct RunResult {
    enum class Kind : std::uint8_t { LevelWon, LevelLost, EndlessOver };
    Kind kind = Kind::EndlessOver;
    int mode = 0;
    int level = 0;
    bool daily = false;
    bool replay = false;  // the result of a replay, not of play
    int planetsCleared = 0;
    int score = 0;
    int starsEarned = 0;
    int launched = 0;
    int hits = 0;
    int millis = 0;  // the planet's time (levels), the run's time (endless)
    // The best before this run, and whether this run beat it.
    std::optional<int> bestScore;          // endless
    std::optional<LevelRecord> bestLevel;  // levels
    bool newBest = false;
    std::optional<int> place;               // endless: its place among the ten, 0 = best
    std::optional<DailyStanding> standing;  // daily
    std::string shareText;                  // daily
};

class RunRecorder : public engine::BehaviourOf<RunRecorder> {
public:
    static RunRecorder* Instance;

    // Told of every result: a level won or lost, an endless run over.
    engine::Callback<void(const RunResult&)> onResult;
    // Told of each planet cleared and of the end, with the frame it happened on (the replay
    // player checks them against the recording).
    engine::Callback<void(const Checkpoint&, bool end)> onCheckpoint;

    // The next set-up is a replay's: watched, never filed.
    void armReplay() { replayArmed_ = true; }
    // The next set-ups are daily games of that day until leaveDaily.
    void enterDaily(int day);
    void leaveDaily();
    int dailyDay() const { return dailyDay_; }
    int today() const;

    bool running() const { return run_.active; }
    bool replaying() const { return run_.active && run_.replay; }
    // Counts set-ups and planet changes: what was shown of a planet is stale once it moves on.
    std::uint32_t planetSerial() const { return planetSerial_; }
    // Frames of game time since the set-up of the run.
    std::uint32_t tick() const { return run_.tick; }
    // The run so far as a replay (what a record keeps), when its frames were all of one length.
    std::optional<Replay> replaySoFar() const;

    ~RunRecorder() override;
    void created() override;
    void update() override;

private:
    struct Run {
        bool active = false;
        bool replay = false;
        bool baseline = false;  // the planet's starting values are still to be read
        bool replayable = true;
        Replay recording;
        std::uint32_t tick = 0;
        double seconds = 0;
        double planetStartSeconds = 0;
        int startStars = 0;
        int startScore = 0;  // the score as the run's first planet began
        int planetKey = -1;
        int planetMissiles = 0;  // on the pads when the planet started
        int missilesLeft = 0;    // as last seen
        int launchedBefore = 0;  // on the planets before this one
        int planetHits = 0;
        int health = 0;
        bool planetCleared = false;
        bool lost = false;
        int planetsCleared = 0;
        int hits = 0;
        std::vector<PlanetOutcome> outcomes;
    };

    void setUpStarting();
    void launchTapped();
    void countFrame();
    void watchPlanet();
    void planetCleared();
    void runLost();
    void finishAbandoned();
    RunResult resultSoFar(RunResult::Kind kind) const;
    void fileLevel(RunResult& result);
    void fileEndless(RunResult& result);
    void fileDaily(RunResult& result);
    int launched() const;

    Run run_;
    bool replayArmed_ = false;
    std::uint32_t planetSerial_ = 0;
    int dailyDay_ = 0;
};

}  // namespace game::records
