/*
 * Passes a behaviour's requests on to its scene, which holds the shared services, the running
 * sequences and the list of behaviours. attached() registers the behaviour there and detaching()
 * undoes it.
 */
#include "engine/behaviour.h"

#include "engine/scene.h"

namespace engine {

Time& Behaviour::engineTime() const { return scene().time(); }
Random& Behaviour::random() const { return scene().random(); }
TweenManager& Behaviour::tweens() const { return scene().tweens(); }
PrefsStore& Behaviour::prefs() const { return scene().prefs(); }
Platform& Behaviour::platform() const { return scene().platform(); }

SequenceHandle Behaviour::start(Sequence sequence) {
    // Passing this as the owner is what lets detaching() find and stop the sequence later.
    return scene().sequences().start(this, std::move(sequence), scene().time().frameCount);
}

void Behaviour::stop(SequenceHandle handle) { scene().sequences().stop(handle); }
bool Behaviour::running(SequenceHandle handle) const { return scene().sequences().running(handle); }

Object& Behaviour::spawn(const Object& original, Vec2 position, float rotation, Object* parent) {
    return scene().instantiate(original, position, rotation, parent);
}

void Behaviour::destroy(Object& object, float delaySeconds) { scene().destroy(object, delaySeconds); }

void Behaviour::attached() { scene().registerBehaviour(*this); }
// Only becoming active is reported; going inactive does nothing here.
void Behaviour::activeChanged(bool activeInHierarchy) {
    if (activeInHierarchy) scene().behaviourActivated(*this);
}

void Behaviour::detaching() {
    // Stopped first, so that no sequence of this behaviour outlives its registration.
    scene().sequences().stopAllOf(this);
    scene().unregisterBehaviour(*this);
}

}  // namespace engine
