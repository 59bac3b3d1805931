#include "kinematics/systems.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/units.h"

namespace rw {

namespace {

constexpr double c = WaveSpeed;
constexpr double a0 = BaseAccelStep;

PlaneMotion& planeOf(ProgramState& ps, int system) { return ps.systems.planeMotion[idx(system)]; }

// The red cross as a grid event at the current time: the pivot of the plane
// steps and of the return to rest.
Vec3 crossEvent(const ProgramState& ps, const PlaneMotion& m) {
  const double t = ps.loop.simTime;
  const GridEvent g = toGridEvent(m, ps.marks.redCross.x, ps.marks.redCross.y, t);
  return {g.x, g.y, t};
}

// x - 2 pi floor((x + pi) / 2 pi): the angle brought into [-pi, pi).
double wrapAngle(double x) { return x - 2 * Pi * std::floor((x + Pi) / (2 * Pi)); }

// A step made inside the return to rest: the latch is held so that the
// step cannot start another return to rest.
void latchedStep(ProgramState& ps, int system, int sign) {
  ps.systems.planeRestLatch[idx(system)] = true;
  accelerateInPlane(ps, system, sign);
}

}  // namespace

void accelerate(ProgramState& ps, int system, int sign) {
  if (isLineShow(ps.show.showIndex)) {
    accelerateOnLine(ps, system, sign);
    return;
  }
  accelerateInPlane(ps, system, sign);
  refreshVelocityAngles(planeOf(ps, system));
}

void accelerateOnLine(ProgramState& ps, int system, int sign) {
  SystemLine& s = ps.line.systems[idx(system)];
  const double ratio = s.velocity / c;
  if (sign > 0 && ratio >= SpeedLimitRatio) return;
  if (sign < 0 && ratio <= -SpeedLimitRatio) return;

  LineStep& step = ps.line.steps[idx(system)];
  boostAboutRedUnit(ps, system, step, sign);

  // Decelerated through zero: stop exactly once, so that the next step in
  // either direction starts from v = 0. A step that lands on exactly 0 (Up
  // then Down cancel exactly) stops and latches too: otherwise the next
  // Down, whose speed rounds to just under a0, would be taken for a crossing
  // and swallowed.
  bool& latch = ps.systems.lineRestLatch[idx(system)];
  const double speed = std::fabs(s.velocity);
  if (speed < a0 && !latch) {
    snapToRest(ps, system);
    latch = true;
  } else {
    latch = false;
  }
  if (ps.systems.accelKind == 1) step = lineStepKind1(s.contraction);
}

void accelerateInPlane(ProgramState& ps, int system, int sign) {
  PlaneMotion& m = planeOf(ps, system);
  const Vec3 e = crossEvent(ps, m);
  const Mat3& A = sign > 0 ? m.accelPlus : m.accelMinus;
  const Mat3& inverseA = sign > 0 ? m.accelMinus : m.accelPlus;

  // The cross event keeps its system coordinates: O absorbs the change of N
  // there.
  const Mat3 n = multiply(A, m.toSystem);
  const Vec3 d = multiply(subtract(m.toSystem, n), e);
  for (std::size_t i = 0; i < 3; ++i) m.shift[i] = m.shift[i] + d[i];
  m.toSystem = n;
  m.toGrid = multiply(m.toGrid, inverseA);
  deriveVelocities(m);

  SystemsState& s = ps.systems;
  bool& latch = s.planeRestLatch[idx(system)];
  if (m.speed > 0 && m.speed < 0.999 * a0 && !latch) {
    returnToRestInPlane(ps, system);
    return;
  }
  latch = false;

  if (m.speed / c > SpeedLimitRatio) {
    s.undoing = true;
    accelerateInPlane(ps, system, -sign);
  } else if (s.undoing) {
    s.undoing = false;
  } else if (s.accelKind == 1) {
    setPlaneStep(m, m.planeContraction * a0);
  }
}

void returnToRestInPlane(ProgramState& ps, int system) {
  SystemsState& s = ps.systems;
  if (s.planeRestLatch[idx(system)]) return;
  PlaneMotion& m = planeOf(ps, system);

  // Too slow for its direction to be trusted: push it one step along the
  // acceleration direction, and if that left it slower than a0, two steps
  // back, so that theta_u and theta_w come from a well defined velocity.
  if (m.speed < a0 / 10) {
    latchedStep(ps, system, +1);
    if (m.speed < a0) {
      latchedStep(ps, system, -1);
      latchedStep(ps, system, -1);
    }
  }
  refreshVelocityAngles(m);

  const Vec3 e = crossEvent(ps, m);
  const double d = m.oppositeGridAngle - m.velocityAngle;
  const double co = std::cos(d);
  const double si = std::sin(d);
  const Mat3 n{{{co, -si, 0.0}, {si, co, 0.0}, {0.0, 0.0, 1.0}}};
  const Vec3 shiftChange = multiply(subtract(m.toSystem, n), e);
  for (std::size_t i = 0; i < 3; ++i) m.shift[i] = m.shift[i] + shiftChange[i];
  m.toSystem = n;
  m.toGrid = {{{co, si, 0.0}, {-si, co, 0.0}, {0.0, 0.0, 1.0}}};

  m.velocityOnGrid = {0.0, 0.0};
  m.oppositeGridVelocity = {0.0, 0.0};
  m.speed = 0.0;
  m.planeContraction = 1.0;
  s.planeRestLatch[idx(system)] = true;
  if (s.accelKind == 1) setPlaneStep(m, a0);
}

void stopSystem(ProgramState& ps, int system) {
  if (isLineShow(ps.show.showIndex)) {
    snapToRest(ps, system);
    // At rest with the latch set, as a step that decelerates through zero
    // leaves it: the next step then moves the system.
    ps.systems.lineRestLatch[idx(system)] = true;
  } else {
    returnToRestInPlane(ps, system);
  }
}

void turnAccelDirection(ProgramState& ps, int system, int direction) {
  PlaneMotion& m = planeOf(ps, system);
  int& index = m.accelAngleIndex;
  index += direction;
  if (direction > 0 && index > DirectionStepsPerHalfTurn) index = 1 - DirectionStepsPerHalfTurn;
  if (direction < 0 && index < -DirectionStepsPerHalfTurn) index = DirectionStepsPerHalfTurn - 1;
  double angle = index * Pi / DirectionStepsPerHalfTurn;

  // Lying on the grey stroke, or against it, lets the user decelerate the
  // system straight back through rest.
  const double grey = m.oppositeGridAngle;
  if (std::fabs(grey - angle) < DirectionSnapTolerance) angle = grey;
  if (std::fabs(wrapAngle(grey + Pi) - angle) < DirectionSnapTolerance)
    angle = wrapAngle(grey + Pi);
  setAccelAngle(m, angle);
}

void alignPlaneSystems(ProgramState& ps) {
  const RedCross& cross = ps.marks.redCross;
  const Vec3 e{cross.x, cross.y, 0.0};
  for (PlaneMotion& m : ps.systems.planeMotion) {
    const Vec3 ne = multiply(m.toSystem, e);
    for (std::size_t i = 0; i < 3; ++i) m.shift[i] = e[i] - ne[i];
  }
}

void copyPlaneSystem(ProgramState& ps, int from, int to) {
  ps.systems.planeMotion[idx(to)] = ps.systems.planeMotion[idx(from)];
}

void setAccelKind(ProgramState& ps) {
  SystemsState& s = ps.systems;
  s.accelKind ^= 1;
  for (int k = 0; k < 3; ++k) {
    if (s.accelKind == 1) {
      ps.line.steps[idx(k)] = lineStepKind1(ps.line.systems[idx(k)].contraction);
    } else {
      ps.line.steps[idx(k)] = lineStepKind0();
      setPlaneStep(planeOf(ps, k), a0);
    }
  }
}

void putPlaneSystemsAtRest(ProgramState& ps) {
  SystemsState& s = ps.systems;
  s.planeMotion.fill(planeMotionAtRest());
  s.planeRestLatch = {true, true, true};
  s.undoing = false;
}

GridEvent toGridEvent(const ProgramState& ps, int system, double x, double y, double t) {
  return toGridEvent(ps.systems.planeMotion[idx(system)], x, y, t);
}

int velocityTarget(const ProgramState& ps) { return ps.systems.selectedSystem == 0 ? 0 : 1; }

}  // namespace rw
