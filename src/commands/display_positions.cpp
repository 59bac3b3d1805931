#include "commands/display_positions.h"

#include "render/screens.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/space_fields.h"
#include "waves/units.h"

namespace rw {

namespace {

// The space shows' grid: columns and rows 25 pixels apart with points every
// 5, or a 5-pixel lattice.
constexpr int CoarseStep = 25;
constexpr int FineStep = 5;

}  // namespace

void resetDisplayPositions(ProgramState& ps) {
  ps.systems.followOn = false;
  ps.systems.followedSystem = -1;
  resetLineBaselines(ps);
  resetGridOriginsAndSlots(ps);
  DisplayPositions& d = ps.display;
  if (ps.systems.s2Activated) d.lineBaseline = d.lineBaselineThreeSystems;
}

void setShowGridAndProjection(ProgramState& ps) {
  DisplayPositions& d = ps.display;
  const bool smallScreen = usesFineLattice(ps.show.showIndex);
  d.columnStep = d.rowStep = smallScreen ? FineStep : CoarseStep;
  d.pointStepX = d.pointStepY = FineStep;
  if (smallScreen) {
    // Seen straight from above: exactly 0 and 1, not computed.
    d.viewCos = 0.0;
    d.viewSin = 1.0;
    d.viewScale = TopViewScale;
  } else {
    useObliqueView(d);
  }
}

}  // namespace rw
