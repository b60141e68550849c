/*
 * Drives the game one frame at a time with simulated touches and keys, and starts a chosen level
 * from a prepared store. Input is queued on the platform first and reaches the app in the next
 * frame, so each tap or back press runs one frame itself. launch() must come before anything that
 * uses the app, since those methods dereference app_ unchecked.
 */
#include "apps/solve/session.h"

#include <stdexcept>
#include <utility>

#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace proof {

Session::Session(std::uint64_t seed, platform::HeadlessPlatform::Options options)
    : platform_(std::move(options)), seed_(seed) {}

Session::~Session() = default;

void Session::launch() {
    if (app_) throw std::logic_error("the app is already running");
    app_ = std::make_unique<game::GameApp>(platform_, seed_);
    frames_ = 0;
}

void Session::relaunch() {
    // The app goes before the store is reopened, and launch() would throw while app_ is still set.
    // Flushing first lets the new start read what the old one stored.
    app_.reset();
    platform_.prefs().flush();
    platform_.reopenPrefs();
    launch();
}

void Session::frames(int n, double seconds) {
    // An n of 0 or less runs nothing, so callers can pass wait - 1 for a wait of 1.
    for (int i = 0; i < n; ++i) {
        platform_.advanceTime(seconds);
        platform_.takeInput(input_);
        app_->frame(seconds, input_);
        ++frames_;
    }
}

bool Session::tappable(const engine::Object& target) const {
    if (!target.activeInHierarchy() || !target.underCanvas()) return false;
    engine::Scene& s = app_->scene();
    const engine::Rect viewport = s.screenViewport();
    const engine::UiSystem::Hit hit = s.ui().hitTest(s.ui().screenCentre(target, viewport), viewport);
    // Comparing the hit control's object with target rules out a tap that another control on top
    // would take.
    return hit.control && &hit.control->object() == &target && hit.control->interactable;
}

bool Session::tap(const engine::Object& target, double seconds) {
    // Asked before the frame runs, because the tap itself may hide or disable the target.
    const bool takes = tappable(target);
    if (target.underCanvas()) {
        engine::Scene& s = app_->scene();
        platform_.tap(s.ui().screenCentre(target, s.screenViewport()));
    }
    frames(1, seconds);
    return takes;
}

void Session::tapAt(engine::Vec2 pixel, double seconds) {
    platform_.tap(pixel);
    frames(1, seconds);
}

void Session::back(double seconds) {
    platform_.pressBack();
    frames(1, seconds);
}

game::GameManager& Session::gameManager() const {
    if (!game::GameManager::Instance) throw std::logic_error("no GameManager");
    return *game::GameManager::Instance;
}

game::MainMenu& Session::mainMenu() const {
    if (!game::MainMenu::Instance) throw std::logic_error("no MainMenu");
    return *game::MainMenu::Instance;
}

engine::Object& Session::launchButton() const { return gameManager().launchButton->object(); }

std::vector<StoreKey> levelStore(int level, int mode) {
    std::vector<StoreKey> keys{
        {std::string(state::kFirst), 1},
        {std::string(state::kFirstTuto), 1},
        {state::key(state::kMissPrefix, 0), 1},
        {state::key(state::kSatPrefix, 0), 1},
        {std::string(state::kGameMode), mode},
        {std::string(state::kLevel), level},
        {state::key(state::kLevelSPrefix, level - 1), 1},
    };
    // Mode 1 also needs the previous level's second key and this level's own first key: level 4
    // sets kLevelSPrefix for 3 and 4, and kLevelMPrefix for 3.
    if (mode == 1) {
        keys.push_back({state::key(state::kLevelMPrefix, level - 1), 1});
        keys.push_back({state::key(state::kLevelSPrefix, level), 1});
    }
    return keys;
}

void startLevel(Session& session, int level, int mode) {
    // The keys go in before launch so the app finds them when it is built.
    for (const StoreKey& k : levelStore(level, mode)) session.prefs().setInt(k.key, k.value);
    session.launch();
    session.frames(1);
    session.mainMenu().gameModeSelector(mode);
    session.mainMenu().LoadGameMode1(level);
}

// Keep in step with startLevel, or a schedule's frame numbers no longer match when its script is
// replayed.
std::vector<std::string> startLevelScript(int level, int mode) {
    std::vector<std::string> lines;
    for (const StoreKey& k : levelStore(level, mode))
        lines.push_back("prefs set " + k.key + " " + std::to_string(k.value));
    lines.push_back("launch");
    lines.push_back("frames 1");
    lines.push_back("call MainMenu.gameModeSelector " + std::to_string(mode));
    lines.push_back("call MainMenu.LoadGameMode1 " + std::to_string(level));
    return lines;
}

}  // namespace proof
