#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "commands/dispatch.h"
#include "drawn_text.h"
#include "kinematics/clocks_frames.h"
#include "kinematics/systems.h"
#include "render/space_show.h"
#include "render/space_show_marks.h"
#include "scenario_support.h"
#include "state/button_ids.h"
#include "test_support.h"

namespace rw {
namespace {

constexpr double Pi = 3.141592653589793;

class PlaneMarks : public ::testing::Test {
 protected:
  void SetUp() override { test::initWithoutDemo(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  // Show index 2 is Show 3.
  void toShow(int index) {
    while (h.ps.show.showIndex != index) send('L');
  }
  MarksState& m() { return h.ps.marks; }
  const SpaceClock& clock(int i) { return m().spaceClocks[static_cast<std::size_t>(i)]; }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }
  test::Harness h;
};

using Pixels = std::set<std::pair<int, int>>;

// The pixels of each marker shape around (10, 10), from the table of
// shapes: the centre and two pixels along each arm.
TEST(Markers, EachShapeSetsItsPixels) {
  struct Case {
    MarkerShape shape;
    Pixels pixels;
  };
  const Case cases[] = {
      {MarkerShape::Plus,
       {{10, 10}, {11, 10}, {12, 10}, {9, 10}, {8, 10}, {10, 11}, {10, 12}, {10, 9}, {10, 8}}},
      {MarkerShape::XMark,
       {{10, 10}, {11, 11}, {12, 12}, {9, 9}, {8, 8}, {11, 9}, {12, 8}, {9, 11}, {8, 12}}},
      // Upright Y: two arms up (screen y smaller), the stem down.
      {MarkerShape::YMark, {{10, 10}, {11, 9}, {12, 8}, {9, 9}, {8, 8}, {10, 11}, {10, 12}}},
  };
  for (const Case& c : cases) {
    Surface s(20, 20);
    s.clear(0);
    drawMarker(s, 10, 10, c.shape, 7);
    Pixels drawn;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (s.pixelAt(x, y) == 7) drawn.insert({x, y});
      }
    }
    EXPECT_EQ(drawn, c.pixels) << static_cast<int>(c.shape);
  }
  Surface corner(4, 4);
  corner.clear(0);
  drawMarker(corner, 0, 0, MarkerShape::XMark, 7);  // clipped, no crash
  EXPECT_EQ(corner.pixelAt(2, 2), 7);
}

TEST(Markers, DegreeIndicesWrapAtHalfTurns) {
  EXPECT_EQ(stepDegreeIndex(180, +1), -179);
  EXPECT_EQ(stepDegreeIndex(-180, -1), 179);
  EXPECT_EQ(stepDegreeIndex(179, +1), 180);
  EXPECT_EQ(stepDegreeIndex(-179, -1), -180);
  EXPECT_EQ(stepDegreeIndex(0, -1), -1);
}

// On F4 the field is 1025 x 525 with margins 0 and 66 and the grid origin at
// the field centre (512, 262). S0's slot lifts it by (262 - 66 - 131)/25 =
// 2.6 units, S1's lowers it by as much, so at rest their origins lie on the
// rows of their lines in the line shows, 131 and 261.
TEST_F(PlaneMarks, PointsOfSystemsAtRestLandOnTheirSlots) {
  toShow(2);
  MarkPixel p = systemPointToPixel(h.ps, 0, 0, 0);
  EXPECT_EQ(p.x, 512);
  EXPECT_EQ(p.y, 131);
  p = systemPointToPixel(h.ps, 0, 2, 1);  // 50 px right, 25 px up
  EXPECT_EQ(p.x, 562);
  EXPECT_EQ(p.y, 106);
  p = systemPointToPixel(h.ps, 1, -1, 0);
  EXPECT_EQ(p.x, 487);
  EXPECT_EQ(p.y, 261);
  // Past the field's right edge the point wraps to the left: 512 + 25*22 =
  // 1062 is 37 in a field 1025 wide.
  p = systemPointToPixel(h.ps, 0, 22, 0);
  EXPECT_EQ(p.x, 37);

  // Show 5's oblique view at 60 degrees and 0.8 about the field centre: the
  // point (0.22, 0) of S0, 5.5 px right of and 65 px above the centre, goes
  // to 0.8 (5.5 + 65 cos60) = 30.4 px right of it and
  // 0.8 * 65 sin60 = 45.03 px above it.
  toShow(4);
  p = systemPointToPixel(h.ps, 0, 0.22, 0);
  EXPECT_EQ(p.x, 542);
  EXPECT_EQ(p.y, 150);
}

// A system moving along x: its origin drifts at its speed u across the grid
// and its own clock there runs slow by b = sqrt(1 - u^2/c^2).
TEST_F(PlaneMarks, AMovingSystemsOriginDriftsAndItsClockRunsSlow) {
  toShow(2);
  send(key::Up, 25);
  send('o');  // time 0, every system's clock 0 at the red cross (the origin)
  const PlaneMotion& s1 = h.ps.systems.planeMotion[1];
  const double u = s1.velocityOnGrid[0];
  ASSERT_GT(u, 0.4);
  h.ps.loop.simTime = 2.0;
  const MarkPixel p = systemPointToPixel(h.ps, 1, 0, 0);
  EXPECT_EQ(p.x, static_cast<int>(512 + 25 * u * 2.0));
  EXPECT_EQ(p.y, 261);
  EXPECT_NEAR(p.t, 2.0 * std::sqrt(1 - u * u / 25), 1e-12);
}

TEST_F(PlaneMarks, ColourFrameHasAMarkEveryQuarterPeriod) {
  toShow(2);
  // Shape 2 (period 4), N = 5: n = 10 fits (25 * 10 * 4/2 = 500 < 525), so
  // a mark at every whole unit from -10 to 10 on both axes.
  send('2');
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 5);
  send('k');
  ASSERT_EQ(m().colourFrameShown, 1);
  ASSERT_EQ(m().frameMarkCount, 41);
  for (int i = 0; i < 21; ++i) {
    const FrameMark& f = m().frameMarks[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.x, i - 10);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.shape, i == 20 ? MarkerShape::XMark : MarkerShape::Plus);
  }
  const FrameMark& top = m().frameMarks[40];
  EXPECT_EQ(top.x, 0);
  EXPECT_EQ(top.y, 10);
  EXPECT_EQ(top.shape, MarkerShape::YMark);
  int yMarks = 0;
  for (int i = 0; i < 41; ++i)
    yMarks += m().frameMarks[static_cast<std::size_t>(i)].shape == MarkerShape::YMark;
  EXPECT_EQ(yMarks, 1);

  // Shape 0 (period 2) with N = 20: n = 40 gives 1000, not below 525; n = 20
  // gives 500: 81 marks every 0.5 from -10 to 10.
  send('z');
  send('z');
  ASSERT_EQ(m().colourFrameShown, 0);
  send('0');
  send('+', 10);
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 20);
  send('k');
  ASSERT_EQ(m().frameMarkCount, 81);
  EXPECT_EQ(m().frameMarks[0].x, -10.0);
  EXPECT_EQ(m().frameMarks[1].x, -9.5);
  EXPECT_EQ(m().frameMarks[40].x, 10.0);
  EXPECT_EQ(m().frameMarks[80].y, 10.0);
}

