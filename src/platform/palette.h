// The 256-entry palette of the 8-bit screen, with allocation by RGB value.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

namespace rw {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

class Palette {
 public:
  static constexpr int Size = 256;
  // The library's black and white keep their entries through every release.
  static constexpr Colour Black = 0;
  static constexpr Colour White = 15;

  Palette();

  // Frees every entry but black and white.
  void releaseAll();
  // Gives the entry already holding this RGB, or a free entry set to it.
  // When the palette is full, the nearest entry in use is shared.
  Colour allocate(Rgb rgb);
  Colour allocate(int r, int g, int b);
  Rgb rgbOf(Colour index) const;
  int usedCount() const;
  // Grows at every change that may alter an entry's colour, so that a
  // window can tell cheaply whether to convert the palette again.
  std::uint64_t revision() const { return revision_; }

 private:
  std::array<Rgb, Size> entries_{};
  std::array<bool, Size> used_{};
  std::uint64_t revision_ = 0;
};

}  // namespace rw
