/*
 * Pure functions over a Pointer. Every change of limits or position ends in movePointer, which
 * keeps the pointer inside its limits. changeButton maps button changes onto the InputFlag the
 * program reads.
 */
#include "platform/pointer.h"

#include <algorithm>

namespace rw {

int buttonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return ButtonLeft;
    case MouseButton::Right: return ButtonRight;
    case MouseButton::Middle: return ButtonMiddle;
    case MouseButton::Other: return 0;
  }
  return 0;
}

void setPointerLimits(Pointer& pointer, int x1, int y1, int x2, int y2) {
  // Corners in any order: (100, 50)-(10, 0) gives the box (10, 0)-(100, 50).
  pointer.limits = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  movePointer(pointer, pointer.x, pointer.y);
}

void limitPointerToScreen(Pointer& pointer, int width, int height) {
  pointer.limits = {0, 0, width - 1, height - 1};
  movePointer(pointer, pointer.x, pointer.y);
}

void movePointer(Pointer& pointer, int x, int y) {
  // The upper limit is never below the lower one, even for an empty screen.
  const PointerLimits& l = pointer.limits;
  // std::clamp needs its low bound not above its high one. A zero-width screen gives x2 = -1, and
  // the max turns the range into 0..0.
  pointer.x = std::clamp(x, l.x1, std::max(l.x1, l.x2));
  pointer.y = std::clamp(y, l.y1, std::max(l.y1, l.y2));
}

int changeButton(Pointer& pointer, MouseButton button, bool down, int x, int y) {
  movePointer(pointer, x, y);
  const int bit = buttonBit(button);
  // Other has bit 0, so its changes leave buttons as they were.
  pointer.buttons = down ? (pointer.buttons | bit) : (pointer.buttons & ~bit);
  if (button == MouseButton::Left) return down ? EventLeftPressed : EventLeftReleased;
  if (button == MouseButton::Right && down) return EventRightPressed;
  return 0;
}

InputEvent pointerEvent(const Pointer& pointer, int flags) {
  InputEvent event;
  event.flags = flags;
  event.x = pointer.x;
  event.y = pointer.y;
  event.buttons = pointer.buttons;
  return event;
}

}  // namespace rw
