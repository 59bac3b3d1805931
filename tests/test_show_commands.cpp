// Changing show, screen and colours, and bringing S2 in and out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/demo_script.h"
#include "commands/dispatch.h"
#include "commands/medium_commands.h"
#include "commands/start_up.h"
#include "render/line_show.h"
#include "scenario_support.h"
#include "state/button_ids.h"
#include "test_support.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"

namespace rw {
namespace {

int litIn(const ProgramState& ps, int i) { return ps.show.buttonLit[static_cast<std::size_t>(i)]; }

class ShowCommands : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  int lit(int i) const { return litIn(h.ps, i); }
  const ScreenColours& colours() const { return h.ps.screen.colours; }
  test::Harness h;
};

// F4 on F4 is 3 in dtFactor (1.5, 2, 2, 3, 3 for F1..F5).
TEST_F(ShowCommands, TheKeyOfTheCurrentScreenStepsTheShow) {
  send(key::F4);
  EXPECT_EQ(h.ps.show.showIndex, ShowCentralWaveOnLine);
  EXPECT_EQ(h.ps.show.screenIndex, ScreenF4);
  send(key::F4, 6);  // Show 7 wraps to Show 1
  EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
  // Another screen keeps the show.
  send('L');
  send(key::F2);
  EXPECT_EQ(h.ps.show.screenIndex, ScreenF2);
  EXPECT_EQ(h.ps.show.showIndex, ShowCentralWaveOnLine);
}

TEST_F(ShowCommands, F4ThenF2ThenF4ReturnsTheTimeSteps) {
  const LoopState before = h.ps.loop;
  send(key::F2);
  const LoopState& l = h.ps.loop;
  EXPECT_DOUBLE_EQ(l.dt, before.dt * 2 / 3);
  EXPECT_DOUBLE_EQ(l.dtSpaceShows, before.dtSpaceShows * 2 / 3);
  send(key::F4);
  EXPECT_DOUBLE_EQ(l.dt, before.dt);
  EXPECT_DOUBLE_EQ(l.dtSetting, before.dtSetting);
  EXPECT_DOUBLE_EQ(l.dtLineShows, before.dtLineShows);
  EXPECT_DOUBLE_EQ(l.dtSpaceShows, before.dtSpaceShows);
}

TEST_F(ShowCommands, ScreenKeyOrLInTheDispersiveMediumLeavesItFirst) {
  for (int code : {key::F4, static_cast<int>('L')}) {
    SCOPED_TRACE(code);
    send('I');
    toggleMedium(h.ps);
    ASSERT_EQ(h.ps.medium.dispersive, 1);
    send(code);
    EXPECT_EQ(h.ps.medium.dispersive, 0);
    EXPECT_EQ(lit(button::Dispersive), 0);
    EXPECT_EQ(h.ps.show.showIndex, ShowCentralWaveOnLine);
  }
}

// Each group of shows keeps its time step; a frozen picture stays frozen
// across the change and P resumes with the step of the new group.
TEST_F(ShowCommands, PauseThenLStaysFrozenAndPResumesWithTheGroupStep) {
  LoopState& l = h.ps.loop;
  send('D', 2);  // the line shows' step becomes 0.0027
  send('p');
  send('L', 2);  // Show 3
  EXPECT_EQ(l.dt, 0.0);
  EXPECT_EQ(l.dtSetting, 0.0225);
  EXPECT_DOUBLE_EQ(l.dtLineShows, 0.0027);
  send('P');
  EXPECT_EQ(l.dt, 0.0225);
  send('L', 5);  // back to Show 1
  EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
  EXPECT_DOUBLE_EQ(l.dt, 0.0027);
}

// Each show keeps its own line origin: W/4 in Show 1, W/2 in the others.
TEST_F(ShowCommands, EachShowKeepsItsLineOrigin) {
  DisplayPositions& d = h.ps.display;
  ASSERT_EQ(d.currentLineOrigin, 1024 / 4);
  d.currentLineOrigin = 100;  // as r and R move it
  send('L');
  EXPECT_EQ(d.currentLineOrigin, 1024 / 2);
  send('L', 6);
  EXPECT_EQ(d.currentLineOrigin, 100);
}

// On F2 (W = 639) shape 0 (period 2) fits trunc(638 / 25) = 25 half
// periods across Show 1 and half as many, 12, on either side of the centre
// of the other shows. N = min(the shape's count, that maximum) again in
// every show.
TEST_F(ShowCommands, TheHalfPeriodCountFitsTheWidthOfEachShow) {
  send(key::F2);
  send('0');
  send('+', 30);
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 25);
  send('L');
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 12);
  send('L', 6);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 25);
}

