#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/click_decoding.h"

namespace rw {
namespace {

// A small panel: an inert frame at (100, 100) holding an OnPress child, and
// one top-level button of each other kind.
class ClickDecoding : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& b = h.ps.screen.buttons;
    b.resize(5);
    b[0] = ButtonRecord{50, 50, 100, 100, ButtonKind::Inert, -1, -1, {}, 0};
    b[1] = ButtonRecord{20, 20, 10, 10, ButtonKind::OnPress, 0, 'a', {}, 0};
    b[2] = ButtonRecord{20, 20, 200, 100, ButtonKind::OnRelease, -1, 'b', {}, 0};
    b[3] = ButtonRecord{20, 20, 300, 100, ButtonKind::Repeat, -1, 'c', {}, 0};
    b[4] = ButtonRecord{20, 20, 400, 100, ButtonKind::WhileHeld, -1, 'd', {}, 0};
  }

  // One event as the loop would read it; returns the code of the turn.
  int event(int flags, int x, int y, int buttons) {
    h.ps.loop.event = InputEvent{flags, x, y, buttons, key::None};
    return clickCode(h.ps, 0, 4);
  }
  int press(int x, int y) { return event(EventLeftPressed, x, y, 1); }
  int held(int x, int y) { return event(0, x, y, 1); }
  int release(int x, int y) { return event(EventLeftReleased, x, y, 0); }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }

  test::Harness h;
};

TEST_F(ClickDecoding, HitTestExcludesBordersAndPrefersTheChild) {
  // The child spans 110..130 on both axes; its border lines belong to no
  // child, so they fall to the frame (inert), and the frame's own border to
  // nothing.
  struct Case {
    int x, y, hit;
  };
  const Case cases[] = {{111, 111, 1},  {129, 129, 1},  {110, 115, 0}, {130, 115, 0}, {115, 110, 0},
                        {100, 120, -1}, {150, 120, -1}, {101, 101, 0}, {210, 110, 2}, {0, 0, -1}};
  for (const Case& c : cases) {
    h.ps.loop.event = InputEvent{EventLeftPressed, c.x, c.y, 1, key::None};
    EXPECT_EQ(buttonAt(h.ps, 0, 4), c.hit) << c.x << "," << c.y;
  }
  EXPECT_EQ(press(110, 115), -1);  // a click on the child's border sends nothing
  EXPECT_EQ(release(110, 115), -1);
  EXPECT_EQ(press(111, 115), 'a');
  EXPECT_EQ(release(111, 115), -1);
  // Buttons beyond `last` do not take clicks.
  h.ps.loop.event = InputEvent{EventLeftPressed, 410, 110, 1, key::None};
  EXPECT_EQ(clickCode(h.ps, 0, 3), -1);
}

TEST_F(ClickDecoding, OnReleaseFiresOnlyWhenReleasedOverTheButton) {
  EXPECT_EQ(press(210, 110), -1);
  EXPECT_EQ(lit(2), 1);  // drawn pressed
  EXPECT_EQ(held(211, 111), -1);
  EXPECT_EQ(release(211, 111), 'b');
  EXPECT_EQ(lit(2), 0);
  EXPECT_EQ(h.ps.loop.pressedButton, -1);

  // Pressed, then moved off while held: drawn released at once, and the
  // release elsewhere sends nothing.
  EXPECT_EQ(press(210, 110), -1);
  EXPECT_EQ(held(250, 250), -1);
  EXPECT_EQ(lit(2), 0);
  EXPECT_EQ(h.ps.loop.pressedButton, -1);
  EXPECT_EQ(release(250, 250), -1);
  // Coming back over it with the button still up sends nothing either.
  EXPECT_EQ(release(210, 110), -1);
}

TEST_F(ClickDecoding, RepeatWaitsTheDelayThenRepeatsAtTheInterval) {
  test::advanceToTick(h.platform, 1000);
  EXPECT_EQ(press(310, 110), 'c');  // at once
  EXPECT_EQ(lit(3), 1);
  test::advanceToTick(h.platform, 1000 + RepeatDelay - 1);
  EXPECT_EQ(held(310, 110), -1);
  test::advanceToTick(h.platform, 1000 + RepeatDelay);
  EXPECT_EQ(held(310, 110), 'c');
  const std::int64_t first = 1000 + RepeatDelay;
  EXPECT_EQ(held(310, 110), -1);  // at most once per interval, even every turn
  test::advanceToTick(h.platform, first + RepeatInterval - 1);
  EXPECT_EQ(held(310, 110), -1);
  test::advanceToTick(h.platform, first + RepeatInterval);
  EXPECT_EQ(held(310, 110), 'c');
  EXPECT_EQ(release(310, 110), -1);
  EXPECT_EQ(lit(3), 0);
  EXPECT_EQ(h.ps.loop.repeatStarted, 0);

  // A new press starts with the long delay again.
  const std::int64_t again = first + RepeatInterval + 10;
  test::advanceToTick(h.platform, again);
  EXPECT_EQ(press(310, 110), 'c');
  test::advanceToTick(h.platform, again + RepeatInterval);
  EXPECT_EQ(held(310, 110), -1);
}

TEST_F(ClickDecoding, WhileHeldSendsOnEveryEventAndStaysTracked) {
  EXPECT_EQ(press(410, 110), 'd');
  EXPECT_EQ(held(410, 110), 'd');
  EXPECT_EQ(held(410, 111), 'd');
  EXPECT_EQ(held(500, 300), -1);  // off the button: nothing, but still tracked
  EXPECT_EQ(h.ps.loop.pressedButton, 4);
  EXPECT_EQ(held(411, 111), 'd');
  EXPECT_EQ(release(411, 111), -1);
  EXPECT_EQ(h.ps.loop.pressedButton, -1);
  EXPECT_EQ(lit(4), 0);  // never drawn pressed
}

}  // namespace
}  // namespace rw
