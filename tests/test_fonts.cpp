// The code page 437 table and the three built-in PC fonts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace rw {
namespace {

TEST(Cp437, EveryByteRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(unicodeToCp437(cp), code) << "byte " << code;
  }
}

TEST(Cp437, KnownCharacters) {
  // Positions of the PC character set: blank 0, the symbols of the control
  // range, ASCII, the accented letters, Greek and signs of the upper half.
  struct Case {
    char32_t cp;
    int code;
  };
  // clang-format off
  const Case cases[] = {
      {U'\0', 0x00}, {U'À', 0x01}, {U'Ú', 0x09}, {U'◙', 0x0A}, {U'►', 0x10},
      {U'◄', 0x11},  {U'▲', 0x1E}, {U'▼', 0x1F}, {U'A', 0x41},  {U'~', 0x7E},
      {U'⌂', 0x7F},  {U'Ç', 0x80},
      {U'é', 0x82},  {U'â', 0x83}, {U'à', 0x85}, {U'ç', 0x87}, {U'ê', 0x88},
      {U'ë', 0x89},  {U'è', 0x8A}, {U'ï', 0x8B}, {U'î', 0x8C}, {U'É', 0x90},
      {U'ô', 0x93},  {U'û', 0x96}, {U'ù', 0x97}, {U'░', 0xB0}, {U'╔', 0xC9},
      {U'█', 0xDB},  {U'α', 0xE0}, {U'ß', 0xE1}, {U'π', 0xE3}, {U'Θ', 0xE9},
      {U'≥', 0xF2},  {U'°', 0xF8}, {U'√', 0xFB}, {U'²', 0xFD}, {U'\u00A0', 0xFF},
      // look-alikes drawn with the same glyph
      {U'▶', 0x10},  {U'◀', 0x11}, {U'β', 0xE1}, {U'μ', 0xE6},
      // characters without a place in the code page
      {U'θ', -1},    {U'€', -1},   {U'−', -1},   {U'\U0001F600', -1},
      // the symbols whose places the capitals À..Ó took
      {U'☺', -1},    {U'○', -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(unicodeToCp437(c.cp), c.code) << "U+" << std::hex << static_cast<unsigned>(c.cp);
  }
}

const FontId kFonts[] = {FontId::Vga8x16, FontId::Vga8x8, FontId::Small6x8};

std::vector<std::uint8_t> rowsOf(const BitmapFont& font, int code) {
  return {font.glyphs + code * font.height, font.glyphs + (code + 1) * font.height};
}

int litPixels(const BitmapFont& font, int code, int row0, int row1, int col0, int col1) {
  int n = 0;
  for (int r = row0; r < row1; ++r) {
    for (int c = col0; c < col1; ++c) n += font.pixelSet(static_cast<std::uint8_t>(code), r, c);
  }
  return n;
}

TEST(Fonts, SizesAndBaselines) {
  struct Case {
    FontId id;
    int width, height, baseline;
  };
  const Case cases[] = {
      {FontId::Vga8x16, 8, 16, 11}, {FontId::Vga8x8, 8, 8, 6}, {FontId::Small6x8, 6, 8, 6}};
  for (const Case& c : cases) {
    const BitmapFont& font = fontFor(c.id);
    EXPECT_EQ(font.width, c.width);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.baseline, c.baseline);
    ASSERT_NE(font.glyphs, nullptr);
    // Capitals stand on the baseline; a descender goes below it.
    EXPECT_GT(litPixels(font, 'H', font.baseline, font.baseline + 1, 0, font.width), 0);
    EXPECT_EQ(litPixels(font, 'H', font.baseline + 1, font.height, 0, font.width), 0);
    EXPECT_GT(litPixels(font, 'p', font.baseline + 1, font.height, 0, font.width), 0);
  }
}

