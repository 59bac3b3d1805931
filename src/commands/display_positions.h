// Where the shows are laid out and how the space shows are seen: the parts
// of DisplayPositions that the show and position commands set.
#pragma once

namespace rw {

struct ProgramState;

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

}  // namespace rw
