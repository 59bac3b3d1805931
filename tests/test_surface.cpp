#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/surface.h"

namespace rw {
namespace {

using Points = std::set<std::pair<int, int>>;

Points litPixels(const Surface& s, Colour c) {
  Points out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixelAt(x, y) == c) out.insert({x, y});
  return out;
}

TEST(Surface, LinesKeepOnlyThePixelsInsideTheClipBox) {
  Surface s(8, 8);
  s.setClip(2, 2, 5, 5);
  s.line(-3, -3, 10, 10, 7);  // the diagonal, through and past the box
  EXPECT_EQ(litPixels(s, 7), (Points{{2, 2}, {3, 3}, {4, 4}, {5, 5}}));

  s.clear(0);  // clearing ignores the clip box
  EXPECT_TRUE(litPixels(s, 0).size() == 64u);
  s.hLine(-10, 10, 3, 9);
  s.vLine(6, -4, 20, 9);  // column 6 is outside the box: nothing
  EXPECT_EQ(litPixels(s, 9), (Points{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
}

TEST(Surface, RectangleAndPixelEdges) {
  Surface s(6, 5);
  s.rect(4, 3, 1, 1, 3);  // corners given in any order, inclusive
  const Points lit = litPixels(s, 3);
  EXPECT_EQ(lit.size(), 10u);  // 4 + 4 on the long sides, 1 + 1 between
  EXPECT_TRUE(lit.count({1, 1}) && lit.count({4, 1}) && lit.count({1, 3}) && lit.count({4, 3}));
  EXPECT_FALSE(lit.count({2, 2}));

  s.pixel(-1, 0, 5);
  s.pixel(6, 0, 5);
  s.pixel(0, 5, 5);
  EXPECT_TRUE(litPixels(s, 5).empty());
  EXPECT_EQ(s.pixelAt(-1, 0), 0);  // outside reads as 0
}

TEST(Surface, CircleIsSymmetricAroundItsCentre) {
  Surface s(20, 20);
  s.circle(10, 10, 4, 2);
  const Points lit = litPixels(s, 2);
  for (const auto& [x, y] : lit) {
    EXPECT_TRUE(lit.count({20 - x, y}) && lit.count({x, 20 - y}) && lit.count({y, x}));
    const int d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
    EXPECT_GE(d2, 9);  // within half a pixel of radius 4
    EXPECT_LE(d2, 25);
  }
  for (auto p : {std::pair{14, 10}, {6, 10}, {10, 14}, {10, 6}}) EXPECT_TRUE(lit.count(p));
  EXPECT_FALSE(lit.count({10, 10}));
}

TEST(Surface, BlitClipsSourceAndTarget) {
  Surface src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.pixel(x, y, 10 + y * 4 + x);
  Surface dst(5, 5);
  dst.setClip(1, 1, 4, 4);
  // The whole source placed at (0, 0): its first row and column fall outside
  // the clip box, and a source rectangle past the source's edge is cut.
  blit(dst, 0, 0, src, 0, 0, 9, 9);
  EXPECT_EQ(dst.pixelAt(0, 0), 0);
  EXPECT_EQ(dst.pixelAt(1, 1), 10 + 1 * 4 + 1);
  EXPECT_EQ(dst.pixelAt(3, 3), 10 + 3 * 4 + 3);
  EXPECT_EQ(dst.pixelAt(4, 4), 0);  // beyond the source
  // A negative source corner shifts the target the same way.
  Surface dst2(4, 4);
  blit(dst2, 0, 0, src, -1, -1, 1, 1);
  EXPECT_EQ(dst2.pixelAt(1, 1), 10);
  EXPECT_EQ(dst2.pixelAt(0, 0), 0);
}

TEST(Surface, UserWindowMapsOntoTheWholeSurface) {
  // The wave previews: x from -50*L to 50*(cw - L - 1) over cw columns is 50
  // user units per pixel, so user 0 falls on column L.
  const int cw = 100;
  const int L = 10;
  Surface s(cw, 50);
  s.setUserWindow({-50L * L, 25L * 50, 50L * (cw - L - 1), -25L * 50});
  EXPECT_EQ(s.userToX(-50L * L), 0);
  EXPECT_EQ(s.userToX(0), L);
  EXPECT_EQ(s.userToX(50L * (cw - L - 1)), cw - 1);
  EXPECT_EQ(s.userToY(25L * 50), 0);
  EXPECT_EQ(s.userToY(-25L * 50), 49);
  s.userPlot(0, 25L * 50, 4);
  EXPECT_EQ(s.pixelAt(L, 0), 4);
}

}  // namespace
}  // namespace rw
