#include "engine/fault.h"

#include <cstdlib>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

LastStep& lastStep() {
    static LastStep step;
    return step;
}

// True while this thread runs the last step, so a fault inside it does not run it again.
thread_local bool inLastStep = false;

void runLastStep() {
    if (!lastStep() || inLastStep) return;
    struct Running {
        Running() { inLastStep = true; }
        ~Running() { inLastStep = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running;
    lastStep()();
}

}  // namespace

LastStep setLastStepBeforeFault(LastStep step) { return std::exchange(lastStep(), std::move(step)); }

void fault(const std::string& message) {
#if defined(__cpp_exceptions)
    runLastStep();
    throw Fault(message);
#else
    log("error: " + message);
    runLastStep();
    std::abort();
#endif
}

}  // namespace engine
