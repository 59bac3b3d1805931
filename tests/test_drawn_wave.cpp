// The mouse-drawn wave: the drawing mode driven by queued mouse and key
// events on the virtual clock, the sampled profiles, smoothing and rotation,
// pick-ups, the "*" mark and the switch between built-in and drawn variants.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "commands/dispatch.h"
#include "platform/text.h"
#include "scenario_support.h"
#include "test_support.h"
#include "ui/button_panel.h"
#include "ui/button_table.h"
#include "ui/click_decoding.h"
#include "ui/wave_drawing_mode.h"
#include "waves/drawn_wave.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

// The drawing field on F4: W = 1024, H = 392, so the axis row is e = 196 and
// the field starts at column f = (1024 - 20*25)/2 = 262 and ends at 762.
constexpr int F = 262;
constexpr int E = 196;

// Panel buttons of the mode.
constexpr int DrawCompanionButton = 81;
constexpr int CompanionFromMainButton = 82;
constexpr int ExitButton = 83;
constexpr int DrawMainButton = 84;
constexpr int PickUpMainButton = 85;
constexpr int PickUpBothButton = 86;
constexpr int SmoothButton = 87;
constexpr int CancelButton = 88;
constexpr int RotateForwardButton = 89;
constexpr int RotateBackButton = 90;
constexpr int OkButton = 93;

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

InputEvent keyEvent(int k) {
  InputEvent e;
  e.flags = EventKeyPressed;
  e.key = k;
  return e;
}

InputEvent mouseEvent(int flags, int x, int y) {
  InputEvent e;
  e.flags = flags;
  e.x = x;
  e.y = y;
  return e;
}

// A hand that keeps moving the mouse while the program works. From tick
// `from` on, each time the backend takes in input (at every read, and
// before every warp, as the window's backend does) the pointer goes one
// pixel up and a motion event at its new place joins the queue. A warp
// puts the pointer where it is told, so a move made just before a warp to
// an older height is lost, as with a real mouse.
class MovingHand final : public HeadlessPlatform {
 public:
  void moveUp(int pixels, std::int64_t from) {
    left_ = pixels;
    from_ = from;
  }
  bool readEvent(InputEvent& event) override {
    step();
    return HeadlessPlatform::readEvent(event);
  }
  void warpMouse(int x, int y) override {
    step();
    HeadlessPlatform::warpMouse(x, y);
  }

 private:
  void step() {
    if (left_ == 0 || ticks() < from_) return;
    --left_;
    HeadlessPlatform::warpMouse(mouseX(), mouseY() - 1);
    InputEvent e;
    e.flags = EventMotion;
    e.x = mouseX();
    e.y = mouseY();
    queueEvent(e);
  }

  int left_ = 0;
  std::int64_t from_ = 0;
};

// A program on F4 with the demonstration off, and a timeline of events that
// the headless clock hands out as it passes their tick (counted from the
// moment the mode is entered). Once every event is out and read the mode
// ends, as a scripted run's does when its input runs out.
class DrawnWave : public ::testing::Test {
 protected:
  void SetUp() override { test::initWithoutDemo(h.ps); }

  void at(std::int64_t tick, const InputEvent& e) { timeline_.push_back({tick, e}); }
  void now(const InputEvent& e) { at(0, e); }
  void press(int x, int y, std::int64_t tick = 0) { at(tick, mouseEvent(EventLeftPressed, x, y)); }
  void release(int x, int y, std::int64_t tick = 0) {
    at(tick, mouseEvent(EventLeftReleased, x, y));
  }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  void rightPress(int x, int y, std::int64_t tick = 0) {
    at(tick, mouseEvent(EventRightPressed, x, y));
  }
  int centreX(int b) const { return buttonAbsoluteX(h.ps.screen.buttons, b) + rec(b).width / 2; }
  int centreY(int b) const { return buttonAbsoluteY(h.ps.screen.buttons, b) + rec(b).height / 2; }
  void clickButton(int b) { click(centreX(b), centreY(b)); }
  const ButtonRecord& rec(int b) const { return h.ps.screen.buttons[idx(b)]; }

