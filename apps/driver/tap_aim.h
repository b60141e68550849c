#pragma once
// Where a finger tap on an object lands and who gets it, judged by the real hit test before the
// tap's frame changes anything (the tap itself may switch the control off).
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace driver {

struct TapAim {
    bool onCanvas = false;  // false: not a UI object, no finger goes down
    engine::Vec2 point;     // the screen pixel at the object's centre (origin lower-left)
    // Why the object's own control does not take the tap; empty when it does. One of
    //   not a UI object | not active | not interactable | covered by NAME | nothing there
    //   not a control | not a control (NAME takes it)
    std::string miss;

    bool takes() const { return onCanvas && miss.empty(); }
};

TapAim aimTap(engine::Scene& scene, const engine::Object& target);

}  // namespace driver