TEST_F(PlaneMarks, AFrameTooFineForTheListIsCutToWhatFits) {
  toShow(2);
  h.ps.wave.wavePeriods[3] = 0.1;
  h.ps.wave.halfPeriodsShown = 400;
  buildFrameMarks(h.ps);
  // 4n + 1 <= 250 at n = 62, nearest the centre: +-62 * 0.025.
  EXPECT_EQ(m().frameMarkCount, 249);
  EXPECT_DOUBLE_EQ(m().frameMarks[0].x, -62 * 0.1 / 4);
  EXPECT_EQ(m().frameMarks[124].shape, MarkerShape::XMark);
}

TEST_F(PlaneMarks, ThreeKPressesLayTurnAndRemoveAClock) {
  toShow(2);
  send('0');  // period 2: one arrow step is 0.025 units, under a pixel
  send('k');  // the colour frame
  ASSERT_EQ(m().spaceClockCount, 0);
  send('k');
  ASSERT_EQ(m().spaceClockCount, 1);
  EXPECT_EQ(clock(0).upward, 1);
  EXPECT_STREQ(clock(0).text.data(), "0.00;0.00");
  send(key::Right);  // the cross 0.025 units (0.625 px) away
  ASSERT_EQ(m().redCross.x, 0.025);
  send('k');  // acts on the clock at 0 instead of laying a new one
  ASSERT_EQ(m().spaceClockCount, 1);
  EXPECT_EQ(clock(0).upward, 0);
  EXPECT_EQ(clock(0).x, 0.0);
  send('k');
  EXPECT_EQ(m().spaceClockCount, 0);
}

