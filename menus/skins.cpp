// The owned-skin lists and the pictures of the moving menu background.
#include "engine/prefs_store.h"
#include "engine/tween.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace game {

// Rebuilds the two owned lists from the store. Clearing each list first lets a repeated call leave
// no duplicates. Index n picks both the stored key and the picture, but not the place in the
// result: with only 0 and 2 owned, picture 2 lands at position 1.
void MainMenu::refreshSkins() {
    misselsSkins.clear();
    for (int n = 0; n < static_cast<int>(misselSkins.size()); ++n)
        if (prefs().getInt(state::key(state::kMissPrefix, n)) == 1)
            misselsSkins.push_back(misselSkins[static_cast<std::size_t>(n)]);
    satsSkins.clear();
    for (int n = 0; n < static_cast<int>(satSkins.size()); ++n)
        if (prefs().getInt(state::key(state::kSatPrefix, n)) == 1)
            satsSkins.push_back(satSkins[static_cast<std::size_t>(n)]);
}

void MainMenu::setSkins(int type) {
    const std::vector<const engine::Sprite*>* pictures = nullptr;
    float scale = 1;
    switch (type) {
        case 0:
            pictures = &satSkins;
            scale = 0.25f;
            break;
        case 1:
            pictures = &misselSkins_r;
            scale = 0.12f;
            break;
        case 2:
            pictures = &planetSkins;
            scale = 0.5f;
            break;
        default: return;  // "gamemode" only ever holds 0, 1 or 2
    }
    // Deals the pictures out in turn, starting over at the end: five images and three pictures
    // give 0, 1, 2, 0, 1. The chosen list must hold at least one picture.
    std::size_t j = 0;
    for (engine::Image* img : AllAnimatedStars) {
        img->sprite = (*pictures)[j];
        tweens().scale(img->object(), scale, 0).unscaled();
        img->setNativeSize();
        ++j;
        if (j == pictures->size()) j = 0;
    }
}

}  // namespace game
