#include "app/numbers.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace rw {

std::optional<long long> parseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> parseDecimal(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // Floating-point std::from_chars is missing from some standard libraries
  // this program is built with; a stream in the classic locale reads '.' as
  // the decimal point whatever the user's locale, and rounds to nearest. A
  // lone trailing point ("5.") is read by the stream as part of the number.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || !std::isfinite(value)) return std::nullopt;
  // Everything must have been read.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

}  // namespace rw
