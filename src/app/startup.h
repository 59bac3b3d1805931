// The program's start: the state's defaults and the start-up sequence up to
// the first turn of the main loop.
#pragma once

namespace rw {

struct ProgramState;

// Fills the state with its defaults and runs the start-up sequence up to the
// first turn of the main loop.
void initProgramState(ProgramState& ps);

}  // namespace rw
