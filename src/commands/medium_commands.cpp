/*
 * Switches the medium or steps its dispersion coefficient, then reruns the wave selection and
 * phase-speed framing and redraws the medium text, period field and legend; a switch also reloads
 * the medium's sub-show entry, its button and the description.
 */
#include "commands/medium_commands.h"

#include <algorithm>
#include <cmath>

#include "render/medium_text.h"
#include "render/wave_legend.h"
#include "state/button_ids.h"
#include "state/program_state.h"
#include "ui/button_panel.h"
#include "ui/info_panels.h"
#include "waves/dispersive_medium.h"
#include "waves/space_fields.h"
#include "waves/wave_profiles.h"

namespace rw {

void toggleMedium(ProgramState& ps) {
  MediumState& m = ps.medium;
  m.dispersive = !m.dispersive;
  toggleButton(ps, button::Dispersive);
  // Both inner half-period counts are zeroed before mediumEntry() is loaded, so the load starts
  // from none.
  ps.wave.innerHalfPeriods = 0;
  m.centralInnerCount = 0;
  loadSubShowEntry(ps, mediumEntry(ps));
  refreshWaveSelection(ps);
  framePhaseSpeed(ps);
  drawMediumText(ps);
  showDescription(ps, ps.platform->screen(), ps.show.screenIndex);
  showPeriodField(ps, ps.platform->screen());
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

void leaveDispersiveMedium(ProgramState& ps) {
  if (ps.medium.dispersive) toggleMedium(ps);
}

void changeDispersion(ProgramState& ps, int sign) {
  double& kappa = ps.medium.dispersionCoefficient;
  kappa = std::clamp(kappa + sign * DispersionStep, -DispersionLimit, DispersionLimit);
  // After clamping to ±DispersionLimit, a value within DispersionSnap of zero becomes exactly 0,
  // so floating-point drift from repeated steps cannot leave a tiny nonzero kappa.
  if (std::fabs(kappa) < DispersionSnap) kappa = 0.0;
  refreshWaveSelection(ps);
  framePhaseSpeed(ps);
  drawMediumText(ps);
  showPeriodField(ps, ps.platform->screen());
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

}  // namespace rw
