#pragma once
// The whole game on the headless platform for the proof tools (solver, soak, monkey): the same
// app, frame times and tap path as the scenario runner, so whatever a tool finds replays in a
// script or a test frame for frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/platform.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_app.h"

namespace game {
class GameManager;
class MainMenu;
}  // namespace game

namespace proof {

inline constexpr double kFrameSeconds = 1.0 / 60;

class Session {
public:
    explicit Session(std::uint64_t seed = 1, platform::HeadlessPlatform::Options options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Builds the app on the store as it is (created() calls; no frame yet).
    void launch();
    // Destroys the app and builds it again on the same store, as a new start would.
    void relaunch();
    bool running() const { return app_ != nullptr; }

    // Runs n frames of `seconds` each.
    void frames(int n, double seconds = kFrameSeconds);
    // Whether a tap at the centre of target would go to target's own interactable control.
    bool tappable(const engine::Object& target) const;
    // A finger tap at target's centre (the runner's `tap`): the finger goes down and up in the next
    // frame, which runs. True when target's own control took it.
    bool tap(const engine::Object& target, double seconds = kFrameSeconds);
    // A tap at a screen pixel (origin lower-left), then one frame.
    void tapAt(engine::Vec2 pixel, double seconds = kFrameSeconds);
    // The back key goes down in the next frame, which runs.
    void back(double seconds = kFrameSeconds);

    platform::HeadlessPlatform& platform() { return platform_; }
    engine::PrefsStore& prefs() { return platform_.prefs(); }
    game::GameApp& app() { return *app_; }
    engine::Scene& scene() { return app_->scene(); }
    game::GameManager& gameManager() const;
    game::MainMenu& mainMenu() const;
    engine::Object& launchButton() const;
    // Frames run since the app was built.
    std::int64_t frameCount() const { return frames_; }

private:
    platform::HeadlessPlatform platform_;
    std::uint64_t seed_;
    std::unique_ptr<game::GameApp> app_;
    engine::InputFrame input_;
    std::int64_t frames_ = 0;
};

// The store for playing one level of mode 0 or 1 straight away: past the first run and the
// tutorial card, the stored mode and level, and the progress keys that open the level.
struct StoreKey {
    std::string key;
    int value;
};
std::vector<StoreKey> levelStore(int level, int mode);

// The store keys, launch, one frame, then the menu's own hand-over to the level (what a level
// button does): the game is in play 1 s of real time later. Frame 0 of a schedule is the state
// right after this call.
void startLevel(Session& session, int level, int mode);

// The same steps as lines of a scenario script.
std::vector<std::string> startLevelScript(int level, int mode);

}  // namespace proof
