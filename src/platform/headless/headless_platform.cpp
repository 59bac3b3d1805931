#include "platform/headless/headless_platform.h"

#include <cmath>

#include "platform/ticks.h"

namespace rw {

namespace {
constexpr std::int64_t NsPerSecond = 1000000000;
constexpr int PointerFlags = EventMotion | EventLeftPressed | EventLeftReleased | EventRightPressed;
}  // namespace

HeadlessPlatform::HeadlessPlatform() { setMode(1024, 768); }

void HeadlessPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  limitPointerToScreen(pointer_, width, height);
}

// Events carry the mouse position they happened at; the mouse state follows
// them as they are read, as a real pointer's would. Of the buttons only the
// left one is ever held: a script's right click is a press alone.
bool HeadlessPlatform::readEvent(InputEvent& event) {
  if (!queue_.pop(event)) {
    event = pointerEvent(pointer_);
    return false;
  }
  if (event.flags & PointerFlags) movePointer(pointer_, event.x, event.y);
  if (event.flags & EventLeftPressed) pointer_.buttons |= ButtonLeft;
  if (event.flags & EventLeftReleased) pointer_.buttons &= ~ButtonLeft;
  event.x = pointer_.x;
  event.y = pointer_.y;
  event.buttons = pointer_.buttons;
  return true;
}

void HeadlessPlatform::setMouseLimits(int x1, int y1, int x2, int y2) {
  setPointerLimits(pointer_, x1, y1, x2, y2);
}

void HeadlessPlatform::warpMouse(int x, int y) { movePointer(pointer_, x, y); }

std::int64_t HeadlessPlatform::ticks() { return ticksFromNanoseconds(nowNs_); }

void HeadlessPlatform::delayMs(int milliseconds) {
  if (milliseconds > 0) nowNs_ += std::int64_t{milliseconds} * 1000000;
}

std::int64_t HeadlessPlatform::calendarSeconds() { return CalendarEpoch + nowNs_ / NsPerSecond; }

void HeadlessPlatform::endTurn(double turnsPerSecond) {
  if (turnsPerSecond > 0) nowNs_ += std::llround(NsPerSecond / turnsPerSecond);
}

}  // namespace rw
