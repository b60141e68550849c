// The lifecycle, frame order, copies and destruction the game's behaviours rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fake_platform.h"

namespace {

using engine::Object;

// One log for all recorders, in call order, which is what lets a test check the order between
// objects and not just within one.
std::vector<std::string> calls;

struct Recorder : engine::BehaviourOf<Recorder> {
    std::string label;
    void created() override { calls.push_back(label + ".created"); }
    void firstActive() override { calls.push_back(label + ".first"); }
    void update() override { calls.push_back(label + ".update"); }
    void destroyed() override { calls.push_back(label + ".destroyed"); }
};

// Holds a reference to another object, so that a copy can show whether it points into itself or
// still at the template.
struct WithReference : engine::BehaviourOf<WithReference> {
    engine::ObjectRef flame;
    void remapReferences(const engine::CloneMap& map) override { flame.remap(map); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void frame() { scene.frame(1.0 / 60, input); }
    // Must stay declared above scene: members are built in this order and scene's initializer uses
    // platform, which then also outlives scene on the way down.
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
};

TEST_F(SceneTest, CreatedAtLoadThenFirstActiveBeforeTheFirstFrameCall) {
    Object& a = scene.create("a");
    a.add<Recorder>().label = "a";
    Object& b = scene.create("b");
    b.add<Recorder>().label = "b";
    scene.load();
    frame();
    frame();
    // The order goes by phase first and by object second: both created calls, both first calls,
    // then the updates. The second frame adds updates only, so created and first run once per
    // object.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "b.created", "a.first", "b.first", "a.update", "b.update",
                                               "a.update", "b.update"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivation) {
    Object& a = scene.create("a");
    a.add<Recorder>().label = "a";
    a.setActive(false);
    scene.load();
    frame();
    EXPECT_TRUE(calls.empty());
    // Everything in the expected list comes from here on. Neither load nor a frame gave the
    // inactive object any call, not even created.
    a.setActive(true);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "a.first", "a.update"}));
}

TEST_F(SceneTest, CopyRemapsReferencesIntoTheCopyAndActivatesIt) {
    Object& templ = scene.create("missle");
    templ.setActive(false);
    Object& flame = scene.create("flame", &templ);
    templ.add<WithReference>().flame = &flame;
    scene.load();
    Object& parent = scene.create("planet");
    parent.localPosition = {1, 0, 0};
    // The position and angle are in world terms even though a parent is given. The planet stands
    // at x 1, so world x 3 becomes local x 2. The copy comes out active, while the template it was
    // made from stays switched off.
    Object& copy = scene.instantiate(templ, {3, 2}, 45, &parent);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_NE(&copy, &templ);
    Object* copiedFlame = copy.get<WithReference>()->flame.get();
    ASSERT_NE(copiedFlame, nullptr);
    // Finding the child by index works because flame is the template's only child.
    EXPECT_EQ(copiedFlame, &copy.child(0));
    EXPECT_NE(copiedFlame, &flame);
    EXPECT_NEAR(copy.worldPosition().x, 3, 1e-5);
    EXPECT_NEAR(copy.localPosition.x, 2, 1e-5);
    EXPECT_NEAR(copy.worldRotation(), 45, 1e-4);
    EXPECT_FALSE(templ.activeSelf());
}

