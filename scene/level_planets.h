#pragma once
// The planets of the 51 catalogue levels: the name shown on the level button and on the planet,
// the picture (an index into the content's planetSkins) and a light tint that keeps the picture's
// look. The menu dresses its level-select buttons with them; the catalogue reads the buttons.
#include <array>
#include <string_view>

#include "engine/math.h"

namespace game {

struct LevelPlanet {
    std::string_view name;
    int skin;            // index into content::Library::planetSkins
    engine::Color tint;  // multiplied over the picture
};

inline constexpr std::size_t kLevelPlanetCount = 51;

const std::array<LevelPlanet, kLevelPlanetCount>& levelPlanets();

}  // namespace game
