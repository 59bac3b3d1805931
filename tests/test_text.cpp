#include <gtest/gtest.h>

#include "platform/text.h"
#include "render/formatted.h"

namespace rw {
namespace {

constexpr Colour Fg = 9;
constexpr Colour Bg = 4;
constexpr Colour Untouched = 1;

// 0xDB is the full block and 0xDF the upper half block of code page 437.
const std::string FullBlock = "\xDB";
const std::string UpperHalf = "\xDF";

TextStyle style8x8(TextDirection d, HAlign h, VAlign v, Colour bg = Bg) {
  return TextStyle{FontId::Vga8x8, Fg, bg, d, h, v};
}

// The bounding box of the pixels that are not Untouched.
struct Box {
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
  bool operator==(const Box&) const = default;
};

Box drawnBox(const Surface& s) {
  Box b;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixelAt(x, y) != Untouched) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

TEST(Text, AlignmentPlacesTheBoxAroundTheAnchor) {
  // Two 8x8 cells: 16 wide and 8 high left to right, 8 wide and 16 high upwards.
  struct Case {
    TextDirection dir;
    HAlign h;
    VAlign v;
    int x, y;
    Box box;
  };
  using D = TextDirection;
  const Case cases[] = {
      {D::Right, HAlign::Left, VAlign::Top, 10, 10, {10, 10, 25, 17}},
      {D::Right, HAlign::Right, VAlign::Bottom, 25, 17, {10, 10, 25, 17}},
      {D::Right, HAlign::Centre, VAlign::Middle, 17, 13, {10, 10, 25, 17}},  // (16-1)/2 = 7,
                                                                             // (8-1)/2 = 3
      {D::Up, HAlign::Left, VAlign::Bottom, 10, 25, {10, 10, 17, 25}},
      {D::Up, HAlign::Centre, VAlign::Top, 13, 10, {10, 10, 17, 25}},
      {D::Up, HAlign::Right, VAlign::Middle, 17, 17, {10, 10, 17, 25}},
  };
  for (const Case& c : cases) {
    Surface s(40, 40);
    s.clear(Untouched);
    drawText(s, c.x, c.y, FullBlock + FullBlock, style8x8(c.dir, c.h, c.v));
    EXPECT_EQ(drawnBox(s), c.box) << "direction " << static_cast<int>(c.dir) << " h "
                                  << static_cast<int>(c.h) << " v " << static_cast<int>(c.v);
  }
}

TEST(Text, UpwardTextTurnsGlyphsALeftQuarterAndReadsBottomToTop) {
  Surface s(40, 40);
  s.clear(Untouched);
  // Upper half block then a space, written upwards from (10, 25).
  drawText(s, 10, 25, UpperHalf + " ", style8x8(TextDirection::Up, HAlign::Left, VAlign::Bottom));
  // The first character fills the lower cell (rows 18..25); its top half
  // faces left, so columns 10..13 carry the glyph and 14..17 the background.
  for (int y = 18; y <= 25; ++y) {
    EXPECT_EQ(s.pixelAt(10, y), Fg);
    EXPECT_EQ(s.pixelAt(13, y), Fg);
    EXPECT_EQ(s.pixelAt(14, y), Bg);
  }
  // The space above it is all background.
  for (int y = 10; y <= 17; ++y) EXPECT_EQ(s.pixelAt(11, y), Bg);

  // Left to right the same glyph keeps its top half on top.
  Surface r(20, 20);
  r.clear(Untouched);
  drawText(r, 0, 0, UpperHalf, style8x8(TextDirection::Right, HAlign::Left, VAlign::Top));
  EXPECT_EQ(r.pixelAt(3, 0), Fg);
  EXPECT_EQ(r.pixelAt(3, 7), Bg);
}

TEST(Text, TransparentBackgroundWritesOnlyGlyphPixelsAndClips) {
  Surface s(20, 20);
  s.clear(Untouched);
  s.setClip(0, 0, 19, 2);
  drawText(s, 0, 0, UpperHalf, style8x8(TextDirection::Right, HAlign::Left, VAlign::Top, NoColour));
  EXPECT_EQ(s.pixelAt(0, 0), Fg);
  EXPECT_EQ(s.pixelAt(0, 3), Untouched);  // clipped
  EXPECT_EQ(s.pixelAt(0, 6), Untouched);  // blank glyph row, transparent
}

TEST(Text, Utf8BecomesCodePage437) {
  EXPECT_EQ(toCp437("é°Θ►◄▲▼ç"), "\x82\xF8\xE9\x10\x11\x1E\x1F\x87");
  EXPECT_EQ(toCp437("abc"), "abc");
  EXPECT_EQ(toCp437("€"), "?");     // no place in the code page
  EXPECT_EQ(toCp437("\xC3"), "?");  // cut short
  EXPECT_EQ(textWidth("abc", TextStyle{FontId::Small6x8}), 18);
}

// The readouts' formatting: numbers as printf writes them, and a text
// longer than the 64-byte buffer the short ones use comes out whole.
TEST(Formatted, WritesTheWholeTextWhateverItsLength) {
  EXPECT_EQ(formatted("%.3f", 2.0), "2.000");
  EXPECT_EQ(formatted("S%d", 2), "S2");
  const std::string long100(100, 'x');
  EXPECT_EQ(formatted("<%s>", long100.c_str()), "<" + long100 + ">");
  const std::string exactly63(63, 'y');  // fills the buffer with its terminator
  EXPECT_EQ(formatted("%s", exactly63.c_str()), exactly63);
  EXPECT_EQ(formatted("%s!", exactly63.c_str()), exactly63 + "!");
}

}  // namespace
}  // namespace rw
