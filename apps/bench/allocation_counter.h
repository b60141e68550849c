#pragma once
// Counts heap allocations of the whole process (the benchmark executables replace operator new).
#include <atomic>
#include <cstddef>

namespace bench {

std::size_t allocationCount();

}  // namespace bench
