// The one count of the test program's allocations, so that a test can check
// that a frame allocates nothing.
#pragma once

namespace rw::test {

// Allocations made by the whole test program so far.
long allocationCount();

}  // namespace rw::test
