// The numbers typed on the command line and in scripts: exactly what a person
// writes is read, to the nearest double, and nothing else gets through.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/numbers.h"

namespace rw {
namespace {

TEST(Numbers, DecimalsAreReadToTheNearestDouble) {
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      // The compiler's own reading of the same literal is the nearest double.
      {"62.5", 62.5},
      {"0.1", 0.1},
      {"300", 300.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"000.250", 0.25},
      {"100000.000001", 100000.000001},
      // Refused: what a rate or a duration typed by a person never looks like.
      {"", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
      // 10^400 is beyond the largest double.
      {"1" + std::string(400, '0'), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseDecimal(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(Numbers, DecimalPointIsADotWhateverTheLocale) {
  // A locale with a decimal comma, where the system has one; the classic
  // reading must not follow it.
  const char* set = nullptr;
  for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE"}) {
    if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  }
  EXPECT_EQ(parseDecimal("2.5"), 2.5);
  EXPECT_EQ(parseDecimal("2,5"), std::nullopt);
  std::setlocale(LC_NUMERIC, "C");
  if (set == nullptr) {
    // The set-up generates fr_FR.UTF-8: under CI its absence is a fault.
    const char* ci = std::getenv("CI");
    if (ci && std::string_view(ci) == "true") FAIL() << "no locale with a decimal comma under CI";
    GTEST_SKIP() << "no locale with a decimal comma installed (./scripts/setup.sh makes one)";
  }
}

TEST(Numbers, WholeNumbersAreDigitsThatFitALongLong) {
  const struct {
    std::string text;
    std::optional<long long> value;
  } cases[] = {
      {"0", 0},
      {"007", 7},
      {"9223372036854775807", 9223372036854775807LL},  // 2^63 - 1
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+2", std::nullopt},
      {"2x", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseWhole(c.text), c.value) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace rw