TEST_F(ShowCommands, IGoesBackToShowOneAndSubShowZero) {
  send('L', 3);  // Show 4, the compression show
  send('O', 2);
  ASSERT_EQ(h.ps.show.profileRow, 2);
  send('I');
  EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
  EXPECT_EQ(h.ps.show.subShow, SubShowSpherical);
  EXPECT_EQ(h.ps.show.profileRow, 0);
  send('I');  // already there
  EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
}

TEST_F(ShowCommands, LeavingForAGroupWithoutClocksShowsClocksAgain) {
  MarksState& m = h.ps.marks;
  m.lineClockCount = 1;
  send('h');
  send('u');
  ASSERT_EQ(lit(button::HideClocks), 1);
  send('L');  // Show 2: the same group
  EXPECT_EQ(m.showClocks, 0);
  send('L');  // Show 3: the line clocks are not there
  EXPECT_EQ(m.showClocks, 1);
  EXPECT_EQ(m.showClockCoords, 1);
  EXPECT_EQ(lit(button::HideClocks), 0);
  EXPECT_EQ(lit(button::ClockCoords), 0);
}

// With H = 392 on F4: two systems on rows 131 and 261, three on 196, 294
// and 98.
TEST_F(ShowCommands, TOnF2SwitchesToF4AndActivatesS2InOneTurn) {
  const double dt = h.ps.loop.dt;
  send(key::F2);
  send('T');
  const SystemsState& s = h.ps.systems;
  EXPECT_EQ(h.ps.show.screenIndex, ScreenF4);
  EXPECT_EQ(s.s2Activated, 1);
  EXPECT_EQ(s.waveVisible[2], 1);
  EXPECT_EQ(s.systemButtonsCode, 8);
  EXPECT_EQ(h.ps.loop.lastActiveButton, 75);
  EXPECT_DOUBLE_EQ(h.ps.loop.dt, dt);
  EXPECT_EQ(lit(button::ThirdSystem), 1);
  EXPECT_EQ(lit(button::WaveS2), 1);
  EXPECT_EQ(lit(button::FirstScreen + 3), 1);
  EXPECT_EQ(lit(3), 1);  // shape 3 and '&' lit again on the new screen
  EXPECT_EQ(lit(button::BothComponents), 1);
  EXPECT_EQ(h.ps.display.lineBaseline, (std::array<int, 3>{196, 294, 98}));
}

TEST_F(ShowCommands, BDeactivatesOnlyAnActivatedS2) {
  send('B');
  EXPECT_EQ(h.ps.systems.s2Activated, 0);
  EXPECT_EQ(lit(button::ThirdSystem), 0);
  send('T');
  send('B');
  EXPECT_EQ(h.ps.systems.s2Activated, 0);
  EXPECT_EQ(h.ps.systems.waveVisible[2], 0);
  EXPECT_EQ(h.ps.loop.lastActiveButton, 70);
  EXPECT_EQ(lit(button::ThirdSystem), 0);
}

// What lay under the S2 panel ("S2 is inactivated") comes back when S2 goes.
TEST_F(ShowCommands, TheScreenUnderTheS2PanelIsPutBack) {
  const Surface& screen = h.platform.screen();
  const int x0 = 7 * (100 + 2);
  const int y0 = 392 + 12;
  auto area = [&] {
    std::vector<Colour> v;
    for (int y = y0; y <= y0 + 50; ++y)
      for (int x = x0; x <= x0 + 100; ++x) v.push_back(screen.pixelAt(x, y));
    return v;
  };
  const std::vector<Colour> before = area();
  send('T');
  EXPECT_NE(area(), before);
  send('T');
  EXPECT_EQ(area(), before);
}

