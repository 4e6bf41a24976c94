// Replaces the global operator new and delete to count allocations.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Atomic because any thread may allocate. Its constant initialiser means allocations made by
// static constructors are counted as well.
std::atomic<std::size_t> g_allocations{0};

// Counts before trying, so failed requests are included. A zero size becomes one byte because
// malloc(0) may return null, which would be mistaken for exhaustion.
void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace testsupport {
std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace testsupport

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// Repeats the counting instead of calling Allocate, whose bad_alloc would end the program inside a
// noexcept function.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
// Every form frees what malloc gave and leaves the counter alone.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
