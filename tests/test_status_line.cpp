#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "drawn_text.h"
#include "render/screens.h"
#include "render/status_line.h"
#include "test_support.h"

namespace rw {
namespace {

// The main loop writes the coordinates after each frame copy; the keys are
// read in the same turns, so each key is followed by one more turn.
class StatusLine : public ::testing::Test {
 protected:
  void SetUp() override { test::initWithoutDemo(h.ps); }
  void key(int code) {
    test::queueKey(h.platform, code);
    runTurn(h.ps);
    runTurn(h.ps);
  }
  int row() const { return h.ps.screen.animHeight + 2; }
  TextStyle style(Colour foreground) const {
    TextStyle s = h.ps.screen.styles.statusText;
    s.foreground = foreground;
    return s;
  }
  bool shows(int x, std::string_view text, Colour foreground) {
    return test::showsText(h.platform.screen(), x, row(), text, style(foreground));
  }
  bool shows(int x, std::string_view text) { return shows(x, text, h.ps.screen.colours.grey); }
  std::string title() const {
    std::string t = toCp437(StatusTitle);
    t.resize(30, ' ');
    return t;
  }
  test::Harness h;
};

// F4: the label at 3 * 100 - 20 = 280; the fields after the 19 characters
// of "coord. +/grid:     ", at 432, then 26 characters (208 px) apart.
TEST_F(StatusLine, ShowOneAtRestReadsZeroInEachSystemsField) {
  const ScreenColours& c = h.ps.screen.colours;
  ASSERT_EQ(h.ps.screen.statusCoordX, (std::array<int, 3>{432, 640, 848}));
  key('k');
  EXPECT_TRUE(shows(0, title()));  // F4 keeps its title
  EXPECT_TRUE(shows(280, "Absci."));
  EXPECT_TRUE(shows(336, "/cord:"));
  EXPECT_TRUE(shows(408, "S0", c.teal));
  EXPECT_TRUE(shows(616, "S1", c.yellow));
  EXPECT_TRUE(shows(424, "("));
  // The red ticks stand for the red unit: 2 * 3 + 1 + 1 pixels high.
  for (int x : {280 + 48 + 4, 432 - 32 + 4, 640 - 32 + 4}) {
    EXPECT_EQ(h.platform.screen().pixelAt(x, row()), c.red) << x;
    EXPECT_EQ(h.platform.screen().pixelAt(x, row() + 7), c.red) << x;
    EXPECT_NE(h.platform.screen().pixelAt(x, row() + 8), c.red) << x;
  }
  EXPECT_TRUE(shows(432, "0.00)"));
  EXPECT_TRUE(shows(640, "0.00)"));
  // S2 is not activated: its field stays blank.
  EXPECT_TRUE(shows(848, std::string(22, ' ')));

  key('T');
  EXPECT_TRUE(shows(824, "S2", c.green));
  for (int x : {432, 640, 848}) EXPECT_TRUE(shows(x, "0.00)")) << x;
}

// Each field gives the grid place of the system's red unit. S1 is boosted
// about its red unit, which keeps its place, and then carries it along at
// its new speed.
TEST_F(StatusLine, FieldsFollowTheRedUnitOfEachSystem) {
  key('p');
  key(key::Right);
  key(key::Right);  // xr = 2 * 10/80 = 0.25
  key('k');
  EXPECT_TRUE(shows(432, "0.25)"));
  EXPECT_TRUE(shows(640, "0.25)"));
  for (int i = 0; i < 10; ++i) key(key::Up);
  EXPECT_TRUE(shows(640, "0.25)"));
  const double v = h.ps.line.systems[1].velocity;
  ASSERT_GT(v, 0.1);
  h.ps.loop.simTime += 2.0;
  runTurn(h.ps);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.2f)", 0.25 + 2.0 * v);
  EXPECT_TRUE(shows(640, expected)) << expected;
  EXPECT_TRUE(shows(432, "0.25)"));
}

TEST_F(StatusLine, NothingIsWrittenOnF1) {
  key(key::F1);
  ASSERT_EQ(h.ps.show.screenIndex, ScreenF1);
  EXPECT_TRUE(shows(0, toCp437(KeysOnlyStatus)));
  const Surface before = h.platform.screen();
  key('k');
  ASSERT_EQ(h.ps.marks.lineClockCount, 1);
  const Surface& after = h.platform.screen();
  for (int y = row() - 1; y < h.ps.screen.buttonPanelTop; ++y) {
    for (int x = 0; x < h.platform.screen().width(); ++x) {
      ASSERT_EQ(after.pixelAt(x, y), before.pixelAt(x, y)) << x << "," << y;
    }
  }
}

// F2's label at 89 - 20 = 69 would run into the title: the title goes
// while coordinates are shown.
TEST_F(StatusLine, OtherScreensShowTheTitleOnlyWithoutCoordinates) {
  key(key::F2);
  ASSERT_EQ(h.ps.show.screenIndex, ScreenF2);
  EXPECT_TRUE(shows(0, title()));
  key('k');
  EXPECT_FALSE(shows(0, title()));
  EXPECT_TRUE(shows(69, "Absci."));
  key('k');  // the clock removed: the title comes back with the next labels
  EXPECT_TRUE(shows(0, title()));
}

// Show 3 at rest on F4: S0's cross is drawn 2.6 units above the grid's
// origin and S1's 2.6 below (their slots).
TEST_F(StatusLine, SpaceShowsGiveWhereEachRedCrossIsDrawn) {
  const ScreenColours& c = h.ps.screen.colours;
  key('L');
  key('L');
  EXPECT_TRUE(shows(0, title()));
  EXPECT_FALSE(shows(280, "Coord."));
  key('k');
  EXPECT_TRUE(shows(280, "Coord."));
  EXPECT_TRUE(shows(328, "+", c.orange));
  EXPECT_TRUE(shows(336, "/grid:"));
  EXPECT_TRUE(shows(400, "+", c.orange));
  EXPECT_TRUE(shows(408, "S0", c.teal));
  EXPECT_TRUE(shows(432, "0.00;2.60)"));
  EXPECT_TRUE(shows(640, "0.00;-2.60)"));
  key('E');
  for (int i = 0; i < 8; ++i) key(key::Right);  // the cross at (1, 0)
  EXPECT_TRUE(shows(432, "1.00;2.60)"));
  EXPECT_TRUE(shows(640, "1.00;-2.60)"));
  // z twice removes the frame: the coordinates go with it.
  key('z');
  key('z');
  EXPECT_FALSE(shows(280, "Coord."));
  EXPECT_TRUE(shows(432, std::string(22, ' ')));
}

}  // namespace
}  // namespace rw