  // Key f through the dispatch, then the mode's turns, each paced as the
  // main loop paces it, with the timeline running.
  void runMode() {
    base_ = h.platform.ticks();
    feed();
    h.ps.loop.commandCode = 'f';
    dispatchCommand(h.ps);
    while (h.ps.loop.mode != LoopMode::Animating) {
      h.platform.endTurn(turnsPerSecond(h.ps, -1));
      feed();
      if (next_ == timeline_.size() && h.platform.queuedEventCount() == 0) {
        endHoldingMode(h.ps);
        break;
      }
      runTurn(h.ps);
    }
    timeline_.clear();
    next_ = 0;
  }

  void key(int k) {
    h.ps.loop.commandCode = k;
    dispatchCommand(h.ps);
  }

  // The straight line known in advance: the pen goes down on the axis at the
  // first column, then a click 100 columns further and 50 rows higher joins
  // them, and a right click ends the drawing.
  void drawStraightLine() {
    clickButton(DrawMainButton);
    press(F, E);
    click(F + 100, E - 50);
    rightPress(F + 100, E - 50);
  }

  const std::vector<double>& mainTable(int s) const { return h.ps.drawn.drawnSamples[idx(s)]; }
  const std::vector<double>& companionTable(int s) const {
    return h.ps.drawn.drawnSamples[idx(s + ShapeCount)];
  }

  struct {
    MovingHand platform;
    ProgramState ps{platform};
  } h;

 private:
  void feed() {
    while (next_ < timeline_.size() && h.platform.ticks() >= base_ + timeline_[next_].tick) {
      h.platform.queueEvent(timeline_[next_++].event);
    }
  }

  struct Timed {
    std::int64_t tick;
    InputEvent event;
  };
  std::vector<Timed> timeline_;
  std::size_t next_ = 0;
  std::int64_t base_ = 0;
};

// The straight line: S[0] = 196 and, after the click, S[m] = 196 - 0.5 m for
// m = 1..100, the step being (146 - 196)/(362 - 263 + 1) = -0.5. With the
// closing sample S[101] = S[0] the table is T[k] = (196 - S[101 - k]) / 12.5
// (25 pixels per unit times the screen's 0.5): T[0] = T[101] = 0 and
// T[k] = (101 - k)/25. Its period is 101/25, N is 2 and its maximum
// trunc(1023 / (25 * 4.04 * 0.5)) = 20.
TEST_F(DrawnWave, StraightLineDrawingGivesTheConvertedSamplesPeriodAndN) {
  key('0');  // shape 0: its built-in N of 10 is kept aside
  drawStraightLine();
  clickButton(ExitButton);
  runMode();

  const std::vector<double>& t = mainTable(0);
  ASSERT_EQ(t.size(), 102u);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[101], 0.0);
  for (int k = 1; k <= 100; ++k) EXPECT_DOUBLE_EQ(t[idx(k)], (101 - k) / 25.0) << k;

  const WaveSelection& w = h.ps.wave;
  const DrawnWaveState& d = h.ps.drawn;
  EXPECT_EQ(d.sampleCount, 101);
  EXPECT_DOUBLE_EQ(d.drawnPeriod[0], 4.04);
  EXPECT_DOUBLE_EQ(w.wavePeriods[0], 4.04);
  EXPECT_TRUE(drawnVariantLive(h.ps, 0));
  EXPECT_EQ(w.companionSlot[0], ZeroSlot);
  EXPECT_EQ(d.drawnCompanionSlot[0], ZeroSlot);
  EXPECT_EQ(w.halfPeriodCounts[0], 2);
  EXPECT_EQ(w.maxHalfPeriods[0], 20);
  EXPECT_EQ(w.halfPeriodsShown, 2);
  // The built-in variant's N and maximum trunc(1023 / 25) wait aside.
  EXPECT_EQ(d.drawnHalfPeriodCount[0], 10);
  EXPECT_EQ(d.drawnMaxHalfPeriods[0], 40);
  // Leaving with a drawing marks it.
  EXPECT_EQ(w.markedWave, 0);
  EXPECT_EQ(w.markedWaveDrawn, 1);
  EXPECT_EQ(d.lastDrawnWave, 0);
  // The lookup profile reads the table between its samples: u = 0.5 lies at
  // f = 12.5, halfway between T[12] and T[13]; one period further it repeats.
  EXPECT_DOUBLE_EQ(evaluateProfile(h.ps, 0, 0.5), (89 + 88) / 50.0);
  EXPECT_DOUBLE_EQ(evaluateProfile(h.ps, 0, 0.5 + 4.04), evaluateProfile(h.ps, 0, 0.5));
}

