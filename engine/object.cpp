/*
 * Maintains a tree of objects as they are moved, switched on or off and given components, and
 * works out world transforms and UI sizes from local values on request. World transforms are not
 * cached: a query walks the parent chain, so writing a local field needs no invalidation. Two
 * derived values are stored, though: the active state, pushed down to children, and the emitter
 * count, pushed up to ancestors. Code that changes the links or the component list has to keep
 * both in step, as attach and setParent do.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/fault.h"
#include "engine/renderers.h"
#include "engine/scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

// An object outside the copied subtree comes back unchanged, so references leading out of a
// template keep their target.
Object* CloneMap::map(Object* original) const {
    for (const Pair& p : pairs_)
        if (p.original == original) return p.copy;
    return original;
}

// Serial 0 counts as no object, so a reference taken while its object's serial is still 0 reads as
// null.
Object* ObjectRef::get() const {
    // Objects are recycled, never freed while the scene lives, so the serial can always be read.
    return object_ && object_->serial() == serial_ && serial_ != 0 ? object_ : nullptr;
}

Object::Object(Scene& scene) : scene_(&scene) {}
Object::~Object() = default;

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (ref.kind() == Component::Kind::Particles) countEmitters(1);
    if (ref.kind() == Component::Kind::Canvas && !canvas_) canvas_ = static_cast<Canvas*>(&ref);
    // Runs last, so the hook can already use object() and find the component in the list.
    ref.attached();
}

Object& Object::child(std::size_t index) const {
    if (index >= children_.size()) fault("child " + std::to_string(index) + " of '" + name + "' does not exist");
    return *children_[index];
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object at the top level counts as having an active parent.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since nothing below can change either: a child with
    // activeSelf_ false under a parent being switched on stays inactive, and its subtree gets no
    // activeChanged call.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->activeChanged(now);
    for (Object* c : children_) c->refreshActive(now);
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The world values must be read before the links change, as they are computed through the old
    // parent.
    const Vec2 wp = worldPosition();
    const float wr = worldRotation();
    const Vec2 ws = worldScale();
    const std::uint32_t emitters = emittersBelow_;
    // Done while parent_ still leads to the old ancestors; the whole subtree's count leaves them
    // and is added to the new chain below.
    if (parent_) parent_->countEmitters(-std::int64_t(emitters));
    scene_->detachFromParent(*this);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->countEmitters(emitters);
    } else {
        scene_->roots_.push_back(this);
    }
    if (keepWorld) {
        setWorldPosition(wp);
        setWorldRotation(wr);
        const Vec2 ps = parent_ ? parent_->worldScale() : Vec2{1, 1};
        // A world scale of 3 under a parent scaled by 2 gives a local 1.5. A parent scale of 0
        // cannot be divided out, so the world scale is then used as the local one.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::countEmitters(std::int64_t delta) {
    for (Object* o = this; o; o = o->parent_)
        o->emittersBelow_ = std::uint32_t(std::int64_t(o->emittersBelow_) + delta);
}

Object* Object::findChild(std::string_view childName) const {
    for (Object* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

Object* Object::findDescendant(std::string_view objectName) {
    if (name == objectName) return this;
    for (Object* c : children_)
        if (Object* found = c->findDescendant(objectName)) return found;
    return nullptr;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

RectLayout& Object::makeRect() {
    if (!rect_) rect_ = std::make_unique<RectLayout>();
    return *rect_;
}

bool Object::underCanvas() const {
    for (const Object* p = this; p; p = p->parent_)
        if (p->get<Canvas>()) return true;
    return false;
}

// Recurses upwards until a canvas supplies its own size or an object without a rect gives zero.
Vec2 Object::rectSize() const {
    if (const Canvas* canvas = get<Canvas>()) return canvas->size;
    if (!rect_) return {};
    return rectSizeIn(parent_ ? parent_->rectSize() : Vec2{});
}

Vec2 Object::rectSizeIn(Vec2 parentSize) const {
    if (const Canvas* canvas = get<Canvas>()) return canvas->size;
    if (!rect_) return {};
    // Anchors 0 and 1 with a sizeDelta of -20 in a parent 400 wide give 380; equal anchors leave
    // just sizeDelta.
    return {parentSize.x * (rect_->anchorMax.x - rect_->anchorMin.x) + rect_->sizeDelta.x,
            parentSize.y * (rect_->anchorMax.y - rect_->anchorMin.y) + rect_->sizeDelta.y};
}

Affine2 Object::localMatrix() const { return localMatrixIn(rect_ && parent_ ? parent_->rectSize() : Vec2{}); }

Affine2 Object::localMatrixIn(Vec2 parentSize) const {
    Vec2 t = localPosition.xy();
    if (rect_ && parent_) {
        // The anchor point in the parent's rect, whose centre is the parent's origin.
        const Vec2 ps = parentSize;
        // Subtracting 0.5 measures from the parent's centre: both anchors at 1 in a width of 400
        // put the anchor point 200 to the right.
        const Vec2 anchor{(rect_->anchorMin.x + rect_->anchorMax.x) * 0.5f - 0.5f,
                          (rect_->anchorMin.y + rect_->anchorMax.y) * 0.5f - 0.5f};
        t += Vec2{anchor.x * ps.x, anchor.y * ps.y};
    }
    return Affine2::trs(t, localRotation, localScale);
}

Affine2 Object::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor multiplies from the left, so the innermost transform is applied to a point
    // first.
    for (const Object* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec2 Object::worldPosition() const {
    const Affine2 m = worldMatrix();
    return {m.tx, m.ty};
}

// The sum is not wrapped to one turn: 300 under a parent at 100 gives 400.
float Object::worldRotation() const {
    float r = localRotation;
    for (const Object* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

Vec2 Object::worldScale() const {
    Vec2 s = localScale;
    for (const Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

void Object::setWorldPosition(Vec2 p) {
    if (!parent_) {
        localPosition.x = p.x;
        localPosition.y = p.y;
        return;
    }
    // Undo the parent's world matrix, and the anchor offset for rect objects.
    const Vec2 local = parent_->worldMatrix().inverse().apply(p);
    Vec2 anchorOffset;
    if (rect_) {
        const Vec2 ps = parent_->rectSize();
        anchorOffset = {((rect_->anchorMin.x + rect_->anchorMax.x) * 0.5f - 0.5f) * ps.x,
                        ((rect_->anchorMin.y + rect_->anchorMax.y) * 0.5f - 0.5f) * ps.y};
    }
    localPosition.x = local.x - anchorOffset.x;
    localPosition.y = local.y - anchorOffset.y;
}

void Object::setWorldRotation(float degrees) { localRotation = degrees - (parent_ ? parent_->worldRotation() : 0.0f); }

void Object::translateLocal(Vec2 delta) {
    // Only the object's own rotation turns the delta; its scale plays no part. At 90 degrees, a
    // delta of (1, 0) moves it by (0, 1).
    const float r = localRotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    localPosition.x += cs * delta.x - sn * delta.y;
    localPosition.y += sn * delta.x + cs * delta.y;
}

}  // namespace engine
