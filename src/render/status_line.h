// The status line under the animation window: where every visible system
// puts the red unit (shows 1 and 2, while clocks are laid on the line) or
// the red cross (shows 3 to 7, while the colour frame is laid), in grid
// coordinates, one field per system; the program's title when no
// coordinates are shown, and on F4 always. Nothing is written on F1.
#pragma once

namespace rw {

struct ProgramState;
class Surface;

// Whether coordinates are shown: the colour frame laid in shows 3 to 7,
// clocks laid on the line in shows 1 and 2.
bool statusCoordinatesShown(const ProgramState& ps);

// Clears the status band and writes the title and the fixed labels.
void drawStatusLabels(const ProgramState& ps, Surface& screen);

// Writes the coordinate fields over blanks, after each frame copy.
void drawStatusCoordinates(const ProgramState& ps, Surface& screen);

}  // namespace rw
