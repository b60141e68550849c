/*
 * Takes objects from a pool, links them into a tree, copies and destroys them, and runs one frame
 * in a fixed order. A behaviour passes through created(), then the start queue, then
 * firstActive(), and only after that gets update(). Destruction during play is only marked at
 * first and carried out at the end of the frame, so the earlier steps can keep plain pointers.
 * Callbacks may create or destroy objects in the middle of a loop, so lists are walked by index
 * and behaviours that go leave a nullptr behind until the frame's end.
 */
#include "engine/scene.h"

#include <algorithm>
#include <string>

#include "engine/behaviour.h"
#include "engine/renderers.h"

namespace engine {

// The sizes are starting capacities that spare early reallocations, not limits.
Scene::Scene(Platform& platform, std::uint64_t seed) : platform_(platform), random_(seed), ui_(*this) {
    pool_.reserve(1024);
    freeObjects_.reserve(1024);
    behaviours_.reserve(1024);
    startQueue_.reserve(256);
    startDeferred_.reserve(256);
    pendingDestroy_.reserve(256);
    delayed_.reserve(256);
    scratch_.reserve(256);
    worldItems_.reserve(1024);
    worldScratch_.items.reserve(1024);
    worldScratch_.chars.reserve(4096);
}

// Each destroyNow() takes its root out of roots_, which is what ends the loop. A root created by a
// destroyed() callback joins the list and is destroyed too.
Scene::~Scene() {
    tearingDown_ = true;
    sequences_.clear();
    while (!roots_.empty()) destroyNow(*roots_.back());
}

// --- building ---------------------------------------------------------------------------------

Object& Scene::allocate(std::string name) {
    // pool_ keeps ownership and holds pointers, so an Object's address stays the same when the
    // vector grows and when the object is recycled.
    Object* object;
    if (!freeObjects_.empty()) {
        object = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        pool_.push_back(std::unique_ptr<Object>(new Object(*this)));
        object = pool_.back().get();
    }
    object->name = std::move(name);
    // Each use of a recycled object gets a new serial. Counting starts at 1 because 0 marks an
    // object that has been released.
    object->serial_ = nextSerial_++;
    object->creationIndex_ = nextCreationIndex_++;
    object->activeSelf_ = true;
    object->activeInHierarchy_ = true;
    object->destroyRequested_ = false;
    object->keepAcrossLoads_ = false;
    ++liveObjects_;
    return *object;
}

// The tree holds plain pointers only. An object made under an inactive parent is itself inactive
// in the hierarchy, though its own activeSelf_ is true.
Object& Scene::create(std::string name, Object* parent) {
    Object& object = allocate(std::move(name));
    object.parent_ = parent;
    if (parent)
        parent->children_.push_back(&object);
    else
        roots_.push_back(&object);
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return object;
}

Object& Scene::createUi(std::string name, Object* parent) {
    Object& object = create(std::move(name), parent);
    object.makeRect();
    return object;
}

// Copies the parent before its children, so that each child can read the finished active state
// above it. References between components are not corrected here: map records original and copy,
// and instantiate() remaps once the whole tree exists.
Object& Scene::cloneTree(const Object& original, Object* parent, CloneMap& map) {
    Object& copy = create(original.name, parent);
    copy.tag = original.tag;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    copy.coverScreen = original.coverScreen;
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = copy.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (original.rect_) copy.makeRect() = *original.rect_;
    map.add(&original, &copy);
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> c = component->clone();
        // A copy must go through its own start: with createdCalled_ still true, callCreated()
        // would return at once and created() would never run.
        if (auto* b = componentCast<Behaviour>(c.get())) {
            b->createdCalled_ = false;
            b->started_ = false;
        }
        copy.attach(std::move(c));
    }
    for (const Object* child : original.children_) cloneTree(*child, &copy, map);
    return copy;
}

Object& Scene::instantiate(const Object& original, Vec2 position, float rotation, Object* parent) {
    // Templates are inactive objects kept out of play; their copies are active.
    instantiating_ = true;
    // While instantiating_ is set, registerBehaviour() and behaviourActivated() hold back
    // created(), so no copy runs while its references may still point into the original.
    CloneMap map;
    Object& copy = cloneTree(original, parent, map);
    copy.activeSelf_ = true;
    copy.refreshActive(parent ? parent->activeInHierarchy_ : true);
    copy.setWorldPosition(position);
    copy.setWorldRotation(rotation);
    scratch_.clear();
    // Remapping waits for the full subtree because a component may refer to an object that is
    // copied later than itself.
    collectSubtree(copy, scratch_);
    for (Object* o : scratch_)
        for (auto& c : o->components_) c->remapReferences(map);
    instantiating_ = false;
    // created() in subtree order; a created() may spawn more, so copy the list first.
    std::vector<Behaviour*> toCreate;
    // A local list is needed because a nested instantiate() clears and refills scratch_.
    // Behaviours on inactive objects are left out here; behaviourActivated() can still call
    // created() for them later.
    for (Object* o : scratch_)
        for (auto& c : o->components_)
            if (auto* b = componentCast<Behaviour>(c.get()))
                if (o->activeInHierarchy_) toCreate.push_back(b);
    for (Behaviour* b : toCreate) callCreated(*b);
    return copy;
}