TEST(Fonts, BlankCodeZeroAndFullBlock) {
  for (FontId id : kFonts) {
    const BitmapFont& font = fontFor(id);
    const int cell = font.width * font.height;
    EXPECT_EQ(litPixels(font, 0x00, 0, font.height, 0, font.width), 0);
    EXPECT_EQ(litPixels(font, 0x20, 0, font.height, 0, font.width), 0);
    EXPECT_EQ(litPixels(font, 0xFF, 0, font.height, 0, font.width), 0);
    // The full block fills the whole cell, so that blocks side by side join.
    EXPECT_EQ(litPixels(font, 0xDB, 0, font.height, 0, font.width), cell);
  }
}

TEST(Fonts, NoPixelOutsideTheCell) {
  for (FontId id : kFonts) {
    const BitmapFont& font = fontFor(id);
    const std::uint8_t outside = static_cast<std::uint8_t>(0xFFu >> font.width);
    for (int i = 0; i < 256 * font.height; ++i) EXPECT_EQ(font.glyphs[i] & outside, 0) << i;
  }
}

TEST(Fonts, EveryVisibleCharacterHasItsOwnGlyph) {
  // Apart from the blanks (0, space, no-break space), two bytes drawn alike
  // would mean a stand-in glyph: ║ drawn as │, ▲ as ↑, Θ as a box piece.
  // The one exception is the 6x8 font's α, which its source font (X 5x8)
  // draws exactly like its a.
  for (FontId id : kFonts) {
    const BitmapFont& font = fontFor(id);
    std::set<std::vector<std::uint8_t>> seen;
    for (int code = 1; code < 255; ++code) {
      if (code == 0x20 || (id == FontId::Small6x8 && code == 0xE0)) continue;
      EXPECT_TRUE(seen.insert(rowsOf(font, code)).second)
          << "font " << static_cast<int>(id) << " byte " << code;
    }
  }
}

TEST(Fonts, AccentedCapitalsCarryTheirAccent) {
  // The capitals the code page lacks (bytes 1..9) come from the same
  // console and X fonts. Each differs from its plain letter, and its top
  // two lit rows are the accent's stroke: a grave accent (À) slopes down to
  // the right, so its leftmost pixel moves right from the first row to the
  // second; an acute one (Á) slopes down to the left.
  const struct {
    char32_t capital;
    char plain;
    bool grave;
  } cases[] = {{U'À', 'A', true},  {U'È', 'E', true},  {U'Ì', 'I', true},
               {U'Ò', 'O', true},  {U'Ù', 'U', true},  {U'Á', 'A', false},
               {U'Í', 'I', false}, {U'Ó', 'O', false}, {U'Ú', 'U', false}};
  for (FontId id : kFonts) {
    const BitmapFont& font = fontFor(id);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "font " << static_cast<int>(id) << " accented " << c.plain);
      const int code = unicodeToCp437(c.capital);
      ASSERT_GE(code, 1);
      ASSERT_LE(code, 9);
      EXPECT_NE(rowsOf(font, code), rowsOf(font, static_cast<unsigned char>(c.plain)));
      std::vector<int> leftmost;
      for (int row = 0; row < font.height && leftmost.size() < 2; ++row) {
        for (int column = 0; column < font.width; ++column) {
          if (font.pixelSet(static_cast<std::uint8_t>(code), row, column)) {
            leftmost.push_back(column);
            break;
          }
        }
      }
      ASSERT_EQ(leftmost.size(), 2u);
      if (c.grave) {
        EXPECT_LT(leftmost[0], leftmost[1]);
      } else {
        EXPECT_GT(leftmost[0], leftmost[1]);
      }
    }
  }
}

TEST(Fonts, TrianglesPointTheirWay) {
  // A triangle is wide at its base and narrow at its tip: the half of the
  // cell holding the base has more lit pixels.
  for (FontId id : kFonts) {
    const BitmapFont& font = fontFor(id);
    const int w = font.width, h = font.height;
    const int halfW = w / 2, halfH = h / 2;
    EXPECT_GT(litPixels(font, 0x1E, halfH, h, 0, w), litPixels(font, 0x1E, 0, halfH, 0, w));  // ▲
    EXPECT_GT(litPixels(font, 0x1F, 0, halfH, 0, w), litPixels(font, 0x1F, halfH, h, 0, w));  // ▼
    EXPECT_GT(litPixels(font, 0x10, 0, h, 0, halfW), litPixels(font, 0x10, 0, h, halfW, w));  // ►
    EXPECT_GT(litPixels(font, 0x11, 0, h, halfW, w), litPixels(font, 0x11, 0, h, 0, halfW));  // ◄
  }
}

