// The marks laid in the plane of the space shows: the clocks, the colour
// frame's marks and the red crosses, each with its marker.
#pragma once

#include "kinematics/clocks_frames.h"
#include "platform/surface.h"

namespace rw {

struct ProgramState;

// The marks laid in the plane, drawn before the wave points so that these
// cover them: the clocks (when there are any), the colour frame's marks and
// the red crosses. Called only while the colour frame is laid.
void drawSpaceShowMarks(const ProgramState& ps, Surface& canvas);

// The marker in `colour`, clipped by the surface.
void drawMarker(Surface& surface, int x, int y, MarkerShape shape, Colour colour);

// Drawing into the canvas given, for every system whose wave is shown; the
// space frame calls them in the order clocks, frame marks, red crosses,
// before the waves and only while the colour frame is laid.
void drawFrameMarks(const ProgramState& ps, Surface& canvas);

void drawRedCrosses(const ProgramState& ps, Surface& canvas);

void drawSpaceClocks(const ProgramState& ps, Surface& canvas);

}  // namespace rw