// The size is read again on each pass, so behaviours added by a created() are visited as well.
// They have usually been called at registration by then, since loaded_ is already set, and
// callCreated() ignores the second call.
void Scene::load() {
    loaded_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->object().activeInHierarchy()) callCreated(*b);
    }
}

void Scene::registerBehaviour(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    if (loaded_ && !instantiating_ && behaviour.object().activeInHierarchy()) callCreated(behaviour);
}

// Entries are blanked, not erased, because one of these lists may be in the middle of a walk;
// erasing would shift the rest and make the loop skip one.
void Scene::unregisterBehaviour(Behaviour& behaviour) {
    for (auto* list : {&behaviours_, &startQueue_, &startDeferred_})
        for (Behaviour*& b : *list)
            if (b == &behaviour) b = nullptr;
}

void Scene::behaviourActivated(Behaviour& behaviour) {
    if (loaded_ && !instantiating_) callCreated(behaviour);
}

// Both the flag and the queue entry come before created(). A call that leads back here does
// nothing, and a behaviour spawned inside created() is queued after the one that spawned it.
void Scene::callCreated(Behaviour& behaviour) {
    if (behaviour.createdCalled_) return;
    behaviour.createdCalled_ = true;
    startQueue_.push_back(&behaviour);
    behaviour.created();
}

// --- destruction --------------------------------------------------------------------------------

void Scene::destroy(Object& object, float delaySeconds) {
    // A serial of 0 means the object has already been released, so the request is dropped.
    if (object.serial_ == 0) return;
    if (delaySeconds > 0) {
        // An ObjectRef is kept because the object may be gone before the delay ends.
        // destroyRequested_ stays false meanwhile, so an immediate destroy still works.
        delayed_.push_back({ObjectRef(&object), delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(&object);
}

// Parents come before their children, and siblings keep their order.
void Scene::collectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (Object* c : object.children_) collectSubtree(*c, out);
}

// remove() keeps the remaining siblings in order, which matters because drawing uses tree order to
// settle ties.
void Scene::detachFromParent(Object& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
}

void Scene::destroyNow(Object& object) {
    std::vector<Object*> subtree;
    collectSubtree(object, subtree);
    // Marking the whole subtree first makes a destroy() without delay from the callbacks below
    // return early instead of queueing these objects again.
    for (Object* o : subtree) o->destroyRequested_ = true;
    // Contacts end first, while every object still stands (tags are read as they are now).
    for (Object* o : subtree)
        for (auto& c : o->components_)
            if (auto* area = componentCast<TriggerArea>(c.get())) {
                if (tearingDown_) area->registered_ = false;
                triggers_.remove(*area);
            }
    // destroyed() is paired with created(): a behaviour that was never created gets no call. All
    // components of the subtree still exist at this point.
    for (Object* o : subtree)
        for (auto& c : o->components_)
            if (auto* b = componentCast<Behaviour>(c.get()))
                if (b->createdCalled_) b->destroyed();
    // The callbacks may have moved objects in or out of the subtree.
    subtree.clear();
    collectSubtree(object, subtree);
    for (Object* o : subtree) {
        tweens_.killAll(*o);
        for (auto& c : o->components_) {
            c->detaching();
            // stepParticles() skips branches by this count, so it is lowered before
            // detachFromParent() cuts the link to the ancestors.
            if (c->kind() == Component::Kind::Particles) o->countEmitters(-1);
        }
    }
    detachFromParent(object);
    for (Object* o : subtree) release(*o);
}

// The object stays in pool_ and only becomes available again. Clearing serial_ is what lets
// destroy() and runDestruction() recognise it as gone.
void Scene::release(Object& object) {
    object.components_.clear();
    object.canvas_ = nullptr;
    object.children_.clear();
    object.parent_ = nullptr;
    object.emittersBelow_ = 0;
    object.rect_.reset();
    object.serial_ = 0;
    object.name.clear();
    object.tag.clear();
    object.localPosition = {};
    object.localRotation = 0;
    object.localScale = {1, 1};
    freeObjects_.push_back(&object);
    --liveObjects_;
}

// Delays are counted first, so one that runs out is carried out in this same call. With 0.02 s
// left and frames of 0.016 s, 0.004 is kept after the first frame and the object goes in the
// second.
void Scene::runDestruction() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        DelayedDestroy d = delayed_[i];
        d.remaining -= time_.deltaTime;
        Object* o = d.object.get();
        if (!o) continue;
        if (d.remaining <= 0)
            destroy(*o);
        else
            delayed_[kept++] = d;
    }
    // Trimming comes before the loop below, whose callbacks may add new delayed requests that
    // would otherwise be cut off.
    delayed_.resize(kept);
    // A destroyed() callback may append further requests, which this loop also reaches. An object
    // already released along with its parent has serial 0, or a cleared request flag if it has
    // been reused, and is skipped.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i];
        if (o->serial_ != 0 && o->destroyRequested_) destroyNow(*o);
    }
    pendingDestroy_.clear();
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

