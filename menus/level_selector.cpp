// The level selector and the map: a level opens in Sattelite Installation once the level before
// it is done there, and in Discovery once the level before it is done in Discovery and the level
// itself in Sattelite Installation.
#include <string>

#include "engine/prefs_store.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "menus/main_menu.h"
#include "state/keys.h"
#include "state/stars.h"

namespace game {
namespace {

// The children of a level button the selector switches.
constexpr std::size_t kLockMark = 2;
constexpr std::size_t kCompletionMark = 3;

int readLevel(const engine::PrefsStore& prefs, std::string_view prefix, int level) {
    return prefs.getInt(state::key(prefix, level));
}

}  // namespace

void MainMenu::gameModeSelector(int i) {
    gamemode = i;
    levelCounts = 0;
    if (i != 0 && i != 1) {
        start(changeValue(1));
        return;
    }
    const engine::PrefsStore& store = prefs();
    for (int n = 0; n < static_cast<int>(levelButtons.size()); ++n) {
        engine::Object& button = *levelButtons[static_cast<std::size_t>(n)];
        engine::Object& lock = button.child(kLockMark);
        engine::Object& mark = button.child(kCompletionMark);
        if (i == 0) {
            const int previous = readLevel(store, state::kLevelSPrefix, n - 1);
            if (previous == 1) {
                ++levelCounts;
                lock.setActive(false);
            } else if (previous == 0) {
                lock.setActive(true);
            }
            const int done = readLevel(store, state::kLevelSPrefix, n);
            if (done == 1) {
                mark.setActive(false);
            } else if (done == 0) {
                mark.setActive(true);
                mark.require<engine::Image>().color = cyan;
            }
        } else {
            const int installed = readLevel(store, state::kLevelSPrefix, n);
            const int previous = readLevel(store, state::kLevelMPrefix, n - 1);
            if (installed == 1 && previous == 1) {
                ++levelCounts;
                lock.setActive(false);
            } else if ((installed == 1 && previous == 0) || installed == 0) {
                lock.setActive(true);
            }
            const int done = readLevel(store, state::kLevelMPrefix, n);
            if (done == 1) {
                mark.setActive(false);
            } else if (done == 0) {
                mark.setActive(true);
                mark.require<engine::Image>().color = red;
            }
        }
    }

    // Scroll the list so the newest open levels are in view.
    const int c = levelCounts;
    float value = 1;
    if (c < 13 || c == 51)
        value = 1;
    else if (c <= 24)
        value = 0.7f;
    else if (c <= 36)
        value = 0.4f;
    else if (c <= 50)
        value = 0;
    else
        return;  // more levels than the thresholds know: leave the list where it is
    start(changeValue(value));
}

engine::Sequence MainMenu::changeValue(float value) {
    // One frame later, so the list that was just opened is active and can be found.
    co_await engine::nextFrame();
    scrollbar = object().getInChildren<engine::Scrollbar>();
    if (scrollbar) scrollbar->setValue(value);
}

void MainMenu::LoadGameMode1(int level) {
    if (handingOver) return;  // under the cover of a game being set up
    clickSound();
    const engine::PrefsStore& store = prefs();
    if (gamemode == 0) {
        if (readLevel(store, state::kLevelSPrefix, level - 1) == 1) {
            beginHandOver();
            introAnimation();
            start(afterLoadGameMode1(level));
        } else {
            messageAppear("Complete level " + std::to_string(level) +
                          " in Sattelite Installation to unlock this level");
        }
    } else if (gamemode == 1) {
        const bool previousDiscovered = readLevel(store, state::kLevelMPrefix, level - 1) == 1;
        const bool installed = readLevel(store, state::kLevelSPrefix, level) == 1;
        if (previousDiscovered && installed) {
            beginHandOver();
            introAnimation();
            start(afterLoadGameMode1(level));
        } else if (previousDiscovered) {
            messageAppear("Complete level " + std::to_string(level + 1) +
                          " in Sattelite Installation to unlock this level");
        } else {
            messageAppear("Complete level " + std::to_string(level) + " in Discovery to unlock this level");
        }
    } else {
        messageAppear(
            "That's a strange bug right there... Please report it to the developer, code 11. Restart the game to fix "
            "it in the mean time.");
    }
}

void MainMenu::checkMap() {
    const engine::PrefsStore& store = prefs();
    for (int n = 0; n < static_cast<int>(mapX.size()); ++n) {
        engine::Image& marker = mapX[static_cast<std::size_t>(n)]->require<engine::Image>();
        const int installed = readLevel(store, state::kLevelSPrefix, n);
        if (installed == 1) {
            const int discovered = readLevel(store, state::kLevelMPrefix, n);
            if (discovered == 1)
                marker.color = red;
            else if (discovered == 0)
                marker.color = cyan;
        }
        if (installed == 0) marker.color = engine::Color::white();
    }
    highscoreText->text = "HighScore: " + std::to_string(store.getInt(state::kScore));
    const int balance = state::starBalance(store);
    starsText->text = std::to_string(balance) + (balance == 0 || balance == 1 ? " Star" : " Stars");
}

}  // namespace game
