// The screen keys F1 to F5 and the colour keys c and C, with the two codes
// by which the demonstration carries a black background across a change of
// screen.
#pragma once

namespace rw {

struct ProgramState;

// Key Fn (n = 1..5): screen n - 1, or the next show when that screen is
// already shown. The time steps are rescaled so that each show keeps its
// pace; S2 lives only on F4 and F5.
void selectScreen(ProgramState& ps, int n);

// Key c: the animation background dark blue -> black -> white -> dark blue,
// with drawing colours that stay visible on white.
void cycleBackground(ProgramState& ps);

// Key C: the second drawing colour, the one of the strings of the line
// shows, becomes the first one or a colour that stands apart from it.
void switchSecondColour(ProgramState& ps);

// Codes 0x308 and 0x309 of the demonstration: prepare the background and
// turn the command into 'c'. 0x308 acts only when the background was black
// before the last change of screen, and keeps it black; 0x309 always ends on
// the default background.
void prepareDemoBackground(ProgramState& ps);

// The six text styles drawn on the animation take its background colour.
void writeBackgroundIntoStyles(ProgramState& ps);

}  // namespace rw
