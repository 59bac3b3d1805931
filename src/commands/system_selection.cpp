#include "commands/system_selection.h"

#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/info_panels.h"

namespace rw {

void updateSystemSelection(ProgramState& ps) {
  SystemsState& s = ps.systems;
  s.selectedSystem = s.s2Button ? 2 : s.s1Button ? 1 : s.s0Button ? 0 : -1;
  s.systemButtonsCode = s.s0Button + 2 * s.s1Button + 4 * s.s2Button + 8 * s.s2Activated;
  const int low = s.systemButtonsCode & 7;
  // With the grey frame shown, switching S0 or S1 off and on again swaps
  // what j/J turn between the red cross's angle and the grey frame.
  if (ps.marks.greyFrameStep != 0 && low == 3) ps.marks.gridAngleMode = !ps.marks.gridAngleMode;
  if (isLineShow(ps.show.showIndex)) {
    s.crossMoveMode = 0;
  } else {
    s.crossMoveMode = low == 1 ? 1 : low == 2 ? 2 : 0;
  }
  // The red-cross readout says along which line the cross now moves.
  showCrossField(ps, ps.platform->screen());
}

}  // namespace rw
