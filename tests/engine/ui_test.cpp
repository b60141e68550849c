// The tap path and widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fake_platform.h"

namespace {

using engine::Object;

class UiTest : public ::testing::Test {
protected:
    UiTest() : canvas(scene.create("canvas")) {
        canvas.add<engine::Canvas>();
        // The canvas comes from create, so it is given its rect here; the widgets below come from
        // createUi.
        canvas.makeRect();
    }
    Object& button(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size, int& clicks) {
        Object& b = scene.createUi(name, parent);
        b.rect()->sizeDelta = size;
        b.setAnchoredPosition(pos);
        b.add<engine::Image>();
        // The handler keeps a reference to clicks, so the caller's counter has to live for as long
        // as the button can be tapped.
        b.add<engine::Button>().onClick = [&clicks] { ++clicks; };
        return b;
    }
    // Sends press and release at one point within a single frame. The point is worked out before
    // that frame runs, so the tests run a frame first when the layout is new. Clearing the input
    // afterwards keeps the next frame from seeing the same tap again.
    void tapAt(const Object& target) {
        const engine::Vec2 p = scene.ui().screenCentre(target, scene.screenViewport());
        input.pointers.push_back({engine::PointerEvent::Type::Down, 0, p});
        input.pointers.push_back({engine::PointerEvent::Type::Up, 0, p});
        scene.frame(1.0 / 60, input);
        input.clear();
    }
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
    Object& canvas;
};

TEST_F(UiTest, ATapReachesOnlyTheTopMostActiveInteractableControl) {
    int under = 0, over = 0;
    Object& a = button("under", &canvas, {0, 0}, {200, 200}, under);
    // Added after the other under the same parent, so it lies on top, and both share a centre: a
    // tap there falls on the two of them.
    Object& b = button("over", &canvas, {0, 0}, {100, 100}, over);
    scene.load();
    scene.frame(1.0 / 60, input);
    tapAt(b);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    b.get<engine::Button>()->interactable = false;  // a disabled control still covers what is under it
    tapAt(b);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    b.setActive(false);  // an inactive one does not
    tapAt(a);
    EXPECT_EQ(under, 1);
}

TEST_F(UiTest, APanelWithAnImageBlocksTapsToWhatIsUnderIt) {
    int clicks = 0;
    Object& b = button("b", &canvas, {0, 0}, {100, 100}, clicks);
    Object& panel = scene.createUi("panel", &canvas);
    // Anchors at opposite corners with no size of its own stretch the panel over the whole canvas,
    // and so over the button made before it.
    panel.rect()->anchorMin = {0, 0};
    panel.rect()->anchorMax = {1, 1};
    panel.rect()->sizeDelta = {0, 0};
    panel.add<engine::Image>();
    scene.load();
    scene.frame(1.0 / 60, input);
    tapAt(b);
    EXPECT_EQ(clicks, 0);
    // Shows that the tap was taken by the panel and did not simply miss the button.
    EXPECT_EQ(scene.ui().hitTest(scene.ui().screenCentre(b, scene.screenViewport()), scene.screenViewport()).object,
              &panel);
}

TEST_F(UiTest, SettingAToggleFromCodeDoesNotCallItsOperation) {
    Object& t = scene.createUi("toggle", &canvas);
    t.add<engine::Image>();
    auto& toggle = t.add<engine::Toggle>();
    int calls = 0;
    toggle.onValueChanged = [&](bool) { ++calls; };
    scene.load();
    // Both calls change the value, so either would show up in the count. They leave the toggle
    // off, which is why the tap after them turns it on.
    toggle.setIsOn(true);
    toggle.setIsOn(false);
    EXPECT_EQ(calls, 0);
    scene.frame(1.0 / 60, input);
    tapAt(t);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiTest, ADragScrollsTheListWithoutClickingItsButtons) {
    Object& view = scene.createUi("view", &canvas);
    view.rect()->sizeDelta = {400, 400};
    view.add<engine::Image>();
    auto& scroll = view.add<engine::ScrollRect>();
    Object& content = scene.createUi("content", &view);
    content.rect()->sizeDelta = {400, 1200};
    scroll.content = &content;
    int clicks = 0;
    // Stands 500 above the content's centre. With the top in view that centre is 400 below the
    // view's, which puts the item at 100, inside the view's half height of 200.
    Object& item = button("item", &content, {0, 500}, {300, 100}, clicks);
    scene.load();
    scroll.setNormalizedPosition(1);
    scene.frame(1.0 / 60, input);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    const engine::Vec2 start = scene.ui().screenCentre(item, scene.screenViewport());
    input.pointers.push_back({engine::PointerEvent::Type::Down, 0, start});
    // The finger takes the list up with it, away from the top, so the position falls below 1. The
    // press was on the button, which must still not count as a click.
    input.pointers.push_back({engine::PointerEvent::Type::Move, 0, start + engine::Vec2{0, 400}});
    input.pointers.push_back({engine::PointerEvent::Type::Up, 0, start + engine::Vec2{0, 400}});
    scene.frame(1.0 / 60, input);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll.normalizedPosition(), 1);
}

}  // namespace

