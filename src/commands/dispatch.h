// Applies the command code of the current turn to the program state.
#pragma once

#include <string>

namespace rw {

struct ProgramState;

// One pass of independent tests in a fixed order; a handler may replace the
// code, and a test further down then matches the new code in the same pass.
void dispatchCommand(ProgramState& ps);

// What the wave buttons and panels show once the mouse-drawn wave mode is
// left.
void afterWaveDrawing(ProgramState& ps);

// A right click on one of the few buttons that take it: the selected shape's
// wave button sets or clears its "*" mark; the F button of the current
// screen shows the previous show; H, s, S, ++ and -- give the codes
// ':', ',', ';', '!' and '_'. Elsewhere the code of the turn stays as it is.
void applyRightClick(ProgramState& ps);

}  // namespace rw
