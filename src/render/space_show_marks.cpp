#include "core/program_state.h"
#include "kinematics/clocks_frames.h"
#include "render/space_show.h"

namespace rw {

// The clocks first, then the colour frame's marks, then the red crosses on
// top of them.
void drawSpaceShowMarks(ProgramState& ps) {
  if (ps.marks.spaceClockCount > 0) drawSpaceClocks(ps);
  drawFrameMarks(ps);
  drawRedCrosses(ps);
}

}  // namespace rw
