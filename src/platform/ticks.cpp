#include "platform/ticks.h"

#include "platform/platform.h"

namespace rw {

std::int64_t ticksFromNanoseconds(std::int64_t nanoseconds) {
  // Whole seconds and the remainder separately: the remainder times the rate
  // stays below 2^51, the whole seconds would need 2^63 / 1193180 s (245 000
  // years) to overflow.
  constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
  const std::int64_t seconds = nanoseconds / NanosecondsPerSecond;
  const std::int64_t rest = nanoseconds % NanosecondsPerSecond;
  return seconds * TicksPerSecond + rest * TicksPerSecond / NanosecondsPerSecond;
}

std::int64_t ticksFromMilliseconds(double milliseconds) {
  // The whole milliseconds in integers, so that a long run loses nothing to
  // the double's precision; only the fraction of a millisecond goes through it.
  const auto whole = static_cast<std::int64_t>(milliseconds);
  const double rest = milliseconds - static_cast<double>(whole);
  return whole * TicksPerSecond / 1000 +
         static_cast<std::int64_t>(rest * static_cast<double>(TicksPerSecond) / 1000.0);
}

}  // namespace rw
