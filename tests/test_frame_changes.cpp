// The rectangle a window shows again of the 8-bit screen, and its conversion.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/frame_changes.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {
namespace {

// 21 columns: a whole row is two 8-byte words and a tail of 5, so changes
// fall in a word, on a word's edge and in the tail.
constexpr int Width = 21;
constexpr int Height = 12;

struct Dot {
  int x;
  int y;
  Colour colour;
};

TEST(FrameChanges, TheRectangleHoldsEveryChangedPixelOfTheDrawnRows) {
  const RowRange all{0, Height - 1};
  const struct {
    const char* what;
    std::vector<Dot> dots;
    RowRange rows;  // the rows the window is told were drawn
    PixelRect expected;
  } cases[] = {
      {"nothing drawn", {}, all, {}},
      {"drawn again the same", {{4, 4, 0}, {20, 11, 0}}, all, {}},
      {"one pixel inside a word", {{13, 5, 3}}, all, {13, 5, 1, 1}},
      {"the first and the last pixel", {{0, 0, 1}, {20, 11, 2}}, all, {0, 0, 21, 12}},
      {"a word's edges", {{7, 3, 1}, {8, 6, 1}}, all, {7, 3, 2, 4}},
      {"the tail alone", {{17, 2, 9}, {19, 2, 9}}, all, {17, 2, 3, 1}},
      // The left and right ends come from different rows.
      {"two corners", {{15, 1, 5}, {2, 9, 5}}, all, {2, 1, 14, 9}},
      {"rows outside the drawn band are not looked at",
       {{3, 2, 1}, {6, 8, 1}},
       {5, 11},
       {6, 8, 1, 1}},
      {"a band past the screen is clamped", {{20, 11, 4}}, {-3, 40}, {20, 11, 1, 1}},
  };
  for (const auto& c : cases) {
    Surface screen(Width, Height);
    const std::vector<std::uint8_t> shown(Width * Height, 0);
    for (const Dot& d : c.dots) screen.pixel(d.x, d.y, d.colour);
    EXPECT_EQ(changedRect(screen, c.rows, shown.data()), c.expected) << c.what;
  }
}

TEST(FrameChanges, ShowingTheRectangleConvertsItAndLeavesNothingChanged) {
  Palette palette;
  const Colour red = palette.allocate(200, 10, 20);
  const Colour blue = palette.allocate(1, 2, 250);
  // ImageData's byte order (red first in memory: little-endian 0xAABBGGRR)
  // and a window's 0xAARRGGBB.
  const auto rgba = paletteWords(palette, 0, 8, 16);
  EXPECT_EQ(rgba[static_cast<std::size_t>(red)], 0xFF140AC8u);
  EXPECT_EQ(paletteWords(palette, 16, 8, 0)[static_cast<std::size_t>(blue)], 0xFF0102FAu);
  EXPECT_EQ(rgba[static_cast<std::size_t>(Palette::Black)], 0xFF000000u);

  Surface screen(Width, Height);
  std::vector<std::uint8_t> shown(Width * Height, 0);
  const std::uint32_t untouched = 0x12345678u;
  std::vector<std::uint32_t> target(Width * Height, untouched);
  screen.pixel(9, 3, red);
  screen.pixel(11, 4, blue);
  const PixelRect rect = changedRect(screen, screen.drawnRows(), shown.data());
  ASSERT_EQ(rect, (PixelRect{9, 3, 3, 2}));
  showRect(screen, rect, rgba, target.data(), shown.data());
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * Width + x);
      const bool inside = x >= 9 && x < 12 && y >= 3 && y < 5;
      const std::uint32_t expected = inside ? rgba[screen.pixels()[at]] : untouched;
      ASSERT_EQ(target[at], expected) << x << "," << y;
    }
  }
  // What is shown now is the screen: drawn again the same, nothing differs.
  EXPECT_TRUE(changedRect(screen, {0, Height - 1}, shown.data()).empty());
}

}  // namespace
}  // namespace rw
