// The parts of the window backend that need no window.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"

namespace rw {
namespace {

using sdl_detail::Size;

TEST(SdlHelpers, WindowIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int modeW, modeH, availW, availH, forced;
    Size expected;
  };
  const Case cases[] = {
      {1024, 768, 1280, 1024, 0, {1024, 768}},   // 2x would not fit
      {320, 200, 1920, 1050, 0, {1600, 1000}},   // 5x: 6x is 1200 high
      {640, 480, 1920, 1080, 0, {1280, 960}},
      {1024, 768, 1280, 1024, 3, {3072, 2304}},  // --scale forces the factor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_detail::windowSizeFor(c.modeW, c.modeH, c.availW, c.availH, c.forced), c.expected)
        << c.modeW << "x" << c.modeH << " in " << c.availW << "x" << c.availH;
  }
  // Larger than the desktop: shrunk with the aspect kept, inside the area.
  const Size shrunk = sdl_detail::windowSizeFor(1024, 768, 800, 600, 0);
  EXPECT_LE(shrunk.width, 800);
  EXPECT_LE(shrunk.height, 600);
  EXPECT_NEAR(static_cast<double>(shrunk.width) / shrunk.height, 1024.0 / 768.0, 0.01);
}

TEST(SdlHelpers, TypedTextGivesEachPrintableCharacterOnce) {
  // What an AZERTY keyboard types for the program's punctuation keys.
  EXPECT_EQ(sdl_detail::typedCharacterCodes("*()!_:;, "),
            (std::vector<int>{'*', '(', ')', '!', '_', ':', ';', ',', ' '}));
  EXPECT_TRUE(sdl_detail::typedCharacterCodes("é\t").empty());
}

TEST(SdlHelpers, TicksRunAtThePcTimerRate) {
  EXPECT_EQ(sdl_detail::ticksFromNanoseconds(1000000000), TicksPerSecond);
  // A year of running does not overflow.
  const std::int64_t year = 365LL * 24 * 3600 * 1000000000;
  EXPECT_EQ(sdl_detail::ticksFromNanoseconds(year), 365LL * 24 * 3600 * TicksPerSecond);
}

}  // namespace
}  // namespace rw
