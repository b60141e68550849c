// Timed sequences and tweens.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "fake_platform.h"

namespace {

using engine::Object;

struct Waiter : engine::BehaviourOf<Waiter> {
    int gameDone = 0, realDone = 0, frames = 0;
    engine::Sequence gameWait() {
        co_await engine::waitSeconds(1.0f);
        ++gameDone;
    }
    engine::Sequence realWait() {
        co_await engine::waitRealtime(1.0f);
        ++realDone;
    }
    // Has no end of its own: it goes on until it is stopped or its owner is destroyed.
    engine::Sequence everyFrame() {
        for (;;) {
            ++frames;
            co_await engine::nextFrame();
        }
    }
};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        Object& o = scene.create("o");
        waiter = &o.add<Waiter>();
        scene.load();
    }
    void frames(int n) {
        // Each frame is a tenth of a second, so ten of them make up the one-second waits above.
        for (int i = 0; i < n; ++i) scene.frame(0.1, input);
    }
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
    Waiter* waiter;
};

TEST_F(SequenceTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeRuns) {
    scene.time().timeScale = 0;
    waiter->start(waiter->gameWait());
    waiter->start(waiter->realWait());
    // Two seconds of real time, enough for the realtime wait, while game time does not move.
    frames(20);
    EXPECT_EQ(waiter->gameDone, 0);
    EXPECT_EQ(waiter->realDone, 1);
    scene.time().timeScale = 1;
    // Game time is now at 0.9 s, just short of the wait. Two more frames follow because ten steps
    // of 0.1 may round to slightly under 1.
    frames(9);
    EXPECT_EQ(waiter->gameDone, 0);
    frames(2);
    EXPECT_EQ(waiter->gameDone, 1);
}

TEST_F(SequenceTest, AStoppedSequenceNeverResumesAndStoppingTwiceIsHarmless) {
    const engine::SequenceHandle h = waiter->start(waiter->gameWait());
    EXPECT_TRUE(waiter->running(h));
    waiter->stop(h);
    waiter->stop(h);
    // An empty handle names no sequence, and stopping it must do nothing.
    waiter->stop(engine::SequenceHandle{});
    // Three seconds, far past the wait, so a sequence that was still alive would have counted.
    frames(30);
    EXPECT_EQ(waiter->gameDone, 0);
    EXPECT_FALSE(waiter->running(h));
}

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    waiter->start(waiter->everyFrame());
    // start itself ran the body up to its first co_await, before any frame. The three frames then
    // add one each.
    EXPECT_EQ(waiter->frames, 1);
    frames(3);
    EXPECT_EQ(waiter->frames, 4);
}

TEST_F(SequenceTest, EndsWithItsOwner) {
    waiter->start(waiter->everyFrame());
    scene.destroy(waiter->object());
    // Destruction waits for the end of the frame, so one frame has to pass before the sequence is
    // gone.
    frames(1);
    EXPECT_EQ(scene.sequences().runningCount(), 0u);
}

class TweenTest : public ::testing::Test {
protected:
    // o and sprite are references made from scene, so both must stay declared below it.
    TweenTest() : o(scene.create("o")), sprite(o.add<engine::SpriteRenderer>()) { scene.load(); }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) scene.frame(dt, input);
    }
    enginetest::FakePlatform platform;
    engine::Scene scene{platform, 1};
    engine::InputFrame input;
    Object& o;
    engine::SpriteRenderer& sprite;
};

// No frame runs in this test: the values have to be there when each call returns.
TEST_F(TweenTest, ZeroSecondTweensApplyAtOnce) {
    scene.tweens().scale(o, 0, 0);
    scene.tweens().rotate(o, {0, 0, 30}, 0);
    scene.tweens().color(sprite, engine::Color::red(), 0);
    EXPECT_EQ(o.localScale, (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(o.localRotation, 30);
    EXPECT_EQ(sprite.color, engine::Color::red());
}

TEST_F(TweenTest, CompleteAllJumpsToEndValues) {
    scene.tweens().moveX(o, -8, 2);
    scene.tweens().alpha(sprite, 0, 0.5f);
    frames(1);
    EXPECT_GT(o.worldPosition().x, -8);
    // The fade was started on the sprite, not on the object, yet finishing the object's tweens
    // finishes it too.
    scene.tweens().completeAll(o);
    EXPECT_FLOAT_EQ(o.worldPosition().x, -8);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_EQ(scene.tweens().runningCount(), 0u);
}

TEST_F(TweenTest, AShakeReturnsToItsStartScaleEvenWhenRestarted) {
    o.localScale = {0.5f, 0.5f};
    scene.tweens().shakeScale(o, 0.4f, 1, 10, 90, true);
    frames(1, 0.05);
    EXPECT_NE(o.localScale, (engine::Vec2{0.5f, 0.5f}));
    // The scale is off its start value at this moment. The second shake has to end at 0.5 and not
    // at the scale it found, or each restart would leave the object a little different.
    scene.tweens().shakeScale(o, 0.4f, 1, 10, 90, true);  // replaces the running one
    frames(10);
    EXPECT_EQ(o.localScale, (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(TweenTest, UnscaledTweensRunBehindAPausedGame) {
    scene.time().timeScale = 0;
    scene.tweens().scale(o, 2, 0.5f).unscaled();
    scene.tweens().moveX(o, 5, 0.5f);
    // 0.6 s of real time covers both durations, but only the unscaled tween has moved.
    frames(6);
    EXPECT_EQ(o.localScale, (engine::Vec2{2, 2}));
    EXPECT_FLOAT_EQ(o.worldPosition().x, 0);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    scene.tweens().scale(o, 3, 1);
    scene.tweens().scale(o, 0.5f, 0.2f);
    // 1.5 s is past the end of both tweens, so a first one that was still running would have left
    // the scale at 3.
    frames(15);
    EXPECT_EQ(o.localScale, (engine::Vec2{0.5f, 0.5f}));
}

}  // namespace
