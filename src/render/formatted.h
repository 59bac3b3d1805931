// printf-style formatting into a std::string, for the short numbers and
// labels the panels, legend and medium texts write.
#pragma once

#include <cstdio>
#include <string>

namespace rw {

template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

}  // namespace rw
