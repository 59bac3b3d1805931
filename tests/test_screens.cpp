#include <gtest/gtest.h>

#include "commands/start_up.h"
#include "render/screens.h"
#include "test_support.h"

namespace rw {
namespace {

class Screens : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  Rgb rgb(Colour c) { return h.platform.palette().rgbOf(c); }
  test::Harness h;
};

TEST_F(Screens, EveryScreenGetsItsModeAndWindows) {
  struct Case {
    int screen, modeW, modeH, W, H;
    Rect velocity, drawing;
  };
  // Velocity window: x = 7(cw+2), y = H+12 + ch+2, width 1.8 cw on F4 and
  // W - x on F5, height 2 ch + 3. Wave-drawing panel at cell (4, 0), size
  // (3 cw + 5) x (3 ch + 5).
  const Case cases[] = {
      {0, 320, 200, 319, 165, {}, {148, 177, 110, 20}},
      {1, 640, 480, 639, 335, {}, {364, 347, 272, 131}},
      {2, 640, 480, 639, 288, {}, {364, 300, 272, 131}},
      {3, 1024, 768, 1024, 392, {714, 456, 180, 103}, {408, 404, 305, 155}},
      {4, 800, 600, 799, 392, {637, 448, 162, 87}, {364, 404, 272, 131}},
  };
  for (const Case& c : cases) {
    setUpScreen(h.ps, c.screen);
    const ScreenResources& r = h.ps.screen;
    EXPECT_EQ(h.platform.screen().width(), c.modeW);
    EXPECT_EQ(h.platform.screen().height(), c.modeH);
    EXPECT_EQ(r.surfaces.animCanvas.width(), c.W);
    EXPECT_EQ(r.surfaces.animCanvas.height(), c.H);
    EXPECT_EQ(r.buttonPanelTop, c.H + 12);
    EXPECT_EQ(r.velocityWindow.x, c.velocity.x);
    EXPECT_EQ(r.velocityWindow.y, c.velocity.y);
    EXPECT_EQ(r.velocityWindow.width, c.velocity.width);
    EXPECT_EQ(r.velocityWindow.height, c.velocity.height);
    EXPECT_EQ(r.surfaces.velocitySurface.width(), c.velocity.width);
    EXPECT_EQ(r.waveDrawingPanel.x, c.drawing.x);
    EXPECT_EQ(r.waveDrawingPanel.y, c.drawing.y);
    EXPECT_EQ(r.waveDrawingPanel.width, c.drawing.width);
    EXPECT_EQ(r.waveDrawingPanel.height, c.drawing.height);
    EXPECT_EQ(r.markerHalfSize, c.screen == 0 ? 2 : 3);
  }
}

TEST_F(Screens, ShowGeometryFollowsTheScreenSize) {
  const DisplayPositions& d = h.ps.display;
  // F4: W = 1024, H = 392, coarse steps 25.
  EXPECT_EQ(d.lineBaseline[0], 196 - 65);
  EXPECT_EQ(d.lineBaseline[1], 196 + 65);
  EXPECT_EQ(d.lineBaselineThreeSystems, (std::array<int, 3>{196, 294, 98}));
  EXPECT_EQ(d.fieldWidth, 40 * 25 + 25);       // floor(1024/25)*25 + 25
  EXPECT_EQ(d.fieldHeight, 15 * 25 + 6 * 25);  // floor(392/25)*25 + 6*25
  EXPECT_EQ(d.fieldMarginX, 0);
  EXPECT_EQ(d.fieldMarginY, (525 - 392) / 2);
  EXPECT_EQ(d.gridOffset, (std::array<double, 2>{512, 262}));
  EXPECT_DOUBLE_EQ(d.planeBandHalfX, (512 - 25) / 25.0);
  // S0's slot with two systems: (262 - 66 - 131) / 25 units above the centre.
  EXPECT_DOUBLE_EQ(d.systemSlots[0][0][0][1], 65 / 25.0);
  EXPECT_EQ(d.systemShiftPx[0][1], 65);
  EXPECT_EQ(d.lineOrigin[0], 256);
  EXPECT_EQ(d.lineOrigin[3], 512);
  EXPECT_EQ(d.currentLineOrigin, 256);

  // F3 measures its field with columns every 5 and rows every 15 pixels,
  // but draws Show 1's grid with the coarse steps.
  setUpScreen(h.ps, ScreenF3);
  EXPECT_EQ(d.fieldWidth, 127 * 5 + 5);
  EXPECT_EQ(d.fieldHeight, 19 * 15 + 6 * 15);
  EXPECT_EQ(d.columnStep, 25);
  EXPECT_EQ(d.rowStep, 25);
  EXPECT_DOUBLE_EQ(d.planeBandHalfX, (320 - 5) / 25.0);
}

TEST_F(Screens, ColoursAndGreyLevelsFillThePalette) {
  const ScreenColours& c = h.ps.screen.colours;
  EXPECT_EQ(rgb(c.backgroundColour), (Rgb{0, 0, 140}));
  EXPECT_EQ(rgb(c.screenColour), (Rgb{0, 0, 60}));
  EXPECT_EQ(rgb(c.yellow), (Rgb{255, 200, 0}));
  EXPECT_EQ(rgb(c.nearWhite), (Rgb{255, 255, 254}));
  EXPECT_NE(c.nearWhite, c.white);
  EXPECT_EQ(rgb(c.systemColours[0]), (Rgb{0, 150, 150}));
  EXPECT_EQ(rgb(c.foregroundColour), (Rgb{255, 255, 255}));
  // Black, white and thirteen colours (the table's twelve and the violet of
  // the legend's direction stroke) leave 241 entries: n = 241/2 + 1 = 121
  // grey levels each side of 128 (128 itself is the grey already there),
  // 1 + 2 x 120 = 241 entries with 128 shared, so one entry stays free.
  EXPECT_EQ(rgb(c.violet), (Rgb{200, 120, 255}));
  EXPECT_EQ(rgb(c.greyLevels[128]), (Rgb{128, 128, 128}));
  EXPECT_EQ(rgb(c.greyLevels[128 + 120]), (Rgb{248, 248, 248}));
  EXPECT_EQ(rgb(c.greyLevels[128 - 120]), (Rgb{8, 8, 8}));
  EXPECT_EQ(c.greyLevels[249], c.white);
  EXPECT_EQ(c.greyLevels[7], c.black);
  EXPECT_EQ(h.platform.palette().usedCount(), 255);
}

TEST_F(Screens, SetUpBringsBackTheDefaultColoursAndClearsLitButtons) {
  ScreenColours& c = h.ps.screen.colours;
  c.backgroundColour = c.white;
  c.foregroundColour = c.black;
  h.ps.show.buttonLit[7] = true;
  h.ps.systems.followOn = true;
  h.ps.systems.followedSystem = 1;
  setUpScreen(h.ps, ScreenF5);
  EXPECT_EQ(rgb(c.backgroundColour), (Rgb{0, 0, 140}));
  EXPECT_EQ(rgb(c.backgroundBeforeSetUp), (Rgb{255, 255, 255}));
  EXPECT_EQ(c.foregroundColour, c.white);
  EXPECT_EQ(h.ps.show.buttonLit[7], 0);
  EXPECT_EQ(h.ps.systems.followOn, 0);
  EXPECT_EQ(h.ps.systems.followedSystem, -1);
  EXPECT_EQ(h.ps.screen.styles.clockText.background, c.backgroundColour);
}

// Whether a band of the screen holds pixels of `colour` among the columns.
int countColour(const Surface& s, int x1, int x2, int y1, int y2, Colour colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.pixelAt(x, y) == colour ? 1 : 0;
  return n;
}

TEST_F(Screens, StatusLineAndS2MessageAreWhereTheLayoutPutsThem) {
  const Surface& s = h.platform.screen();
  const ScreenColours& c = h.ps.screen.colours;
  // F4: the title in 8x8 grey on the screen colour at (0, 394), 30 cells.
  EXPECT_GT(countColour(s, 0, 239, 394, 401, c.grey), 50);
  EXPECT_EQ(
      countColour(s, 0, 239, 394, 401, c.grey) + countColour(s, 0, 239, 394, 401, c.screenColour),
      240 * 8);
  EXPECT_EQ(countColour(s, 240, 1023, 393, 403, c.screenColour), 784 * 11);
  // "   S2 is" at (714, 412): three blank cells, then glyphs; "inactivated"
  // on the next line, 9 pixels lower.
  EXPECT_EQ(countColour(s, 714, 737, 412, 419, c.grey), 0);
  EXPECT_GT(countColour(s, 738, 753, 412, 419, c.grey), 10);
  EXPECT_GT(countColour(s, 714, 801, 421, 428, c.grey), 40);

  // F1 says that it takes keys only.
  setUpScreen(h.ps, ScreenF1);
  EXPECT_GT(countColour(h.platform.screen(), 0, 319, 167, 174, c.grey), 100);
}

}  // namespace
}  // namespace rw