TEST_F(PlaneMarks, ClocksStaySortedByXThenY) {
  toShow(2);
  send('k');
  const std::pair<double, double> places[] = {{1, 0}, {-1, 2}, {-1, -3}, {0, 5}};
  for (auto [x, y] : places) {
    m().redCross.x = x;
    m().redCross.y = y;
    toggleClockAtCross(h.ps);
  }
  ASSERT_EQ(m().spaceClockCount, 4);
  const char* expected[] = {"-1.00;-3.00", "-1.00;2.00", "0.00;5.00", "1.00;0.00"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(clock(i).text.data(), expected[i]) << i;
}

TEST_F(PlaneMarks, KWithAFullListLaysNothing) {
  toShow(2);
  send('k');
  for (int i = 0; i < MarkListCapacity; ++i) {
    m().spaceClocks[static_cast<std::size_t>(i)].x = 100.0 + i;
  }
  m().spaceClockCount = MarkListCapacity;
  send('k');
  EXPECT_EQ(m().spaceClockCount, MarkListCapacity);
  EXPECT_EQ(m().spaceClocks[0].x, 100.0);
}

// Shape 3 (period 10, N = 2) in Show 3 on F4: the grey axes may reach
// trunc(trunc(525/25)/2) = 10 units up, so n = 2 (L = 10) and m = 4 clocks on
// each half axis, 2.5 units apart: 8n + 1 = 17 clocks.
TEST_F(PlaneMarks, TheKSequenceLaysTurnsMovesTurnsAndRemovesTheGreyAxes) {
  toShow(2);
  send('k');
  send('K');
  ASSERT_EQ(m().greyFrameStep, 1);
  EXPECT_EQ(m().gridAngleMode, 1);
  ASSERT_EQ(m().spaceClockCount, 17);
  // Laid negative Ox from its end, Oy from bottom to top, positive Ox.
  const double a[] = {-10, -7.5, -5, -2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5, 5, 7.5, 10};
  const double b[] = {0, 0, 0, 0, -10, -7.5, -5, -2.5, 0, 2.5, 5, 7.5, 10, 0, 0, 0, 0};
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(clock(i).x, a[i]) << i;
    EXPECT_EQ(clock(i).y, b[i]) << i;
    EXPECT_EQ(clock(i).onGreyAxis, 1);
    EXPECT_EQ(clock(i).upward, 1);
    EXPECT_EQ(clock(i).axisTextsHidden, i >= 4 && i <= 12 ? 1 : 0) << i;
    EXPECT_EQ(clock(i).isGreyOrigin, i == 8 ? 1 : 0) << i;
  }
  EXPECT_EQ(clock(12).shape, MarkerShape::YMark);
  EXPECT_EQ(clock(16).shape, MarkerShape::XMark);
  EXPECT_EQ(clock(15).shape, MarkerShape::Plus);

  send('h');
  send('u');
  ASSERT_EQ(m().showClocks, 0);
  ASSERT_EQ(m().showClockCoords, 0);
  send('K');  // the labels turn horizontal
  EXPECT_EQ(clock(0).upward, 0);
  EXPECT_EQ(clock(8).upward, 0);
  send('K');  // the labels move to Oy, upwards
  EXPECT_EQ(clock(0).upward, 1);
  EXPECT_EQ(clock(0).axisTextsHidden, 1);
  EXPECT_EQ(clock(5).axisTextsHidden, 0);
  send('K');  // horizontal again
  EXPECT_EQ(clock(5).upward, 0);
  EXPECT_EQ(m().greyFrameStep, 4);
  EXPECT_EQ(m().gridAngleMode, 1);
  send('K');  // removed, and the texts that h and u hid come back
  EXPECT_EQ(m().spaceClockCount, 0);
  EXPECT_EQ(m().greyFrameStep, 0);
  EXPECT_EQ(m().gridAngleMode, 0);
  EXPECT_EQ(m().showClocks, 1);
  EXPECT_EQ(m().showClockCoords, 1);
  EXPECT_EQ(lit(button::HideClocks), 0);
  EXPECT_EQ(lit(button::ClockCoords), 0);
}

