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

// Runs the mode on the given screen (not F1) until the user leaves it or the
// window is closed; then the control panels, the pointer limits and the wave
// buttons come back and the selected shape is selected again.
void runWaveDrawing(ProgramState& ps, int screen);

}  // namespace rw