namespace {

TEST(ScrollViewTest, KeepsItsPositionWhenTheViewChangesHeight) {
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    engine::InputFrame input;
    Object& canvas = scene.create("canvas");
    canvas.add<engine::Canvas>();
    Object& view = scene.createUi("view", &canvas);
    view.rect()->sizeDelta = {400, 400};
    auto& scroll = view.add<engine::ScrollRect>();
    Object& content = scene.createUi("content", &view);
    content.rect()->sizeDelta = {400, 1200};
    scroll.content = &content;
    scene.load();
    scroll.setNormalizedPosition(1);  // the top: content centre 400 below the view's
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -400);
    // The content's y at the top is half the scroll range: (1200 - 400) / 2 = 400 below the view's
    // centre before, (1200 - 600) / 2 = 300 after. Staying at -400 would open a gap of 100 above
    // the content.
    view.rect()->sizeDelta = {400, 600};
    scene.frame(1.0 / 60, input);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -300);  // still the top
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
}

}  // namespace

namespace {

using Type = engine::PointerEvent::Type;

// A list of 1200 in a view of 400 (so 800 to scroll), a button on it, a finger that moves frame by frame.
class ScrollMotionTest : public ::testing::Test {
protected:
    // canvas and view are references made from scene, and view needs canvas, so the order of the
    // members below matters.
    ScrollMotionTest() : canvas(scene.create("canvas")), view(scene.createUi("view", &canvas)) {
        canvas.add<engine::Canvas>();
        canvas.makeRect();
        view.rect()->sizeDelta = {400, 400};
        view.add<engine::Image>();
        scroll = &view.add<engine::ScrollRect>();
        content = &scene.createUi("content", &view);
        content->rect()->sizeDelta = {400, 1200};
        scroll->content = content;
        Object& item = scene.createUi("item", content);
        item.rect()->sizeDelta = {300, 1200};  // under the finger wherever the list is
        item.add<engine::Image>();
        item.add<engine::Button>().onClick = [this] { ++clicks; };
        scene.load();
        // Every test starts with the top in view, where the list can move 800 units up with the
        // finger.
        scroll->setNormalizedPosition(1);
        frame();
    }
    // Runs one frame with just these events. An empty list means that the finger, if it is down,
    // holds still.
    void frame(std::initializer_list<engine::PointerEvent> events = {}) {
        input.pointers.assign(events.begin(), events.end());
        scene.frame(1.0 / 60, input);
        input.clear();
    }
    // A finger from the view's centre, moving `perFrame` canvas units up each frame for `frames`
    // frames, then resting `restFrames` and lifting.
    void drag(float perFrame, int frames, int restFrames = 0) {
        // The canvas is 600 units across the fake platform's 1080 pixels, so k is 1.8 and 10 units
        // a frame are 18 pixels. It has to change along with either width.
        const float k = 1080.0f / 600.0f;  // screen pixels per canvas unit
        engine::Vec2 at = scene.ui().screenCentre(view, scene.screenViewport());
        frame({{Type::Down, 0, at}});
        for (int i = 0; i < frames; ++i) {
            at.y += perFrame * k;
            frame({{Type::Move, 0, at}});
        }
        // The finger is still down in these frames; time passes without travel.
        for (int i = 0; i < restFrames; ++i) frame();
        frame({{Type::Up, 0, at}});
    }
    // Half of the 800 units that the list can scroll, below the view's centre.
    float top() const { return -400; }  // the content's y with its top in view
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
    Object& canvas;
    Object& view;
    engine::ScrollRect* scroll = nullptr;
    Object* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollMotionTest, AFlingCarriesOnSlowsDownAndStops) {
    drag(10, 10);  // 100 units with the finger, at 600 units a second
    EXPECT_EQ(clicks, 0);
    const float lifted = content->anchoredPosition().y;
    // The list has followed the finger one to one: 10 frames of 10 units.
    EXPECT_NEAR(lifted, top() + 100, 1);
    // The huge first value lets any first step pass the check that steps do not grow.
    float last = lifted, lastStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        frame();
        const float step = content->anchoredPosition().y - last;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LE(step, lastStep + 1e-3f) << "frame " << i;  // slowing down
        last = content->anchoredPosition().y;
        lastStep = step;
    }
    // Three more seconds let the fling die out. It has to add over 50 units to the drag's 100, so
    // the motion after lifting is more than a twitch.
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_FALSE(scroll->moving());
    EXPECT_GT(content->anchoredPosition().y, lifted + 50);
    EXPECT_NEAR(scroll->scrollbar ? scroll->scrollbar->value() : scroll->normalizedPosition(),
                scroll->normalizedPosition(), 1e-6);
}

