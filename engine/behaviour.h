#pragma once
// Behaviours: the game's code on objects. The scene calls them when their object is created (or
// copied), once before their first frame, once per frame while active, on trigger contacts, for
// immediate-mode drawing and when they are destroyed.
#include "engine/object.h"
#include "engine/sequence.h"

namespace engine {

class TriggerArea;
class Gui;
class Random;
class TweenManager;
class PrefsStore;
class Platform;
struct Time;

class Behaviour : public Component {
public:
    Kind kind() const override { return Kind::Behaviour; }
    bool isA(ComponentType type) const override { return type == componentType<Behaviour>() || Component::isA(type); }
    bool enabled = true;

    virtual void created() {}
    virtual void firstActive() {}
    virtual void update() {}
    virtual void contactBegin(TriggerArea& /*other*/) {}
    virtual void contactEnd(TriggerArea& /*other*/) {}
    virtual void gui(Gui& /*gui*/) {}
    virtual void destroyed() {}

    // Services of the scene, for brevity in the game's code.
    Time& engineTime() const;
    Random& random() const;
    TweenManager& tweens() const;
    PrefsStore& prefs() const;
    Platform& platform() const;

    SequenceHandle start(Sequence sequence);
    void stop(SequenceHandle handle);
    bool running(SequenceHandle handle) const;
    // A copy of a template at a world position and z rotation under parent (nullptr: top level).
    Object& spawn(const Object& original, Vec2 position, float rotation, Object* parent);
    void destroy(Object& object, float delaySeconds = 0);

    bool started() const { return started_; }

    void attached() override;
    void detaching() override;
    void activeChanged(bool activeInHierarchy) override;

private:
    friend class Scene;
    bool createdCalled_ = false;
    bool started_ = false;
};

// Behaviours derive through this (like Cloneable) so template copies copy their fields.
template <class Derived>
using BehaviourOf = Cloneable<Derived, Behaviour>;

}  // namespace engine
