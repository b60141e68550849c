// FPS's table: its smoothed frame time (private, read through its public reader).
#include "apps/script/bindings.h"
#include "menus/fps.h"

namespace game {

script::ClassBinding ScriptAccess::fps() {
    using Bound = FPS;
    using script::toValue;
    return script::Binder<FPS>("FPS", "instance", &FPS::instance)
        .field("deltaTime", [](Bound& o) { return toValue(o.smoothedFrameTime()); })
        .op("created", [](Bound& o) { o.created(); })
        .op("update", [](Bound& o) { o.update(); })
        .query("smoothedFrameTime", [](Bound& o) { return toValue(o.smoothedFrameTime()); })
        .done();
}

}  // namespace game