// After the click the pen waits 400 000 ticks before its next column. Each
// idle pause of the headless clock is 5 ms, about 5 966 ticks. With the
// button still held, a right click at tick 390 000 ends the drawing before
// that wait is over: only the column of the end is added. At tick 420 000
// the wait is over, one column was taken at about 405 700, the next wait of
// 40 000 ticks is running, and the end adds one more.
TEST_F(DrawnWave, ClickAheadFillsAStraightSegmentThenWaits400000Ticks) {
  struct Case {
    std::int64_t endTick;
    std::size_t samples;  // table size: drawn columns + the closing one
  };
  // Each case draws shape 3 anew, replacing the previous drawing.
  for (const Case c : {Case{390000, 103}, Case{420000, 104}}) {
    clickButton(DrawMainButton);
    press(F, E);
    press(F + 100, E - 50);  // held from here on
    rightPress(F + 100, E - 50, c.endTick);
    clickButton(ExitButton);
    runMode();
    const std::vector<double>& t = mainTable(3);
    ASSERT_EQ(t.size(), c.samples) << c.endTick;
    // The segment's last column and those after it are at the pointer's
    // row 146: 50 pixels up, 50 / 12.5 = 4; the column before it is at
    // 146.5.
    const int j = static_cast<int>(t.size()) - 1;
    for (int k = 1; k <= j - 100; ++k) EXPECT_DOUBLE_EQ(t[idx(k)], 4.0) << k;
    EXPECT_DOUBLE_EQ(t[idx(j - 99)], 3.96);
  }
}

// While the button is held the pen takes a column every 40 000 ticks (plus
// at most one idle pause), after the first wait of 400 000 that follows the
// press. Held from tick 0 to 1 000 000: between 600 000 / 45 966 and
// 600 000 / 40 000 columns after the first wait, and the first and last.
TEST_F(DrawnWave, HeldPenTakesAColumnEvery40000Ticks) {
  clickButton(DrawMainButton);
  press(F, E - 25);
  rightPress(F, E - 25, 1000000);
  clickButton(ExitButton);
  runMode();
  const std::vector<double>& t = mainTable(3);
  const int columns = static_cast<int>(t.size()) - 1;
  EXPECT_GE(columns, 1 + 600000 / 45966 + 1);
  EXPECT_LE(columns, 1 + 600000 / 40000 + 1);
  // Every column at row 171, 25 pixels above the axis: 25 / 12.5 = 2.
  for (double v : t) EXPECT_DOUBLE_EQ(v, 2.0);
}

// The pen takes its first column on the axis at the press, then waits
// 400 000 ticks. Meanwhile the hand moves the pointer 60 pixels up in
// 1-pixel steps, and a key ends the drawing much later: every column after
// the first is 60 rows above the axis, 60 / 12.5 = 4.8 units, the first
// (and the closing sample) on the axis. A pen that put the pointer back at
// the height of the event it just read, although the pointer already stood
// at its column, would lose the moves made in between.
TEST_F(DrawnWave, EveryMoveOfABurstBetweenTwoPenColumnsCounts) {
  clickButton(DrawMainButton);
  press(F, E);
  at(800000, keyEvent('q'));
  clickButton(ExitButton);
  h.platform.moveUp(60, h.platform.ticks() + 100000);
  runMode();
  const std::vector<double>& t = mainTable(3);
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t.front(), 0.0);
  EXPECT_EQ(t.back(), 0.0);
  for (std::size_t k = 1; k + 1 < t.size(); ++k) EXPECT_DOUBLE_EQ(t[k], 4.8) << k;
}

TEST_F(DrawnWave, DrawingOfFewerThanTwoColumnsLeavesThePreviousProfile) {
  // A key at once; then one column only (press, release, right click).
  clickButton(DrawMainButton);
  now(keyEvent('q'));
  clickButton(DrawMainButton);
  press(F, E - 25);
  release(F, E - 25);
  rightPress(F, E - 25);
  clickButton(ExitButton);
  runMode();
  EXPECT_EQ(h.ps.drawn.hasDrawnSamples[3], 0);
  EXPECT_EQ(h.ps.wave.waveTable[3], BuiltinProfiles[3]);
  EXPECT_EQ(h.ps.wave.wavePeriods[3], 10.0);
  EXPECT_EQ(h.ps.wave.markedWave, -1);  // nothing was drawn to mark
}

