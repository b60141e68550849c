#pragma once
// A broken promise of the calling code (a child index past the end, a component an object does
// not have): the operation cannot go on, and neither the engine nor the game carries on past it.
// Built with C++ exceptions (the desktop and its tools), fault() throws Fault, so a host that
// runs the game for someone else (the scenario runner, the fuzzer) can report it and stop; built
// without them (the web), it logs the message and aborts, and the page says the game stopped.
#include <stdexcept>
#include <string>
#include "engine/callback.h"

namespace engine {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& message);

// A last step before a fault stops the program, set by a platform that would otherwise lose
// something with it: the web, whose fault aborts before the frame's end, commits its preferences
// store there. fault() runs it in both builds, before it throws or aborts (after logging, on the
// web), so it must be harmless when a host catches the Fault and goes on: save what is already
// written, trust nothing of the operation that failed. A fault inside the step goes on as usual
// without running the step again. It is read without a lock: set it while no other thread runs.
// An empty function removes it. Returns the previous step.
using LastStep = Callback<void()>;
LastStep setLastStepBeforeFault(LastStep step);

}  // namespace engine
