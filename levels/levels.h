#pragma once
// The level catalogue: one record per level, joining the presentation read from the menu's
// level-select buttons with the gameplay numbers of the level table.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "levels/level_records.h"

namespace game {

class Levels : public engine::BehaviourOf<Levels> {
public:
    static Levels* Instance;

    std::vector<levelInfo> levels;
    std::vector<planetInfo> planetInformation;

    void created() override;
    ~Levels() override;

    // Readers of a level-select button: the name label on child 0, the picture and the tint of
    // the button's own image.
    std::string getText(const engine::Object& button) const;
    const engine::Sprite* getSprite(const engine::Object& button) const;
    engine::Color getColor(const engine::Object& button) const;
};

}  // namespace game
