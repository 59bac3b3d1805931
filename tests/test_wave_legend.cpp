// The velocity window of F4: its geometry, the strokes of the systems and of
// the plane wave, the texts in it and under it, read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "commands/demonstration.h"
#include "commands/start_up.h"
#include "drawn_text.h"
#include "render/wave_legend.h"
#include "test_support.h"

namespace rw {
namespace {

// F4's velocity window: x = 7 (100 + 2) = 714, y = 392 + 12 + 52 = 456,
// 180 x 103. So s = 12 pixels per unit, m = 51.5, q = 12.875, strokes of
// L = 36 pixels; the angle texts start at 456 + 103 + 1.
constexpr int Xw = 714;
constexpr int Yw = 456;
constexpr int TextsTop = 560;
constexpr double Pi = 3.141592653589793;

class Legend : public ::testing::Test {
 protected:
  void SetUp() override {
    initProgramState(h.ps);
    h.ps.demo.demoRunning = false;
  }
  // Show `show` (index) with the plane wave on or off, legend redrawn.
  void space(int show, int subShow, int planeWave) {
    h.ps.show.showIndex = show;
    h.ps.show.subShow = subShow;
    h.ps.show.planeWave = planeWave;
    drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  }
  Colour at(int x, int y) { return h.platform.screen().pixelAt(Xw + x, Yw + y); }
  bool shows(int x, int y, std::string_view utf8, const TextStyle& s) {
    return test::showsText(h.platform.screen(), x, y, toCp437(utf8), s);
  }
  TextStyle legend(Colour foreground) const {
    TextStyle s = h.ps.screen.styles.legendText;
    s.foreground = foreground;
    return s;
  }
  TextStyle small(Colour foreground, Colour background) const {
    TextStyle s = h.ps.screen.styles.smallInfoText;
    s.foreground = foreground;
    s.background = background;
    return s;
  }
  const ScreenColours& col() const { return h.ps.screen.colours; }
  test::Harness h;
};

TEST_F(Legend, AxesFrameAndTitleOnF4) {
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_EQ(at(0, 0), col().greyPink);
  EXPECT_EQ(at(179, 102), col().greyPink);
  // The axis at trunc(51.5) = 51 from x = 3 to 177, the vertical one at x = 3.
  for (int x : {3, 90, 177}) EXPECT_EQ(at(x, 51), col().grey) << x;
  EXPECT_EQ(at(178, 51), col().darkGreen);
  for (int y : {3, 99}) EXPECT_EQ(at(3, y), col().grey) << y;
  EXPECT_TRUE(shows(Xw + 5, Yw + 2, "Line wave", legend(col().grey)));
  // No angles in the line shows: nothing under the window nor right of it.
  for (int y = TextsTop; y < TextsTop + 40; ++y) {
    for (int x = Xw; x < 1024; ++x) {
      ASSERT_EQ(h.platform.screen().pixelAt(x, y), col().screenColour) << x << " " << y;
    }
  }
  // Nothing but the title in a line show: no labels, no prompt.
  EXPECT_EQ(at(60, 96), col().darkGreen);

  struct Case {
    int show, subShow, planeWave;
    const char* title;
  };
  const Case cases[] = {{1, 0, 0, "Cental w. on line"},  {2, 0, 0, "Norm. central wave"},
                        {3, 1, 0, "Rot1. central wave"}, {4, 2, 0, "Dip. central wave"},
                        {6, 3, 0, "Rot2. central wave"}, {5, 3, 1, "Plane wave"}};
  for (const Case& c : cases) {
    space(c.show, c.subShow, c.planeWave);
    EXPECT_TRUE(shows(Xw + 5, Yw + 2, c.title, legend(col().grey))) << c.title;
  }
}

TEST_F(Legend, SystemStrokesStartBelowAndAboveTheAxis) {
  space(2, 0, 0);
  // At rest: the acceleration strokes along +x, 36 pixels long, from
  // (45, 63), (90, 39); the two velocity strokes have no length, the red
  // one, drawn last, covers the start point. S2 is not activated.
  EXPECT_EQ(at(45, 63), col().red);
  for (int x = 46; x <= 81; ++x) EXPECT_EQ(at(x, 63), col().teal) << x;
  EXPECT_NE(at(82, 63), col().teal);
  EXPECT_EQ(at(90, 39), col().red);
  for (int x = 91; x <= 126; ++x) EXPECT_EQ(at(x, 39), col().yellow) << x;
  EXPECT_EQ(at(135, 63), col().darkGreen);
  // The S labels at y = 93 end at 66 and 117: they start at 54 and 105.
  const TextStyle label = small(col().teal, col().darkGreen);
  EXPECT_TRUE(shows(Xw + 54, Yw + 93, "S0", label));
  EXPECT_TRUE(shows(Xw + 105, Yw + 93, "S1", small(col().yellow, col().darkGreen)));

  h.ps.systems.s2Activated = true;
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_EQ(at(135, 63), col().red);
  EXPECT_EQ(at(136, 63), col().green);
  EXPECT_EQ(at(171, 63), col().green);
  EXPECT_TRUE(shows(Xw + 156, Yw + 93, "S2", small(col().green, col().darkGreen)));
}

TEST_F(Legend, HalfTheSpeedOfLightIsHalfAStroke) {
  // S1 at 0.5 c along +x; the grid then moves at -0.5 c in S1, and the
  // opposite of that points along +x too.
  PlaneMotion& s1 = h.ps.systems.planeMotion[1];
  s1.velocityOnGrid = {2.5, 0.0};
  s1.oppositeGridVelocity = {2.5, 0.0};
  space(2, 0, 0);
  for (int x = 90; x <= 108; ++x) EXPECT_EQ(at(x, 39), col().red) << x;  // 36/2 = 18
  for (int x = 109; x <= 126; ++x) EXPECT_EQ(at(x, 39), col().yellow) << x;

  // Turned against each other, the light-grey stroke shows: w at 0.5 c
  // straight up, 18 pixels above (90, 39).
  s1.oppositeGridVelocity = {0.0, 2.5};
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_EQ(at(90, 39 - 18), gridVelocityStrokeColour(h.ps));
  EXPECT_EQ(at(90, 39 - 19), col().darkGreen);
  EXPECT_NE(gridVelocityStrokeColour(h.ps), col().darkGreen);
  EXPECT_EQ(h.platform.palette().rgbOf(gridVelocityStrokeColour(h.ps)), (Rgb{200, 200, 200}));
}

TEST_F(Legend, PlaneWaveAtMinusThirtyDegrees) {
  ASSERT_DOUBLE_EQ(h.ps.marks.planeWaveAngle, -Pi / 6);
  space(2, 0, 1);
  // From (4, 51) to (trunc(3 cos(-30) 12) + 4, trunc(51.5 + 3 sin(30) 12)) =
  // (35, 69): down to the right.
  const Colour direction = directionStrokeColour(h.ps);
  EXPECT_EQ(at(4, 51), direction);
  EXPECT_EQ(at(35, 69), direction);
  EXPECT_TRUE(shows(Xw, TextsTop, "-30°", small(direction, col().screenColour)));
  EXPECT_TRUE(shows(Xw + 5, Yw + 10, "j,J,angle pl.W.", legend(col().grey)));
}

// The direction of the plane wave or the dipole means something else than
// the red cross (orange) or any other mark: its colour is a palette entry
// of its own, and it stands out from the legend's dark green and from the
// screen colour under the window (a distance of at least 200 in RGB, where
// orange's from dark green is about 256).
TEST_F(Legend, DirectionHasAColourOfItsOwn) {
  const ScreenColours& c = col();
  const Colour direction = directionStrokeColour(h.ps);
  for (Colour other :
       {c.black, c.white, c.darkBlue, c.screenColour, c.red, c.yellow, c.teal, c.green, c.grey,
        c.greyPink, c.darkGreen, c.brown, c.orange, c.nearWhite, gridVelocityStrokeColour(h.ps)}) {
    EXPECT_NE(direction, other);
  }
  const Palette& palette = h.platform.palette();
  const auto distance = [&](Colour a, Colour b) {
    const Rgb p = palette.rgbOf(a);
    const Rgb q = palette.rgbOf(b);
    const double dr = p.r - q.r;
    const double dg = p.g - q.g;
    const double db = p.b - q.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
  };
  EXPECT_GE(distance(direction, c.darkGreen), 200.0);
  EXPECT_GE(distance(direction, c.screenColour), 200.0);

  space(4, 2, 0);  // the dipole at 45 degrees: up to the right
  EXPECT_EQ(at(4, 51), direction);
  EXPECT_TRUE(shows(Xw, TextsTop, "45°", small(direction, c.screenColour)));
}

TEST_F(Legend, AngleTextsUnderTheWindow) {
  PlaneMotion& s0 = h.ps.systems.planeMotion[0];
  s0.accelAngle = -Pi / 6;
  s0.oppositeGridAngle = Pi;
  s0.velocityAngle = 0.5;
  space(2, 0, 0);
  // S0's texts end at 714 + 45 + 5 x 6, one 10-pixel line apart.
  const int end = Xw + 45 + 30;
  const auto rightAligned = [&](int line, const char* text, Colour colour) {
    const std::string cp = toCp437(text);
    return test::showsText(h.platform.screen(), end - 6 * static_cast<int>(cp.size()),
                           TextsTop + 10 * line, cp, small(colour, col().screenColour));
  };
  EXPECT_TRUE(rightAligned(0, "-30.0°", col().teal));
  EXPECT_TRUE(rightAligned(1, "180.0°", gridVelocityStrokeColour(h.ps)));
  EXPECT_TRUE(rightAligned(2, "28.6°", col().red));
  // S1's end at 714 + 90 + 36.
  const std::string zero = toCp437("0.0°");
  EXPECT_TRUE(test::showsText(h.platform.screen(), Xw + 126 - 24, TextsTop, zero,
                              small(col().yellow, col().screenColour)));

  // What the three lines are, right of the window (x = 714 + 180 + 1).
  const TextStyle grey = small(col().grey, col().screenColour);
  EXPECT_TRUE(shows(Xw + 181, TextsTop, " agl acc./Si", grey));
  EXPECT_TRUE(shows(Xw + 181, TextsTop + 10, " agl vit./Si", grey));
  EXPECT_TRUE(shows(Xw + 181, TextsTop + 20, " agl vit./grille", grey));

  // The red cross's angle once the colour frame is laid.
  h.ps.marks.colourFrameShown = true;
  h.ps.marks.redCross.angle = Pi / 2;
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_TRUE(shows(Xw, TextsTop + 30, "90.0° agl or/Si", small(col().orange, col().screenColour)));
}

TEST_F(Legend, AnglesReadInMinus180To180WithoutASignedZero) {
  // An angle is shown in (-180, 180]: -180 is the same direction as 180,
  // and an angle that rounds to zero has no sign. A velocity along +x has
  // the angle atan2(-0, u) = -0 when its y is a negative zero.
  constexpr double Degree = Pi / 180;
  struct Case {
    double radians;
    const char* text;
  };
  const Case cases[] = {
      {-0.0, "0.0°"},
      {std::atan2(-0.0, 1.0), "0.0°"},
      {-0.04 * Degree, "0.0°"},
      {-0.06 * Degree, "-0.1°"},
      {-Pi, "180.0°"},
      {-179.96 * Degree, "180.0°"},
      {-179.94 * Degree, "-179.9°"},
      {Pi, "180.0°"},
  };
  const int end = Xw + 45 + 30;  // S0's texts, as above
  for (const Case& c : cases) {
    h.ps.systems.planeMotion[0].velocityAngle = c.radians;
    space(2, 0, 0);
    // With the blank cell before it: no sign is left over on its left.
    const std::string cp = toCp437(std::string(" ") + c.text);
    EXPECT_TRUE(test::showsText(h.platform.screen(), end - 6 * static_cast<int>(cp.size()),
                                TextsTop + 20, cp, small(col().red, col().screenColour)))
        << c.radians << " should read " << c.text;
  }
}

TEST_F(Legend, PromptFollowsTheSystemButtons) {
  space(2, 2, 0);
  EXPECT_TRUE(shows(Xw + 5, Yw + 10, "j,J,angle dip.W.", legend(col().grey)));
  h.ps.systems.s1Button = true;
  h.ps.systems.selectedSystem = 1;
  h.ps.systems.systemButtonsCode = 2;
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  const int lead = 8 * 16;  // "j,J,angle dv/dt "
  EXPECT_TRUE(shows(Xw + 5, Yw + 10, "j,J,angle dv/dt ", legend(col().grey)));
  EXPECT_TRUE(shows(Xw + 5 + lead, Yw + 10, "S1", legend(col().yellow)));

  h.ps.systems.systemButtonsCode = 3;
  h.ps.marks.colourFrameShown = true;
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_TRUE(shows(Xw + 5 + 8 * 13, Yw + 10, "or +", legend(col().orange)));
  h.ps.marks.gridAngleMode = true;
  drawWaveLegend(h.ps, h.ps.platform->screen(), 3);
  EXPECT_TRUE(shows(Xw + 5, Yw + 10, "j,J,angle grey ox", legend(col().grey)));
}

TEST_F(Legend, AutomaticShowReplacesTheLabelsWhileTheDemonstrationRuns) {
  h.ps.demo.demoRunning = true;
  space(2, 0, 0);
  EXPECT_TRUE(shows(Xw + 5, Yw + 93, "Automatic show", legend(col().red)));
  EXPECT_FALSE(shows(Xw + 54, Yw + 93, "S0", small(col().teal, col().darkGreen)));
  // The space bar stops it: the standard set-up starts from Show 1, whose
  // legend says nothing of the demonstration; back on Show 3 the labels are
  // there again.
  InputEvent stop;
  stop.flags = EventKeyPressed;
  stop.key = key::Space;
  demoCheck(h.ps, stop);
  EXPECT_FALSE(shows(Xw + 5, Yw + 93, "Automatic show", legend(col().red)));
  space(2, 0, 0);
  EXPECT_TRUE(shows(Xw + 54, Yw + 93, "S0", small(col().teal, col().darkGreen)));
}

TEST_F(Legend, HarmonicCurveInShowFourWhateverTheShape) {
  // Show 4 without plane wave: g(x) = 3 A (sin kx / x - k cos kx) / x at
  // row trunc(51.5 - 12.875 g), column trunc(12 x) + 3.
  const double k = h.ps.medium.angularFrequency;
  const double A = h.ps.medium.amplitudeCoefficient;
  const auto row = [&](double x) {
    const double g = 3 * A * (std::sin(k * x) / x - k * std::cos(k * x)) / x;
    return static_cast<int>(std::trunc(51.5 - g * 12.875));
  };
  for (int shape : {0, 7}) {
    h.ps.wave.waveIndex = shape;
    space(3, 1, 0);
    // Somewhere in each column between the rows of its two edges.
    for (int column : {6, 12, 40, 100}) {
      const int r1 = row(column / 12.0);
      const int r2 = row((column + 1) / 12.0);
      bool found = false;
      for (int y = std::min(r1, r2) - 1; y <= std::max(r1, r2) + 1; ++y) {
        if (y != 51 && at(column + 3, y) == col().grey) found = true;
      }
      EXPECT_TRUE(found) << shape << " " << column;
    }
  }
}

TEST_F(Legend, NothingOnTheSmallScreens) {
  for (int screen = 0; screen < 3; ++screen) {
    const Surface before = h.platform.screen();
    drawWaveLegend(h.ps, h.ps.platform->screen(), screen);
    const Surface& after = h.platform.screen();
    const auto size = static_cast<std::size_t>(before.width() * before.height());
    EXPECT_TRUE(std::equal(before.pixels(), before.pixels() + size, after.pixels())) << screen;
  }
}

}  // namespace
}  // namespace rw
