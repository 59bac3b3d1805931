// The frame of the line shows, checked at pixels whose colour
// the layout of the line shows determines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "allocation_count.h"
#include "app/main_loop.h"
#include "commands/start_up.h"
#include "render/line_show.h"
#include "render/screens.h"
#include "scenario_support.h"
#include "test_support.h"
#include "ui/recording.h"
#include "waves/line_wave.h"
#include "waves/rounding.h"

namespace rw {
namespace {

const Rgb White{255, 255, 255};
const Rgb Red{255, 0, 0};
const Rgb DarkBlue{0, 0, 140};
const Rgb Grey{128, 128, 128};
const Rgb Brown{140, 100, 40};
const Rgb Teal{0, 150, 150};
const Rgb Yellow{255, 200, 0};

class LineShow : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }

  // One frame as the main loop draws it.
  void frame() {
    ScreenResources& r = h.ps.screen;
    r.surfaces.animCanvas.resetClip();
    r.surfaces.animCanvas.clear(r.colours.backgroundColour);
    refreshFrameLengths(h.ps);
    advanceLineShowFrame(h.ps);
    drawLineShowFrame(h.ps, h.ps.screen.surfaces.animCanvas);
  }
  Rgb at(int x, int y) {
    return h.platform.palette().rgbOf(h.ps.screen.surfaces.animCanvas.pixelAt(x, y));
  }
  int count(int x1, int y1, int x2, int y2, Rgb colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) == colour;
    return n;
  }
  int baseline(int k) { return h.ps.display.lineBaseline[static_cast<std::size_t>(k)]; }
  void showTwo() {
    h.ps.show.showIndex = ShowCentralWaveOnLine;
    h.ps.display.currentLineOrigin = h.ps.display.lineOrigin[1];
    refreshWaveSelection(h.ps);
  }
  test::Harness h;
};

// A worked example on F2: W = 639, line origin 159, S0 at rest, xr = 0, L = 10.
TEST_F(LineShow, SpanArithmeticOfTheF2Example) {
  const LineSpan sp = computeLineSpan(SystemLine{}, 0.0, 10.0, 0.0, 0);
  EXPECT_EQ(sp.redPx, 0);
  EXPECT_EQ(sp.start0, 0);
  EXPECT_EQ(sp.end0, 250);
  EXPECT_EQ(sp.start, 1);  // the origin itself is excluded
  EXPECT_EQ(sp.end, 249);  // 25 L = 250 is excluded
  const double W = 639;
  EXPECT_EQ(wrapTruncated(sp.start + 159, W), 160);
  EXPECT_EQ(wrapTruncated(sp.end + 159, W), 408);
  EXPECT_EQ(wrapTruncated(sp.start0 + 159, W), 159);
  EXPECT_EQ(wrapTruncated(sp.end0 + 159, W), 409);
  EXPECT_EQ(wrapTruncated(sp.redPx + 159, W), 159);

  // Show 2 extends the string to the other side of its centre.
  const LineSpan central = computeLineSpan(SystemLine{}, 0.0, 10.0, 0.0, 1);
  EXPECT_EQ(central.start0, -250);
  EXPECT_EQ(central.start, -250);
  EXPECT_EQ(central.end, 249);
}

TEST_F(LineShow, SpanOfAMovingSystemWithItsRedUnitAside) {
  SystemLine s;
  s.velocity = 3;
  s.contraction = 0.8;
  s.offset = 1;
  // origin = 3*2 + 1 = 7; red = 7 + 0.8*2 = 8.6; Lb = 8.
  const LineSpan sp = computeLineSpan(s, 2.0, 10.0, 2.0, 0);
  EXPECT_DOUBLE_EQ(sp.red, 8.6);
  EXPECT_EQ(sp.redPx, 215);
  EXPECT_EQ(sp.start0, 215 - 40);
  EXPECT_EQ(sp.end0, 215 + 160);
  EXPECT_EQ(sp.start, 176);
  EXPECT_EQ(sp.end, 374);
}

TEST(Wrap, TruncatedRemainderMadeNonNegative) {
  EXPECT_EQ(wrapTruncated(0, 639), 0);
  EXPECT_EQ(wrapTruncated(639, 639), 0);
  EXPECT_EQ(wrapTruncated(650.5, 639), 11.5);
  EXPECT_EQ(wrapTruncated(-1, 639), 638);
  EXPECT_EQ(wrapTruncated(-639, 639), 0);
  EXPECT_EQ(rha(2.5), 3);
  EXPECT_EQ(rha(-2.5), -3);
  EXPECT_EQ(rha(0), 0);
  EXPECT_EQ(rha(-0.4), 0);
}

