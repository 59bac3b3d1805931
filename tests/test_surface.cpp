#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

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

// A window converts only the rows a surface reports as drawn, so the band
// must hold every row an operation wrote; it should also stay tight, or the
// window would convert far more than changed.
TEST(Surface, DrawnRowsHoldEveryRowAnOperationWrote) {
  Surface source(4, 3);
  source.clear(5);
  struct Case {
    const char* what;
    std::function<void(Surface&)> draw;
    RowRange expected;
  };
  const Case cases[] = {
      {"pixel", [](Surface& s) { s.pixel(3, 7, 1); }, {7, 7}},
      {"two pixels: the band between them",
       [](Surface& s) {
         s.pixel(0, 3, 1);
         s.pixel(9, 11, 1);
       },
       {3, 11}},
      {"pixel outside the clip box",
       [](Surface& s) {
         s.setClip(0, 5, 9, 9);
         s.pixel(2, 2, 1);
       },
       {}},
      {"hLine", [](Surface& s) { s.hLine(-4, 30, 4, 1); }, {4, 4}},
      {"vLine through the surface", [](Surface& s) { s.vLine(2, -5, 30, 1); }, {0, 19}},
      {"oblique line", [](Surface& s) { s.line(0, 12, 9, 3, 1); }, {3, 12}},
      {"line cut by the clip box",
       [](Surface& s) {
         s.setClip(0, 5, 9, 9);
         s.line(0, 0, 9, 19, 1);
       },
       {5, 9}},
      {"rect", [](Surface& s) { s.rect(1, 6, 5, 2, 1); }, {2, 6}},
      {"filledRect", [](Surface& s) { s.filledRect(1, 8, 5, 10, 1); }, {8, 10}},
      {"circle of radius 3", [](Surface& s) { s.circle(5, 10, 3, 1); }, {7, 13}},
      {"blit of three rows", [&](Surface& s) { blit(s, 2, 15, source, 0, 0, 3, 2); }, {15, 17}},
      {"blit cut by the bottom", [&](Surface& s) { blit(s, 2, 18, source, 0, 0, 3, 2); }, {18, 19}},
      {"clear", [](Surface& s) { s.clear(1); }, {0, 19}},
  };
  for (const Case& c : cases) {
    Surface s(10, 20);
    EXPECT_EQ(s.drawnRows(), (RowRange{0, 19})) << "a new surface is drawn all over";
    s.forgetDrawnRows();
    EXPECT_TRUE(s.drawnRows().empty());
    const std::vector<std::uint8_t> before(s.pixels(), s.pixels() + 200);
    s.forgetDrawnRows();  // pixels() for writing counts as drawing everywhere
    c.draw(s);
    const RowRange drawn = s.drawnRows();
    EXPECT_EQ(drawn, c.expected) << c.what;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 10; ++x) {
        if (s.pixelAt(x, y) != before[static_cast<std::size_t>(y * 10 + x)]) {
          EXPECT_TRUE(y >= drawn.top && y <= drawn.bottom) << c.what << ": row " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rw