// Show 4 without the plane wave lays its grey clocks at the radii where
// its central waves are cut, one per period: 4n + 1 clocks.
TEST_F(PlaneMarks, ShowFourLaysTheGreyClocksAtTheRadiiOfItsCentralWaves) {
  toShow(3);
  ASSERT_EQ(h.ps.show.planeWave, 0);
  const int n = h.ps.medium.centralPeriodCount;
  const auto& roots = h.ps.spaceFields.radialRoots[static_cast<std::size_t>(h.ps.show.profileRow)];
  const double k = h.ps.medium.angularFrequency;
  ASSERT_LE(roots[static_cast<std::size_t>(n)] / k, 10.0);  // fits: n is kept
  send('k');
  send('K');
  ASSERT_EQ(m().spaceClockCount, 4 * n + 1);
  const SpaceClock& last = clock(4 * n);
  EXPECT_EQ(last.shape, MarkerShape::XMark);
  EXPECT_EQ(last.x, roots[static_cast<std::size_t>(n)] / k);
  EXPECT_EQ(clock(0).x, -roots[static_cast<std::size_t>(n)] / k);
  EXPECT_EQ(clock(n - 1).x, -roots[1] / k);
}

TEST_F(PlaneMarks, GreyAxesWithNoRoomLayTheOriginClockAlone) {
  toShow(2);
  send('k');
  // From x = 19 the axes could reach only 1 unit right (hx = 20); even a
  // half axis of one half period (5 units) is too long.
  m().redCross.x = 19;
  send('K');
  ASSERT_EQ(m().spaceClockCount, 1);
  EXPECT_EQ(clock(0).x, 19.0);
  EXPECT_EQ(clock(0).isGreyOrigin, 1);
}

TEST_F(PlaneMarks, KAfterAKClockRemovesEveryClock) {
  toShow(2);
  send('k');
  send('K');
  ASSERT_EQ(m().spaceClockCount, 17);
  send(key::Right);  // the cross 0.125 off the grey origin
  send('k');
  ASSERT_EQ(m().spaceClockCount, 18);
  send('K');
  EXPECT_EQ(m().spaceClockCount, 0);
  EXPECT_EQ(m().greyFrameStep, 0);
  EXPECT_EQ(m().gridAngleMode, 0);
}

