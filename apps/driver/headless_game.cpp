/*
 * Drives either the whole game or a scene built by a test, frame by frame on the headless
 * platform. launch() and buildScene() both point scene_ at what is to be driven, and a non-null
 * scene_ is what counts as running, so quit() must come between them. Input is queued on the
 * platform and picked up by the next frame, which the tap and back helpers run themselves.
 */
#include "apps/driver/headless_game.h"

#include <stdexcept>
#include <utility>

#include "engine/prefs_store.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace driver {

HeadlessGame::HeadlessGame(platform::HeadlessPlatform::Options options, std::uint64_t seed,
                           game::GameApp::Options appOptions)
    : platform_(std::move(options)), seed_(seed), appOptions_(appOptions) {}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::launch() {
    if (running()) throw std::logic_error("the app is already running");
    app_ = std::make_unique<game::GameApp>(platform_, seed_, appOptions_);
    scene_ = &app_->scene();
    frames_ = 0;
}

void HeadlessGame::relaunch() {
    // The app must be gone before the store is reopened under it. With nothing running, quit()
    // only flushes, so this also serves as a first launch.
    quit();
    platform_.reopenPrefs();
    launch();
}

void HeadlessGame::quit() {
    scene_ = nullptr;
    app_.reset();
    ownScene_.reset();
    // Flushed last, to include whatever the teardown wrote.
    platform_.prefs().flush();
}

engine::Scene& HeadlessGame::buildScene() {
    if (running()) throw std::logic_error("the app is already running");
    ownScene_ = std::make_unique<engine::Scene>(platform_, seed_);
    scene_ = ownScene_.get();
    frames_ = 0;
    return *scene_;
}

void HeadlessGame::frames(int n, double seconds) {
    if (!running()) throw std::logic_error("no app is running");
    for (int i = 0; i < n; ++i) {
        platform_.advanceTime(seconds);
        platform_.takeInput(input_);
        if (app_)
            app_->frame(seconds, input_);
        else
            scene_->frame(seconds, input_);
        ++frames_;
    }
}

// Adding 0.5 before the cast rounds to the nearest frame: 0.13 s is 7.8 frames and runs 8, 0.12 s
// is 7.2 and runs 7.
void HeadlessGame::seconds(double s) { frames(static_cast<int>(s / kFrameSeconds + 0.5)); }

bool HeadlessGame::tap(const engine::Object& target, double seconds) {
    const TapAim a = aim(target);
    // The finger goes down even when something covers the target, so the covering control gets the
    // tap and the result is false. The frame runs in every case.
    if (a.onCanvas) platform_.tap(a.point);
    frames(1, seconds);
    return a.takes();
}

void HeadlessGame::tapAt(engine::Vec2 pixel, double seconds) {
    platform_.tap(pixel);
    frames(1, seconds);
}

void HeadlessGame::back(double seconds) {
    platform_.pressBack();
    frames(1, seconds);
}

engine::Scene& HeadlessGame::scene() const {
    if (!scene_) throw std::logic_error("no app is running");
    return *scene_;
}

game::GameApp& HeadlessGame::app() const {
    if (!app_) throw std::logic_error("the game is not running");
    return *app_;
}

engine::Object& HeadlessGame::object(std::string_view name) const {
    engine::Object* o = scene().find(name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
}

std::vector<std::string> HeadlessGame::takeSounds() {
    std::vector<std::string> names;
    // Events of other kinds are taken out along with the plays and dropped.
    for (auto& event : platform_.audio().takeEvents())
        if (event.kind == platform::RecordingAudioDevice::Event::Kind::Play) names.push_back(std::move(event.clipName));
    return names;
}

game::GameManager& HeadlessGame::gameManager() const {
    if (!game::GameManager::Instance) throw std::logic_error("no GameManager");
    return *game::GameManager::Instance;
}

game::MainMenu& HeadlessGame::mainMenu() const {
    if (!game::MainMenu::Instance) throw std::logic_error("no MainMenu");
    return *game::MainMenu::Instance;
}

engine::Object& HeadlessGame::launchButton() const { return gameManager().launchButton->object(); }

}  // namespace driver
