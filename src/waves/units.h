// The numbers the model and its pictures share: pi, and the scale of every
// picture, 25 pixels to a length unit.
#pragma once

namespace rw {

inline constexpr double Pi = 3.141592653589793;
inline constexpr int PixelsPerUnit = 25;

}  // namespace rw