TEST_F(PlaneMarks, ZReducesThenRemovesTheFrameAndOnlySwitchesTextFramesOverClocks) {
  toShow(2);
  send('k');
  send('z');
  EXPECT_EQ(m().frameReduced, 1);
  ASSERT_EQ(m().frameMarkCount, 1);
  EXPECT_EQ(m().frameMarks[0].shape, MarkerShape::XMark);
  EXPECT_EQ(m().frameMarks[0].x, 0.0);
  send('z');
  EXPECT_EQ(m().colourFrameShown, 0);
  EXPECT_EQ(m().frameReduced, 0);

  // With a k clock and no grey frame, z changes nothing.
  send('k');
  send('k');
  const int marks = m().frameMarkCount;
  send('z');
  EXPECT_EQ(m().colourFrameShown, 1);
  EXPECT_EQ(m().frameReduced, 0);
  EXPECT_EQ(m().frameMarkCount, marks);
  EXPECT_EQ(m().coordsInGreyFrame, 0);

  // With the grey frame shown, the texts switch to grey coordinates. The
  // grey frame from (1, 0) turned by 90 degrees: its Ox clock at 2.5 lies
  // at (1, 2.5), and a k clock at (2.5, 0) is at grey (0, -1.5).
  send('K');  // removes the k clock
  send('E');
  send('q');
  m().redCross.x = 1;
  send('K');
  ASSERT_EQ(m().gridAngleMode, 1);
  send('J', 90);
  ASSERT_EQ(m().greyFrameAngleIndex, 90);
  const SpaceClock& firstOx = clock(13);
  ASSERT_EQ(firstOx.a, 2.5);
  EXPECT_NEAR(firstOx.x, 1.0, 1e-12);
  EXPECT_NEAR(firstOx.y, 2.5, 1e-12);
  EXPECT_STREQ(firstOx.text.data(), "1.00;2.50");
  send(key::Right, 20);  // along the radius from 0: 20 x 10/80
  send('k');
  const SpaceClock* kClock = nullptr;
  for (int i = 0; i < m().spaceClockCount; ++i) {
    if (!clock(i).onGreyAxis) kClock = &clock(i);
  }
  ASSERT_NE(kClock, nullptr);
  EXPECT_STREQ(kClock->text.data(), "2.50;0.00");
  send('z');
  EXPECT_EQ(m().coordsInGreyFrame, 1);
  EXPECT_STREQ(kClock->text.data(), "0.00;-1.50");
  EXPECT_EQ(m().colourFrameShown, 1);
  send('z');
  EXPECT_EQ(m().coordsInGreyFrame, 0);
  EXPECT_STREQ(kClock->text.data(), "2.50;0.00");
}

TEST_F(PlaneMarks, NinetyJPressesTurnTheCrossAQuarterTurn) {
  toShow(2);
  send('E');
  send('q');  // S0 and S1 on: the arrows move the cross along its radius
  send('k');
  ASSERT_EQ(m().gridAngleMode, 0);
  send(key::Right, 16);  // 16 steps of 10/80
  ASSERT_EQ(m().redCross.x, 2.0);
  send('J', 90);
  EXPECT_EQ(m().redCross.angleIndex, 90);
  EXPECT_NEAR(m().redCross.x, 0.0, 1e-12);
  EXPECT_NEAR(m().redCross.y, 2.0, 1e-12);
  EXPECT_EQ(m().redCross.radius, 2.0);
  send('j', 90);
  EXPECT_NEAR(m().redCross.x, 2.0, 1e-12);
  EXPECT_NEAR(m().redCross.y, 0.0, 1e-12);

  m().redCross.angleIndex = 180;
  send('J');
  EXPECT_EQ(m().redCross.angleIndex, -179);
  // Without the colour frame j and J turn the acceleration direction.
  send('z');
  send('z');
  send('J');
  EXPECT_EQ(m().redCross.angleIndex, -179);
  EXPECT_EQ(h.ps.systems.planeMotion[1].accelAngleIndex, 1);
}

