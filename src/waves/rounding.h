// The rounding and wrapping rules every drawing part shares: displacements
// become pixels by rounding halves away from zero, and the pictures wrap
// around the window.
#pragma once

#include <cmath>

namespace rw {

// rha(v) = trunc(v + 0.5) for v > 0, else trunc(v - 0.5): the nearest
// integer, halves away from zero.
inline double rha(double v) { return v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

// The line shows' wrap: x - trunc(x/W)*W, plus W when that is negative,
// giving a value in [0, W).
inline double wrapTruncated(double x, double width) {
  const double r = x - std::trunc(x / width) * width;
  return r < 0 ? r + width : r;
}

// The space shows' wrap: the floored remainder x - floor(x/W)*W.
inline double wrapFloored(double x, double width) { return x - std::floor(x / width) * width; }

// Plotted coordinates are truncated toward zero. A coordinate far off the
// screen (a scene's extreme amplitude, say) stays far off, held within the
// range of int; NaN plots at 0.
inline int truncToInt(double v) {
  constexpr double Far = 1e9;
  if (!(v > -Far)) return v != v ? 0 : -static_cast<int>(Far);
  if (v > Far) return static_cast<int>(Far);
  return static_cast<int>(std::trunc(v));
}

}  // namespace rw