// The same example drawn on F2 at t = 0, where the string is flat.
TEST_F(LineShow, ShowOneOnF2AtTimeZero) {
  setUpScreen(h.ps, ScreenF2);
  ASSERT_EQ(h.ps.display.currentLineOrigin, 159);
  frame();
  EXPECT_EQ(h.ps.line.profileOuterRadius, 10);
  for (int k = 0; k < 2; ++k) {
    const int y = baseline(k);
    for (int dy = -3; dy <= 3; ++dy) {
      EXPECT_EQ(at(159, y + dy), Red) << k << " " << dy;    // the red tick over the left end
      EXPECT_EQ(at(409, y + dy), White) << k << " " << dy;  // the right end
    }
    EXPECT_EQ(count(162, y, 408, y, White), 408 - 162 + 1);  // string, past the red circle
    EXPECT_EQ(count(162, y - 1, 408, y - 1, DarkBlue), 408 - 162 + 1);
    EXPECT_EQ(count(410, y - 1, 638, y - 1, DarkBlue), 638 - 410 + 1);
    EXPECT_EQ(count(0, y, 156, y, White), 157);  // axis left of the string
    EXPECT_EQ(count(410, y, 638, y, White), 638 - 410 + 1);
    EXPECT_EQ(at(161, y - 1), Red);  // the circle of radius 2 around the red unit
    EXPECT_EQ(at(159, y - 2), Red);
    EXPECT_EQ(at(157, y), Red);
  }
  EXPECT_EQ(baseline(0), 167 - 55);
  EXPECT_EQ(baseline(1), 167 + 55);
  // Labels: "S0" in teal and "S1" in yellow, upwards from x = 0 above the line.
  EXPECT_GT(count(0, baseline(0) - 18, 7, baseline(0) - 3, Teal), 10);
  EXPECT_GT(count(0, baseline(1) - 18, 7, baseline(1) - 3, Yellow), 10);
}

// Later, the string leaves the baseline and the axis stays outside it.
TEST_F(LineShow, TheAxisIsOnlyWhereTheStringIsNot) {
  setUpScreen(h.ps, ScreenF2);
  h.ps.loop.simTime = 0.75;
  frame();
  // At x = 2: Y = T(0.7) - T(2.3) = -4, dy = rha(-4 * 0.5 * 25) = -50.
  const int y = baseline(0);
  EXPECT_EQ(at(159 + 50, y + 50), White);
  EXPECT_EQ(at(159 + 50, y), DarkBlue);
  EXPECT_EQ(at(159, y), Red);  // fixed end: the wave is 0 there
  EXPECT_EQ(at(409, y), White);
  EXPECT_EQ(at(100, y), White);
  EXPECT_EQ(at(500, y), White);
}

TEST_F(LineShow, ALongStringWrapsAndTheAxisCoversTheRest) {
  setUpScreen(h.ps, ScreenF2);  // W = 639
  selectWave(h.ps, 0);          // P = 2
  for (int i = 0; i < 30; ++i) increaseHalfPeriods(h.ps);
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 25);  // L = 25: 625 pixels from 159
  frame();
  const int y = baseline(0);
  // The end is at 159 + 625 = 784, wrapped to 145; the axis runs from 145
  // to 159 only.
  EXPECT_EQ(at(145, y - 3), White);
  EXPECT_EQ(at(159, y - 3), Red);
  EXPECT_EQ(count(146, y, 156, y, White), 11);
  EXPECT_EQ(at(145 - 1, y - 1), DarkBlue);
  // Points beyond the right edge come back on the left: every column left
  // of the end has a point of the string.
  for (int x : {0, 20, 60, 140}) {
    EXPECT_GT(count(x, y - 40, x, y + 40, White), 0) << x;
  }
}

TEST_F(LineShow, SystemZeroIsDrawnLast) {
  h.ps.display.lineBaseline[1] = h.ps.display.lineBaseline[0];
  h.ps.line.systems[1].offset = 2;  // S1's red unit 50 pixels right of S0's
  frame();
  const int y = baseline(0);
  EXPECT_EQ(at(256 + 50, y), White);    // S0's string over S1's red tick
  EXPECT_EQ(at(256 + 50, y - 3), Red);  // S1's red tick where S0 draws nothing
}