TEST_F(PlaneMarks, TurningTheGreyFrameMovesOnlyTheClocksLaidByK) {
  toShow(2);
  send('E');
  send('q');
  send('k');
  send('K');
  ASSERT_EQ(m().gridAngleMode, 1);
  send(key::Right);  // the cross at (0.125, 0)
  send('k');
  ASSERT_EQ(m().spaceClockCount, 18);
  send('J');
  int kClocks = 0;
  for (int i = 0; i < m().spaceClockCount; ++i) {
    const SpaceClock& c = clock(i);
    if (!c.onGreyAxis) {
      ++kClocks;
      EXPECT_EQ(c.x, 0.125);
      EXPECT_EQ(c.y, 0.0);
    } else {
      EXPECT_NEAR(c.x, c.a * std::cos(Pi / 180) - c.b * std::sin(Pi / 180), 1e-12);
      EXPECT_NEAR(c.y, c.a * std::sin(Pi / 180) + c.b * std::cos(Pi / 180), 1e-12);
    }
  }
  EXPECT_EQ(kClocks, 1);
  EXPECT_EQ(m().redCross.x, 0.125);  // the cross stays
}

// The texts of a clock: coordinates left of the marker and the time right
// of it when horizontal; below and above it when written upwards; h and u
// hide the texts but never the markers.
TEST_F(PlaneMarks, ClockTextsTakeTheirStylesAndPlaces) {
  toShow(2);
  send('k');
  send('k');  // upward clock at the origin
  Surface& canvas = h.ps.screen.surfaces.animCanvas;
  const TextStyles& st = h.ps.screen.styles;
  const Colour grey = h.ps.screen.colours.grey;
  canvas.clear(h.ps.screen.colours.backgroundColour);
  drawSpaceClocks(h.ps, h.ps.screen.surfaces.animCanvas);
  // S1's texts are drawn last; S0's coordinates, written down towards S1's
  // copy, lose their end under S1's time.
  for (int i = 0; i < 2; ++i) {
    const MarkPixel p = systemPointToPixel(h.ps, i, 0, 0);
    EXPECT_EQ(canvas.pixelAt(p.x, p.y), grey);
    EXPECT_TRUE(test::showsText(canvas, p.x, p.y - 8, "0.0000", st.upwardCentredText)) << i;
  }
  const MarkPixel s1 = systemPointToPixel(h.ps, 1, 0, 0);
  EXPECT_TRUE(test::showsText(canvas, s1.x, s1.y + 8, "0.00;0.00", st.upwardTopText));
  send('k');  // horizontal
  h.ps.loop.simTime = 1.5;
  canvas.clear(h.ps.screen.colours.backgroundColour);
  drawSpaceClocks(h.ps, h.ps.screen.surfaces.animCanvas);
  const MarkPixel p = systemPointToPixel(h.ps, 0, 0, 0);
  EXPECT_TRUE(test::showsText(canvas, p.x - 8, p.y, "0.00;0.00", st.rightAlignedText));
  EXPECT_TRUE(test::showsText(canvas, p.x + 8, p.y, "1.5000", st.clockText));

  send('h');
  send('u');
  canvas.clear(h.ps.screen.colours.backgroundColour);
  drawSpaceClocks(h.ps, h.ps.screen.surfaces.animCanvas);
  int drawn = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x)
      drawn += canvas.pixelAt(x, y) != h.ps.screen.colours.backgroundColour;
  }
  EXPECT_EQ(drawn, 2 * 9);  // two plus markers, nothing else
}

