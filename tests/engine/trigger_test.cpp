// Trigger contacts as the game relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/trigger.h"
#include "fake_platform.h"

namespace {

using engine::Object;
using engine::TriggerArea;

struct ContactLog : engine::BehaviourOf<ContactLog> {
    std::vector<std::string> events;  // "+tag" on begin, "-tag" on end (the other's tag then)
    void contactBegin(TriggerArea& other) override { events.push_back("+" + other.object().tag); }
    void contactEnd(TriggerArea& other) override { events.push_back("-" + other.object().tag); }
};

struct Mover : engine::BehaviourOf<Mover> {
    engine::Vec2 velocity;
    void update() override { object().translateLocal(velocity * engineTime().deltaTime); }
};

class TriggerTest : public ::testing::Test {
protected:
    TriggerTest()
        : atmosphere(scene.create("atmosphere")), missile(scene.create("missile")), log(atmosphere.add<ContactLog>()) {
        atmosphere.add<TriggerArea>(TriggerArea::circle(1));
        missile.tag = "missle";
        missile.add<TriggerArea>(TriggerArea::box({0.2f, 0.6f}));
        scene.load();
        frame();
    }
    void frame(double dt = 1.0 / 60) { scene.frame(dt, input); }
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
    Object& atmosphere;
    Object& missile;
    ContactLog& log;
};

TEST_F(TriggerTest, BeginWhenOverlapStartsEndWhenItStops) {
    EXPECT_EQ(log.events, (std::vector<std::string>{"+missle"}));
    missile.localPosition = {3, 0, 0};  // placed there in one step: nothing in between is touched
    frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"+missle", "-missle"}));
}

TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingEndsContactsAtThatMomentWithTheTagThen) {
    missile.tag = "missleOver";
    missile.get<TriggerArea>()->setEnabled(false);
    EXPECT_EQ(log.events.back(), "-missleOver");  // delivered at once, not next frame

    missile.get<TriggerArea>()->setEnabled(true);
    missile.tag = "missle";
    frame();
    EXPECT_EQ(log.events.back(), "+missle");
    missile.tag = "gone";
    missile.setActive(false);
    EXPECT_EQ(log.events.back(), "-gone");

    missile.setActive(true);
    frame();
    EXPECT_EQ(log.events.back(), "+gone");
    missile.tag = "destroyed";
    scene.destroy(missile);
    frame();  // destruction at the end of the frame ends the contact
    EXPECT_EQ(log.events.back(), "-destroyed");
    EXPECT_EQ(scene.triggers().contactCount(), 0u);
}

TEST(TriggerSweepTest, AFastBoxDoesNotPassThroughASmallCircleAt30Fps) {
    // A 0.2 x 0.6 box at 12 units/s, sideways (its thin side leading), against a circle of 0.3.
    for (float startX : {-2.0f, -2.13f, -2.27f, -2.41f}) {
        enginetest::FakePlatform platform;
        engine::Scene scene(platform, 1);
        engine::InputFrame input;
        Object& moon = scene.create("moon");
        moon.tag = "moon";
        moon.add<TriggerArea>(TriggerArea::circle(0.3f));
        Object& missile = scene.create("missile");
        missile.localPosition = {startX, 0, 0};
        missile.add<TriggerArea>(TriggerArea::box({0.2f, 0.6f})).swept = true;
        missile.add<Mover>().velocity = {12, 0};
        ContactLog& log = missile.add<ContactLog>();
        scene.load();
        for (int i = 0; i < 20; ++i) scene.frame(1.0 / 30, input);
        EXPECT_EQ(log.events.size(), 2u) << "start " << startX;
        if (!log.events.empty()) {
            EXPECT_EQ(log.events.front(), "+moon");
        }
    }
}

TEST(TriggerSweepTest, AnAreaPlacedInOneStepTouchesNothingOnTheWay) {
    // A planet set back to its start jumps 8 units; only fast movers are swept.
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    engine::InputFrame input;
    Object& atmosphere = scene.create("atmosphere");
    atmosphere.add<TriggerArea>(TriggerArea::circle(2));
    ContactLog& log = atmosphere.add<ContactLog>();
    Object& missile = scene.create("missile");
    missile.tag = "missle";
    missile.localPosition = {4, 0, 0};
    missile.add<TriggerArea>(TriggerArea::box({0.1f, 0.5f})).swept = true;
    scene.load();
    scene.frame(1.0 / 60, input);
    atmosphere.localPosition = {8, 0, 0};
    scene.frame(1.0 / 60, input);
    EXPECT_TRUE(log.events.empty());
}

TEST(TriggerSweepTest, EveryPairThatOverlapsIsFoundWhateverTheOrderOfMakingAndPlace) {
    // A row of circles made from right to left, each just touching its neighbours; a long bar
    // under the row touches all of them, a tall one beside the row only shares its x.
    constexpr int kCount = 12;
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    engine::InputFrame input;
    for (int i = kCount - 1; i >= 0; --i) {
        Object& o = scene.create("circle");
        o.localPosition = {0.99f * float(i), 0, 0};
        o.add<TriggerArea>(TriggerArea::circle(0.5f));
    }
    Object& bar = scene.create("bar");
    bar.localPosition = {0.99f * (kCount - 1) / 2, -0.55f, 0};
    bar.add<TriggerArea>(TriggerArea::box({0.99f * kCount, 0.2f}));
    Object& tall = scene.create("tall");
    tall.localPosition = {3, 5, 0};
    tall.add<TriggerArea>(TriggerArea::box({0.2f, 4}));
    scene.load();
    scene.frame(1.0 / 60, input);
    EXPECT_EQ(scene.triggers().contactCount(), std::size_t(kCount - 1 + kCount));
    tall.localPosition = {3, 2.4f, 0};  // now reaching down into the row
    scene.frame(1.0 / 60, input);
    EXPECT_EQ(scene.triggers().contactCount(), std::size_t(kCount - 1 + kCount + 1));
}

TEST(TriggerSweepTest, PolygonsAndCirclesOverlapExactly) {
    enginetest::FakePlatform platform;
    engine::Scene scene(platform, 1);
    engine::InputFrame input;
    Object& a = scene.create("a");
    a.add<TriggerArea>(TriggerArea::box({1, 1}));
    Object& b = scene.create("b");
    b.tag = "b";
    b.add<TriggerArea>(TriggerArea::circle(0.5f));
    ContactLog& log = a.add<ContactLog>();
    scene.load();
    b.localPosition = {1.05f, 0, 0};  // 0.05 apart
    scene.frame(0, input);
    EXPECT_TRUE(log.events.empty());
    b.localPosition = {0.95f, 0, 0};
    scene.frame(0, input);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+b"}));
    b.localPosition = {0.9f, 0.9f, 0};  // corner region: 0.566 from the corner > 0.5
    scene.frame(0, input);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+b", "-b"}));
}

}  // namespace
