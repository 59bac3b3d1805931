// The one conversion the tables share: an int index into a std::array or a
// std::vector.
#pragma once

#include <cstddef>

namespace rw {

inline constexpr std::size_t idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace rw
