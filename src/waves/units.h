// The numbers the model and its pictures share: pi, and the scale of every
// picture, 25 pixels to a length unit.
#pragma once

namespace rw {

inline constexpr double Pi = 3.141592653589793;
inline constexpr int PixelsPerUnit = 25;
// The same scale for arithmetic with lengths: a double, so that a length
// divided by it is never an integer division.
inline constexpr double PxPerUnit = PixelsPerUnit;

// The space shows' projection: shows 3 to 5 seen obliquely, from 60 degrees
// at 0.8 of their size; shows 6 and 7 straight from above at 0.4.
inline constexpr double ObliqueViewAngle = Pi / 3;
inline constexpr double ObliqueViewScale = 0.8;
inline constexpr double TopViewScale = 0.4;

}  // namespace rw
