// The main loop's turn: a frame, the time advance and one command while the
// program animates; or one step of the mode that holds the input (the quit
// confirmation, the mouse-drawn wave and its pen). A backend calls runTurn
// over and over, pacing the turns by turnsPerSecond; nothing here waits (the
// slowdown's delay only holds the next turn back, see Platform::delayMs).
#pragma once

namespace rw {

struct ProgramState;

enum class TurnResult { Continue, Quit };

// One turn in the current mode (ps.loop.mode): reads at most one event and
// hands it to the mode. Quit once the user confirmed Escape.
TurnResult runTurn(ProgramState& ps);

// Ends a holding mode at once, as if its input had run out: the quit
// confirmation ends the program (Quit), the drawing mode is left with what
// was drawn. Animating: nothing to do.
TurnResult endHoldingMode(ProgramState& ps);

// Adds dt to the animation time, at once or, with the W/w slowdown, only
// when extraDelay ticks have passed since the last advance; while slowed
// down, every turn also holds the next one back by 20 ms.
void advanceTime(ProgramState& ps);

// Turns per second of the pacing: 300 in the line shows and 60 in the space
// shows on F4, scaled by 3/dtFactor on the other screens, so that each show
// moves at the speed its time step was tuned for. A non-negative override
// fixes the rate (0 = unpaced). The holding modes poll their input at once
// after an event and rest 5 ms after a turn that found none, whatever the
// override.
double turnsPerSecond(const ProgramState& ps, double overrideRate);

}  // namespace rw
