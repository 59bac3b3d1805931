// One turn of the animation loop, the time advance and its pacing, and the
// confirmation that ends the program.
#pragma once

namespace rw {

struct ProgramState;

enum class TurnResult { Continue, Quit };

// Draws one frame, advances the time, reads at most one event and applies
// the command it gives. Quit once the user confirmed Escape.
TurnResult runTurn(ProgramState& ps);

// Adds dt to the animation time, at once or, with the W/w slowdown, only
// when extraDelay ticks have passed since the last advance.
void advanceTime(ProgramState& ps);

// Asks "Exit ? (y/n) " and reads keys until the answer; true to end the
// program (also when the window was closed meanwhile).
bool confirmQuit(ProgramState& ps);

// Turns per second of the pacing: 300 in the line shows and 60 in the space
// shows on F4, scaled by 3/dtFactor on the other screens, so that each show
// moves at the speed its time step was tuned for. A non-negative override
// fixes the rate (0 = unpaced).
double turnsPerSecond(const ProgramState& ps, double overrideRate);

}  // namespace rw
