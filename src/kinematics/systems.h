// How the reference systems S0, S1 and S2 are accelerated: along the line in
// shows 1 and 2, in the plane in shows 3 to 7. Every step is a boost of the
// system's own frame that pivots on the red unit or the red cross, so those
// keep their place and their wave phase.
#pragma once

#include "kinematics/plane_motion.h"

namespace rw {

struct ProgramState;
struct TextStyle;

// Keys Up/Down (S0 or S1) and V/v (S2): one step, sign +1 faster along the
// acceleration direction, -1 the other way; the line step in shows 1 and 2,
// the plane step with the angles refreshed in shows 3 to 7.
void accelerate(ProgramState& ps, int system, int sign);

// One step along the line. Refused when it would go on towards c from
// 0.99999 c; a speed that falls below a0 after having been above it is
// snapped to exact rest.
void accelerateOnLine(ProgramState& ps, int system, int sign);

// One step in the plane about the red cross; a step that carries the system
// beyond 0.99999 c is undone at once. The caller refreshes the angles.
void accelerateInPlane(ProgramState& ps, int system, int sign);

// Brings a system moving in the plane to rest about the red cross, its axes
// left turned by theta_w - theta_u against the grid's.
void returnToRestInPlane(ProgramState& ps, int system);

// Key Z: stops the system at once, on the line or in the plane by the show.
void stopSystem(ProgramState& ps, int system);

// Keys J (+1) and j (-1): the acceleration direction one degree further,
// snapped onto the grey stroke theta_w or its opposite when within half a
// degree of it.
void turnAccelDirection(ProgramState& ps, int system, int direction);

// Key 'o' (with the time already 0): the red cross gets the same
// coordinates in every system.
void alignPlaneSystems(ProgramState& ps);

// Key '=': system `to` takes the whole plane motion of system `from`.
void copyPlaneSystem(ProgramState& ps, int from, int to);

// Key G: the other kind of acceleration, and its steps.
void setAccelKind(ProgramState& ps);

// Start-up and key 'i': every system at rest in the plane with its axes
// along the grid's, steps a0 along x, the plane latches set.
void putPlaneSystemsAtRest(ProgramState& ps);

// The grid event and system time of the point (x, y) of a system at grid
// time t.
GridEvent toGridEvent(const ProgramState& ps, int system, double x, double y, double t);

// The system that Up and Down accelerate: S0 when S0 alone is selected,
// otherwise S1.
int velocityTarget(const ProgramState& ps);

}  // namespace rw
