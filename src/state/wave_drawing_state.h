// What the mouse-drawn wave mode holds between the turns of the main loop:
// the visit to the mode, and the pen while it draws a profile.
#pragma once

#include <cstdint>
#include <vector>

namespace rw {

// The current visit to the mode.
struct DrawingSession {
  bool haveMain = false;
  bool haveCompanion = false;
  int worked = 0;  // 0 the main profile, 1 the companion
  bool combined = false;
};

// The pen drawing one profile: column `column` is the next to take, once
// `wait` ticks have passed since `waitStart`, or at once on a click.
struct PenState {
  bool companion = false;  // drawing the companion, over `columns` columns
  int columns = 0;
  int column = 0;
  int endColumn = 0;
  std::int64_t waitStart = 0;
  std::int64_t wait = 0;
  bool lastOne = false;  // a key or a right click ends the main profile
  int mouseX = 0;        // the pointer as last read
  int mouseY = 0;
  bool held = false;
  int backX = 0;  // where the pointer goes back afterwards
  int backY = 0;
  bool startedOnEvent = false;  // the panel turn that started the pen read an event
  std::vector<double> rows;     // pixel row of each drawn column, left to right
};

struct WaveDrawingState {
  DrawingSession session;
  PenState pen;
};

}  // namespace rw
