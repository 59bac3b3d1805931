// The queue of input events the program reads, on every backend: the window
// and the page fill it with the user's events, scenario scripts and tests
// with theirs. A motion of the user's right after another replaces it (only
// the latest position matters between two reads), at most Capacity events
// come from the user so that a program that stops reading never makes it
// grow, and it tells whether anything in it wants an answer before the
// next turn.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/platform.h"

namespace rw {

class InputQueue {
 public:
  static constexpr std::size_t Capacity = 512;

  // An event of the user's.
  void pushInput(const InputEvent& event) {
    if (event.flags == EventMotion && !events_.empty() && events_.back().flags == EventMotion) {
      events_.back() = event;
      return;
    }
    if (events_.size() >= Capacity) return;
    events_.push_back(event);
  }
  // An event of a script's: always kept, in its order.
  void push(const InputEvent& event) { events_.push_back(event); }

  // The oldest event, taken out; false when there is none.
  bool pop(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }

  int size() const { return static_cast<int>(events_.size()); }
  void clear() { events_.clear(); }

  // A key, a click or a drag is waiting: plain motion can wait for the
  // turn, a drag is drawing and cannot.
  bool needsAnswer() const {
    for (const InputEvent& e : events_) {
      if (e.flags != EventMotion || e.buttons != 0) return true;
    }
    return false;
  }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace rw