// After S1 and S2 are accelerated to different speeds and 'o' realigns
// them, each system's clock at the red cross reads its own time 0 there.
TEST_F(PlaneMarks, AfterOEveryClockAtTheCrossReadsZero) {
  send('T');
  toShow(2);
  send('k');
  send('k');
  send(key::Up, 20);
  send('V', 40);
  h.ps.loop.simTime = 3.0;
  send('o');
  ASSERT_EQ(h.ps.systems.waveVisible[2], 1);
  ASSERT_NE(h.ps.systems.planeMotion[1].speed, h.ps.systems.planeMotion[2].speed);
  // One system at a time, so that no other copy's texts cover the time.
  Surface& canvas = h.ps.screen.surfaces.animCanvas;
  for (int i = 0; i < 3; ++i) {
    h.ps.systems.waveVisible = {0, 0, 0};
    h.ps.systems.waveVisible[static_cast<std::size_t>(i)] = true;
    canvas.clear(h.ps.screen.colours.backgroundColour);
    drawSpaceClocks(h.ps, h.ps.screen.surfaces.animCanvas);
    const MarkPixel p = systemPointToPixel(h.ps, i, m().redCross.x, m().redCross.y);
    EXPECT_EQ(p.t, 0.0) << i;
    EXPECT_TRUE(
        test::showsText(canvas, p.x, p.y - 8, "0.0000", h.ps.screen.styles.upwardCentredText))
        << i;
  }
  h.ps.systems.waveVisible = {true, true, true};

  // The same with the cross and its clock elsewhere, against the state.
  send('k');
  send('k');
  ASSERT_EQ(m().spaceClockCount, 0);
  send('E');  // S0 alone: the arrows move the cross along Ox
  send(key::Right, 12);
  send('k');
  ASSERT_EQ(m().spaceClockCount, 1);
  h.ps.loop.simTime = 2.0;
  send('o');
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(systemPointToPixel(h.ps, i, clock(0).x, clock(0).y).t, 0.0, 1e-12) << i;
  }
}

// Frames drawn by the main loop with the marks and without them, at the
// same frozen time: they differ only where a mark lies, and every pixel of
// every mark shows its colour unless a wave point was drawn over it.
class MarkPicture : public PlaneMarks {
 protected:
  void key(int code) {
    test::queueKey(h.platform, code);
    runTurn(h.ps);
  }

  // Paints every mark in the order the frame draws them, from the shapes'
  // table.
  std::vector<Colour> expectedMarks() {
    const int W = h.ps.screen.animWidth;
    const int H = h.ps.screen.animHeight;
    std::vector<Colour> overlay(static_cast<std::size_t>(W * H), NoColour);
    const auto paint = [&](MarkPixel p, MarkerShape shape, Colour c) {
      std::vector<std::pair<int, int>> offsets{{0, 0}};
      for (int i = 1; i <= 2; ++i) {
        if (shape == MarkerShape::Plus)
          offsets.insert(offsets.end(), {{i, 0}, {-i, 0}, {0, i}, {0, -i}});
        if (shape == MarkerShape::XMark)
          offsets.insert(offsets.end(), {{i, i}, {-i, -i}, {i, -i}, {-i, i}});
        if (shape == MarkerShape::YMark) offsets.insert(offsets.end(), {{i, -i}, {-i, -i}, {0, i}});
      }
      for (auto [dx, dy] : offsets) {
        const int x = p.x + dx;
        const int y = p.y + dy;
        if (x >= 0 && x < W && y >= 0 && y < H) overlay[static_cast<std::size_t>(y * W + x)] = c;
      }
    };
    const ScreenColours& c = h.ps.screen.colours;
    for (int i = 0; i < 3; ++i) {
      if (!h.ps.systems.waveVisible[static_cast<std::size_t>(i)]) continue;
      for (int k = 0; k < m().spaceClockCount; ++k) {
        paint(systemPointToPixel(h.ps, i, clock(k).x, clock(k).y), clock(k).shape, c.grey);
      }
    }
    for (int i = 0; i < 3; ++i) {
      if (!h.ps.systems.waveVisible[static_cast<std::size_t>(i)]) continue;
      for (int k = 0; k < m().frameMarkCount; ++k) {
        const FrameMark& f = m().frameMarks[static_cast<std::size_t>(k)];
        paint(systemPointToPixel(h.ps, i, f.x, f.y), f.shape,
              c.systemColours[static_cast<std::size_t>(i)]);
      }
    }
    for (int i = 0; i < 3; ++i) {
      if (!h.ps.systems.waveVisible[static_cast<std::size_t>(i)]) continue;
      paint(systemPointToPixel(h.ps, i, m().redCross.x, m().redCross.y), MarkerShape::Plus,
            c.orange);
    }
    return overlay;
  }

