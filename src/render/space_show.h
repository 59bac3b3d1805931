// The frame of the space shows 3 to 7: the plane sampled on a grid that
// wraps around a field larger than the window, every sample point moved by
// the waves of the visible systems, each wave wrapped around its own
// system's origin, and drawn as a moving grid (shows 3 and 4), an oblique
// view with heights (show 5), a small lifted lattice (show 6) or a grey
// image (show 7).
#pragma once

#include "platform/surface.h"

namespace rw {

struct ProgramState;

// The frame's changes to the state, made before it is drawn: in follow mode
// gridOffset moves with the followed red cross; followedCrossPx and
// systemOrigin are refreshed.
void advanceSpaceShowFrame(ProgramState& ps);

// Draws the frame of the current space show into the canvas, which the main
// loop has cleared and copies to the screen afterwards; this frame's phase
// speed and radii must be refreshed and the frame advanced first.
void drawSpaceShowFrame(const ProgramState& ps, Surface& canvas);

// Show 7: the entry of greyLevels for a height of z pixels,
// trunc(z) + 128 kept within 0..255.
int greyLevelIndex(double z);

}  // namespace rw
