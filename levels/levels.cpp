/*
 * Builds the level catalogue on creation: the gameplay table is filled first, then each level
 * button of the menu is read for its name, picture and tint and joined with the table row of the
 * same index. MainMenu::Instance and its button list must be in place before created() runs.
 */
#include "levels/levels.h"

#include "engine/renderers.h"
#include "levels/level_table.h"
#include "menus/main_menu.h"

namespace game {

Levels* Levels::Instance = nullptr;

Levels::~Levels() {
    if (Instance == this) Instance = nullptr;
}

void Levels::created() {
    Instance = this;
    // The table is appended, not replaced, so a second creation without clearing would double its
    // rows.
    levels.clear();
    planetInformation.clear();
    appendLevelTable(planetInformation);
    const auto& buttons = MainMenu::Instance->levelButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        planetProperty planet(static_cast<int>(i), getText(*buttons[i]), getSprite(*buttons[i]), getColor(*buttons[i]));
        // Buttons beyond the last row give no level: with 51 rows, index 51 is skipped.
        if (i < planetInformation.size()) levels.emplace_back(planet, planetInformation[i]);
    }
}

std::string Levels::getText(const engine::Object& button) const { return button.child(0).require<engine::Text>().text; }

const engine::Sprite* Levels::getSprite(const engine::Object& button) const {
    return button.require<engine::Image>().sprite;
}

engine::Color Levels::getColor(const engine::Object& button) const { return button.require<engine::Image>().color; }

}  // namespace game
