// The frame loop's pacing decisions, on a made-up clock.
#include <gtest/gtest.h>

#include "platform/desktop/frame_pacer.h"

namespace {

constexpr double kFrame60 = 1.0 / 60;

TEST(FramePacerTest, WithoutVsyncFramesStartOnAFixedBeat) {
    platform::FramePacer pacer;
    pacer.configure(false, 60);
    pacer.reset(10.0);
    // Frames that take 5 ms wait for the beat; the beat does not drift with the work.
    double now = 10.005;
    for (int i = 1; i <= 5; ++i) {
        const double next = pacer.frameDone(now, 60);
        EXPECT_NEAR(next, 10.0 + i * kFrame60, 1e-9) << i;
        now = next + 0.005;
    }
    // A frame a little late is not punished: the next one starts at once, on the old beat.
    const double beat = 10.0 + 6 * kFrame60;
    EXPECT_NEAR(pacer.frameDone(beat + 0.004, 60), beat, 1e-9);
    // A long stall starts a fresh beat instead of racing through the missed frames.
    EXPECT_DOUBLE_EQ(pacer.frameDone(beat + 1.0, 60), beat + 1.0);
    EXPECT_NEAR(pacer.frameDone(beat + 1.002, 60), beat + 1.0 + kFrame60, 1e-9);
    // No target: never wait.
    EXPECT_DOUBLE_EQ(pacer.frameDone(20.0, 0), 20.0);
}

TEST(FramePacerTest, WorkingVsyncPacesOnItsOwn) {
    platform::FramePacer pacer;
    pacer.configure(true, 60);
    pacer.reset(0);
    double now = 0;
    for (int i = 0; i < 100; ++i) {
        now += kFrame60;
        EXPECT_DOUBLE_EQ(pacer.frameDone(now, 60), now);
    }
    EXPECT_TRUE(pacer.vsyncTrusted());
    // Below the refresh rate the loop sleeps between vsynced frames.
    EXPECT_GT(pacer.frameDone(now + kFrame60, 30), now + kFrame60);
}

TEST(FramePacerTest, VsyncThatDoesNotWaitFallsBackToSleeping) {
    // Xvfb: the swap interval is accepted and ignored, frames come back in a millisecond.
    platform::FramePacer pacer;
    pacer.configure(true, 60);
    pacer.reset(0);
    double now = 0;
    int waited = 0;
    for (int i = 0; i < 60; ++i) {
        now += 0.001;
        const double next = pacer.frameDone(now, 60);
        if (next > now) {
            ++waited;
            now = next;
        }
    }
    EXPECT_FALSE(pacer.vsyncTrusted());
    EXPECT_GE(waited, 25);
    // Unknown refresh rate: vsync is never relied on.
    pacer.configure(true, 0);
    EXPECT_FALSE(pacer.vsyncTrusted());
}

}  // namespace
