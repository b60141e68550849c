#pragma once
// The one headless driver: the game on the headless platform, moved on frame by frame with the
// input a player gives (taps through the real hit test, the back key), its objects and store read
// back. The scenario runner, the proof tools (solver, soak, monkey) and the game tests all drive
// the game through it, so whatever one of them finds replays in another frame for frame.
//
// Instead of the whole game, a test may build a part of the scene itself (buildScene) and drive
// that the same way.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/driver/tap_aim.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_app.h"

namespace game {
class GameManager;
class MainMenu;
}  // namespace game

namespace driver {

inline constexpr double kFrameSeconds = 1.0 / 60;

class HeadlessGame {
public:
    explicit HeadlessGame(platform::HeadlessPlatform::Options options = {}, std::uint64_t seed = 1,
                          game::GameApp::Options appOptions = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // --- setting up

    // Builds the whole game on the store as it is (created() calls; no frame yet).
    void launch();
    // Destroys the app, flushes the store, reopens it and builds the app again, as a new start would.
    void relaunch();
    // Destroys the app and flushes the store.
    void quit();
    bool running() const { return scene_ != nullptr; }
    // An empty scene on the platform, for a test to build a part of the game in and load; the
    // frames then drive it instead of the whole game.
    engine::Scene& buildScene();

    // --- time

    // Runs n frames of `seconds` each, with the input given since the last frame.
    void frames(int n, double seconds = kFrameSeconds);
    // Runs round(s x 60) frames of 1/60 s.
    void seconds(double s);
    // Frames run since the app (or scene) was built.
    std::int64_t frameCount() const { return frames_; }

    // --- input

    // Who would take a finger tap at target's centre now.
    TapAim aim(const engine::Object& target) const { return aimTap(*scene_, target); }
    // Whether target's own interactable control would take it.
    bool tappable(const engine::Object& target) const { return aim(target).takes(); }
    // A finger down and up at target's centre (none for an object not under a canvas), then one
    // frame. True when target's own control took it, judged before the frame.
    bool tap(const engine::Object& target, double seconds = kFrameSeconds);
    bool tap(std::string_view name, double seconds = kFrameSeconds) { return tap(object(name), seconds); }
    // A tap at a screen pixel (origin lower-left), then one frame.
    void tapAt(engine::Vec2 pixel, double seconds = kFrameSeconds);
    // The back key goes down in the next frame, which runs.
    void back(double seconds = kFrameSeconds);

    // --- reading

    platform::HeadlessPlatform& platform() { return platform_; }
    engine::PrefsStore& prefs() { return platform_.prefs(); }
    engine::Scene& scene() const;
    game::GameApp& app() const;
    // The object of that name anywhere in the scene; throws when there is none.
    engine::Object& object(std::string_view name) const;
    // The names of the clips started since the last call, oldest first (music included).
    std::vector<std::string> takeSounds();

    // The game's controllers and the field a player taps to launch; throw when absent.
    game::GameManager& gameManager() const;
    game::MainMenu& mainMenu() const;
    engine::Object& launchButton() const;

private:
    platform::HeadlessPlatform platform_;
    std::uint64_t seed_;
    game::GameApp::Options appOptions_;
    std::unique_ptr<game::GameApp> app_;
    std::unique_ptr<engine::Scene> ownScene_;
    engine::Scene* scene_ = nullptr;
    engine::InputFrame input_;
    std::int64_t frames_ = 0;
};

}  // namespace driver