TEST_F(SceneTest, DestructionTakesEffectAtTheEndOfTheFrameWithChildren) {
    struct Killer : engine::BehaviourOf<Killer> {
        Object* victim = nullptr;
        bool seenAliveAfterDestroy = false;
        void update() override {
            if (!victim) return;
            // The reference is taken before the call, so the check after it tells whether the
            // object went at once or is only due to go.
            engine::ObjectRef ref(victim);
            destroy(*victim);
            seenAliveAfterDestroy = ref.get() != nullptr;
            // Cleared so that a further update returns early. The raw pointer would dangle once
            // the frame has ended.
            victim = nullptr;
        }
    };
    Object& parent = scene.create("parent");
    parent.add<Recorder>().label = "parent";
    Object& child = scene.create("child", &parent);
    child.add<Recorder>().label = "child";
    Object& killerObject = scene.create("killer");
    Killer& killer = killerObject.add<Killer>();
    killer.victim = &parent;
    scene.load();
    engine::ObjectRef childRef(&child);
    frame();
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "child.destroyed"), calls.end());
    // Three objects became one: the child went with its parent, and only the killer is left.
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(SceneTest, DelayedDestructionCountsGameTime) {
    Object& o = scene.create("o");
    scene.load();
    scene.destroy(o, 0.5f);
    engine::ObjectRef ref(&o);
    scene.time().timeScale = 0;
    // A full second of frames passes here, twice the delay, but at time scale 0 none of it counts.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NE(ref.get(), nullptr);
    scene.time().timeScale = 1;
    // 29 frames of 1/60 s are about 0.483 s, still short of 0.5. Two frames follow instead of one
    // because the 30th lands right on 0.5, where rounding decides whether the delay is over.
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_NE(ref.get(), nullptr);
    frame();
    frame();
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransform) {
    Object& body = scene.create("body");
    body.localRotation = 90;
    body.localPosition = {1, 1, 0};
    Object& missile = scene.create("missile", &body);
    missile.localPosition = {0, 2, 0};
    Object& planet = scene.create("planet");
    // The body's quarter turn sends the missile's offset (0, 2) to (-2, 0), and with the body at
    // (1, 1) the missile stands at (-1, 1).
    const engine::Vec2 before = missile.worldPosition();
    missile.setParent(&planet);
    EXPECT_NEAR(missile.worldPosition().x, before.x, 1e-5);
    EXPECT_NEAR(missile.worldPosition().y, before.y, 1e-5);
    // The planet is not turned, so the missile has to take the body's 90 degrees on as its own
    // rotation.
    EXPECT_NEAR(missile.worldRotation(), 90, 1e-4);
    missile.translateLocal({0, 1});  // its up axis now points to -x
    EXPECT_NEAR(missile.worldPosition().x, before.x - 1, 1e-5);
}

// A one-shot effect goes away once its particles have lived: it does wherever its emitter came to
// be (moved to another parent, copied from a template, added after others went).
TEST_F(SceneTest, EffectsRunOutWhereverTheirEmitterIs) {
    // Sets up an emitter that gives one burst of 4 and nothing more. With 0.05 s of duration and
    // 0.2 s of particle life it is over after 0.25 s at most, well within the 60 frames (1 s) that
    // each check waits. It returns an ObjectRef because that turns null when the object goes,
    // where a plain pointer would dangle.
    const auto effect = [&](Object& o) {
        o.add<engine::ParticleEmitter>().settings() = {
            .looping = false, .destroyWhenDone = true, .duration = 0.05f, .rate = 0, .burst = 4, .lifetime = 0.2f};
        return engine::ObjectRef(&o);
    };
    Object& field = scene.create("field");
    Object& planet = scene.create("planet", &field);
    Object& elsewhere = scene.create("elsewhere");
    Object& moved = scene.create("moved", &planet);
    const engine::ObjectRef movedEffect = effect(moved);
    // The move comes after the emitter was added, so the emitter has to be followed from its old
    // parent to the new one.
    moved.setParent(&elsewhere);
    Object& templ = scene.create("template");
    effect(scene.create("flame", &templ));
    templ.setActive(false);
    scene.load();
    Object& copy = scene.instantiate(templ, {}, 0, &planet);
    // The emitter sits on the template's child, so the copied child is the object to watch, not
    // the copy's root.
    const engine::ObjectRef copiedEffect(&copy.child(0));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FALSE(movedEffect) << "moved to another parent";
    EXPECT_FALSE(copiedEffect) << "copied from a template";
    const engine::ObjectRef later = effect(scene.create("later", &planet));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FALSE(later) << "added after the others went";
}

