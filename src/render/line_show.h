// The frame of the line shows 1 and 2: for each visible system a
// horizontal line carrying its wave, its string ends, its red unit and the
// clocks laid on the line, wrapped around the animation window.
#pragma once

namespace rw {

struct ProgramState;
class Surface;
struct SystemLine;

// Where one system's string lies in this frame, in unwrapped pixel columns
// counted from the line origin (before the follow mode scrolls the frame):
// the red unit's column, the columns the string is plotted on
// (start..end, strictly inside the string in show 1) and the string's ends
// (start0, end0).
struct LineSpan {
  double origin = 0.0;  // v*t + x0, grid units
  double red = 0.0;     // the red unit's grid position
  double redPx = 0.0;
  double start = 0.0;
  double end = 0.0;
  double start0 = 0.0;
  double end0 = 0.0;
};

// Where one system's string lies in the frame: t the time, L the string's length, xr
// the red unit, show the show index (1 = Show 2, whose central wave extends
// on both sides of its centre).
LineSpan computeLineSpan(const SystemLine& system, double t, double L, double xr, int show);

// The time shown by a clock laid at xi (system units) on the system's line
// at grid time t: the system's own time there.
double lineClockTime(const SystemLine& system, double xi, double t);

// The frame's changes to the state, made before it is drawn: the origins of
// the systems at this time, each red unit's column, and in follow mode the
// line origin scrolled by the followed red unit's move.
void advanceLineShowFrame(ProgramState& ps);

// Draws the frame of show 1 or 2 into the canvas, which the main loop has
// cleared; phaseSpeed and profileOuterRadius are this frame's, and the
// frame has been advanced.
void drawLineShowFrame(const ProgramState& ps, Surface& canvas);

}  // namespace rw
