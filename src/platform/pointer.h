// The program's pointer as every backend keeps it: where it stands, always
// inside the limits the program set, and which buttons it holds. Plain data
// and pure functions, so that each backend only turns its own events (SDL's,
// the browser's, a script's) into calls here, and the rules are tested
// without a window or a page.
#pragma once

#include "platform/platform.h"

namespace rw {

// The box the pointer may stand in, inclusive. A screen of no width or
// height gives a box of one point, (0, 0).
struct PointerLimits {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct Pointer {
  int x = 0;
  int y = 0;
  int buttons = 0;  // ButtonBit bits
  PointerLimits limits;
};

// A mouse button, whatever number the backend's events give it.
enum class MouseButton { Left, Right, Middle, Other };

// The ButtonBit of a button; 0 for one the program does not follow.
int buttonBit(MouseButton button);

// Limits between two corners given in any order; the pointer moves inside.
void setPointerLimits(Pointer& pointer, int x1, int y1, int x2, int y2);
// Limits to the whole of a new screen mode; the pointer moves inside.
void limitPointerToScreen(Pointer& pointer, int width, int height);

// Moves the pointer to (x, y), or to the nearest point inside its limits:
// a move of the mouse and a warp of the program's alike.
void movePointer(Pointer& pointer, int x, int y);

// A button goes down or up at (x, y): the pointer moves there and holds or
// lets go of the button. Returns the InputFlag the program is told of it:
// EventLeftPressed, EventLeftReleased or EventRightPressed; 0 when the
// program reads nothing of this change (the right button's release, the
// middle button, others).
int changeButton(Pointer& pointer, MouseButton button, bool down, int x, int y);

// An event with these flags, carrying the pointer's place and buttons.
InputEvent pointerEvent(const Pointer& pointer, int flags = 0);

}  // namespace rw
