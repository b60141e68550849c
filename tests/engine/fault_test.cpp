/*
 * Checks how engine::fault works with the step that runs before it: the step comes first, then the
 * fault goes on as a thrown engine::Fault. The step outlasts a single test, so the fixture keeps
 * the one it displaced.
 */
#include "engine/fault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a last step for one test and puts the previous one back after it.
class FaultTest : public ::testing::Test {
protected:
    void TearDown() override { engine::setLastStepBeforeFault(std::move(previous_)); }
    // Call this once per test. A second call would overwrite previous_ with the test's own step,
    // and TearDown would then leave that step installed with references to locals that are gone.
    void setStep(engine::LastStep step) { previous_ = engine::setLastStepBeforeFault(std::move(step)); }

private:
    engine::LastStep previous_;
};

TEST_F(FaultTest, LastStepRunsOnceBeforeEachFaultGoesOn) {
    std::vector<std::string> steps;
    setStep([&] { steps.push_back("saved"); });
    try {
        engine::fault("child 3 does not exist");
    } catch (const engine::Fault& f) {
        steps.push_back(f.what());
    }
    EXPECT_THROW(engine::fault("again"), engine::Fault);
    EXPECT_EQ(steps, (std::vector<std::string>{"saved", "child 3 does not exist", "saved"}));
}

TEST_F(FaultTest, FaultInsideTheLastStepGoesOnWithoutRunningItAgain) {
    int runs = 0;
    setStep([&] {
        // Only the first run faults, and its message is the one that reaches the catch in place of
        // "first".
        if (++runs == 1) engine::fault("the step itself failed");
    });
    try {
        engine::fault("first");
        FAIL() << "fault returned";
    } catch (const engine::Fault& f) {
        EXPECT_STREQ(f.what(), "the step itself failed");
    }
    EXPECT_EQ(runs, 1);
    // The step is back in force for the next fault.
    EXPECT_THROW(engine::fault("second"), engine::Fault);
    EXPECT_EQ(runs, 2);
}

TEST_F(FaultTest, SettingAStepGivesThePreviousBackAndAnEmptyOneRemovesIt) {
    int first = 0;
    setStep([&] { ++first; });
    // Calling the taken step by hand below shows that it is the very one installed.
    engine::LastStep taken = engine::setLastStepBeforeFault({});
    ASSERT_TRUE(taken);
    EXPECT_THROW(engine::fault("no step"), engine::Fault);
    EXPECT_EQ(first, 0);
    taken();
    EXPECT_EQ(first, 1);
}

}  // namespace
