// The dispersive medium's texts: its three yellow lines in the help area (or
// over the picture where the help area has no room), and on F4 the panel of
// the non-dispersive medium with its rest frequency.
#pragma once

namespace rw {

struct ProgramState;
class Surface;

// Where the F4 text panel of the non-dispersive medium starts: under the
// acceleration-kind label that follows the velocity window.
int mediumPanelY(const ProgramState& ps);

// The dispersive medium's three yellow lines at the top of the help area,
// or, in the non-dispersive medium, the help put back and on F4 the panel
// "Milieu non dispersif" with the rest frequency. Nothing on F1. It also
// keeps the lines' texts for the frames that write them over the picture,
// and whether they cover the help.
void drawMediumText(ProgramState& ps);

// On a screen whose help area has no room for the dispersive medium's three
// lines (F2), writes them over the bottom of the picture just copied to the
// screen; called after every frame, it does nothing elsewhere.
void drawMediumTextOverPicture(const ProgramState& ps, Surface& screen);

}  // namespace rw
