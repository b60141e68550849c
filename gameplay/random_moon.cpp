// A new moon takes a random surface and tint, and points its arrow at itself while the hints run.
#include "gameplay/random_moon.h"

#include "engine/renderers.h"
#include "engine/scene.h"
#include "menus/main_menu.h"

namespace game {

void RandomMoon::firstActive() {
    const MainMenu& menu = *MainMenu::Instance;
    object().require<engine::ShapeRenderer>().fillTexture =
        menu.moonSkins[random().index(menu.moonSkins.size())]->texture;
    object().require<engine::SpriteRenderer>().color = menu.planetColor[random().index(menu.planetColor.size())];
    if (menu.tutorialActive)
        if (engine::Object* a = arrow.get()) a->setActive(true);
}

}  // namespace game
