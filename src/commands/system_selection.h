// The three system buttons S0, S1, S2 and what they select for the
// commands that act on "the" system.
#pragma once

namespace rw {

struct ProgramState;

// Recomputes selectedSystem, systemButtonsCode and crossMoveMode after a
// change of the system buttons (and after T and i).
void updateSystemSelection(ProgramState& ps);

}  // namespace rw
