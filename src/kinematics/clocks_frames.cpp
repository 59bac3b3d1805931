/*
 * Turns system points into canvas pixels and keeps the colour frame marks and the angles of the
 * red cross and grey frame. systemPointToPixel carries a point through its system's motion at the
 * current simulation time, wraps it onto the field and, in the oblique shows, tilts it.
 * buildFrameMarks spaces its marks by the selected wave's period. Both turn functions step their
 * angle through stepDegreeIndex, so each stays a whole number of degrees; turnGreyFrame then moves
 * the grey clocks to the new angle.
 */
#include "kinematics/clocks_frames.h"

#include <cmath>

#include "kinematics/systems.h"
#include "state/index.h"
#include "state/program_state.h"
#include "waves/units.h"

namespace rw {

namespace {

constexpr int DegreesPerHalfTurn = DirectionStepsPerHalfTurn;
// 4n + 1 marks fill the list at n = 62.
constexpr int MaxFrameHalfCount = (MarkListCapacity - 1) / 4;

}  // namespace

int stepDegreeIndex(int index, int direction) {
  index += direction;
  // Only the step that crosses an end wraps, so both 180 and -180 can be held: 180 after +1 gives
  // 181, which becomes -179, the same direction as 181 degrees.
  if (direction > 0 && index > DegreesPerHalfTurn) index = 1 - DegreesPerHalfTurn;
  if (direction < 0 && index < -DegreesPerHalfTurn) index = DegreesPerHalfTurn - 1;
  return index;
}

MarkPixel systemPointToPixel(const ProgramState& ps, int system, double x, double y) {
  const DisplayPositions& d = ps.display;
  const GridEvent g = toGridEvent(ps, system, x, y, ps.loop.simTime);
  const double Wf = d.fieldWidth;
  const double Hf = d.fieldHeight;
  const auto& shift = d.systemShift[idx(system)];

  double u = PxPerUnit * g.x + d.gridOffset[0] + PxPerUnit * shift[0];
  // Wraps u into [0, Wf): with u = -10 and Wf = 800, floor gives -1 and u becomes 790.
  u = u - std::floor(u / Wf) * Wf;
  // Grid y is subtracted because screen rows grow downwards.
  double v = d.gridOffset[1] - PxPerUnit * g.y - PxPerUnit * shift[1];
  v = v - std::floor(v / Hf) * Hf;
  // Shows 5 to 7: the oblique view of the plane, without height.
  if (isPerspectiveShow(ps.show.showIndex)) {
    const double xc = d.perspectiveCentreX;
    const double yc = d.perspectiveCentreY;
    // The height above the centre, yc - v, shears u by viewCos and shrinks by viewSin, and both
    // offsets are scaled about the centre.
    u = xc + ((u - xc) + (yc - v) * d.viewCos) * d.viewScale;
    v = yc - (yc - v) * d.viewSin * d.viewScale;
  }
  // trunc rounds towards zero, and the field margins turn field pixels into canvas pixels; g.t is
  // the system's clock reading at that event.
  return {static_cast<int>(std::trunc(u - d.fieldMarginX)),
          static_cast<int>(std::trunc(v - d.fieldMarginY)), g.t};
}

void buildFrameMarks(ProgramState& ps) {
  MarksState& m = ps.marks;
  if (m.frameReduced) {
    m.frameMarks[0] = {0.0, 0.0, MarkerShape::XMark};
    m.frameMarkCount = 1;
    return;
  }
  const double p = ps.wave.wavePeriods[idx(ps.wave.waveIndex)];
  const double Wf = ps.display.fieldWidth;
  const double Hf = ps.display.fieldHeight;
  // The frame's full width n p/2 stays below the field's width and height.
  int n = 2 * ps.wave.halfPeriodsShown;
  while (n > 0 && (PxPerUnit * n * p / 2 >= Wf || PxPerUnit * n * p / 2 >= Hf)) --n;
  // A frame too fine for the list keeps the marks nearest the centre.
  if (n > MaxFrameHalfCount) n = MaxFrameHalfCount;

  // The Ox pass lays 2n + 1 marks and the Oy pass 2n, so 4n + 1 in all, which is what
  // MaxFrameHalfCount bounds. With n = 2, Ox gets -p/2, -p/4, 0, p/4 and an XMark at p/2.
  int count = 0;
  for (int j = 0; j <= 2 * n; ++j) {
    const MarkerShape shape = j == 2 * n ? MarkerShape::XMark : MarkerShape::Plus;
    m.frameMarks[idx(count++)] = {(j - n) * p / 4, 0.0, shape};
  }
  for (int j = 0; j <= 2 * n; ++j) {
    if (j == n) continue;  // the centre is already on Ox
    const MarkerShape shape = j == 2 * n ? MarkerShape::YMark : MarkerShape::Plus;
    m.frameMarks[idx(count++)] = {0.0, (j - n) * p / 4, shape};
  }
  m.frameMarkCount = count;
}

void turnCrossAngle(ProgramState& ps, int direction) {
  RedCross& cross = ps.marks.redCross;
  cross.angleIndex = stepDegreeIndex(cross.angleIndex, direction);
  // Degrees become radians: index 90 gives pi/2.
  cross.angle = cross.angleIndex * Pi / DegreesPerHalfTurn;
  cross.cosAngle = std::cos(cross.angle);
  cross.sinAngle = std::sin(cross.angle);
  // The cross keeps its radius and moves round the origin.
  cross.x = cross.radius * cross.cosAngle;
  cross.y = cross.radius * cross.sinAngle;
}

void turnGreyFrame(ProgramState& ps, int direction) {
  MarksState& m = ps.marks;
  m.greyFrameAngleIndex = stepDegreeIndex(m.greyFrameAngleIndex, direction);
  m.greyFrameAngle = m.greyFrameAngleIndex * Pi / DegreesPerHalfTurn;
  m.greyFrameCos = std::cos(m.greyFrameAngle);
  m.greyFrameSin = std::sin(m.greyFrameAngle);
  // Called after the new cos and sin are stored, since the clocks are placed from them.
  rotateGreyClocks(ps);
}

}  // namespace rw
