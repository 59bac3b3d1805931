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

// The display part of key i: follow mode off, the line rows of both
// layouts, every show's grid origin at the field centre, the system slots
// and the current shifts (three-system layout and line rows while S2 is
// activated), on the current screen.
void resetDisplayPositions(ProgramState& ps);

// On every change of show: the grid steps (columns and rows 25 pixels
// apart with points every 5 up to Show 5, a 5-pixel lattice in shows 6 and
// 7) and the projection of shows 5 to 7 (60 degrees at 0.8, straight on at
// 0.4 in shows 6 and 7).
void setShowGridAndProjection(ProgramState& ps);

// Show 7: the entry of greyLevels for a height of z pixels,
// trunc(z) + 128 kept within 0..255.
int greyLevelIndex(double z);

}  // namespace rw