TEST_F(ShowCommands, EachLayoutKeepsItsOwnPositions) {
  DisplayPositions& d = h.ps.display;
  send('L', 2);  // Show 3
  d.lineBaseline[0] = 50;
  d.systemShift[1] = {2.0, 3.0};
  send('T');
  EXPECT_EQ(d.lineBaseline, (std::array<int, 3>{196, 294, 98}));
  // The three-system rows 196, 294, 98 in the field (my = (Hf - H)/2):
  // y = (Hf/2 - my - row)/25.
  const double y2 = (d.fieldHeight / 2 - d.fieldMarginY - 98) / 25.0;
  EXPECT_EQ(d.systemShift[2][1], y2);
  EXPECT_EQ(d.systemShiftPx[2][1], static_cast<int>(std::lround(25 * y2)));
  d.systemShift[2] = {-1.0, 1.0};
  send('T');
  EXPECT_EQ(d.lineBaseline[0], 50);
  EXPECT_EQ(d.systemShift[1], (std::array<double, 2>{2.0, 3.0}));
  EXPECT_EQ(d.systemShiftPx[1], (std::array<int, 2>{50, 75}));
  send('T');
  EXPECT_EQ(d.systemShift[2], (std::array<double, 2>{-1.0, 1.0}));
}

struct ScreenCase {
  int key;
  int screen;
  int activated;
  int s2Button;
};

// S2 activated on F4 with its button on, then a screen key.
TEST(ShowCommandsS2, ScreenChangesWithS2Activated) {
  const ScreenCase cases[] = {
      {key::F5, 4, 1, 1},  // the pending T brings it back on F5
      {key::F2, 1, 0, 0},  // deactivated, its button switched off
      {key::F3, 2, 0, 0},
      {key::F1, 0, 0, 0},  // the same: F1 shows no S2 either
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.screen);
    test::Harness h;
    initProgramState(h.ps);
    test::send(h.ps, 'T');
    test::send(h.ps, 'Q');
    test::send(h.ps, c.key);
    const SystemsState& s = h.ps.systems;
    EXPECT_EQ(h.ps.show.screenIndex, c.screen);
    EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
    EXPECT_EQ(s.s2Activated, c.activated);
    EXPECT_EQ(s.waveVisible[2], c.activated);
    EXPECT_EQ(s.s2Button, c.s2Button);
    EXPECT_EQ(litIn(h.ps, button::SystemS2), c.s2Button);
    EXPECT_EQ(litIn(h.ps, button::ThirdSystem), c.activated);
    EXPECT_EQ(h.ps.loop.lastActiveButton, c.activated ? 75 : 70);
    EXPECT_EQ(s.selectedSystem, c.s2Button ? 2 : -1);
  }
}

// F1 shows S0 and S1 only: with S1 and S2 selected on F4, F1 leaves S1
// selected, and g then follows S1, not the S2 that F1 does not show.
TEST(ShowCommandsS2, OnF1GFollowsOnlyAShownSystem) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  for (int code : {int{'T'}, int{'q'}, int{'Q'}}) test::send(h.ps, code);
  ASSERT_EQ(h.ps.systems.selectedSystem, 2);
  test::send(h.ps, key::F1);
  test::send(h.ps, 'g');
  const SystemsState& s = h.ps.systems;
  EXPECT_EQ(s.selectedSystem, 1);
  EXPECT_EQ(s.followOn, 1);
  EXPECT_EQ(s.followedSystem, 1);
}

// With the grey frame shown and S0 and S1 both on, a trip to a small
// screen and back must not change what J turns: without S2 ever activated,
// F1 like F2 leaves the system selection alone, and J turns the grey frame.
TEST(ShowCommandsS2, ATripToASmallScreenWithoutS2LeavesWhatJTurns) {
  for (int small : {key::F1, key::F2, key::F3}) {
    SCOPED_TRACE(small);
    test::Harness h;
    test::initWithoutDemo(h.ps);
    for (int code : {int{'L'}, int{'L'}, int{'K'}, int{'K'}, int{'E'}, int{'q'}}) {
      test::send(h.ps, code);
    }
    ASSERT_NE(h.ps.marks.greyFrameStep, 0);
    test::send(h.ps, small);
    test::send(h.ps, key::F4);
    for (int i = 0; i < 10; ++i) test::send(h.ps, 'J');
    EXPECT_EQ(h.ps.marks.redCross.angleIndex, 0);  // the cross did not turn
    EXPECT_NE(h.ps.marks.greyFrameAngleIndex, 0);  // the grey frame did
  }
}

