// Applies the command code of the current turn to the program state.
#pragma once

namespace rw {

struct ProgramState;

// One pass of independent tests in a fixed order; a handler may replace the
// code, and a test further down then matches the new code in the same pass.
void dispatchCommand(ProgramState& ps);

// Insert: the screen saved as save<N>.bmp in the current directory.
void captureScreen(ProgramState& ps);

}  // namespace rw
