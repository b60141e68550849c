#pragma once
// A broken promise of the calling code (a child index past the end, a component an object does
// not have): the operation cannot go on, and neither the engine nor the game carries on past it.
// Built with C++ exceptions (the desktop and its tools), fault() throws Fault, so a host that
// runs the game for someone else (the scenario runner, the fuzzer) can report it and stop; built
// without them (the web), it logs the message and aborts, and the page says the game stopped.
#include <stdexcept>
#include <string>

namespace engine {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& message);

}  // namespace engine
