#pragma once
// The scene: owns every object and runs the frame.
//
// Frame order: input -> first-active calls -> trigger contacts -> per-frame calls -> timed
// sequences -> tweens (and particles) -> end-of-frame destruction -> drawing. Destruction asked
// for during a frame (of a parent too: children go with it) takes effect at the end of that frame;
// destruction after a delay counts game time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/callback.h"

#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/trigger.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace engine {

class Behaviour;

// The world camera: a fixed width of world units across the play area, centred on `centre`.
struct Camera {
    Vec2 centre;
    float width = 5.4f;
    Color background{0, 0, 0, 1};
    // The play area keeps a phone's portrait shape within these width / height ratios, centred on
    // the screen; backdrops (Object::coverScreen) fill the rest of a wider or taller screen.
    float minAspect = 9.0f / 21.0f;
    float maxAspect = 9.0f / 16.0f;
    // The play area for a render target of width x height pixels.
    Rect playArea(int targetWidth, int targetHeight) const;
};

class Scene {
public:
    Scene(Platform& platform, std::uint64_t seed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- building
    Object& create(std::string name, Object* parent = nullptr);
    // Creates a UI object (with a rect) under parent.
    Object& createUi(std::string name, Object* parent);
    // A copy of original's whole subtree at a world position and rotation under parent.
    Object& instantiate(const Object& original, Vec2 position, float rotation, Object* parent);
    // Calls created() on the behaviours of active objects, in creation order. Once, after building.
    void load();
    bool loaded() const { return loaded_; }

    void destroy(Object& object, float delaySeconds = 0);
    // Marks an object to survive scene loads (there is one scene; kept for the record).
    void keepAcrossLoads(Object& object) { object.keepAcrossLoads_ = true; }

    // --- the frame
    void frame(double unscaledSeconds, const InputFrame& input);
    // Runs in every frame right after the input has reached the controls, before the first-active
    // calls: where a driver acting as a player (a replay) does what a tap would have done.
    Callback<void()> afterInput;
    void draw(DrawList& out, int targetWidth, int targetHeight);
    bool backPressed() const { return backPressed_; }

    // --- services
    Time& time() { return time_; }
    Random& random() { return random_; }
    Random& effectsRandom() { return effectsRandom_; }
    TweenManager& tweens() { return tweens_; }
    SequenceRunner& sequences() { return sequences_; }
    TriggerSystem& triggers() { return triggers_; }
    UiSystem& ui() { return ui_; }
    Platform& platform() { return platform_; }
    PrefsStore& prefs() { return prefsOverride_ ? *prefsOverride_ : platform_.prefs(); }
    // Puts another store in front of the platform's (a sandbox for a replay); nullptr removes it.
    void overridePrefs(PrefsStore* store) { prefsOverride_ = store; }
    AudioDevice& audio() { return platform_.audio(); }
    Camera camera;

    // --- queries
    const std::vector<Object*>& roots() const { return roots_; }
    // The first object with that name anywhere in the scene (inactive ones included).
    Object* find(std::string_view name) const;
    // The first component of type T on an active object, in creation order.
    template <class T>
    T* findComponent() const {
        for (Object* root : roots_)
            if (root->activeInHierarchy())
                if (T* t = root->getInChildren<T>()) return t;
        return nullptr;
    }
    // The play area for a screen of width x height pixels.
    Rect viewportFor(int width, int height) const;
    Rect screenViewport() const { return viewportFor(platform_.screenWidth(), platform_.screenHeight()); }
    // How much a backdrop covering the play area grows to cover the whole screen (>= 1).
    float coverScaleFor(int width, int height) const;
    float screenCoverScale() const { return coverScaleFor(platform_.screenWidth(), platform_.screenHeight()); }
    std::size_t objectCount() const { return liveObjects_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // --- for components
    void registerBehaviour(Behaviour& behaviour);
    void unregisterBehaviour(Behaviour& behaviour);
    void behaviourActivated(Behaviour& behaviour);

private:
    PrefsStore* prefsOverride_ = nullptr;
    friend class Object;
    Object& allocate(std::string name);
    void release(Object& object);
    void destroyNow(Object& object);
    void collectSubtree(Object& object, std::vector<Object*>& out);
    Object& cloneTree(const Object& original, Object* parent, CloneMap& map);
    void callCreated(Behaviour& behaviour);
    void runFirstActive();
    void runUpdates();
    void runDestruction();
    void stepParticles();
    void detachFromParent(Object& object);

    Platform& platform_;
    Time time_;
    Random random_;
    Random effectsRandom_{0xeffec7};
    TweenManager tweens_;
    SequenceRunner sequences_;
    TriggerSystem triggers_;
    UiSystem ui_;

    std::vector<std::unique_ptr<Object>> pool_;  // objects are recycled, never freed mid-run
    std::vector<Object*> freeObjects_;
    std::vector<Object*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; nullptr once gone
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startDeferred_;
    std::vector<Object*> pendingDestroy_;
    struct DelayedDestroy {
        ObjectRef object;
        float remaining;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<Object*> scratch_;
    std::uint32_t nextSerial_ = 1;
    std::uint32_t nextCreationIndex_ = 1;
    std::size_t liveObjects_ = 0;
    bool loaded_ = false;
    bool backPressed_ = false;
    bool instantiating_ = false;
    bool tearingDown_ = false;

    // Drawing scratch, reused every frame.
    struct WorldItem {
        int order;
        std::uint32_t sequence;
        std::uint32_t index;  // into drawScratch_
    };
    std::vector<WorldItem> worldItems_;
    DrawList worldScratch_;
    void drawWorld(Object& object, const Affine2& parentToTarget, DrawList& out, std::uint32_t& sequence,
                   bool covering);
    Rect playArea_;
    float coverScale_ = 1;
    void drawUi(Object& object, const Affine2& parentToTarget, Vec2 parentSize, DrawList& out, bool clipped, Rect clip);
    void drawGui(DrawList& out, int targetWidth, int targetHeight);
    Affine2 worldToTargetOf(const Affine2& parentToTarget, const Object& object) const;
};

}  // namespace engine
