/*
 * Puts a game straight into a chosen level, either by driving it or by writing the same steps as
 * script lines. Both ways share the keys from levelStore(), but the launch, frame and menu steps
 * are written out twice and must be kept alike.
 */
#include "apps/driver/level_start.h"

#include "engine/prefs_store.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace driver {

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
    // Level 5 in mode 1 sets the S keys 4 and 5 and the M key 4; in mode 0 only S key 4 is set.
    if (mode == 1) {
        keys.push_back({state::key(state::kLevelMPrefix, level - 1), 1});
        keys.push_back({state::key(state::kLevelSPrefix, level), 1});
    }
    return keys;
}

void startLevel(HeadlessGame& game, int level, int mode) {
    for (const StoreKey& k : levelStore(level, mode)) game.prefs().setInt(k.key, k.value);
    game.launch();
    game.frames(1);
    game.mainMenu().gameModeSelector(mode);
    game.mainMenu().LoadGameMode1(level);
}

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

}  // namespace driver
