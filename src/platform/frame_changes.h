// What a picture shown elsewhere (a canvas, a texture) must take again of the
// 8-bit screen: the rectangle of pixels that differ from the ones it shows,
// and that rectangle converted into 32-bit colours. A window that keeps a
// copy of the palette indices it shows converts and sends only what changed,
// and nothing at all for a screen drawn again the same.
#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {

// A rectangle of screen pixels; empty when it has no width or no height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding every pixel of rows `rows` of the screen
// (clamped to it) whose index differs from `shown`, a screen-sized array of
// the indices shown now, row after row. Only drawn rows can differ, so a
// window passes the screen's drawnRows(). Empty when none differs.
PixelRect changedRect(const Surface& screen, RowRange rows, const std::uint8_t* shown);

// Each palette index's colour as one 32-bit word of the given byte order:
// the shift of red, green and blue within the word, the rest opaque (0xFF).
std::array<std::uint32_t, Palette::Size> paletteWords(const Palette& palette, int redShift,
                                                      int greenShift, int blueShift);

// Converts `rect` of the screen through `words` into `target`, a screen-sized
// array of 32-bit pixels, and copies its indices into `shown`, so that the
// next changedRect() compares with what is shown from now on.
void showRect(const Surface& screen, PixelRect rect,
              const std::array<std::uint32_t, Palette::Size>& words, std::uint32_t* target,
              std::uint8_t* shown);

}  // namespace rw
