// How the mouse over the button panel becomes command codes: the hit test
// and the press, release and auto-repeat rules of each kind of button.
#pragma once

#include <cstdint>

namespace rw {

struct ProgramState;

inline constexpr std::int64_t RepeatDelay = 500000;    // ticks before the first repeat
inline constexpr std::int64_t RepeatInterval = 25000;  // ticks between repeats

// The last button among first..last whose inside (borders excluded) holds
// the point (x, y), or -1.
int buttonAtPoint(const ProgramState& ps, int first, int last, int x, int y);

// The same at the mouse position of the current event.
int buttonAt(const ProgramState& ps, int first, int last);

// Advances the press state with the current event and returns the code the
// click gives in this turn, or -1.
int clickCode(ProgramState& ps, int first, int last);

}  // namespace rw