// Where the ink of one drawn cell lies: its bounding box and pixel count.
struct Ink {
  int top = 99, bottom = -1, left = 99, right = -1, pixels = 0;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
};

Ink inkOfCell(const Surface& s, int x0, int cellWidth) {
  Ink ink;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = x0; x < x0 + cellWidth; ++x) {
      if (s.pixelAt(x, y) == 0) continue;
      ++ink.pixels;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.left = std::min(ink.left, x - x0);
      ink.right = std::max(ink.right, x - x0);
    }
  }
  return ink;
}

TEST(Fonts, SmallPunctuationHasThePcShape) {
  // The readouts of the small font print "0.0°", "agl acc./Si", "-30°". In
  // the 6x8 cell the baseline is row 6 and row 7 holds descenders.
  const BitmapFont& font = fontFor(FontId::Small6x8);
  const int base = font.baseline;
  Surface s(6 * 13, 8);
  s.clear(0);
  drawText(s, 0, 0, toCp437(". , : ; ° + -"), TextStyle{FontId::Small6x8, 1});
  const Ink stop = inkOfCell(s, 0, 6), comma = inkOfCell(s, 12, 6), colon = inkOfCell(s, 24, 6);
  const Ink semicolon = inkOfCell(s, 36, 6), degree = inkOfCell(s, 48, 6);
  const Ink plus = inkOfCell(s, 60, 6), minus = inkOfCell(s, 72, 6);

  // Full stop: a dot of one or two pixels a side standing on the baseline.
  EXPECT_EQ(stop.bottom, base);
  EXPECT_LE(stop.height(), 2);
  EXPECT_LE(stop.width(), 2);
  EXPECT_EQ(stop.pixels, stop.width() * stop.height());  // a solid dot, no cross
  // Comma: the same dot with a tail that hangs below the baseline.
  EXPECT_GE(comma.top, base - 1);
  EXPECT_EQ(comma.bottom, base + 1);
  // Colon: the full stop's dot and a second one above it, a gap between.
  EXPECT_EQ(colon.bottom, base);
  EXPECT_LE(colon.pixels, 2 * stop.pixels);
  EXPECT_GE(colon.height(), 2 * stop.height() + 1);
  bool gap = false;
  for (int y = colon.top + 1; y < colon.bottom; ++y) {
    bool blank = true;
    for (int x = 24; x < 30; ++x) blank = blank && s.pixelAt(x, y) == 0;
    gap = gap || blank;
  }
  EXPECT_TRUE(gap);
  // Semicolon: the colon's upper dot over a comma.
  EXPECT_EQ(semicolon.top, colon.top);
  EXPECT_EQ(semicolon.bottom, base + 1);
  // Degree sign: a ring at least 4 pixels across (a smaller one would be a
  // diamond) in the top half of the cell, its middle empty.
  EXPECT_LE(degree.bottom, 3);
  EXPECT_GE(degree.width(), 4);
  EXPECT_GE(degree.height(), 4);
  const int midX = 48 + (degree.left + degree.right) / 2;
  const int midY = (degree.top + degree.bottom) / 2;
  EXPECT_EQ(s.pixelAt(midX, midY), 0);
  // Plus: a cross above the baseline, wider and taller than any dot.
  EXPECT_LT(plus.bottom, base + 1);
  EXPECT_GE(plus.width(), 3);
  EXPECT_GE(plus.height(), 3);
  EXPECT_EQ(s.pixelAt(60 + (plus.left + plus.right) / 2, (plus.top + plus.bottom) / 2), 1);
  // Minus: one row at mid-height, level with the bar of the plus.
  EXPECT_EQ(minus.height(), 1);
  EXPECT_GE(minus.width(), 3);
  EXPECT_EQ(minus.top, (plus.top + plus.bottom) / 2);
}

}  // namespace
}  // namespace rw
