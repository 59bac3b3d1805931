// The tick counter (TicksPerSecond, 1 193 180 a second) read off a clock that
// counts nanoseconds (the window's steady clock, the headless virtual one) or
// milliseconds (the page's). Both round down and never overflow 64 bits for
// any time a program can run.
#pragma once

#include <cstdint>

namespace rw {

// floor(nanoseconds x 1 193 180 / 10^9).
std::int64_t ticksFromNanoseconds(std::int64_t nanoseconds);

// The page's clock in milliseconds, with a fraction. The whole milliseconds
// and the fraction are each turned into ticks and rounded down, so the count
// is the exact floor or one below it: it still never goes back.
std::int64_t ticksFromMilliseconds(double milliseconds);

}  // namespace rw