TEST_F(ScrollMotionTest, AFingerThatRestsBeforeLiftingThrowsNothing) {
    // The same drag as in the fling test, but with 12 frames (0.2 s) of rest before lifting, which
    // is enough to lose the speed.
    drag(10, 10, 12);
    const float lifted = content->anchoredPosition().y;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, lifted);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollMotionTest, PulledPastAnEndItGivesLessAndSpringsBack) {
    // Each row: finger travel per frame and frames (down past the top, or a fling past the bottom).
    struct Case {
        float perFrame;
        int frames;
        float end;
        float position;
    };
    for (const Case c : {Case{-10, 20, -400, 1}, Case{40, 30, 400, 0}}) {
        SCOPED_TRACE(c.perFrame);
        // The second row starts at 0.6, where the content's y is 400 - 0.6 * 800 = -80. Its finger
        // travels 30 * 40 = 1200 units, so the end at 400 is reached after 480 and the rest pulls
        // past it.
        scroll->setNormalizedPosition(c.position == 1 ? 1.0f : 0.6f);
        frame();
        drag(c.perFrame, c.frames);
        float farthest = content->anchoredPosition().y;
        for (int i = 0; i < 240; ++i) {
            frame();
            // With a tolerance of 0 this says that the reported position stays within 0 and 1,
            // even while the content itself is beyond its end.
            EXPECT_NEAR(scroll->normalizedPosition(), std::clamp(scroll->normalizedPosition(), 0.0f, 1.0f), 0);
            // The list may be carried on after the finger lifts, so the farthest point is tracked
            // through the frames and not just read at the release.
            if (std::fabs(content->anchoredPosition().y - c.end) > std::fabs(farthest - c.end))
                farthest = content->anchoredPosition().y;
        }
        EXPECT_GT(std::fabs(farthest - c.end), 5) << "it went past the end";
        EXPECT_LT(std::fabs(farthest - c.end), 400) << "less than the finger";
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.end) << "back at the end";
        EXPECT_FLOAT_EQ(scroll->normalizedPosition(), c.position);
        EXPECT_FALSE(scroll->moving());
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollMotionTest, ATouchStopsAMovingListWithoutTappingIt) {
    drag(20, 6);
    frame();
    // Without this the test could pass on a list that had already stopped by itself.
    ASSERT_TRUE(scroll->moving());
    const engine::Vec2 at = scene.ui().screenCentre(view, scene.screenViewport());
    frame({{Type::Down, 0, at}});
    // Read after the press and before the release: the press alone has to stop the list, and it
    // may not start again afterwards.
    const float stopped = content->anchoredPosition().y;
    frame({{Type::Up, 0, at}});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
    EXPECT_EQ(clicks, 0);
    // At rest, the same tap taps.
    frame({{Type::Down, 0, at}, {Type::Up, 0, at}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ASecondTapRightAfterATapThatChangedTheScreenIsIgnored) {
    int opened = 0, onNewScreen = 0, counter = 0;
    Object& open = button("open", &canvas, {0, 0}, {200, 200}, opened);
    // Made after the open button, so once active it covers it, and its own start button lies on
    // the same spot.
    Object& screen = scene.createUi("screen", &canvas);
    screen.rect()->sizeDelta = {600, 600};
    screen.add<engine::Image>();
    button("start", &screen, {0, 0}, {200, 200}, onNewScreen);
    // At y 400 with a half height of 75 it begins at 325, above the screen's top edge at 300, so
    // the screen does not cover it.
    Object& count = button("count", &canvas, {0, 400}, {150, 150}, counter);
    screen.setActive(false);
    // Replaces the handler that the helper set, so it has to do the counting as well.
    open.get<engine::Button>()->onClick = [&] {
        ++opened;
        screen.setActive(true);
    };
    scene.load();
    scene.frame(1.0 / 60, input);
    // Each row: the guard, the frames between the two taps, whether the second tap acts.
    struct Case {
        float guard;
        int framesBetween;
        bool acts;
    };
    // 6 frames are 0.1 s, inside the guard of 0.35 s; 30 frames are 0.5 s, past it; a guard of 0
    // lets even the next frame's tap act.
    for (const Case c : {Case{0.35f, 6, false}, Case{0.35f, 30, true}, Case{0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.guard << " " << c.framesBetween);
        screen.setActive(false);
        opened = onNewScreen = 0;
        scene.ui().setTapGuard(c.guard);
        // A second without taps, so that the guard from the row before has run out.
        for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60, input);
        tapAt(open);
        ASSERT_EQ(opened, 1);
        // Starts at 1 because tapAt runs a frame itself: the second tap then comes framesBetween
        // frames after the first.
        for (int i = 1; i < c.framesBetween; ++i) scene.frame(1.0 / 60, input);
        tapAt(open);  // the same spot: now the new screen's button
        EXPECT_EQ(onNewScreen, c.acts ? 1 : 0);
        // Held back or not, the second tap must not fall through to the open button under the new
        // screen.
        EXPECT_EQ(opened, 1);
    }
    // Taps that leave the screen as it was (a launch button) are never held back.
    screen.setActive(false);
    scene.ui().setTapGuard(0.35f);
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60, input);
    // Five taps in consecutive frames, all well within the guard's 0.35 s, and each one counts.
    for (int i = 0; i < 5; ++i) tapAt(count);
    EXPECT_EQ(counter, 5);
}

}  // namespace

