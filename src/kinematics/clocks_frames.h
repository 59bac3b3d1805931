// The marks laid in the plane of shows 3 to 7: the colour frame that draws
// the axes of every system in its colour, the red cross that has the same
// coordinates in every system, and the clocks, laid one by one at the cross
// (key k) or in rows along a grey frame whose origin is the cross (key K).
// Every mark is stored in system coordinates and drawn once for each
// visible system, at that system's own point.
#pragma once

#include <array>

#include "platform/surface.h"
#include "state/field_walk.h"

namespace rw {

struct ProgramState;

// The small mark drawn at a point: the centre pixel and two pixels along
// each arm.
enum class MarkerShape {
  Plus = 0,   // red cross, frame marks, clocks
  XMark = 1,  // positive end of an Ox axis
  YMark = 2,  // positive end of an Oy axis (upright on the screen)
};

struct FrameMark {
  double x = 0.0;  // system coordinates
  double y = 0.0;
  MarkerShape shape = MarkerShape::Plus;
};

template <typename V>
void visitFields(const FrameMark& f, V& v) {
  v("x", f.x);
  v("y", f.y);
  v("shape", f.shape);
}

inline constexpr int ClockTextLength = 20;

struct SpaceClock {
  double x = 0.0;  // system coordinates: the clock stands at this point of every system
  double y = 0.0;
  double a = 0.0;  // grey-frame coordinates, kept for the clocks laid by K
  double b = 0.0;
  MarkerShape shape = MarkerShape::Plus;
  bool upward = false;                       // texts written upwards
  bool onGreyAxis = false;                   // laid by K on an axis of the grey frame
  bool axisTextsHidden = false;              // texts hidden while the other grey axis is labelled
  bool isGreyOrigin = false;                 // the clock at the grey origin: texts always drawn
  std::array<char, ClockTextLength> text{};  // "%.2f;%.2f" of its coordinates
};

template <typename V>
void visitFields(const SpaceClock& c, V& v) {
  v("x", c.x);
  v("y", c.y);
  v("a", c.a);
  v("b", c.b);
  v("shape", c.shape);
  v("upward", c.upward);
  v("onGreyAxis", c.onGreyAxis);
  v("axisTextsHidden", c.axisTextsHidden);
  v("isGreyOrigin", c.isGreyOrigin);
  v("text", bufferText(c.text));
}

// Where a point of a system is drawn in this frame, and the time that
// system's clock reads there.
struct MarkPixel {
  int x = 0;
  int y = 0;
  double t = 0.0;
};

// One whole-degree step of an angle index, kept within -180..180: above 180
// after +1 comes -179, below -180 after -1 comes 179.
int stepDegreeIndex(int index, int direction);

// The canvas pixel of the point (x, y) of system i at the current time, on
// the wrapped field and, in shows 5 to 7, on the oblique view of the plane.
MarkPixel systemPointToPixel(const ProgramState& ps, int system, double x, double y);

// The colour frame for the selected shape: a mark every quarter period on
// both axes, as far as the field allows, or its centre alone once reduced.
// Never more marks than the list holds.
void buildFrameMarks(ProgramState& ps);

// The coordinate text of every clock, in the colour frame or, while z asks
// for it, in the grey frame.
void refreshClockTexts(ProgramState& ps);

// k with the colour frame laid: a clock at the cross is turned (texts
// upwards become horizontal) or removed; with none there, one is laid.
// The list stays sorted by x, then y; with the list full nothing is laid.
void toggleClockAtCross(ProgramState& ps);

// The clocks along both axes of the grey frame, from its origin as far as
// the field allows; with no room at all, the origin clock alone.
void layGreyAxes(ProgramState& ps);

// K with the colour frame laid: lay the grey axes, turn their labels,
// move them to Oy, turn them, remove them; K after a k clock removes all.
// True when the step took every clock away: the clock texts (h and u) are
// then to be shown again.
bool stepGreyFrame(ProgramState& ps);

// The clocks laid by K follow the grey frame's angle.
void rotateGreyClocks(ProgramState& ps);

// J (+1) and j (-1): the red cross turns one degree about the origin on
// its radius, or the grey frame one degree about its origin.
void turnCrossAngle(ProgramState& ps, int direction);
void turnGreyFrame(ProgramState& ps, int direction);

}  // namespace rw
