// Text drawn in the PC fonts with a style: colours, direction and alignment.
#pragma once

#include <string>
#include <string_view>

#include "platform/fonts.h"
#include "platform/surface.h"

namespace rw {

enum class TextDirection { Right = 0, Up = 3 };
enum class HAlign { Left = 0, Centre = 1, Right = 2 };
enum class VAlign { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
  FontId font = FontId::Vga8x16;
  Colour foreground = 15;
  Colour background = NoColour;  // NoColour: only glyph pixels are written
  TextDirection direction = TextDirection::Right;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

// Converts UTF-8 text to code page 437 bytes; characters without a place in
// the code page become '?'.
std::string toCp437(std::string_view utf8);

// Pixel extent of a text along its direction.
int textWidth(std::string_view cp437, const TextStyle& style);

// Draws code page 437 bytes at (x, y), the anchor point chosen by the
// alignment. Upward text runs from the anchor towards the top of the screen
// with the glyphs turned a quarter turn to the left.
void drawText(Surface& surface, int x, int y, std::string_view cp437, const TextStyle& style);

}  // namespace rw
