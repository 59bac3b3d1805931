// The program's start-up values, which the program starts with and which
// the space bar brings the model back to before the standard set-up plays.
#pragma once

namespace rw {

struct ProgramState;

// Fills the state with its defaults and runs the start-up sequence up to the
// first turn of the main loop.
void initProgramState(ProgramState& ps);

// Brings the model, the screen and the pacing back to their start-up values
// (F4, time zero, no system button, ...), as the standard set-up expects
// them, whatever the demonstration or the user left. What belongs to the
// user stays: the drawn waves (each parked behind its shape's built-in wave,
// which its shape key brings back), the capture and recording counters, a
// recording that runs, the language and the window. The demonstration's own
// record is left to the caller.
void returnToStartUpValues(ProgramState& ps);

}  // namespace rw
