// The three PC bitmap fonts in code page 437 layout, compiled into the program.
#pragma once

#include <cstdint>

namespace rw {

struct BitmapFont {
  int width = 8;
  int height = 16;
  int baseline = 11;
  // 256 glyphs of `height` rows; each row is one byte, bit 7 the leftmost
  // pixel (the 6-pixel font uses bits 7..2).
  const std::uint8_t* glyphs = nullptr;

  bool pixelSet(std::uint8_t code, int row, int column) const {
    return (glyphs[code * height + row] >> (7 - column)) & 1;
  }
};

enum class FontId { Vga8x16, Vga8x8, Small6x8 };

const BitmapFont& fontFor(FontId id);

}  // namespace rw
