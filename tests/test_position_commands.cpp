#include <gtest/gtest.h>

#include <cmath>

#include "commands/dispatch.h"
#include "commands/position_commands.h"
#include "commands/start_up.h"
#include "commands/system_selection.h"
#include "drawn_text.h"
#include "render/line_show.h"
#include "state/button_ids.h"
#include "test_support.h"

namespace rw {
namespace {

class PositionCommands : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  void toShow(int index) {
    while (h.ps.show.showIndex != index) send('L');
  }
  MarksState& m() { return h.ps.marks; }
  DisplayPositions& d() { return h.ps.display; }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }
  test::Harness h;
};

// Shape 0 has the period 2, so the arrows step by 2/80 = 0.025 units.
TEST_F(PositionCommands, ArrowsStepTheRedUnitOnAGridOfAPeriodOver80) {
  struct Case {
    int show;
    double start;
    int key;
    double expected;
  };
  const Case cases[] = {
      {0, 0.0, key::Right, 0.025}, {0, 0.024, key::Right, 0.05},  // 0.024 * 80/2 = 0.96 rounds to 1
      {0, 0.0, key::Left, 0.0},                                   // Show 1 stops at 0
      {1, 0.0, key::Left, -0.025},                                // Show 2 goes on to -p/80
      {0, 10.0, key::Right, 10.0},  // N = 10: the string ends at L = 10
      {1, 0.0126, key::Left, 0.0},  // 0.504 rounds to 1, back to 0
  };
  send('0');
  for (const Case& c : cases) {
    toShow(c.show);
    m().redUnitPosition = c.start;
    send(c.key);
    EXPECT_DOUBLE_EQ(m().redUnitPosition, c.expected) << c.show << " " << c.start;
    // The cross of the space shows follows on its radius.
    EXPECT_EQ(m().redCross.radius, m().redUnitPosition);
  }
}

// Shape 3 has the period 10: a step is 0.125. S0 alone moves the cross
// along Ox, S1 alone along Oy; its angle and radius follow.
TEST_F(PositionCommands, ArrowsMoveTheCrossAlongAxesInTheSpaceShows) {
  toShow(2);
  send('E');
  ASSERT_EQ(h.ps.systems.crossMoveMode, 1);
  send(key::Right, 8);
  EXPECT_EQ(m().redCross.x, 1.0);
  EXPECT_EQ(m().redCross.y, 0.0);
  EXPECT_EQ(m().redCross.radius, 1.0);
  EXPECT_EQ(m().redUnitPosition, 1.0);
  EXPECT_EQ(m().redCross.angleIndex, 0);

  send('E');
  send('q');
  ASSERT_EQ(h.ps.systems.crossMoveMode, 2);
  send(key::Right, 8);
  EXPECT_EQ(m().redCross.y, 1.0);
  EXPECT_DOUBLE_EQ(m().redCross.radius, std::sqrt(2.0));
  EXPECT_EQ(m().redCross.angleIndex, 45);
  EXPECT_DOUBLE_EQ(m().redCross.angle, std::atan2(1.0, 1.0));
  send(key::Left, 16);
  EXPECT_EQ(m().redCross.y, -1.0);
  EXPECT_EQ(m().redCross.angleIndex, -45);

  // N = 2 half periods: the cross stays within 10 of the origin.
  send(key::Right, 100);
  EXPECT_EQ(m().redCross.y, 10.0);

  // With both on, the arrows move it along its radius at its angle.
  send('E');
  ASSERT_EQ(h.ps.systems.crossMoveMode, 0);
  m().redUnitPosition = 0;
  send(key::Right, 8);
  const double theta = m().redCross.angle;
  EXPECT_EQ(m().redCross.radius, 1.0);
  EXPECT_EQ(m().redCross.x, std::cos(theta));
  EXPECT_EQ(m().redCross.y, std::sin(theta));
}