// The companion is drawn over the 101 columns of the main profile and ends
// by itself there: a press on the axis 25 rows down, then a click far right
// and lower, held to the last column 362 at row 271 (the field's bottom).
// S2[m] = 221 + 0.5 m, so T2[k] = (196 - S2[101 - k]) / 12.5.
TEST_F(DrawnWave, CompanionIsDrawnOverTheMainColumnsAndTakesSlot39) {
  drawStraightLine();
  clickButton(DrawCompanionButton);
  press(F, E + 25);
  click(F + 300, E + 200);
  clickButton(OkButton);
  runMode();

  const std::vector<double>& t2 = companionTable(3);
  ASSERT_EQ(t2.size(), 102u);
  EXPECT_DOUBLE_EQ(t2[0], -2.0);
  EXPECT_DOUBLE_EQ(t2[101], -2.0);
  for (int k = 1; k <= 100; ++k) {
    EXPECT_DOUBLE_EQ(t2[idx(k)], -(25 + 0.5 * (101 - k)) / 12.5) << k;
  }
  EXPECT_EQ(h.ps.wave.companionSlot[3], DrawnCompanionSlot);
  EXPECT_EQ(h.ps.drawn.drawnCompanionSlot[3], DrawnCompanionSlot);
  EXPECT_DOUBLE_EQ(h.ps.wave.wavePeriods[DrawnCompanionSlot], 4.04);
  EXPECT_EQ(h.ps.wave.waveSlots, (WaveSlots{3, 3, DrawnCompanionSlot, DrawnCompanionSlot}));
  EXPECT_DOUBLE_EQ(evaluateProfile(h.ps, DrawnCompanionSlot, 4.04), -2.0);
}

