#include "engine/fault.h"

#include <cstdlib>

#include "engine/log.h"

namespace engine {

void fault(const std::string& message) {
#if defined(__cpp_exceptions)
    throw Fault(message);
#else
    log("error: " + message);
    std::abort();
#endif
}

}  // namespace engine
