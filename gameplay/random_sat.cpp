// A new satellite takes a skin (from the owned ones in the endless mode), and points its arrow at
// itself while the hints run.
#include "gameplay/random_sat.h"

#include "engine/renderers.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace game {

void RandomSat::firstActive() {
    const MainMenu& menu = *MainMenu::Instance;
    // Satellite 0 is owned from the first run; an empty owned list falls back to the full set.
    const auto& owned = menu.satsSkins.empty() ? menu.satSkins : menu.satsSkins;
    const auto& skins = GameManager::Instance->gameMode == 2 ? owned : menu.satSkins;
    object().require<engine::SpriteRenderer>().sprite = skins[random().index(skins.size())];
    if (menu.tutorialActive)
        if (engine::Object* a = arrow.get()) a->setActive(true);
}

}  // namespace game
