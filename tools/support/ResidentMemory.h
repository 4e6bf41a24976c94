#pragma once
// The process's resident memory as the kernel counts it (/proc/self),
// in bytes, for tools and benchmarks; 0 where it cannot be read.
#include <cstdint>

namespace torvane {

class ResidentMemory {
 public:
  static int64_t Now();   // VmRSS
  static int64_t Peak();  // VmHWM: the highest resident memory so far
};

}  // namespace torvane
