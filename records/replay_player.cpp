/*
 * Plays a kept run by setting the game up as it was and repeating its launch taps on the same
 * frames. play starts the setUp sequence, which puts a temporary store, seed, random state and
 * ring turns in place before loading the level. From then on tapLaunch feeds the taps, while the
 * recorder's checkpoints and update compare the run with the recording. Every ending goes through
 * finish, which puts the player's own state back.
 */
#include "records/replay_player.h"

#include "engine/scene.h"
#include "engine/time.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "records/daily.h"
#include "records/run_recorder.h"
#include "state/keys.h"

namespace game::records {

ReplayPlayer* ReplayPlayer::Instance = nullptr;

namespace {
// At 60 frames per second this is 4 seconds of the run in each step.
constexpr int kSkipFramesPerStep = 240;
}

ReplayPlayer::~ReplayPlayer() {
    if (Instance == this) Instance = nullptr;
    scene().afterInput = nullptr;
    // The scene holds a plain pointer to the sandbox, so it must let go before the sandbox is
    // destroyed.
    if (sandbox_) scene().overridePrefs(nullptr);
}

void ReplayPlayer::created() {
    Instance = this;
    scene().afterInput = [this] { tapLaunch(); };
    RunRecorder::Instance->onCheckpoint = [this](const Checkpoint& reached, bool end) {
        // The recorder reports ordinary games as well, and those are not compared with anything.
        if (playing() && RunRecorder::Instance->replaying()) checkpoint(reached, end);
    };
}

// Refuses while another replay is playing. Otherwise it clears the progress of the last one and
// returns at once; the level loads later, in setUp.
bool ReplayPlayer::play(Replay replay) {
    if (playing()) return false;
    replay_ = std::move(replay);
    nextCheckpoint_ = 0;
    tapsDone_ = 0;
    skipping_ = false;
    ending_ = false;
    speed_ = 1;
    MainMenu::Instance->clickSound();
    MainMenu::Instance->introAnimation();
    if (controls) controls->setActive(true);
    start(setUp());
    return true;
}

void ReplayPlayer::setSpeed(int speed) {
    if (speed == 1 || speed == 2 || speed == 4) speed_ = speed;
}

engine::Sequence ReplayPlayer::setUp() {
    // While this is set, taps and checks are held back and each step runs a single frame.
    settingUp_ = true;
    co_await engine::waitRealtime(1);
    MainMenu& menu = *MainMenu::Instance;
    GameManager& gm = *GameManager::Instance;
    const Replay& r = *replay_;

    // The store as the run saw it: the mode, the level and the items owned; whatever it writes stays here.
    sandbox_ = std::make_shared<engine::SandboxPrefsStore>(scene().platform().prefs());
    sandbox_->setInt(state::kGameMode, r.mode);
    sandbox_->setInt(state::kLevel, r.level);
    // One bit per item: owned = 0x4005 has bits 0, 2 and 14 set, so missiles 0 and 2 and satellite
    // 0 are owned. Items not owned are written as 0 to cover those the player has gained since.
    for (int n = 0; n < 14; ++n) sandbox_->setInt(state::key(state::kMissPrefix, n), (r.owned >> n) & 1u);
    for (int n = 0; n < 16; ++n) sandbox_->setInt(state::key(state::kSatPrefix, n), (r.owned >> (14 + n)) & 1u);
    scene().overridePrefs(sandbox_.get());
    // After the override, so the skins are chosen from the run's items.
    menu.refreshSkins();
    // Kept for finish, which gives it back when the replay is over.
    savedDailySeed_ = gm.dailySeed;
    gm.dailySeed = r.day != 0 ? daySeed(static_cast<int>(r.day)) : 0;

    for (engine::Object* panel : {menu.theMainMenu, menu.mainMenu, menu.levelSelector})
        if (panel) panel->setActive(false);
    menu.gameStarted = true;
    if (r.startedInPlay) {
        // The run was set up in a frame of game time (a restart): so is its replay.
        engineTime().timeScale = 1;
        co_await engine::nextFrame();
    }
    settingUp_ = false;
    RunRecorder::Instance->armReplay();
    // Restored after all waiting and just before the level loads, because any number drawn in
    // between would shift every later one and change the run.
    scene().random().restore(r.randomState);
    if (r.ringTurns) {
        // The rings as the run found them (the games since have turned them on).
        gm.planet1->child(1).localRotation = (*r.ringTurns)[0];
        gm.planet2->child(1).localRotation = (*r.ringTurns)[1];
    }
    gm.loadGameLevel();
    engineTime().timeScale = 1;
}

// Fast play runs more frames per step, not longer ones, so the game's arithmetic stays the same as
// in the recording.
int ReplayPlayer::framesPerStep() const {
    if (!playing() || settingUp_ || ending_) return 1;
    return skipping_ ? kSkipFramesPerStep : speed_;
}

// A run kept at 60 ticks per second gets frames of 1/60 s whatever the display does; 0 means that
// no replay sets the length.
double ReplayPlayer::frameSeconds() const { return playing() ? 1.0 / replay_->tickRate : 0; }

void ReplayPlayer::tapLaunch() {
    const RunRecorder& recorder = *RunRecorder::Instance;
    // Only in a frame of game time: a paused frame counts no tick.
    if (!playing() || settingUp_ || ending_ || !recorder.replaying() || engineTime().deltaTime <= 0) return;
    while (tapsDone_ < replay_->taps.size() && replay_->taps[tapsDone_] < recorder.tick()) ++tapsDone_;
    // Ticks, not clock time, decide when a tap is due, so it lands right at any speed. Two taps
    // kept for the same tick are both launched here.
    while (tapsDone_ < replay_->taps.size() && replay_->taps[tapsDone_] == recorder.tick()) {
        ++tapsDone_;
        GameManager::Instance->launch();
    }
}

bool ReplayPlayer::takesTap(const engine::Object& object) const {
    return controls && (&object == controls || object.isDescendantOf(*controls));
}

// Catches a run in which an expected event fails to come. With checkpoints at 600 and 1500 and the
// first one reached, tick 1500 is still fine and tick 1501 is a mismatch.
void ReplayPlayer::update() {
    if (!playing() || settingUp_ || ending_) return;
    const RunRecorder& recorder = *RunRecorder::Instance;
    if (!recorder.replaying()) return;
    // Past a planet the recording cleared without clearing it, or past the end: not the same run.
    const std::uint32_t expected =
        nextCheckpoint_ < replay_->checkpoints.size() ? replay_->checkpoints[nextCheckpoint_].tick : replay_->end.tick;
    if (recorder.tick() > expected) {
        // In mode 2 the recorded end must be reported by the game itself, so running past it is a
        // mismatch.
        if (nextCheckpoint_ >= replay_->checkpoints.size() && replay_->mode != 2 &&
            recorder.tick() > replay_->end.tick) {
            // A level replay ends where its record was set.
            ending_ = true;
            start(showEnd());
            return;
        }
        finish(kMismatch);
    }
}

// Tick, score and health must all be equal. An end counts only when every checkpoint before it was
// met, and a checkpoint beyond the recorded ones is a mismatch.
void ReplayPlayer::checkpoint(const Checkpoint& reached, bool end) {
    if (end) {
        if (reached == replay_->end && nextCheckpoint_ == replay_->checkpoints.size()) {
            // Holds off further taps and checks during the closing pause.
            ending_ = true;
            start(showEnd());
        } else {
            finish(kMismatch);
        }
        return;
    }
    if (nextCheckpoint_ >= replay_->checkpoints.size() || !(reached == replay_->checkpoints[nextCheckpoint_])) {
        finish(kMismatch);
        return;
    }
    ++nextCheckpoint_;
}

engine::Sequence ReplayPlayer::showEnd() {
    co_await engine::waitRealtime(1.5f);
    finish(kEnded);
}

// Does nothing when no replay is playing, so a second call cannot report twice.
void ReplayPlayer::finish(std::string_view why) {
    if (!playing()) return;
    replay_.reset();
    if (controls) controls->setActive(false);
    settingUp_ = false;
    ending_ = false;
    skipping_ = false;
    GameManager& gm = *GameManager::Instance;
    // The override goes before the sandbox it points to, and both go before refreshSkins, which
    // then sees the player's own items again.
    scene().overridePrefs(nullptr);
    sandbox_.reset();
    gm.dailySeed = savedDailySeed_;
    MainMenu::Instance->refreshSkins();
    gm.gameInProgress = false;
    gm.mainMenu();
    // Called last, with the main menu already back, so the listener can show its own screen over
    // it or start another replay.
    if (onStopped) onStopped(why);
}

}  // namespace game::records
