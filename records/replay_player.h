#pragma once
// Plays a kept run again in the real game: the set-up as it was (mode, level, day, the items owned,
// the random generator's state) behind the transition cover, then a tap on launch at every frame
// the player tapped. It runs in a sandbox store, so nothing of it is saved, at 1x, 2x or 4x, or
// skips to the end. Each planet cleared and the end are checked against the recording: a replay
// that no longer matches this build of the game is stopped and says so.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "engine/callback.h"

#include "engine/behaviour.h"
#include "engine/sandbox_prefs_store.h"
#include "records/replay.h"

namespace game::records {

class ReplayPlayer : public engine::BehaviourOf<ReplayPlayer> {
public:
    static ReplayPlayer* Instance;

    static constexpr std::string_view kEnded = "Replay over";
    static constexpr std::string_view kMismatch = "This replay no longer matches this version of the game";

    // Told when a replay stops, with why: kEnded, kMismatch, or "" when the player stopped it.
    engine::Callback<void(std::string_view why)> onStopped;

    // Starts the replay from the menu (false when one is already playing).
    bool play(Replay replay);
    bool playing() const { return replay_.has_value(); }
    // 1, 2 or 4; anything else is ignored.
    void setSpeed(int speed);
    int speed() const { return speed_; }
    // Runs the rest as fast as frames allow, then shows the end.
    void skip() { skipping_ = true; }
    void stop() { finish(""); }

    // For the app's frame loop: how many frames of the game to run for one of its own, and their
    // length.
    int framesPerStep() const;
    double frameSeconds() const;
    // Whether a finger going down on that object reaches it during a replay (only the replay's
    // own controls do).
    bool takesTap(const engine::Object& object) const;

    // The replay's controls (speed, skip, stop), shown while a replay plays.
    engine::Object* controls = nullptr;

    ~ReplayPlayer() override;
    void created() override;
    void update() override;

private:
    engine::Sequence setUp();
    engine::Sequence showEnd();
    void tapLaunch();  // after the input of a frame: the taps the recording made in it
    void checkpoint(const Checkpoint& reached, bool end);
    void finish(std::string_view why);

    std::optional<Replay> replay_;
    std::shared_ptr<engine::SandboxPrefsStore> sandbox_;  // shared: behaviours are copyable
    std::uint64_t savedDailySeed_ = 0;
    std::size_t nextCheckpoint_ = 0;
    std::size_t tapsDone_ = 0;
    bool settingUp_ = false;
    bool ending_ = false;
    bool skipping_ = false;
    int speed_ = 1;
};

}  // namespace game::records