  void checkPicture(const char* name) {
    const int W = h.ps.screen.animWidth;
    const int H = h.ps.screen.animHeight;
    const Surface withMarks = h.platform.screen();
    const std::vector<Colour> overlay = expectedMarks();
    m().colourFrameShown = false;
    runTurn(h.ps);
    m().colourFrameShown = true;
    const Surface& without = h.platform.screen();
    const Colour wave = h.ps.screen.colours.foregroundColour;
    int shown = 0;
    int covered = 0;
    int misplaced = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const Colour a = withMarks.pixelAt(x, y);
        const Colour b = without.pixelAt(x, y);
        const Colour mark = overlay[static_cast<std::size_t>(y * W + x)];
        if (mark == NoColour) {
          misplaced += a != b;
        } else if (a == mark) {
          ++shown;
        } else {
          ++covered;
          EXPECT_TRUE(a == b && b == wave) << name << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(misplaced, 0) << name;
    EXPECT_GT(shown, covered) << name;
  }
};

TEST_F(MarkPicture, ColourAndGreyFramesLieWhereSystemPointToPixelPutsThem) {
  key('L');
  key('L');       // Show 3
  key('T');       // S2 as well
  send('V', 30);  // S2 moves: its frame is contracted and displaced
  send(key::Up, 15);
  send('E');
  send('q');
  send('j', 30);  // S1 accelerates at -30 degrees of its own axes
  send('E');
  send(key::Up, 10);
  send('q');
  key('k');
  key('E');  // S0 alone: the cross along Ox
  for (int i = 0; i < 9; ++i) key(key::Right);
  key('K');
  key('h');
  key('u');  // markers only
  key('p');
  ASSERT_EQ(m().spaceClockCount, 17);
  ASSERT_EQ(h.ps.loop.dt, 0.0);
  runTurn(h.ps);  // p froze the time after the frame of its turn
  checkPicture("show 3");
  key('L');
  key('L');  // Show 5
  ASSERT_EQ(h.ps.show.showIndex, ShowObliqueView);
  runTurn(h.ps);
  checkPicture("show 5");
}

// The marks of the plane are part of the state dump: the frame marks, the
// clocks with their flags and texts, the grey frame.
TEST(PlaneMarksDump, ARunDumpsTheFrameAndTheClocks) {
  test::Scenario sc;
  sc.write("marks.txt", "key L\nkey L\nkey k\nkey K\nkey K\nstate state.json\n");
  ASSERT_EQ(sc.run("--headless --skip-demo --script marks.txt"), 0) << sc.read("stderr.txt");
  const std::string json = sc.read("state.json");
  EXPECT_EQ(test::jsonNumber(json, "frameMarkCount"), 17);  // shape 3: every 2.5 from -10 to 10
  EXPECT_EQ(test::jsonNumber(json, "spaceClockCount"), 17);
  EXPECT_EQ(test::jsonNumber(json, "greyFrameStep"), 2);
  EXPECT_EQ(test::jsonNumber(json, "coordsInGreyFrame"), 0);
  // The first clock, the end of the negative Ox, its labels horizontal.
  std::string compact;
  for (char ch : json) {
    if (ch != ' ' && ch != '\n') compact += ch;
  }
  EXPECT_NE(compact.find("\"spaceClocks\":[{\"x\":-10,\"y\":0,\"a\":-10,\"b\":0,\"shape\":0,"
                         "\"upward\":0,\"onGreyAxis\":1,\"axisTextsHidden\":0,\"isGreyOrigin\":0,"
                         "\"text\":\"-10.00;0.00\"}"),
            std::string::npos);
}

}  // namespace
}  // namespace rw