namespace {

TEST(SliderTest, SegmentsSplitTheBarOnePerWholeUnitOfTheRange) {
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    Object& canvas = scene.create("canvas");
    canvas.add<engine::Canvas>();
    Object& bar = scene.createUi("bar", &canvas);
    bar.rect()->sizeDelta = {300, 20};
    auto& slider = bar.add<engine::Slider>();
    Object& segments = scene.createUi("segments", &bar);
    // Five gaps can show at most five splits, which decides the last row of the cases.
    for (int i = 0; i < 5; ++i) scene.createUi("gap", &segments);
    slider.segments = &segments;
    scene.load();
    struct Case {
        float max;
        std::vector<float> splits;  // x of each shown split, from the bar's centre
    };
    // The bar runs from -150 to 150. A maximum of 3 gives units of 100 and splits at -50 and 50. A
    // maximum of 9 gives units of 33.333 and would need 8 splits; the five gaps take the first
    // five from the left, starting at -150 + 33.333 = -116.667.
    for (const Case& c : {Case{1, {}}, Case{2, {0}}, Case{3, {-50, 50}}, Case{6, {-100, -50, 0, 50, 100}},
                          Case{9, {-116.667f, -83.333f, -50, -16.667f, 16.667f}}}) {
        SCOPED_TRACE(c.max);
        // No frame runs after this, so the gaps have to be laid out by the call itself.
        slider.setMaxValue(c.max);
        std::vector<float> shown;
        for (Object* gap : segments.children())
            if (gap->activeSelf()) shown.push_back(gap->anchoredPosition().x);
        ASSERT_EQ(shown.size(), c.splits.size());
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], c.splits[i], 1e-3);
    }
}

}  // namespace