// --- the frame -----------------------------------------------------------------------------------

Rect Camera::playArea(int targetWidth, int targetHeight) const {
    // Sizes below 1 count as 1, which avoids dividing by zero. A 1920 x 1080 target is too wide at
    // 1.78, so the area becomes 607.5 x 1080 starting at x = 656.25; a 1080 x 2640 target is too
    // tall and gets 1080 x 2520 starting at y = 60.
    const float w = static_cast<float>(std::max(targetWidth, 1));
    const float h = static_cast<float>(std::max(targetHeight, 1));
    const float aspect = w / h;
    if (aspect > maxAspect) {
        const float vw = h * maxAspect;
        return {(w - vw) * 0.5f, 0, vw, h};
    }
    if (aspect < minAspect) {
        const float vh = w / minAspect;
        return {0, (h - vh) * 0.5f, w, vh};
    }
    return {0, 0, w, h};
}

Rect Scene::viewportFor(int width, int height) const { return camera.playArea(width, height); }

float Scene::coverScaleFor(int width, int height) const {
    const Rect vp = viewportFor(width, height);
    // For 1920 x 1080 the width ratio is 1920 / 607.5, about 3.16, and the height ratio is 1, so
    // the scale is 3.16.
    return std::max({1.0f, static_cast<float>(std::max(width, 1)) / vp.w,
                     static_cast<float>(std::max(height, 1)) / vp.h});
}

void Scene::frame(double unscaledSeconds, const InputFrame& input) {
    // Time moves first, because every later step reads its deltas from time_.
    time_.advance(unscaledSeconds);
    const Rect viewport = screenViewport();
    for (Object* root : roots_)
        if (auto* canvas = root->get<Canvas>())
            canvas->size = {canvas->referenceWidth, canvas->referenceWidth * viewport.h / viewport.w};

    backPressed_ = input.backPressed;
    ui_.layout();
    ui_.handle(input, viewport, time_.unscaledTime);
    if (afterInput) afterInput();
    ui_.animate(time_.unscaledDeltaTime);
    // Behaviours queued by the input step start here and can update in this same frame; those
    // created during runUpdates() wait for the next one.
    runFirstActive();
    triggers_.step();
    runUpdates();
    sequences_.step(time_.deltaTime, time_.unscaledDeltaTime, time_.frameCount);
    tweens_.step(time_.deltaTime, time_.unscaledDeltaTime);
    stepParticles();
    runDestruction();
    audio().update(unscaledSeconds);
}

// A firstActive() may queue more behaviours, and the growing loop starts them in the same pass.
// Disabled or inactive ones are put aside and tried again next frame.
void Scene::runFirstActive() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        if (b->object().activeInHierarchy() && b->enabled) {
            b->started_ = true;
            b->firstActive();
        } else {
            startDeferred_.push_back(b);
        }
    }
    // The swap makes the deferred entries the next queue and keeps the storage of both vectors.
    startQueue_.swap(startDeferred_);
    startDeferred_.clear();
}

void Scene::runUpdates() {
    // The count is fixed up front, so behaviours added by an update() are not visited in this
    // pass.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled && b->object().activeInHierarchy()) b->update();
    }
}

void Scene::stepParticles() {
    // Effects are few: walk the tree for them (in its order, which their random draws follow)
    // without allocating, into the branches that hold any.
    struct Walker {
        Scene& scene;
        void visit(Object& o) {
            if (!o.activeInHierarchy() || o.emittersBelow_ == 0) return;
            for (auto& c : o.components())
                if (c->kind() == Component::Kind::Particles) {
                    auto* p = static_cast<ParticleEmitter*>(c.get());
                    p->simulate(p->useUnscaledTime ? scene.time().unscaledDeltaTime : scene.time().deltaTime,
                                scene.effectsRandom());
                    // destroy() only marks the object here, so the component and child loops stay
                    // valid.
                    if (p->destroyWhenDone && p->finished()) scene.destroy(o);
                }
            for (Object* child : o.children()) visit(*child);
        }
    } walker{*this};
    for (Object* root : roots_) walker.visit(*root);
}

// With duplicate names, the earliest root that holds a match wins; nullptr means there is none.
Object* Scene::find(std::string_view name) const {
    for (Object* root : roots_)
        if (Object* o = root->findDescendant(name)) return o;
    return nullptr;
}

}  // namespace engine
