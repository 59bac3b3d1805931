// printf-style formatting into a std::string, for the short numbers and
// labels the panels, legend and medium texts write. The compiler checks the
// pattern against the arguments, and the text is never cut.
#pragma once

#include <string>

namespace rw {

[[gnu::format(printf, 1, 2)]] std::string formatted(const char* pattern, ...);

}  // namespace rw
