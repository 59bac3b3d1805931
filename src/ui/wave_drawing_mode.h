// Key f: the mode in which a wave profile, and optionally its companion, is
// drawn with the mouse or taken over from the marked wave, then smoothed and
// rotated, over the wave-drawing panel laid on the control panels.
#pragma once

#include <cstdint>

namespace rw {

struct ProgramState;

// How long the pen waits before it takes the next column, in ticks: a column
// every 40 000 ticks while the button is held, 400 000 after a click.
inline constexpr std::int64_t PenColumnWait = 40000;
inline constexpr std::int64_t PenWaitAfterClick = 400000;

// The mode is a state of the main loop (LoopMode::DrawingWave, and
// LoopMode::PenDrawing while the pen draws); each turn of the loop gives it
// the event it read, if any (`got`), in ps.loop.event, which without an
// event holds the pointer's state of the moment.

// Key f (not on F1): the panel laid over the control panels and the field
// in the animation window; the loop's mode becomes DrawingWave.
void enterWaveDrawing(ProgramState& ps);

// One turn of the panel: its buttons and keys. True once the user left the
// mode; the control panels, the pointer limits and the wave buttons are
// back and the mode is Animating again.
bool waveDrawingTurn(ProgramState& ps, bool got);

// The pen: true when the wait for its next column is over, and the column
// must be taken without reading input (penColumnTurn); else penTurn reads.
bool penColumnDue(ProgramState& ps);
void penColumnTurn(ProgramState& ps);
void penTurn(ProgramState& ps, bool got);

// Ends the mode at once, as leaving it does (the window was closed or a
// scripted run has no more input); a drawing under way is kept as far as
// it went.
void closeWaveDrawing(ProgramState& ps);

}  // namespace rw
