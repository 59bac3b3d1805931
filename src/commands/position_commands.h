// Where things are drawn (r, R, m, M), where the red unit and the red cross
// stand (the Right and Left arrows), the clock keys k, K and z, and the
// re-initialisation i.
#pragma once

namespace rw {

struct ProgramState;

// r and R: in shows 1 and 2 the line picture 2 pixels left (r) or right
// (R); in shows 3 to 7 a system's display shift or the grid origin, by the
// system buttons.
void shiftHorizontally(ProgramState& ps, int key);

// m and M: in shows 1 and 2 the systems' lines apart (m) or closer (M); in
// shows 3 to 7 a vertical display shift by the system buttons.
void shiftVertically(ProgramState& ps, int key);

// Right (+1) and Left (-1): the red unit, or in shows 3 to 7 the red cross
// along the colour Ox (S0 alone selected), Oy (S1 alone) or its radius,
// one step on a grid of a period / 80.
void moveRedMark(ProgramState& ps, int direction);

// The red cross of shows 3 to 7 one step along the colour Ox (axis 0) or
// Oy (axis 1), within the shown half length, its radius and angle after it.
void moveCrossAlongAxis(ProgramState& ps, int axis, int direction);

// k in shows 1 and 2: a clock at the red unit is removed, or one is laid
// there; the list stays sorted and never grows beyond its 250 places.
void toggleLineClock(ProgramState& ps);

// K in shows 1 and 2: every clock removed, or with none laid one every
// quarter period along the shown length.
void toggleLineClockSet(ProgramState& ps);

// The keys k, K and z, by the show group.
void clockKey(ProgramState& ps);
void clockSetKey(ProgramState& ps);
void greyOriginKey(ProgramState& ps);

// j and J with S0 and S1 on, S2 off and the colour frame laid: the grey
// frame when gridAngleMode is set, else the red cross's angle.
void turnCrossOrGreyFrame(ProgramState& ps, int direction);

// Key i: time, velocities, red marks, clocks, frames and display positions
// back to their defaults; ends with the code 'T' while S2 is activated so
// that the same pass deactivates it.
void reinitialise(ProgramState& ps);

// The first k or K of the space shows: the colour frame is laid.
void layColourFrame(ProgramState& ps);

// z in the space shows: reduce, then remove the colour frame while no clock
// exists; with the grey frame shown, switch the frame of the clock texts.
void zFrameAction(ProgramState& ps);

// After every clock is removed: the time and coordinate texts that h and u
// hid are shown again, with their buttons.
void showClockTexts(ProgramState& ps);

}  // namespace rw
