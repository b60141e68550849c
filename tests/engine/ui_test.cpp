// The tap path and widgets.
#include <gtest/gtest.h>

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
        canvas.makeRect();
    }
    Object& button(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size, int& clicks) {
        Object& b = scene.createUi(name, parent);
        b.rect()->sizeDelta = size;
        b.setAnchoredPosition(pos);
        b.add<engine::Image>();
        b.add<engine::Button>().onClick = [&clicks] { ++clicks; };
        return b;
    }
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
    panel.rect()->anchorMin = {0, 0};
    panel.rect()->anchorMax = {1, 1};
    panel.rect()->sizeDelta = {0, 0};
    panel.add<engine::Image>();
    scene.load();
    scene.frame(1.0 / 60, input);
    tapAt(b);
    EXPECT_EQ(clicks, 0);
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
    Object& item = button("item", &content, {0, 500}, {300, 100}, clicks);
    scene.load();
    scroll.setNormalizedPosition(1);
    scene.frame(1.0 / 60, input);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
    const engine::Vec2 start = scene.ui().screenCentre(item, scene.screenViewport());
    input.pointers.push_back({engine::PointerEvent::Type::Down, 0, start});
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
    view.rect()->sizeDelta = {400, 600};
    scene.frame(1.0 / 60, input);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -300);  // still the top
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 1);
}

}  // namespace
