/*
 * Finds what a tap at an object's centre would reach and words the reason when that is not the
 * object's own control. The checks run in order and the first match sets the reason, so an
 * inactive target is reported as such whatever lies there. A label inside a button gives "not a
 * control", naming the button, while an unrelated control on top gives "covered by".
 */
#include "apps/driver/tap_aim.h"

#include "engine/ui.h"

namespace driver {

TapAim aimTap(engine::Scene& scene, const engine::Object& target) {
    TapAim aim;
    if (!target.underCanvas()) {
        aim.miss = "not a UI object";
        return aim;
    }
    aim.onCanvas = true;
    const engine::Rect viewport = scene.screenViewport();
    aim.point = scene.ui().screenCentre(target, viewport);
    const engine::UiSystem::Hit hit = scene.ui().hitTest(aim.point, viewport);
    if (!target.activeInHierarchy())
        aim.miss = "not active";
    else if (hit.control && &hit.control->object() == &target)
        aim.miss = hit.control->interactable ? "" : "not interactable";
    else if (hit.control &&
             (target.isDescendantOf(hit.control->object()) || (hit.object && hit.object->isDescendantOf(target))))
        aim.miss = "not a control (" + hit.control->object().name + " takes it)";
    else if (hit.control)
        aim.miss = "covered by " + hit.control->object().name;
    else if (hit.object && hit.object != &target)
        aim.miss = "covered by " + hit.object->name;
    else if (hit.object)
        aim.miss = "not a control";
    else
        aim.miss = "nothing there";
    return aim;
}

}  // namespace driver