// "d": the companion becomes the main profile, with its smoothing count.
TEST_F(DrawnWave, CompanionFromMainCopiesTheMainProfile) {
  drawStraightLine();
  clickButton(SmoothButton);
  clickButton(CompanionFromMainButton);
  clickButton(OkButton);
  runMode();
  EXPECT_EQ(companionTable(3), mainTable(3));
  EXPECT_EQ(h.ps.drawn.savedCompanionSamples, h.ps.drawn.savedSamples);
  EXPECT_EQ(h.ps.drawn.smoothingCount, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(h.ps.wave.companionSlot[3], DrawnCompanionSlot);
}

TEST(SmoothSamples, ChangesNothingBelowTwoAndOnlyTheMiddleAtTwo) {
  struct Case {
    std::vector<double> table;
    int n;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {{5.0}, 0, {5.0}},
      {{1.0, 7.0}, 1, {1.0, 7.0}},
      {{3.0, 9.0, 3.0}, 2, {3.0, 5.0, 3.0}},
      // Each inner sample is the mean of its old neighbours and itself.
      {{0.0, 3.0, 6.0, 0.0, 0.0}, 4, {0.0, 3.0, 3.0, 2.0, 0.0}},
  };
  for (const Case& c : cases) {
    std::vector<double> t = c.table;
    smoothSamples(t, c.n);
    EXPECT_EQ(t, c.expected) << c.n;
  }
}

TEST(RotateSamples, ForwardThenBackRestoresTheTableExactly) {
  const std::vector<double> start{0.1, 0.2, 0.3, 0.4, 0.1};  // n = 4, closed
  std::vector<double> t = start;
  rotateSamples(t, 4, +1);
  EXPECT_EQ(t, (std::vector<double>{0.2, 0.3, 0.4, 0.1, 0.2}));
  rotateSamples(t, 4, -1);
  EXPECT_EQ(t, start);
  rotateSamples(t, 4, -1);
  EXPECT_EQ(t, (std::vector<double>{0.4, 0.1, 0.2, 0.3, 0.4}));
}

// Two smoothings and a rotation of the drawn table, then "c": the samples as
// first drawn come back and the counter is 0.
TEST_F(DrawnWave, CancelRestoresTheSamplesAsFirstDrawn) {
  drawStraightLine();
  clickButton(SmoothButton);
  clickButton(SmoothButton);
  clickButton(RotateForwardButton);
  clickButton(ExitButton);
  runMode();
  const std::vector<double> asDrawn = h.ps.drawn.savedSamples;
  ASSERT_EQ(asDrawn.size(), 102u);
  EXPECT_NE(mainTable(3), asDrawn);
  EXPECT_EQ(h.ps.drawn.smoothingCount[0], 2);

  // Back into the mode on the same shape: the drawing is still worked on.
  clickButton(RotateBackButton);
  clickButton(CancelButton);
  clickButton(ExitButton);
  runMode();
  EXPECT_EQ(mainTable(3), asDrawn);
  EXPECT_EQ(h.ps.drawn.smoothingCount[0], 0);
}

// "s" repeats while held: once at the press, then after 500 000 ticks again
// and again. A hold shorter than that smooths once.
TEST_F(DrawnWave, SmoothingRepeatsWhileHeld) {
  drawStraightLine();
  press(centreX(SmoothButton), centreY(SmoothButton));
  release(centreX(SmoothButton), centreY(SmoothButton), 300000);
  press(centreX(SmoothButton), centreY(SmoothButton), 400000);
  release(centreX(SmoothButton), centreY(SmoothButton), 1100000);
  at(1100000, mouseEvent(EventLeftPressed, centreX(ExitButton), centreY(ExitButton)));
  at(1100000, mouseEvent(EventLeftReleased, centreX(ExitButton), centreY(ExitButton)));
  runMode();
  // 1 for the short hold, 1 + at least 3 repeats in the 200 000 ticks after
  // the 500 000 of the long one (a repeat every 25 000 ticks at most once
  // per poll).
  EXPECT_GE(h.ps.drawn.smoothingCount[0], 5);
  EXPECT_LE(h.ps.drawn.smoothingCount[0], 2 + 1 + 200000 / 25000);
}

// Pick-up of a built-in wave marked with a right click: shape 3, T(2u/5),
// period 10, sampled at u = i/25 for i = 0..250 into shape 7. With
// w = 2u/5 = 2i/125: T = 4w - 4 for w < 2, else 12 - 4w.
TEST_F(DrawnWave, PickUpOfABuiltInMarkedWaveSamplesItAtOneTwentyFifth) {
  h.ps.loop.event = mouseEvent(EventRightPressed, centreX(3), centreY(3));
  applyRightClick(h.ps);
  EXPECT_EQ(h.ps.wave.markedWave, 3);
  EXPECT_EQ(h.ps.wave.markedWaveDrawn, 0);

  key('7');
  clickButton(PickUpMainButton);
  clickButton(ExitButton);
  runMode();

  const std::vector<double>& t = mainTable(7);
  ASSERT_EQ(t.size(), 251u);
  for (int i = 0; i <= 250; ++i) {
    const double w = 2.0 * i / 125;
    EXPECT_NEAR(t[idx(i)], w < 2 ? 4 * w - 4 : 12 - 4 * w, 1e-12) << i;
  }
  EXPECT_DOUBLE_EQ(h.ps.drawn.drawnPeriod[7], 10.0);
  EXPECT_DOUBLE_EQ(h.ps.wave.wavePeriods[7], 10.0);
  EXPECT_EQ(h.ps.wave.companionSlot[7], ZeroSlot);
  EXPECT_EQ(h.ps.wave.halfPeriodCounts[7], 2);
  EXPECT_EQ(h.ps.wave.maxHalfPeriods[7], 8);  // trunc(1023 / 125)
  EXPECT_EQ(h.ps.drawn.smoothingCount, (std::array<int, 2>{0, 0}));
  // The pick-up is the new drawing: it carries the mark now.
  EXPECT_EQ(h.ps.wave.markedWave, 7);
  EXPECT_EQ(h.ps.wave.markedWaveDrawn, 1);
}

// "P" of built-in shape 11 takes its companion 4 sin(pi u / 5) too.
TEST_F(DrawnWave, PickUpWithCompanionSamplesTheBuiltInCompanion) {
  key('b');
  h.ps.loop.event = mouseEvent(EventRightPressed, centreX(11), centreY(11));
  applyRightClick(h.ps);
  clickButton(PickUpBothButton);
  clickButton(OkButton);
  runMode();
  const std::vector<double>& t2 = companionTable(11);
  ASSERT_EQ(t2.size(), 251u);
  for (int i = 0; i <= 250; ++i) {
    EXPECT_NEAR(t2[idx(i)], 4 * std::sin(3.141592653589793 * (i / 25.0) / 5), 1e-12) << i;
  }
  EXPECT_EQ(h.ps.wave.companionSlot[11], DrawnCompanionSlot);
}

// A drawn wave marked "*" is copied by a pick-up into another shape with its
// period.
TEST_F(DrawnWave, PickUpOfADrawnMarkedWaveCopiesItsTablesAndPeriod) {
  drawStraightLine();
  clickButton(ExitButton);
  runMode();  // shape 3 drawn and marked
  const std::vector<double> drawn = mainTable(3);
  key('5');
  clickButton(PickUpMainButton);
  clickButton(ExitButton);
  runMode();
  EXPECT_EQ(mainTable(5), drawn);
  EXPECT_DOUBLE_EQ(h.ps.wave.wavePeriods[5], 4.04);
  EXPECT_TRUE(drawnVariantLive(h.ps, 5));
}

// The same shape key twice after a drawing shows the built-in profile, once
// more the drawn one with the N it had.
TEST_F(DrawnWave, SameShapeKeyTwiceSwitchesBetweenBuiltInAndDrawnWithTheirOwnN) {
  key('0');
  drawStraightLine();
  clickButton(ExitButton);
  runMode();
  key('+');  // the drawn variant's N: 3 (its maximum is 20)
  ASSERT_EQ(h.ps.wave.halfPeriodsShown, 3);

  key('0');
  EXPECT_EQ(h.ps.wave.waveTable[0], BuiltinProfiles[0]);
  EXPECT_EQ(h.ps.wave.wavePeriods[0], 2.0);
  EXPECT_EQ(h.ps.wave.companionSlot[0], ZeroSlot);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 10);
  EXPECT_EQ(h.ps.wave.maxHalfPeriods[0], 40);

  key('0');
  EXPECT_TRUE(drawnVariantLive(h.ps, 0));
  EXPECT_DOUBLE_EQ(h.ps.wave.wavePeriods[0], 4.04);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 3);
  EXPECT_EQ(h.ps.wave.maxHalfPeriods[0], 20);
}

