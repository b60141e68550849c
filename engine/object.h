#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and the
// components that give the object its look and behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fault.h"
#include "engine/math.h"

namespace engine {

class Scene;
class Object;
class Behaviour;
class Canvas;

// Maps the objects of a template's subtree to their copies while a copy is made, so references
// into the template end up pointing into the copy.
class CloneMap {
public:
    Object* map(Object* original) const;
    template <class T>
    T* mapComponent(T* original) const;
    void add(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };
    std::vector<Pair> pairs_;
};

// A component class's identity, so components are found by class without the compiler's RTTI
// (the web build has none): the address of a byte of the class's own.
using ComponentType = const void*;
template <class T>
inline char componentTypeTag = 0;
template <class T>
constexpr ComponentType componentType() {
    return &componentTypeTag<T>;
}

// A part of an object: renderers, trigger areas, widgets, audio sources, behaviours.
class Component {
public:
    // What a component is, for the frame's hot loops (cheaper than a dynamic_cast).
    enum class Kind : std::uint8_t {
        Other,
        Behaviour,
        Sprite,
        Shape,
        Text,
        Image,
        Canvas,
        Particles,
        Trigger,
        Control
    };

    virtual ~Component() = default;
    virtual Kind kind() const { return Kind::Other; }
    // Whether the component is of the class `type` or of a class derived from it.
    virtual bool isA(ComponentType type) const { return type == componentType<Component>(); }
    Object& object() const { return *object_; }
    Scene& scene() const;
    // A copy of this component with the same field values (for copies of templates).
    virtual std::unique_ptr<Component> clone() const = 0;
    // Points references into the copied subtree at the copies; called once the whole subtree exists.
    virtual void remapReferences(const CloneMap&) {}
    // The owning object became active or inactive in the hierarchy.
    virtual void activeChanged(bool /*activeInHierarchy*/) {}
    // Called when the component is attached to its object (also for copies).
    virtual void attached() {}
    // Called just before the owning object is destroyed.
    virtual void detaching() {}

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class Object;
    Object* object_ = nullptr;
};

// Every component class derives through this so copies of templates copy its fields and the
// class is known to isA(). A class between Component and its users that does not (Behaviour,
// Control) overrides isA() itself.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool isA(ComponentType type) const override { return type == componentType<Derived>() || Base::isA(type); }
};

// The component as a T, or null when it is no T.
template <class T>
T* componentCast(Component* component) {
    return component && component->isA(componentType<std::remove_cv_t<T>>()) ? static_cast<T*>(component) : nullptr;
}
template <class T>
const T* componentCast(const Component* component) {
    return component && component->isA(componentType<T>()) ? static_cast<const T*>(component) : nullptr;
}

// UI layout data for objects under a canvas: the object's centre sits at the anchor point of its
// parent's rectangle plus the anchored position (the object's local x, y); its size is the
// parent's size times (anchorMax - anchorMin) plus sizeDelta. The pivot is the centre.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag;

    Scene& scene() const { return *scene_; }
    std::uint32_t serial() const { return serial_; }

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyRequested_; }

    // --- hierarchy (index = child order)
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // Child by index; an index outside the children throws std::out_of_range.
    Object& child(std::size_t index) const;
    // Moves the object under newParent (nullptr: the top level), at the end of its children.
    // keepWorld keeps the world position, rotation and scale.
    void setParent(Object* newParent, bool keepWorld = true);
    Object* findChild(std::string_view childName) const;  // direct children
    Object* findDescendant(std::string_view objectName);  // depth first, self included
    bool isDescendantOf(const Object& ancestor) const;

    // --- transform: local position, z rotation in degrees (counter-clockwise positive), scale.
    Vec3 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};
    // A backdrop: drawn (with its children) scaled up about its own position by the factor that
    // takes the play area to the whole screen, so what covers the play area covers any window.
    bool coverScreen = false;

    Affine2 localMatrix() const;
    // The same for a parent whose rectSize() is known already (a walk down a UI tree has it).
    Affine2 localMatrixIn(Vec2 parentSize) const;
    // World matrix (for objects under a canvas: canvas units).
    Affine2 worldMatrix() const;
    Vec2 worldPosition() const;
    float worldRotation() const;
    Vec2 worldScale() const;
    void setWorldPosition(Vec2 p);
    void setWorldRotation(float degrees);
    // Moves the object along its own axes (x right, y up), by a distance in its parent's units.
    void translateLocal(Vec2 delta);
    void rotateBy(float degrees) { localRotation += degrees; }

    // --- UI layout (present for objects under a canvas)
    RectLayout* rect() { return rect_.get(); }
    const RectLayout* rect() const { return rect_.get(); }
    RectLayout& makeRect();
    Vec2 anchoredPosition() const { return localPosition.xy(); }
    void setAnchoredPosition(Vec2 p) {
        localPosition.x = p.x;
        localPosition.y = p.y;
    }
    // The object's size in canvas units (rect objects only).
    Vec2 rectSize() const;
    Vec2 rectSizeIn(Vec2 parentSize) const;  // for a parent of that rectSize()
    // True when the object or an ancestor carries a Canvas.
    bool underCanvas() const;

    // --- components
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        // A canvas is looked for by every UI object's layout and drawing, each frame: it is kept
        // at hand. A class that is the only one of its kind is found by its kind, one call a
        // component.
        if constexpr (std::is_same_v<T, Canvas>) {
            return canvas_;
        } else if constexpr (requires { T::kOnlyKind; }) {
            for (const auto& c : components_)
                if (c->kind() == T::kOnlyKind) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // Like get(), but a missing component is an error.
    template <class T>
    T& require() const {
        if (T* t = get<T>()) return *t;
        fault("object '" + name + "' has no such component");
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    explicit Object(Scene& scene);
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void countEmitters(std::int64_t delta);  // on this object and every ancestor

    Scene* scene_;
    std::uint32_t serial_ = 0;
    std::uint32_t creationIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool keepAcrossLoads_ = false;
    // Particle emitters on this object and below it: the particles' walk skips branches without.
    std::uint32_t emittersBelow_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::unique_ptr<RectLayout> rect_;
    std::vector<std::unique_ptr<Component>> components_;
    Canvas* canvas_ = nullptr;  // the first canvas among them
};

// A weak reference to an object: null once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* object) : object_(object), serial_(object ? object->serial() : 0) {}  // NOLINT
    Object* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Object* operator->() const { return get(); }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    // For copies of templates: a reference into the template points at the copy afterwards.
    void remap(const CloneMap& map) { *this = ObjectRef(map.map(object_)); }

private:
    Object* object_ = nullptr;
    std::uint32_t serial_ = 0;
};

template <class T>
T* CloneMap::mapComponent(T* original) const {
    if (!original) return nullptr;
    Object* copy = map(&original->object());
    if (copy == &original->object()) return original;
    // The copy's components are in the same order as the original's.
    const auto& from = original->object().components();
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == original) return static_cast<T*>(copy->components()[i].get());
    return original;
}

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    if (T* t = get<T>()) return t;
    for (Object* c : children_) {
        if (!includeInactive && !c->activeInHierarchy()) continue;
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
