#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "test_support.h"

namespace rw {
namespace {

TEST(Pacing, TurnRateKeepsEachShowAtItsTunedSpeed) {
  // 300 turns/s in the line shows and 60 in the space shows on F4; the
  // other screens step time by dtFactor/3 of F4's step, so they run
  // 3/dtFactor times as many turns.
  struct Case {
    int show, screen;
    double rate;
  };
  const Case cases[] = {{ShowLineWave, ScreenF4, 300},   {ShowCentralWaveOnLine, ScreenF4, 300},
                        {ShowMovingGrid, ScreenF4, 60},  {ShowGreyImage, ScreenF4, 60},
                        {ShowLineWave, ScreenF5, 300},   {ShowLineWave, ScreenF2, 450},
                        {ShowCompression, ScreenF3, 90}, {ShowLineWave, ScreenF1, 600},
                        {ShowDenseView, ScreenF1, 120}};
  test::Harness h;
  test::initWithoutDemo(h.ps);  // the screens' time step scales come with the start-up
  for (const Case& c : cases) {
    h.ps.show.showIndex = c.show;
    h.ps.show.screenIndex = c.screen;
    EXPECT_DOUBLE_EQ(turnsPerSecond(h.ps, -1), c.rate) << c.show << " " << c.screen;
  }
  EXPECT_EQ(turnsPerSecond(h.ps, 0), 0.0);  // unpaced
  EXPECT_EQ(turnsPerSecond(h.ps, 1000), 1000.0);
}

TEST(Pacing, HeadlessClockMovesByTurnsAndDelays) {
  HeadlessPlatform p;
  p.endTurn(300);
  p.endTurn(300);
  p.delayMs(20);
  // 2/300 s + 20 ms = 26 666 667 ns; the tick counter follows at 1 193 180/s.
  EXPECT_EQ(p.nowNs(), 2 * 3333333 + 20000000);
  EXPECT_EQ(p.ticks(), 31818);  // 0.026666666 s x 1 193 180 = 31 818.13
  p.endTurn(0);                 // unpaced: no time passes
  EXPECT_EQ(p.nowNs(), 2 * 3333333 + 20000000);
  EXPECT_EQ(p.calendarSeconds(), HeadlessPlatform::CalendarEpoch);
}

TEST(TimeAdvance, SlowdownAdvancesOnlyWhenTheDelayHasPassed) {
  test::Harness h;
  LoopState& loop = h.ps.loop;
  loop.dt = 0.5;
  loop.simTime = 0;
  loop.extraDelay = 0;
  advanceTime(h.ps);
  EXPECT_EQ(loop.simTime, 0.5);
  EXPECT_EQ(h.platform.nowNs(), 0);  // no wait without a slowdown

  // At the largest slowdown each call waits 20 ms = 23 863.6 ticks, so the
  // time moves on every 11th call (11 x 23 863.6 >= 250 000 > 10 x 23 863.6).
  loop.simTime = 0;
  loop.extraDelay = 250000;
  loop.lastAdvanceTick = h.platform.ticks();
  for (int i = 0; i < 110; ++i) advanceTime(h.ps);
  EXPECT_EQ(loop.simTime, 10 * 0.5);
  EXPECT_EQ(h.platform.nowNs(), 110LL * 20000000);
}

class LoopTurns : public ::testing::Test {
 protected:
  void SetUp() override { test::initWithoutDemo(h.ps); }
  void key(int code) { test::queueKey(h.platform, code); }
  test::Harness h;
};

TEST_F(LoopTurns, FrozenTimeStillRedrawsAndTakesKeys) {
  h.ps.loop.dt = 0;
  Surface& screen = h.platform.screen();
  screen.pixel(5, 5, 200);  // a stale pixel the next frame must cover
  EXPECT_EQ(runTurn(h.ps), TurnResult::Continue);
  EXPECT_EQ(screen.pixelAt(5, 5), h.ps.screen.colours.backgroundColour);
  EXPECT_EQ(h.ps.loop.simTime, 0.0);
  key('Z');
  runTurn(h.ps);
  EXPECT_EQ(h.ps.loop.commandCode, 'Z');
}

TEST_F(LoopTurns, OneEventPerTurnAndAKeyWinsOverAHeldButton) {
  auto& b = h.ps.screen.buttons;
  b.assign(1, ButtonRecord{20, 20, 10, 500, ButtonKind::WhileHeld, -1, 'd', {}, 0});
  InputEvent press;
  press.flags = EventLeftPressed;
  press.x = 15;
  press.y = 505;
  press.buttons = 1;
  h.platform.queueEvent(press);
  key('k');
  key('K');
  runTurn(h.ps);
  EXPECT_EQ(h.ps.loop.commandCode, 'd');
  runTurn(h.ps);  // the button is still held, but the key is this turn's code
  EXPECT_EQ(h.ps.loop.commandCode, 'k');
  EXPECT_EQ(h.platform.queuedEventCount(), 1);
  runTurn(h.ps);
  EXPECT_EQ(h.ps.loop.commandCode, 'K');
}

// The question is a mode of the loop: each turn takes one event, the
// animation holds still (no frame is drawn over the question) and only y or
// Y ends the program.
TEST_F(LoopTurns, EscapeAsksAndOnlyYesEnds) {
  key(key::Escape);
  key(key::Escape);  // a second Escape keeps the question open
  key('n');
  EXPECT_EQ(runTurn(h.ps), TurnResult::Continue);
  EXPECT_EQ(h.ps.loop.mode, LoopMode::ConfirmingQuit);
  const double frozen = h.ps.loop.simTime;
  Surface& screen = h.platform.screen();
  screen.pixel(700, 100, 200);  // a frame would cover this pixel
  EXPECT_EQ(runTurn(h.ps), TurnResult::Continue);
  EXPECT_EQ(h.ps.loop.mode, LoopMode::ConfirmingQuit);
  EXPECT_EQ(runTurn(h.ps), TurnResult::Continue);  // n
  EXPECT_EQ(h.ps.loop.mode, LoopMode::Animating);
  EXPECT_EQ(h.ps.loop.commandCode, key::None);
  EXPECT_EQ(h.ps.loop.simTime, frozen);
  EXPECT_EQ(screen.pixelAt(700, 100), 200);
  EXPECT_EQ(h.platform.queuedEventCount(), 0);
  EXPECT_FALSE(h.platform.inputShutDown());

  key(key::Escape);
  runTurn(h.ps);
  // A turn without input rests 5 ms before polling again.
  EXPECT_EQ(runTurn(h.ps), TurnResult::Continue);
  EXPECT_TRUE(h.ps.loop.restAfterTurn);
  EXPECT_EQ(turnsPerSecond(h.ps, 0), 200.0);
  key('Y');
  EXPECT_EQ(runTurn(h.ps), TurnResult::Quit);
  EXPECT_TRUE(h.platform.inputShutDown());
}

}  // namespace
}  // namespace rw
