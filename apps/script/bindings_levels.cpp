// Levels' table: the catalogue's records and the level table's rows; the readers of a level
// button take the button as their argument.
#include "apps/script/bindings.h"
#include "levels/levels.h"

namespace game {

script::ClassBinding ScriptAccess::levels() {
    using Bound = Levels;
    using script::toValue;
    return script::Binder<Levels>("Levels", "Instance", &Levels::Instance)
        .ZS_FIELD(levels)
        .ZS_FIELD(planetInformation)
        .op("created", [](Bound& o) { o.created(); })
        .queryTarget("getText", [](Bound& o, engine::Object& button) { return toValue(o.getText(button)); })
        .queryTarget("getSprite", [](Bound& o, engine::Object& button) { return toValue(o.getSprite(button)); })
        .queryTarget("getColor", [](Bound& o, engine::Object& button) { return toValue(o.getColor(button)); })
        .done();
}

}  // namespace game