TEST_F(DrawnWave, ShapeKeyWithoutADrawingSwitchesNothing) {
  key('3');
  key('3');
  EXPECT_EQ(h.ps.wave.waveTable[3], BuiltinProfiles[3]);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 2);
}

// The mark comes off when the shape is marked with the variant in its slot,
// and is set again for the other variant.
TEST_F(DrawnWave, MarkWaveTogglesForTheVariantInTheSlot) {
  drawStraightLine();
  clickButton(ExitButton);
  runMode();  // shape 3 drawn, marked drawn
  markWave(h.ps);
  EXPECT_EQ(h.ps.wave.markedWave, -1);
  markWave(h.ps);
  EXPECT_EQ(h.ps.wave.markedWave, 3);
  EXPECT_EQ(h.ps.wave.markedWaveDrawn, 1);
  switchDrawnVariant(h.ps, 3);  // built-in in the slot now
  markWave(h.ps);
  EXPECT_EQ(h.ps.wave.markedWave, 3);
  EXPECT_EQ(h.ps.wave.markedWaveDrawn, 0);
}

TEST_F(DrawnWave, ExitAndOkLeaveOnlyUnderTheirConditions) {
  // With a companion "E" does nothing and "Ok" leaves: the key after "E" is
  // still read by the mode, the one after "Ok" is left to the main loop.
  drawStraightLine();
  clickButton(DrawCompanionButton);
  press(F, E);
  click(F + 300, E);
  clickButton(ExitButton);
  now(keyEvent('Y'));  // still in the mode: this key is the mode's
  clickButton(OkButton);
  now(keyEvent('3'));  // after leaving: left in the queue for the main loop
  runMode();
  EXPECT_EQ(h.platform.queuedEventCount(), 1);
  EXPECT_EQ(h.ps.wave.companionSlot[3], DrawnCompanionSlot);
}

// Without a companion "Ok" stays: the key after it is still the mode's (the
// input then runs out, which closes the mode).
TEST_F(DrawnWave, OkWithoutCompanionStaysInTheMode) {
  drawStraightLine();
  clickButton(OkButton);
  now(keyEvent('7'));
  runMode();
  EXPECT_EQ(h.platform.queuedEventCount(), 0);
  EXPECT_EQ(h.ps.wave.waveIndex, 3);
}

