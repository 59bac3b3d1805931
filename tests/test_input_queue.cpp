// The input and clock core the window, the page and headless share: the
// queue (motion merged, the user's events bounded, a script's kept, what
// wants an answer), the pointer (limits, clamping, button bits and the
// events of presses) and the tick counter read off a clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/input_queue.h"
#include "platform/pointer.h"
#include "platform/ticks.h"

namespace rw {
namespace {

InputEvent event(int flags, int x, int buttons = 0) {
  InputEvent e;
  e.flags = flags;
  e.x = x;
  e.buttons = buttons;
  return e;
}

// Three moves in a row leave one event at the last position; a move after
// a key is a new event.
TEST(InputQueue, AMoveAfterAMoveReplacesIt) {
  InputQueue q;
  q.pushInput(event(EventMotion, 1));
  q.pushInput(event(EventMotion, 2));
  q.pushInput(event(EventMotion, 3));
  q.pushInput(event(EventKeyPressed, 0));
  q.pushInput(event(EventMotion, 4));
  ASSERT_EQ(q.size(), 3);
  InputEvent e;
  for (int x : {3, 0, 4}) {
    ASSERT_TRUE(q.pop(e));
    EXPECT_EQ(e.x, x);
  }
  EXPECT_FALSE(q.pop(e));
}

// The user's events stop at the capacity; a script's are always kept.
TEST(InputQueue, TheUsersEventsAreBoundedAScriptsAreNot) {
  InputQueue q;
  for (std::size_t i = 0; i < InputQueue::Capacity + 10; ++i)
    q.pushInput(event(EventKeyPressed, 0));
  EXPECT_EQ(q.size(), static_cast<int>(InputQueue::Capacity));
  q.push(event(EventKeyPressed, 0));
  EXPECT_EQ(q.size(), static_cast<int>(InputQueue::Capacity) + 1);
}

TEST(InputQueue, KeysClicksAndDragsWantAnAnswerPlainMotionNot) {
  struct Case {
    InputEvent e;
    bool answer;
  };
  const Case cases[] = {
      {event(EventMotion, 0), false},      {event(EventMotion, 0, 1), true},  // a drag draws
      {event(EventKeyPressed, 0), true},   {event(EventLeftPressed, 0, 1), true},
      {event(EventRightPressed, 0), true},
  };
  for (const Case& c : cases) {
    InputQueue q;
    q.pushInput(c.e);
    EXPECT_EQ(q.needsAnswer(), c.answer) << c.e.flags << " " << c.e.buttons;
  }
}

// Each case sets the limits on a pointer standing at (500, 300), then moves
// it to (x, y): it ends on the nearest point of the box.
TEST(Pointer, StaysInsideItsLimits) {
  struct Case {
    int x1, y1, x2, y2;  // as the program gives them
    int atX, atY;        // where the pointer stands once the limits are set
    int x, y;            // the move
    int endX, endY;
  };
  const Case cases[] = {
      {0, 0, 1023, 767, 500, 300, 20, 30, 20, 30},   // inside: as given
      {0, 0, 1023, 767, 500, 300, -5, 800, 0, 767},  // past two edges
      {0, 0, 1023, 767, 500, 300, 2000, -1, 1023, 0},
      {100, 200, 10, 20, 100, 200, 5, 250, 10, 200},  // corners in any order
      {100, 200, 10, 20, 100, 200, 50, 50, 50, 50},
      {0, 0, 99, 99, 99, 99, 99, 99, 99, 99},  // limits are inclusive
      {7, 7, 7, 7, 7, 7, -100, 100, 7, 7},     // a box of one point
  };
  for (const Case& c : cases) {
    Pointer p;
    p.x = 500;
    p.y = 300;
    setPointerLimits(p, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(p.x, c.atX) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(p.y, c.atY);
    movePointer(p, c.x, c.y);
    EXPECT_EQ(p.x, c.endX) << "move to " << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.endY) << "move to " << c.x << "," << c.y;
  }
}

TEST(Pointer, ANewModeLimitsItToTheWholeScreen) {
  Pointer p;
  p.x = 1000;
  p.y = 700;
  limitPointerToScreen(p, 640, 480);  // the last pixel is (639, 479)
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 479);
  movePointer(p, -3, 200);
  EXPECT_EQ(p.x, 0);
  // A screen of nothing leaves one place, the corner.
  limitPointerToScreen(p, 0, 0);
  movePointer(p, 5, -5);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

// One press and release after another, the pointer limited to 0..99 x
// 0..49: each moves it to where it happened, the held bits follow the
// buttons, and only the left button's press and release and the right
// button's press are events of the program.
TEST(Pointer, ButtonsAreHeldAsBitsAndSomeChangesAreEvents) {
  struct Case {
    MouseButton button;
    bool down;
    int x, y;
    int flags;
    int buttons;  // held after the change
    int endX, endY;
  };
  const Case cases[] = {
      {MouseButton::Left, true, 10, 20, EventLeftPressed, ButtonLeft, 10, 20},
      {MouseButton::Right, true, 150, -3, EventRightPressed, ButtonLeft | ButtonRight, 99, 0},
      {MouseButton::Middle, true, 5, 5, 0, ButtonLeft | ButtonRight | ButtonMiddle, 5, 5},
      {MouseButton::Right, false, 6, 6, 0, ButtonLeft | ButtonMiddle, 6, 6},
      {MouseButton::Other, true, 7, 7, 0, ButtonLeft | ButtonMiddle, 7, 7},  // no bit of its own
      {MouseButton::Left, false, 8, 99, EventLeftReleased, ButtonMiddle, 8, 49},
      {MouseButton::Middle, false, 9, 9, 0, 0, 9, 9},
      {MouseButton::Left, false, 1, 1, EventLeftReleased, 0, 1, 1},  // a release not pressed
  };
  Pointer p;
  setPointerLimits(p, 0, 0, 99, 49);
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(changeButton(p, c.button, c.down, c.x, c.y), c.flags) << "change " << i;
    EXPECT_EQ(p.buttons, c.buttons) << "change " << i;
    EXPECT_EQ(p.x, c.endX) << "change " << i;
    EXPECT_EQ(p.y, c.endY) << "change " << i;
    ++i;
  }
  // The three bits are apart, so that any set of held buttons is one number.
  EXPECT_EQ(ButtonLeft | ButtonRight | ButtonMiddle, ButtonLeft + ButtonRight + ButtonMiddle);
  EXPECT_EQ(buttonBit(MouseButton::Other), 0);
}

TEST(Pointer, ItsEventCarriesWhereItStandsAndWhatItHolds) {
  Pointer p;
  setPointerLimits(p, 0, 0, 99, 99);
  movePointer(p, 12, 34);
  p.buttons = ButtonLeft | ButtonMiddle;
  const InputEvent e = pointerEvent(p, EventMotion);
  EXPECT_EQ(e, (InputEvent{EventMotion, 12, 34, ButtonLeft | ButtonMiddle, key::None}));
  EXPECT_EQ(pointerEvent(p).flags, 0);
}

// One tick is 10^9 / 1 193 180 = 838.0958 ns; every count rounds down.
TEST(Ticks, NanosecondsGiveThePcTimerRateRoundedDown) {
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::int64_t ns;
    std::int64_t ticks;
  } cases[] = {
      {0, 0},
      {838, 0},
      {839, 1},
      {999'999'999, 1'193'179},  // 1 193 179.998...
      {1'000'000'000, TicksPerSecond},
      {1'000'000'839, TicksPerSecond + 1},
      {31'536'000LL * 1'000'000'000, 31'536'000LL * TicksPerSecond},  // a year
      // The longest the clock can count: 9 223 372 036 s and 854 775 807 ns,
      // the latter 1 019 901.4 ticks. The product ns x rate would overflow.
      {Max, 9'223'372'036LL * TicksPerSecond + 1'019'901},
  };
  for (const auto& c : cases) EXPECT_EQ(ticksFromNanoseconds(c.ns), c.ticks) << c.ns << " ns";
}

// A millisecond is 1 193.18 ticks. The whole milliseconds and the fraction
// are rounded down each, so the sum may be one below the exact floor.
TEST(Ticks, MillisecondsGiveThePcTimerRateRoundedDown) {
  const struct {
    double ms;
    std::int64_t ticks;
  } cases[] = {
      {0.0, 0},
      {0.0008, 0},  // 0.95 of a tick
      {0.001, 1},   // 1.19
      {0.5, 596},   // 596.59
      {1.0, 1193},  // 1 193.18
      {1.9, 2266},  // 1 193 + floor(0.9 x 1 193.18 = 1 073.86): the exact floor is 2 267
      {1000.0, TicksPerSecond},
      {86'400'000.0, 86'400LL * TicksPerSecond},  // a day
  };
  for (const auto& c : cases) EXPECT_EQ(ticksFromMilliseconds(c.ms), c.ticks) << c.ms << " ms";
  // Across a whole millisecond the count does not go back.
  EXPECT_LE(ticksFromMilliseconds(1.999999), ticksFromMilliseconds(2.0));
}

}  // namespace
}  // namespace rw
