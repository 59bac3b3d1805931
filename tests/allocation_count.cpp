#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the allocations of the whole test program, so that a test can
// check that a frame allocates nothing.
namespace {
std::atomic<long> allocations{0};
}  // namespace

long rw::test::allocationCount() { return allocations.load(); }

// The replacements pair malloc with free on purpose; GCC, seeing both
// inlined into a test's creation, takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
