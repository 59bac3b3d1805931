#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
constexpr std::int64_t NsPerSecond = 1000000000;
}

HeadlessPlatform::HeadlessPlatform() { setMode(1024, 768); }

void HeadlessPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  limitX1_ = 0;
  limitY1_ = 0;
  limitX2_ = width - 1;
  limitY2_ = height - 1;
  clampMouse();
}

// Events carry the mouse position they happened at; the mouse state follows
// them as they are read, as a real pointer's would.
bool HeadlessPlatform::readEvent(InputEvent& event) {
  if (queue_.empty()) {
    event = InputEvent{};
    event.x = mouseX_;
    event.y = mouseY_;
    event.buttons = buttons_;
    return false;
  }
  event = queue_.front();
  queue_.pop_front();
  if (event.flags & (EventMotion | EventLeftPressed | EventLeftReleased | EventRightPressed)) {
    mouseX_ = event.x;
    mouseY_ = event.y;
    clampMouse();
    event.x = mouseX_;
    event.y = mouseY_;
  } else {
    event.x = mouseX_;
    event.y = mouseY_;
  }
  if (event.flags & EventLeftPressed) buttons_ |= 1;
  if (event.flags & EventLeftReleased) buttons_ &= ~1;
  event.buttons = buttons_;
  return true;
}

void HeadlessPlatform::queueEvent(const InputEvent& event) { queue_.push_back(event); }

void HeadlessPlatform::setMouseLimits(int x1, int y1, int x2, int y2) {
  limitX1_ = std::min(x1, x2);
  limitY1_ = std::min(y1, y2);
  limitX2_ = std::max(x1, x2);
  limitY2_ = std::max(y1, y2);
  clampMouse();
}

void HeadlessPlatform::warpMouse(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  clampMouse();
}

void HeadlessPlatform::clampMouse() {
  mouseX_ = std::clamp(mouseX_, limitX1_, std::max(limitX1_, limitX2_));
  mouseY_ = std::clamp(mouseY_, limitY1_, std::max(limitY1_, limitY2_));
}

std::int64_t HeadlessPlatform::ticks() {
  // nowNs * 1193180 / 1e9 without overflow for any run length.
  const std::int64_t seconds = nowNs_ / NsPerSecond;
  const std::int64_t rest = nowNs_ % NsPerSecond;
  return seconds * TicksPerSecond + rest * TicksPerSecond / NsPerSecond;
}

void HeadlessPlatform::delayMs(int milliseconds) {
  if (milliseconds > 0) nowNs_ += std::int64_t{milliseconds} * 1000000;
}

std::int64_t HeadlessPlatform::calendarSeconds() { return CalendarEpoch + nowNs_ / NsPerSecond; }

void HeadlessPlatform::endTurn(double turnsPerSecond) {
  if (turnsPerSecond > 0) nowNs_ += std::llround(NsPerSecond / turnsPerSecond);
}

}  // namespace rw