TEST_F(ShowCommands, S2FirstActivationCopiesS1AndLaterOnesKeepItsOwn) {
  const LineMotion& line = h.ps.line;
  const SystemsState& s = h.ps.systems;
  send(key::Up, 10);  // S1 along the line
  send('L', 2);
  send(key::Up, 10);  // and in the plane
  send('T');
  const SystemLine lineS2 = line.systems[2];
  const PlaneMotion planeS2 = s.planeMotion[2];
  EXPECT_GT(lineS2.velocity, 0.0);
  EXPECT_EQ(lineS2.velocity, line.systems[1].velocity);
  EXPECT_EQ(lineS2.factorMinus, line.systems[1].factorMinus);
  EXPECT_EQ(planeS2.toSystem, s.planeMotion[1].toSystem);
  EXPECT_EQ(planeS2.velocityOnGrid, s.planeMotion[1].velocityOnGrid);

  send('T');
  send(key::Up, 5);
  send('L', 5);
  send(key::Up, 5);
  send('T');
  EXPECT_NE(line.systems[1].velocity, lineS2.velocity);
  EXPECT_EQ(line.systems[2].velocity, lineS2.velocity);
  EXPECT_EQ(s.planeMotion[2].toSystem, planeS2.toSystem);
}

TEST_F(ShowCommands, DeactivatingAFollowedS2StopsFollowing) {
  const SystemsState& s = h.ps.systems;
  send('T');
  send('Q');
  send('g');
  ASSERT_EQ(s.followedSystem, 2);
  ASSERT_EQ(lit(button::Follow), 1);
  send('T');
  EXPECT_EQ(s.followOn, 0);
  EXPECT_EQ(s.followedSystem, -1);
  EXPECT_EQ(lit(button::Follow), 0);
  EXPECT_EQ(s.s2Button, 0);
  EXPECT_EQ(s.selectedSystem, -1);
}

// Following S1 is not touched by S2 leaving.
TEST_F(ShowCommands, DeactivatingS2KeepsFollowingAnotherSystem) {
  send('T');
  send('q');
  send('g');
  send('T');
  EXPECT_EQ(h.ps.systems.followOn, 1);
  EXPECT_EQ(h.ps.systems.followedSystem, 1);
}

// ---------------------------------------------------------------------------
// Colours

// C pressed first or not: the two drawing colours differ or are the same.
TEST(ShowCommandsColours, ThreeCsReturnToDarkBlueWithTheWaveColours) {
  for (int presses : {0, 1}) {
    SCOPED_TRACE(presses);
    test::Harness h;
    initProgramState(h.ps);
    const auto send = [&h](int code, int times = 1) { test::send(h.ps, code, times); };
    send('C', presses);
    const ScreenColours& c = h.ps.screen.colours;
    const Colour foreground = c.foregroundColour;
    const Colour second = c.secondColour;
    EXPECT_EQ(second, presses ? c.yellow : c.white);
    send('c');
    EXPECT_EQ(c.backgroundColour, c.black);
    send('c');
    EXPECT_EQ(c.backgroundColour, c.white);
    EXPECT_EQ(c.foregroundColour, c.black);
    // Both black when they were the same, else the second dark blue.
    EXPECT_EQ(c.secondColour, presses ? c.darkBlue : c.black);
    EXPECT_EQ(h.ps.screen.styles.clockText.background, c.white);
    EXPECT_EQ(h.ps.screen.styles.upwardTopText.background, c.white);
    send('c');
    EXPECT_EQ(c.backgroundColour, c.darkBlue);
    EXPECT_EQ(c.foregroundColour, foreground);
    EXPECT_EQ(c.secondColour, second);
    EXPECT_EQ(h.ps.screen.styles.upwardLabelText.background, c.darkBlue);
  }
}

TEST_F(ShowCommands, KeyCSwitchesTheSecondColour) {
  const ScreenColours& c = colours();
  send('C');
  EXPECT_EQ(c.secondColour, c.yellow);
  send('C');
  EXPECT_EQ(c.secondColour, c.white);
  send('c', 2);  // white: both drawing colours black
  send('C');
  EXPECT_EQ(c.secondColour, c.darkBlue);
  send('C');
  EXPECT_EQ(c.secondColour, c.black);
}

// The strings and their ticks are drawn in the two drawing colours: on a
// white background every pixel that was white on dark blue is black.
TEST_F(ShowCommands, OnAWhiteBackgroundTheWavesAreBlack) {
  const Surface& canvas = h.ps.screen.surfaces.animCanvas;
  auto frameCount = [&](Colour colour) {
    ScreenResources& r = h.ps.screen;
    r.surfaces.animCanvas.clear(r.colours.backgroundColour);
    refreshFrameLengths(h.ps);
    advanceLineShowFrame(h.ps);
    drawLineShowFrame(h.ps, h.ps.screen.surfaces.animCanvas);
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.pixelAt(x, y) == colour;
    return n;
  };
  const int whiteOnBlue = frameCount(colours().white);
  EXPECT_GT(whiteOnBlue, 1000);
  EXPECT_EQ(frameCount(colours().black), 0);
  send('c', 2);
  EXPECT_EQ(frameCount(colours().black), whiteOnBlue);
}