// r, R, m and M in the space shows, by the system buttons: the pixel
// shifts of the systems or of the grid origin, the systems' shifts also in
// units.
TEST_F(PositionCommands, PositionKeysFollowTheSystemButtons) {
  struct Case {
    int s0, s1, s2, t;
    int key;
    int axis;
    int dS0, dS1, dS2, dGrid;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 'r', 0, -2, 0, 0, 0}, {1, 0, 0, 1, 'R', 0, 2, 0, 0, 0},
      {0, 1, 0, 0, 'm', 1, 0, 2, 0, 0},  {0, 1, 0, 1, 'M', 1, 0, -2, 0, 0},
      {1, 1, 0, 0, 'r', 0, 2, -2, 0, 0}, {1, 1, 0, 0, 'R', 0, -2, 2, 0, 0},
      {1, 1, 0, 0, 'm', 1, 2, -2, 0, 0}, {1, 1, 0, 0, 'M', 1, -2, 2, 0, 0},
      {0, 0, 1, 0, 'R', 0, 0, 0, 2, 0},  {0, 0, 1, 1, 'm', 1, 0, 0, 2, 0},
      {1, 1, 1, 0, 'r', 0, 0, 2, -2, 0}, {1, 1, 1, 1, 'm', 1, 0, -2, 2, 0},
      {1, 1, 1, 1, 'M', 1, 0, 2, -2, 0}, {0, 0, 0, 0, 'r', 0, 0, 0, 0, -2},
      {0, 0, 0, 0, 'm', 1, 0, 0, 0, -2}, {1, 0, 1, 0, 'M', 1, 0, 0, 0, 2},
      {1, 1, 0, 1, 'R', 0, 0, 0, 0, 2},  {0, 0, 0, 1, 'R', 0, 0, 0, 0, 2},
  };
  toShow(2);
  for (const Case& c : cases) {
    SystemsState& s = h.ps.systems;
    s.s0Button = c.s0;
    s.s1Button = c.s1;
    s.s2Button = c.s2;
    s.s2Activated = c.t;
    updateSystemSelection(h.ps);
    const auto px = d().systemShiftPx;
    const auto grid = d().gridOffset;
    send(c.key);
    const auto axis = static_cast<std::size_t>(c.axis);
    const int expected[] = {c.dS0, c.dS1, c.dS2};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(d().systemShiftPx[i][axis] - px[i][axis], expected[i])
          << "code " << s.systemButtonsCode << " " << static_cast<char>(c.key) << " S" << i;
      EXPECT_EQ(d().systemShiftPx[i][1 - axis], px[i][1 - axis]);
      EXPECT_DOUBLE_EQ(d().systemShift[i][axis], d().systemShiftPx[i][axis] / 25.0);
    }
    EXPECT_EQ(d().gridOffset[axis] - grid[axis], c.dGrid) << s.systemButtonsCode;
    EXPECT_EQ(d().gridOffset[1 - axis], grid[1 - axis]);
  }
}

TEST_F(PositionCommands, PositionKeysMoveTheLinePicturesInShowsOneAndTwo) {
  const int origin = d().currentLineOrigin;
  send('r');
  EXPECT_EQ(d().currentLineOrigin, origin - 2);
  send('R', 2);
  EXPECT_EQ(d().currentLineOrigin, origin + 2);
  EXPECT_EQ(d().lineOrigin[0], origin + 2);

  // F4: H = 392, lines at 131 and 261.
  ASSERT_EQ(d().lineBaseline[0], 131);
  send('m');
  EXPECT_EQ(d().lineBaseline[0], 130);
  EXPECT_EQ(d().lineBaseline[1], 262);
  EXPECT_EQ(d().lineBaselineTwoSystems[0], 130);
  EXPECT_EQ(d().lineBaselineTwoSystems[1], 262);
  send('M', 2);
  EXPECT_EQ(d().lineBaseline[0], 132);
  EXPECT_EQ(d().lineBaseline[1], 260);
  d().lineBaseline[0] = 1;
  send('m');  // S0's line would reach row 0: undone
  EXPECT_EQ(d().lineBaseline[0], 1);
  EXPECT_EQ(d().lineBaseline[1], 260);
  d().lineBaseline[1] = 1;
  send('M');  // S1's line would reach row 0: undone
  EXPECT_EQ(d().lineBaseline[1], 1);

  send('T');  // three lines: S2 at 98 above S0 at 196, S1 at 294
  ASSERT_EQ(d().lineBaseline[2], 98);
  send('m');
  EXPECT_EQ(d().lineBaseline[2], 97);
  EXPECT_EQ(d().lineBaseline[1], 295);
  EXPECT_EQ(d().lineBaseline[0], 196);
  EXPECT_EQ(d().lineBaselineThreeSystems[2], 97);
  EXPECT_EQ(d().lineBaselineThreeSystems[1], 295);
}

