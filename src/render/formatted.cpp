#include "render/formatted.h"

#include <cstdarg>
#include <cstdio>

namespace rw {

std::string formatted(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  // The short texts fit the small buffer; a longer one is formatted again
  // into a string of its full length.
  char small[64];
  const int length = std::vsnprintf(small, sizeof small, pattern, args);
  va_end(args);
  std::string text;
  if (length < 0) {
    text.clear();
  } else if (static_cast<std::size_t>(length) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  }
  va_end(again);
  return text;
}

}  // namespace rw