TEST_F(ShowCommands, EveryScreenChangeReturnsToDarkBlue) {
  for (int k : {key::F2, key::F1, key::F3, key::F5, key::F4}) {
    SCOPED_TRACE(k);
    send('C');
    send('c', 2);
    send(k);
    const ScreenColours& c = colours();
    EXPECT_EQ(c.backgroundColour, c.darkBlue);
    EXPECT_EQ(c.foregroundColour, c.white);
    EXPECT_EQ(c.secondColour, c.white);
    EXPECT_EQ(c.backgroundBeforeSetUp, c.white);
  }
}

struct DemoCodeCase {
  int code;
  bool blackBefore;  // the background before the last screen change
  bool expectBlack;  // background after the code
};

// The demonstration goes F4 -> F5 with 0x308 after it and back with 0x309.
TEST(ShowCommandsColours, DemonstrationCodesCarryTheBackgroundAcrossAScreenChange) {
  const DemoCodeCase cases[] = {
      {KeepBlackBackgroundCode, true, true},    // dark blue, then c: black again
      {KeepBlackBackgroundCode, false, false},  // nothing happens
      {RestoreBackgroundCode, true, false},     // white, then c: dark blue
      {RestoreBackgroundCode, false, false},    // the default background in every case
  };
  for (const DemoCodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    test::Harness h;
    initProgramState(h.ps);
    if (c.blackBefore) test::send(h.ps, 'c');
    test::send(h.ps, key::F5);
    test::send(h.ps, c.code);
    const ScreenColours& col = h.ps.screen.colours;
    EXPECT_EQ(col.backgroundColour, c.expectBlack ? col.black : col.darkBlue);
    EXPECT_EQ(h.ps.show.showIndex, ShowLineWave);
  }
}

TEST(ShowCommandsColours, RestoreCodeGivesTheDefaultBackgroundFromAnyBackground) {
  // From dark blue, black (c) and white (c c): dark blue, with the drawing
  // colours of dark blue (white strings after start-up, black ones on white
  // having been the stand-ins).
  for (int presses = 0; presses < 3; ++presses) {
    SCOPED_TRACE(presses);
    test::Harness h;
    initProgramState(h.ps);
    for (int i = 0; i < presses; ++i) test::send(h.ps, 'c');
    test::send(h.ps, RestoreBackgroundCode);
    const ScreenColours& col = h.ps.screen.colours;
    EXPECT_EQ(col.backgroundColour, col.darkBlue);
    EXPECT_EQ(col.foregroundColour, col.white);
    EXPECT_EQ(col.secondColour, col.white);
  }
}

// ---------------------------------------------------------------------------
// Whole runs: the right click on the F button of the current screen.

std::string clickAt(const ProgramState& ps, int button) {
  const auto& b = ps.screen.buttons;
  const auto i = static_cast<std::size_t>(button);
  return std::to_string(buttonAbsoluteX(b, button) + b[i].width / 2) + " " +
         std::to_string(buttonAbsoluteY(b, button) + b[i].height / 2);
}

TEST(ShowScenario, RightClickOnTheCurrentFButtonStepsBack) {
  test::Harness h;
  initProgramState(h.ps);
  const std::string f4 = clickAt(h.ps, button::FirstScreen + 3);
  const std::string f2 = clickAt(h.ps, button::FirstScreen + 1);
  test::Scenario s;
  s.write("run.txt",
          "key F4\nstate a.json\n"
          "rclick " +
              f4 +
              "\nstate b.json\n"
              "rclick " +
              f4 +
              "\nstate c.json\n"
              "rclick " +
              f2 + "\nstate d.json\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script run.txt"), 0);
  EXPECT_EQ(test::jsonNumber(s.read("a.json"), "showIndex"), 1);
  EXPECT_EQ(test::jsonNumber(s.read("b.json"), "showIndex"), 0);
  EXPECT_EQ(test::jsonNumber(s.read("c.json"), "showIndex"), 6);  // Show 1 back to Show 7
  // Only the current screen's button takes the right click.
  EXPECT_EQ(test::jsonNumber(s.read("d.json"), "showIndex"), 6);
  EXPECT_EQ(test::jsonNumber(s.read("d.json"), "screenIndex"), 3);
}

}  // namespace
}  // namespace rw