TEST_F(SceneTest, ComponentsAreFoundByTheirClassOrABaseClassOnly) {
    Object& o = scene.create("o");
    auto& button = o.add<engine::Button>();
    auto& recorder = o.add<Recorder>();
    EXPECT_EQ(o.get<engine::Button>(), &button);
    EXPECT_EQ(o.get<engine::Control>(), &button);
    EXPECT_EQ(o.get<Recorder>(), &recorder);
    EXPECT_EQ(o.get<engine::Behaviour>(), &recorder);
    EXPECT_EQ(o.get<engine::Toggle>(), nullptr);  // a sibling class of Button under Control
    EXPECT_EQ(o.get<WithReference>(), nullptr);   // a sibling class of Recorder
    // Both components match this base class, and the one added first is returned.
    EXPECT_EQ(o.get<engine::Component>(), &button);
    // The static type is only the base here, so the casts below have to go by the real class:
    // Recorder is found, and Button gives null.
    const engine::Component& c = recorder;
    EXPECT_EQ(engine::componentCast<Recorder>(&c), &recorder);
    EXPECT_EQ(engine::componentCast<engine::Button>(&c), nullptr);
    // Where get answers null for a component the object does not have, require faults.
    EXPECT_THROW(o.require<engine::Image>(), engine::Fault);
}

TEST_F(SceneTest, ChildIndexOutOfRangeIsAFault) {
    Object& o = scene.create("o");
    EXPECT_THROW(o.child(0), engine::Fault);
}

TEST_F(SceneTest, UnscaledFrameTimeIsCapped) {
    scene.load();
    // Five seconds in a single frame, as after a long stall, are cut to the maximum even in the
    // time that ignores timeScale.
    scene.frame(5.0, input);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, scene.time().maximumDeltaTime);
}

}  // namespace

namespace {

// The play area keeps its phone shape inside any window; backdrops grow to cover the rest.
TEST(ScreenShapeTest, BackdropsCoverAnyWindowAndTheRestStaysInThePlayArea) {
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    Object& backdrop = scene.create("backdrop");
    backdrop.coverScreen = true;
    auto& square = backdrop.add<engine::ShapeRenderer>();
    square.form = engine::ShapeRenderer::Form::Square;
    square.size = 20;  // covers the play area (5.4 wide) at any phone shape
    scene.create("planet").add<engine::ShapeRenderer>().size = 2;
    scene.load();

    struct Shape {
        int width, height;
        float cover;  // the play area's growth to cover the window
    };
    // The growth is the window's side over the play area's. At 1280x800 the area is 800 * 9/16 =
    // 450 wide, so it is 1280 / 450, about 2.84. The 390x1200 window is too tall instead: the area
    // ends at 390 * 21/9 = 910 high, which gives 1200 / 910.
    for (const Shape s : {Shape{1080, 1920, 1}, Shape{1280, 800, 1280 / 450.0f}, Shape{844, 390, 844 / 219.375f},
                          Shape{390, 1200, 1200 / 910.0f}}) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        EXPECT_NEAR(scene.coverScaleFor(s.width, s.height), s.cover, 1e-3);
        engine::DrawList list;
        scene.draw(list, s.width, s.height);
        // One item per shape; the two lines below rely on the backdrop being drawn first, behind
        // the planet.
        ASSERT_EQ(list.items.size(), 2u);
        const engine::DrawItem& back = list.items[0];
        const engine::DrawItem& planet = list.items[1];
        // The viewport is the play area in pixels and the camera's width is the same span in world
        // units, so this is the scale before any growth.
        const float pixelsPerUnit = list.viewport.w / scene.camera.width;
        // The backdrop has to spill over the play area's edges, which a clip would cut off again.
        // The planet is held to exactly the viewport.
        EXPECT_FALSE(back.clipped);
        // Half a unit in the shape's own space is half of its size 20, so 10 world units, turned
        // into pixels and then grown by the cover factor.
        EXPECT_NEAR(back.transform.apply({0.5f, 0}).x - back.transform.apply({0, 0}).x, 10 * pixelsPerUnit * s.cover,
                    0.5f);
        EXPECT_TRUE(planet.clipped);
        EXPECT_FLOAT_EQ(planet.clip.w, list.viewport.w);
        EXPECT_FLOAT_EQ(planet.clip.h, list.viewport.h);
    }
}

}  // namespace
