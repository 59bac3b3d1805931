// The input queue the window and the page fill: motion merged, the user's
// events bounded, a script's kept, and what wants an answer.
#include <gtest/gtest.h>

#include "platform/input_queue.h"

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
  for (std::size_t i = 0; i < InputQueue::Capacity + 10; ++i) q.pushInput(event(EventKeyPressed, 0));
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
      {event(EventMotion, 0), false},
      {event(EventMotion, 0, 1), true},  // a drag draws
      {event(EventKeyPressed, 0), true},
      {event(EventLeftPressed, 0, 1), true},
      {event(EventRightPressed, 0), true},
  };
  for (const Case& c : cases) {
    InputQueue q;
    q.pushInput(c.e);
    EXPECT_EQ(q.needsAnswer(), c.answer) << c.e.flags << " " << c.e.buttons;
  }
}

}  // namespace
}  // namespace rw
