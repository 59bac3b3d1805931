#include "platform/text.h"

#include "platform/cp437.h"

namespace rw {

std::string toCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    int extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    ++i;
    bool valid = true;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    const int code = valid ? unicodeToCp437(cp) : -1;
    out.push_back(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

int textWidth(std::string_view cp437, const TextStyle& style) {
  return static_cast<int>(cp437.size()) * fontFor(style.font).width;
}

namespace {

// Offset of the aligned box from the anchor: a length of `size` pixels
// aligned left/top (0), centre (1) or right/bottom (2).
int alignOffset(int size, int alignment) {
  switch (alignment) {
    case 1: return (size - 1) / 2;
    case 2: return size - 1;
    default: return 0;
  }
}

}  // namespace

void drawText(Surface& surface, int x, int y, std::string_view cp437, const TextStyle& style) {
  const BitmapFont& font = fontFor(style.font);
  const int length = textWidth(cp437, style);
  if (length == 0) return;
  const bool upward = style.direction == TextDirection::Up;
  // The text's bounding box on screen, placed by the alignment around (x, y).
  const int boxWidth = upward ? font.height : length;
  const int boxHeight = upward ? length : font.height;
  const int left = x - alignOffset(boxWidth, static_cast<int>(style.hAlign));
  const int top = y - alignOffset(boxHeight, static_cast<int>(style.vAlign));
  const bool opaque = style.background != NoColour;

  for (std::size_t n = 0; n < cp437.size(); ++n) {
    const auto code = static_cast<std::uint8_t>(cp437[n]);
    const int advance = static_cast<int>(n) * font.width;
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        const bool set = font.pixelSet(code, row, column);
        if (!set && !opaque) continue;
        const Colour colour = set ? style.foreground : style.background;
        if (upward) {
          // A quarter turn to the left: the glyph's top faces left and the
          // text reads from the bottom of the box to its top.
          surface.pixel(left + row, top + boxHeight - 1 - (advance + column), colour);
        } else {
          surface.pixel(left + advance + column, top + row, colour);
        }
      }
    }
  }
}

}  // namespace rw
