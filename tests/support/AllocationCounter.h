#pragma once
// Counts every allocation through operator new in a test or benchmark
// binary (the replacement is linked into each of them).
#include <atomic>
#include <cstddef>

namespace testsupport {

std::size_t Allocations();

}  // namespace testsupport