TEST_F(PositionCommands, KLaysAndRemovesLineClocksAtTheRedUnit) {
  send('k');
  ASSERT_EQ(m().lineClockCount, 1);
  EXPECT_EQ(m().lineClocks[0], 0.0);
  send('k');
  EXPECT_EQ(m().lineClockCount, 0);

  send('k');
  m().redUnitPosition = 0.02;  // half a pixel from the clock
  send('k');
  EXPECT_EQ(m().lineClockCount, 0);

  toShow(1);
  const double places[] = {0.5, -0.25, 0.25, 0.0};
  for (double r : places) {
    m().redUnitPosition = r;
    send('k');
  }
  ASSERT_EQ(m().lineClockCount, 4);
  EXPECT_EQ(m().lineClocks[0], -0.25);
  EXPECT_EQ(m().lineClocks[1], 0.0);
  EXPECT_EQ(m().lineClocks[2], 0.25);
  EXPECT_EQ(m().lineClocks[3], 0.5);

  // Two clocks within a pixel of the red unit both go.
  m().lineClocks[1] = -0.01;
  m().lineClocks[2] = 0.01;
  m().redUnitPosition = 0;
  send('k');
  ASSERT_EQ(m().lineClockCount, 2);
  EXPECT_EQ(m().lineClocks[0], -0.25);
  EXPECT_EQ(m().lineClocks[1], 0.5);
}

TEST_F(PositionCommands, KWithAFullLineListLaysNothing) {
  for (int i = 0; i < MarkListCapacity; ++i) m().lineClocks[static_cast<std::size_t>(i)] = 1.0 + i;
  m().lineClockCount = MarkListCapacity;
  send('k');
  EXPECT_EQ(m().lineClockCount, MarkListCapacity);
  EXPECT_EQ(m().lineClocks[0], 1.0);
}

// Shape 3, period 10, N = 2: a clock every 2.5 units.
TEST_F(PositionCommands, BigKLaysAClockEveryQuarterPeriodOrRemovesThemAll) {
  send('K');
  ASSERT_EQ(m().lineClockCount, 5);  // Show 1: 0 .. N p/2
  EXPECT_EQ(m().lineClocks[4], 10.0);
  send('h');
  send('u');
  send('K');
  EXPECT_EQ(m().lineClockCount, 0);
  EXPECT_EQ(m().showClocks, 1);
  EXPECT_EQ(m().showClockCoords, 1);
  EXPECT_EQ(lit(button::HideClocks), 0);
  EXPECT_EQ(lit(button::ClockCoords), 0);

  toShow(1);
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 2);
  send('K');  // Show 2: 4N + 1 clocks from -p to p
  ASSERT_EQ(m().lineClockCount, 9);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(m().lineClocks[static_cast<std::size_t>(k)], (k - 4) * 2.5);
}

TEST_F(PositionCommands, ZCountsTheGreyUnitsFromTheRedUnit) {
  send(key::Right, 4);
  send('z');
  EXPECT_EQ(m().greyOrigin, 0.5);
}

TEST_F(PositionCommands, ReinitialisationBringsTimeMotionMarksAndPositionsBack) {
  send('k');
  send('E');
  send(key::Up, 10);
  send('g');
  send('h');
  send('S');
  send('r');
  h.ps.loop.simTime = 4.0;
  toShow(2);
  send('R');
  send('k');
  send('K');
  send('J', 3);  // S0 alone: its acceleration direction
  send('q');     // S0 and S1 with the grey frame shown: j/J swap targets
  send(key::Up, 5);
  m().redCross.angleIndex = 30;
  m().greyFrameAngleIndex = 12;

  send('i');
  EXPECT_EQ(h.ps.loop.simTime, 0.0);
  for (const SystemLine& s : h.ps.line.systems) EXPECT_EQ(s.velocity, 0.0);
  for (const PlaneMotion& p : h.ps.systems.planeMotion) EXPECT_EQ(p.speed, 0.0);
  EXPECT_EQ(m().redUnitPosition, 0.0);
  EXPECT_EQ(m().redCross.x, 0.0);
  EXPECT_EQ(m().redCross.radius, 0.0);
  EXPECT_EQ(m().lineClockCount, 0);
  EXPECT_EQ(m().spaceClockCount, 0);
  EXPECT_EQ(m().colourFrameShown, 0);
  EXPECT_EQ(m().greyFrameStep, 0);
  EXPECT_EQ(m().gridAngleMode, 0);
  EXPECT_EQ(m().showClocks, 1);
  EXPECT_EQ(lit(button::HideClocks), 0);
  EXPECT_EQ(h.ps.systems.waveVisible[1], 1);
  EXPECT_EQ(lit(button::WaveS1), 1);
  EXPECT_EQ(h.ps.systems.followOn, 0);
  EXPECT_EQ(lit(button::Follow), 0);
  // Every show's line origin is back: a quarter of 1024 in Show 1, half in
  // the others; the grid origin at the field centre.
  EXPECT_EQ(d().lineOrigin[0], 256);
  EXPECT_EQ(d().lineOrigin[2], 512);
  EXPECT_EQ(d().gridOffset[0], 512.0);
  // The angles are kept.
  EXPECT_EQ(m().redCross.angleIndex, 30);
  EXPECT_EQ(m().greyFrameAngleIndex, 12);
}

