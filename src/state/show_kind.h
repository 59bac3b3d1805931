// Names for the small integers that say which screen and which show is on,
// and the one index helper the tables share.
#pragma once

#include <cstddef>

namespace rw {

// The five screens, keys F1 to F5 (ShowState::screenIndex). F1 is the
// keys-only screen, F4 the standard one, F5 the narrow one with S2.
inline constexpr int ScreenF1 = 0;
inline constexpr int ScreenF2 = 1;
inline constexpr int ScreenF3 = 2;
inline constexpr int ScreenF4 = 3;
inline constexpr int ScreenF5 = 4;

// The seven shows (ShowState::showIndex): Show 1 and Show 2 are waves on a
// line, Shows 3 to 7 waves in the plane; Show 4 is the compression show.
inline constexpr int ShowLineWave = 0;
inline constexpr int ShowCentralWaveOnLine = 1;
inline constexpr int ShowCompression = 3;

inline constexpr bool isLineShow(int showIndex) { return showIndex <= ShowCentralWaveOnLine; }
inline constexpr bool isSpaceShow(int showIndex) { return !isLineShow(showIndex); }

// The screens whose panel has the S2 fields and the legend's captions.
inline constexpr bool hasS2Panel(int screenIndex) {
  return screenIndex == ScreenF4 || screenIndex == ScreenF5;
}

// An int index into a std::array or std::vector.
inline constexpr std::size_t idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace rw
