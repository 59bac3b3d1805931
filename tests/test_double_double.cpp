// The pair of doubles that carries the projection of the space shows: sums
// and products keep what a double drops, and the truncation sees on which
// side of a whole number the exact value lies.
#include <gtest/gtest.h>

#include <cmath>

#include "waves/double_double.h"

namespace rw {
namespace {

TEST(DoubleDouble, TruncatesTheExactValueNotItsRoundedDouble) {
  const double ulp1 = std::ldexp(1.0, -52);
  // The perspective centre of a 1024-pixel field, 1e-13 short of 512 (the
  // double nearest is 512 - d with d about 1.14e-13), and the view scale 0.4
  // (the double 0.4 + e, e about 2.2e-17). The lattice point x = 1012 lands
  // at (500 + d)(0.4 + e) + 512 - d = 712 - 0.6 d + 500 e + d e, about
  // 712 - 5.7e-14: pixel 711, where the double sum rounds to 712.
  const double centre = 512 - 1e-13;
  const struct {
    const char* what;
    DoubleDouble value;
    int expected;
  } cases[] = {
      {"1000 - 1e-20", DoubleDouble{1000} - 1e-20, 999},
      {"-3 + 1e-20 toward zero", DoubleDouble{-3} + 1e-20, -2},
      {"0.5 - 1e-20", DoubleDouble{0.5} - 1e-20, 0},
      {"-0.5 toward zero", DoubleDouble{-0.5}, 0},
      {"whole number kept", DoubleDouble{7} * 1.0, 7},
      {"2 - (1 - 1e-20): 1 + 1e-20", 2.0 - (DoubleDouble{1} - 1e-20), 1},
      // (1 + 2^-52)(1 - 2^-52) = 1 - 2^-104.
      {"product below 1", DoubleDouble{1 + ulp1} * (1 - ulp1), 0},
      {"sum of pairs below 7", (DoubleDouble{3} - 1e-20) + (DoubleDouble{4} - 1e-20), 6},
      {"sum of pairs cancelling to 1 - 1e-20", (DoubleDouble{3} - 1e-20) + DoubleDouble{-2}, 0},
      {"lattice point right of the centre", (DoubleDouble{1012} - centre) * 0.4 + centre, 711},
  };
  for (const auto& c : cases) EXPECT_EQ(truncToInt(c.value), c.expected) << c.what;
  // The plain double loses the offset at that lattice point.
  EXPECT_EQ(static_cast<int>((1012 - centre) * 0.4 + centre), 712);
}

}  // namespace
}  // namespace rw