TEST_F(DrawnWave, ModeIsNotAvailableOnF1) {
  key(key::F1);
  ASSERT_EQ(h.ps.show.screenIndex, ScreenF1);
  clickButton(DrawMainButton);
  runMode();
  EXPECT_EQ(h.platform.queuedEventCount(), 2);  // nobody read the click
}

// On leaving, the control panels come back as they were, the pointer is
// kept out of the animation window again, and the selected button is lit.
TEST_F(DrawnWave, LeavingRestoresPanelsPointerLimitsAndButtons) {
  const Surface before = h.platform.screen();
  const int panelX = buttonAbsoluteX(h.ps.screen.buttons, 80);
  const int panelY = buttonAbsoluteY(h.ps.screen.buttons, 80);
  clickButton(ExitButton);
  runMode();
  for (int y = panelY; y < panelY + 155; ++y) {
    for (int x = panelX; x < panelX + 305; ++x) {
      ASSERT_EQ(h.platform.screen().pixelAt(x, y), before.pixelAt(x, y)) << x << "," << y;
    }
  }
  h.platform.warpMouse(0, 0);
  EXPECT_EQ(h.platform.mouseY(), 392 + 12);
  EXPECT_EQ(h.ps.show.buttonLit[3], 1);
  EXPECT_EQ(h.ps.loop.pressedButton, -1);
}

// The drawn tables live through changes of show and screen and the key i;
// the maxima follow the new width (F2: W = 639, trunc(638 / 50.5) = 12 for
// the drawn period 4.04, trunc(638 / 125) = 5 for the built-in 10).
TEST_F(DrawnWave, DrawingSurvivesShowScreenAndReinitialisation) {
  drawStraightLine();
  clickButton(ExitButton);
  runMode();
  const std::vector<double> drawn = mainTable(3);
  key('L');
  key(key::F2);
  key('i');
  EXPECT_EQ(h.ps.show.screenIndex, ScreenF2);
  EXPECT_EQ(mainTable(3), drawn);
  EXPECT_TRUE(drawnVariantLive(h.ps, 3));
  EXPECT_DOUBLE_EQ(h.ps.wave.wavePeriods[3], 4.04);
  EXPECT_EQ(h.ps.wave.maxHalfPeriods[3], 12);
  EXPECT_EQ(h.ps.drawn.drawnMaxHalfPeriods[3], 5);
}

// A pick-up of built-in shape 11 with its companion puts into its slots a
// linear interpolation of the same profiles, at the same period: every show
// then moves the same wave whichever variant is live, to within the
// interpolation error h^2/8 |f''| = 0.04^2/8 * 4 (pi/5)^2 = 3.2e-4 of each
// profile.
TEST_F(DrawnWave, DrawnWaveMovesInEveryShowAsTheBuiltInOne) {
  key('b');
  h.ps.loop.event = mouseEvent(EventRightPressed, centreX(11), centreY(11));
  applyRightClick(h.ps);
  clickButton(PickUpBothButton);
  clickButton(OkButton);
  runMode();
  ASSERT_TRUE(drawnVariantLive(h.ps, 11));
  // S1 moving, so that the Lorentz change of variables is exercised.
  key('q');
  for (int i = 0; i < 20; ++i) key(key::Up);

  // Some shows scale the displacement up: the error is relative to the
  // largest value, 3.2e-4 of an amplitude of 4 and its companion's.
  const double relativeTolerance = 1e-3;
  for (int show = 0; show < 7; ++show) {
    for (int planeWave = 0; planeWave < (show >= 2 ? 2 : 1); ++planeWave) {
      h.ps.show.showIndex = show;
      h.ps.show.planeWave = planeWave;
      std::vector<double> values[2];
      for (int variant = 0; variant < 2; ++variant) {
        refreshWaveSelection(h.ps);
        refreshFrameLengths(h.ps);
        computeWaveRadii(h.ps);
        const SpaceField field(h.ps, show);
        for (int k = 0; k < 12; ++k) {
          const double x = -5.0 + 0.83 * k;
          const double t = 0.37 * k;
          if (show <= 1) {
            const LineDisplacement d = lineDisplacement(h.ps, 1, x, t, show, h.ps.wave.waveSlots);
            values[variant].insert(values[variant].end(), {d.y, d.z});
          } else {
            const SpaceDisplacement d = field.at(1, x, 0.6 * x - 1, 5 * t);
            values[variant].insert(values[variant].end(), {d.d, d.e});
          }
        }
        switchDrawnVariant(h.ps, 11);
      }
      double largest = 0.0;
      for (double v : values[0]) largest = std::max(largest, std::fabs(v));
      EXPECT_GT(largest, 0.1) << show;  // the comparison is not between zeros
      for (std::size_t i = 0; i < values[0].size(); ++i) {
        EXPECT_NEAR(values[0][i], values[1][i], relativeTolerance * std::max(1.0, largest))
            << show << " " << planeWave << " " << i;
      }
    }
  }
}

