// Fixed ticks from frames of any length: whole ticks, the remainder carried, a stall capped.
#include <gtest/gtest.h>

#include "engine/fixed_step.h"

namespace {

TEST(FixedStep, FramesOfAnyRateGiveTheTicksOfTheTimeThatPassed) {
    struct Case {
        double frameSeconds;
        int frames;
        int ticks;
    };
    const Case cases[] = {
        {1.0 / 60, 60, 120}, {1.0 / 144, 144, 120}, {1.0 / 240, 240, 120}, {1.0 / 30, 30, 120}, {1.0 / 300, 300, 120}};
    for (const Case& c : cases) {
        engine::FixedStep step(1.0 / 120, 12);
        int ticks = 0;
        for (int f = 0; f < c.frames; ++f) ticks += step.advance(c.frameSeconds);
        // One second, give or take the tick still being carried.
        EXPECT_NEAR(ticks, c.ticks, 1) << c.frameSeconds;
    }
}

TEST(FixedStep, AStallRunsAtMostTheCapAndDropsTheRest) {
    engine::FixedStep step(1.0 / 120, 12);
    EXPECT_EQ(step.advance(2.0), 12);
    EXPECT_EQ(step.advance(1.0 / 120 + 1e-9), 1) << "nothing of the stall is carried";
    EXPECT_EQ(step.advance(-1), 0);
    EXPECT_EQ(step.advance(0), 0);
}

}  // namespace
