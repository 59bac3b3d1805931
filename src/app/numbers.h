// The plain numbers that the command line and scenario scripts accept,
// parsed the same way by both and whatever the C locale says.
#pragma once

#include <optional>
#include <string_view>

namespace rw {

// A whole number made of decimal digits only (no sign, no blanks, nothing
// after it), so that "2x" or "+2" are refused rather than half-read. No value
// when it does not fit a long long.
std::optional<long long> parseWhole(std::string_view text);

// A plain decimal number: digits with at most one decimal point ("3", "2.5",
// ".5", "5."). Signs, exponents, blanks, "inf" and "nan" are refused, so that
// only what a person would type for a rate or a duration gets through. The
// value is the nearest double; no value when it is too large for one.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace rw