TEST_F(LineShow, ThirdSystemOnlyWhileActivated) {
  DisplayPositions& d = h.ps.display;
  d.lineBaseline = d.lineBaselineThreeSystems;
  h.ps.systems.waveVisible[2] = true;
  frame();
  EXPECT_EQ(at(256, baseline(2) - 3), DarkBlue);
  h.ps.systems.s2Activated = true;
  frame();
  EXPECT_EQ(at(256, baseline(2) - 3), Red);
  EXPECT_GT(count(0, baseline(2) - 18, 7, baseline(2) - 3, Rgb{0, 200, 0}), 10);  // "S2" in green
}

TEST_F(LineShow, ShowTwoDrawsTheCentralWaveOnBothSides) {
  showTwo();
  ASSERT_EQ(h.ps.display.currentLineOrigin, 512);
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 2);
  h.ps.loop.simTime = 0.7631;
  frame();
  const int y0 = baseline(0);
  int mismatches = 0;
  int drawn = 0;
  for (int d = 1; d <= 260; ++d) {
    for (int y = y0 - 100; y <= y0 + 100; ++y) {
      mismatches += !(at(512 + d, y) == at(512 - d, y));
      drawn += at(512 + d, y) == White && y != y0;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(drawn, 100);  // the wave is off the baseline
  // The string's ends at +-250 pixels, the red unit at the centre.
  EXPECT_EQ(at(512 - 250, y0 - 3), White);
  EXPECT_EQ(at(512 + 250, y0 - 3), White);
  EXPECT_EQ(at(512, y0 - 3), Red);
  // The centre point was evaluated by the 0.05 rule: a finite value.
  updateOrigins(h.ps, 0.7631);
  const LineDisplacement centre =
      lineDisplacement(h.ps, 0, h.ps.line.systems[0].origin, 0.7631, 1, h.ps.wave.waveSlots);
  ASSERT_TRUE(std::isfinite(centre.y));
  const int row = y0 - static_cast<int>(rha(centre.y * h.ps.lineShow.yAmplitude * 25));
  EXPECT_EQ(at(512 + 2, row), Red);  // the red circle around that point
  EXPECT_EQ(at(512 - 2, row), Red);
}

TEST_F(LineShow, FollowModeKeepsTheFollowedRedTickInPlace) {
  SystemLine& s = h.ps.line.systems[1];
  for (int i = 0; i < 100; ++i) boostAboutRedUnit(h.ps, 1, lineStepKind0(), +1);
  ASSERT_GT(s.velocity, 1.5);
  h.ps.marks.redUnitPosition = 1.0;
  frame();
  const int startColumn = static_cast<int>(
      wrapTruncated(h.ps.lineShow.redPx[1] + h.ps.display.currentLineOrigin, 1024));
  h.ps.systems.followOn = true;
  h.ps.systems.followedSystem = 1;
  for (int i = 1; i <= 40; ++i) {
    h.ps.loop.simTime = i * 0.05;
    frame();
    EXPECT_EQ(at(startColumn, baseline(1) - 3), Red) << i;
  }
  // Meanwhile S0, at rest on the grid, drifted left with the picture
  // (v t = 1.9 * 2 units, 95 pixels).
  const int origin = h.ps.display.currentLineOrigin;
  EXPECT_LT(origin, 256 - 90);
  EXPECT_EQ(at(static_cast<int>(wrapTruncated(origin + 25, 1024)), baseline(0) - 3),
            Red);  // xr = 1
}

TEST_F(LineShow, ClocksWithTheirTimesAndCoordinates) {
  MarksState& m = h.ps.marks;
  m.lineClocks[0] = 2.0;
  m.lineClockCount = 1;
  frame();
  const int y = baseline(0);
  const int x = 256 + 50;
  EXPECT_EQ(at(x, y - 3), Grey);
  EXPECT_EQ(at(x, y + 3), Grey);
  // "0.0000" upwards, bottom at y - 15; "2.00" upwards from y + 10.
  EXPECT_GT(count(x - 3, y - 15 - 47, x + 4, y - 15, Brown), 20);
  EXPECT_GT(count(x - 3, y + 10, x + 4, y + 10 + 31, Grey), 10);
  m.showClocks = false;
  m.showClockCoords = false;
  frame();
  EXPECT_EQ(count(x - 3, y - 15 - 47, x + 4, y - 15, Brown), 0);
  EXPECT_EQ(count(x - 3, y + 10, x + 4, y + 10 + 31, Grey), 0);
  EXPECT_EQ(at(x, y - 3), Grey);  // the tick stays
}

TEST_F(LineShow, AfterAlignEveryClockAtTheRedUnitReadsZero) {
  h.ps.marks.redUnitPosition = 0.75;
  h.ps.loop.simTime = 1.3;
  for (int i = 0; i < 70; ++i) boostAboutRedUnit(h.ps, 1, lineStepKind0(), +1);
  h.ps.loop.simTime = 2.9;
  for (int i = 0; i < 20; ++i) boostAboutRedUnit(h.ps, 0, lineStepKind0(), -1);
  alignSystems(h.ps);
  for (const SystemLine& s : h.ps.line.systems) {
    EXPECT_NEAR(lineClockTime(s, 0.75, 0.0), 0.0, 1e-13);
  }
  // A clock elsewhere shows the system's own time there.
  const SystemLine& s1 = h.ps.line.systems[1];
  EXPECT_NEAR(lineClockTime(s1, 2.75, 0.0), -s1.velocity * 2 / 25, 1e-12);
}

TEST_F(LineShow, AFrameAllocatesNothing) {
  h.ps.systems.s2Activated = true;
  h.ps.systems.waveVisible[2] = true;
  h.ps.marks.lineClocks[0] = 0.5;
  h.ps.marks.lineClocks[1] = 3.0;
  h.ps.marks.lineClockCount = 2;
  h.ps.loop.simTime = 0.4;
  frame();
  const long before = test::allocationCount();
  frame();
  showTwo();
  frame();
  EXPECT_EQ(test::allocationCount(), before);
}

TEST_F(LineShow, ARecordedTurnAllocatesNothing) {
  // The recording's buffers are made at its start; then each turn copies,
  // compares and encodes into them.
  h.ps.demo.demoRunning = false;
  h.ps.demo.demoStepDue = false;
  std::string error;
  const std::string path = testing::TempDir() + "relwaves_alloc.gif";
  ASSERT_TRUE(startRecording(h.ps, path, true, error)) << error;
  auto turn = [&] {
    runTurn(h.ps);
    recordTurn(h.ps);
    h.platform.endTurn(25);  // 4 hundredths a turn: every turn a frame
  };
  for (int i = 0; i < 3; ++i) turn();
  const long before = test::allocationCount();
  for (int i = 0; i < 20; ++i) turn();
  EXPECT_EQ(test::allocationCount(), before);
  EXPECT_GE(h.ps.recording.recorder.frameCount(), 10);
  ASSERT_TRUE(stopRecording(h.ps, 0, error)) << error;
  std::remove(path.c_str());
}

// The whole program, headless, at start-up: Show 1 at t = 0 on F4.
TEST(LineShowScenario, StartUpCaptureOnF4) {
  test::Scenario s;
  ASSERT_EQ(s.run("--headless --skip-demo --frames 1 --capture c.bmp"), 0);
  const std::string b = s.read("c.bmp");
  ASSERT_EQ(b.size(), 786486u);
  auto rgb = [&](int x, int y) {
    const auto index =
        static_cast<std::uint8_t>(b[1078 + static_cast<std::size_t>(767 - y) * 1024 + x]);
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(index);
    return Rgb{static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
               static_cast<std::uint8_t>(b[at])};
  };
  // W = 1024, line origin W/4 = 256; H = 392: S0 at 196 - 65, S1 at 196 + 65.
  // Shape 3 with N = 2: L = 10, 250 pixels; ticks 3 pixels each side.
  for (int y : {131, 261}) {
    for (int dy = -3; dy <= 3; ++dy) {
      EXPECT_EQ(rgb(256, y + dy), Red) << y << " " << dy;    // red tick over the left end
      EXPECT_EQ(rgb(506, y + dy), White) << y << " " << dy;  // right end
    }
    for (int x = 259; x <= 505; ++x) {  // the string, right of the red circle
      EXPECT_EQ(rgb(x, y), White) << x;
      EXPECT_EQ(rgb(x, y - 1), DarkBlue) << x;
      EXPECT_EQ(rgb(x, y + 1), DarkBlue) << x;
    }
    for (int x = 0; x <= 253; ++x) EXPECT_EQ(rgb(x, y), White) << x;  // the axis
    for (int x = 507; x <= 1023; ++x) EXPECT_EQ(rgb(x, y), White) << x;
    EXPECT_EQ(rgb(507, y - 1), DarkBlue);
    EXPECT_EQ(rgb(258, y), Red);  // the red circle
    EXPECT_EQ(rgb(256, y + 2), Red);
  }
  int teal = 0;
  int yellow = 0;
  for (int y = 113; y <= 128; ++y)
    for (int x = 0; x < 8; ++x) teal += rgb(x, y) == Teal;
  for (int y = 243; y <= 258; ++y)
    for (int x = 0; x < 8; ++x) yellow += rgb(x, y) == Yellow;
  EXPECT_GT(teal, 10);
  EXPECT_GT(yellow, 10);
}

}  // namespace
}  // namespace rw