// The wave buttons: "d" while the drawn variant is in the slot, "c" when
// the built-in one is, and "*" on the marked shape. Checked on button 3
// drawn unlit (shape 5 selected), where tags and curve are both grey: every
// pixel of the tag's glyph is grey.
TEST_F(DrawnWave, WaveButtonsShowTheTags) {
  drawStraightLine();
  clickButton(ExitButton);
  runMode();
  key('5');
  const ScreenResources& r = h.ps.screen;
  const int bx = buttonAbsoluteX(r.buttons, 3);
  const int by = buttonAbsoluteY(r.buttons, 3);
  const auto glyphShown = [&](const char* text, int x, int y) {
    Surface glyph(8, 16);
    glyph.clear(0);
    TextStyle style = r.styles.waveTagText;
    style.foreground = 1;
    style.background = 0;
    drawText(glyph, 0, 0, text, style);
    int inked = 0;
    int grey = 0;
    for (int gy = 0; gy < 16; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (glyph.pixelAt(gx, gy) != 1) continue;
        ++inked;
        if (h.platform.screen().pixelAt(bx + x + gx, by + y + gy) == r.colours.grey) ++grey;
      }
    }
    return inked > 0 && grey == inked;
  };
  // Scratch (x, y) lands at the button's corner + (x, y).
  const int starX = rec(3).width - 16;
  const int starY = rec(3).height - 16;
  EXPECT_TRUE(glyphShown("d", 10, 1));
  EXPECT_TRUE(glyphShown("*", starX, starY));

  key('3');
  key('3');  // the built-in variant: "c", and the mark (set on the drawn one) is hidden
  key('5');
  EXPECT_TRUE(glyphShown("c", 10, 1));
  EXPECT_FALSE(glyphShown("d", 10, 1));
  EXPECT_FALSE(glyphShown("*", starX, starY));
}

// The whole road through the main loop: key f, a scripted straight line,
// E, and the dump of what was drawn.
TEST(DrawnWaveScenario, ScriptedDrawingIsInTheStateDump) {
  const PanelGeometry g = panelGeometry(100, 50);
  const auto records = makeButtonRecords(g, 404, 0, 0);
  const auto centre = [&](int b) {
    return std::to_string(buttonAbsoluteX(records, b) + records[idx(b)].width / 2) + " " +
           std::to_string(buttonAbsoluteY(records, b) + records[idx(b)].height / 2);
  };
  test::Scenario s;
  s.write("draw.txt", "key f\nclick " + centre(DrawMainButton) +
                          "\npress 262 196\nclick 362 146\nrclick 362 146\nclick " +
                          centre(ExitButton) + "\nturns 1\nstate out.json\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script draw.txt"), 0) << s.read("stderr.txt");
  const std::string j = s.read("out.json");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(j, m, std::regex("\"drawnPeriod\": \\[([-+0-9.e]+),")));
  EXPECT_DOUBLE_EQ(std::stod(m[1]), 0.0);
  ASSERT_TRUE(
      std::regex_search(j, m, std::regex("\"drawnPeriod\": \\[(?:[-+0-9.e]+, ){3}([-+0-9.e]+),")));
  EXPECT_DOUBLE_EQ(std::stod(m[1]), 4.04);
  EXPECT_EQ(test::jsonNumber(j, "sampleCount"), 101);
  EXPECT_EQ(test::jsonNumber(j, "lastDrawnWave"), 3);
  EXPECT_EQ(test::jsonNumber(j, "halfPeriodsShown"), 2);
  EXPECT_EQ(test::jsonNumber(j, "markedWaveDrawn"), 1);
}

}  // namespace
}  // namespace rw
