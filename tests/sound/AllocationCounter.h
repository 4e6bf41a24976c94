#pragma once
// Counts every allocation through operator new in the sound test binary.
#include <atomic>
#include <cstddef>

namespace soundtest {

std::size_t Allocations();

}  // namespace soundtest