// 'i' stops every system; a Down then moves the selected one (S1) one step,
// as the first Down after start-up does, also when the system was moving
// before 'i': one kind-0 step from rest gives v = -a0 = -0.02 (the boost
// composes with v = 0), not a stop at 0.
// Z (with S1 selected, by q) stops the selected system in the same way.
TEST_F(PositionCommands, FirstDownAfterReinitialisationOrStopMovesTheSystem) {
  for (int stop : {'i', 'Z'}) {
    for (int show : {0, 2}) {
      SCOPED_TRACE(std::string(1, static_cast<char>(stop)) + " in show " + std::to_string(show));
      toShow(show);
      send('i');
      if (stop == 'Z' && h.ps.systems.selectedSystem != 1) send('q');
      ASSERT_TRUE(stop != 'Z' || h.ps.systems.selectedSystem == 1);
      send(key::Up, 3);
      send(stop);
      send(key::Down);
      const double v =
          show == 0 ? h.ps.line.systems[1].velocity : h.ps.systems.planeMotion[1].velocityOnGrid[0];
      EXPECT_NEAR(v, -0.02, 1e-12);
    }
  }
}

TEST_F(PositionCommands, ReinitialisationDeactivatesS2InTheSamePass) {
  send('T');
  ASSERT_EQ(h.ps.systems.s2Activated, 1);
  send('i');
  EXPECT_EQ(h.ps.systems.s2Activated, 0);
  EXPECT_EQ(h.ps.loop.lastActiveButton, 70);
}

// After S1 and S2 are accelerated to different speeds and 'o' realigns
// them, a clock at the red unit reads 0.0000 on every system's line.
TEST_F(PositionCommands, AfterOEveryLineClockAtTheRedUnitReadsZero) {
  send('T');
  send(key::Up, 20);
  send('V', 40);
  send('k');
  h.ps.loop.simTime = 3.0;
  send('o');
  ASSERT_NE(h.ps.line.systems[1].velocity, h.ps.line.systems[2].velocity);
  for (const SystemLine& s : h.ps.line.systems) EXPECT_EQ(lineClockTime(s, 0.0, 0.0), 0.0);

  // One system's line at a time, its wave flat, so that no other text or
  // wave point covers the clock's time. The red unit at 0 of systems
  // aligned at time 0 is on the line origin.
  h.ps.lineShow.yAmplitude = h.ps.lineShow.zAmplitude = 0;
  Surface& canvas = h.ps.screen.surfaces.animCanvas;
  const int column = d().currentLineOrigin;
  for (std::size_t k = 0; k < 3; ++k) {
    h.ps.systems.waveVisible = {0, 0, 0};
    h.ps.systems.waveVisible[k] = true;
    canvas.clear(h.ps.screen.colours.backgroundColour);
    advanceLineShowFrame(h.ps);
    drawLineShowFrame(h.ps, h.ps.screen.surfaces.animCanvas);
    EXPECT_TRUE(test::showsText(canvas, column - 3, d().lineBaseline[k] - 15, "0.0000",
                                h.ps.screen.styles.upwardLabelText))
        << "S" << k;
  }
  h.ps.systems.waveVisible = {true, true, true};

  // Elsewhere on the line, against the state.
  send('k');
  send(key::Right, 13);
  send('k');
  h.ps.loop.simTime = 1.0;
  send('o');
  for (const SystemLine& s : h.ps.line.systems) {
    EXPECT_NEAR(lineClockTime(s, m().lineClocks[0], 0.0), 0.0, 1e-12);
  }
}

}  // namespace
}  // namespace rw
