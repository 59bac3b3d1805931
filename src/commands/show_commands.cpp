#include "commands/show_commands.h"

#include <cmath>
#include <cstddef>

#include "commands/display_positions.h"
#include "commands/medium_commands.h"
#include "commands/system_selection.h"
#include "kinematics/systems.h"
#include "render/medium_text.h"
#include "render/screens.h"
#include "render/space_show.h"
#include "render/status_line.h"
#include "render/wave_legend.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_panel.h"
#include "ui/info_panels.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace {

constexpr std::size_t TwoSystems = 0;
constexpr std::size_t ThreeSystems = 1;

// The display shifts of S0 up to system `last` kept in, or taken back from,
// one layout of the current show's slots (in units, and in pixels as well).
void storeShifts(ProgramState& ps, std::size_t layout, int last) {
  DisplayPositions& d = ps.display;
  auto& slots = d.systemSlots[idx(ps.show.showIndex)][layout];
  for (int s = 0; s <= last; ++s) slots[idx(s)] = d.systemShift[idx(s)];
}

void loadShifts(ProgramState& ps, std::size_t layout, int last) {
  DisplayPositions& d = ps.display;
  const auto& slots = d.systemSlots[idx(ps.show.showIndex)][layout];
  for (int s = 0; s <= last; ++s) {
    d.systemShift[idx(s)] = slots[idx(s)];
    d.systemShiftPx[idx(s)] = {static_cast<int>(std::lround(slots[idx(s)][0] * 25)),
                               static_cast<int>(std::lround(slots[idx(s)][1] * 25))};
  }
}

// Clocks laid in one group of shows only are shown again on arriving in the
// other group, so that the ones laid there later do not start hidden.
void showClocksOnGroupChange(ProgramState& ps, int oldShow) {
  MarksState& m = ps.marks;
  const bool toSpace = isLineShow(oldShow) && !isLineShow(ps.show.showIndex);
  const bool toLine = !isLineShow(oldShow) && isLineShow(ps.show.showIndex);
  const bool onlyLineClocks = m.lineClockCount != 0 && m.spaceClockCount == 0;
  const bool onlySpaceClocks = m.spaceClockCount != 0 && m.lineClockCount == 0;
  if (!(toSpace && onlyLineClocks) && !(toLine && onlySpaceClocks)) return;
  // h and u are lit while what they hide is hidden.
  if (!m.showClocks) {
    m.showClocks = true;
    toggleButton(ps, button::HideClocks);
  }
  if (!m.showClockCoords) {
    m.showClockCoords = true;
    toggleButton(ps, button::ClockCoords);
  }
}

// Switching to F4 on the way to S2, whose panel only F4 and F5 have.
void changeToF4(ProgramState& ps) {
  LoopState& l = ps.loop;
  const auto& factor = ps.show.dtFactor;
  const double ratio = factor[ScreenF4] / factor[idx(ps.show.screenIndex)];
  l.dt *= ratio;
  l.dtSetting *= ratio;
  l.dtLineShows *= ratio;
  l.dtSpaceShows *= ratio;
  ps.show.screenIndex = ScreenF4;
  setUpScreen(ps, ScreenF4);
  lightSelectedWaveAndMode(ps);
  if (!ps.medium.dispersive) ps.wave.innerHalfPeriods = 0;
}

void deactivateS2(ProgramState& ps) {
  SystemsState& s = ps.systems;
  DisplayPositions& d = ps.display;
  s.waveVisible[2] = false;
  s.s2Activated = false;
  toggleButton(ps, button::ThirdSystem);
  hideS2Panel(ps);

  d.lineBaselineThreeSystems = d.lineBaseline;
  d.lineBaseline[0] = d.lineBaselineTwoSystems[0];
  d.lineBaseline[1] = d.lineBaselineTwoSystems[1];
  storeShifts(ps, ThreeSystems, 2);
  loadShifts(ps, TwoSystems, 1);
  ps.loop.lastActiveButton = button::LastActiveWithoutS2;

  if (!s.waveVisible[0] && !s.waveVisible[1]) {
    s.waveVisible[0] = true;
    toggleButton(ps, button::WaveS0);
  }
  if (s.s2Button) {
    s.s2Button = false;
    toggleButton(ps, button::SystemS2);
  }
  if (s.followOn && s.followedSystem == 2) {
    s.followOn = false;
    s.followedSystem = -1;
    toggleButton(ps, button::Follow);
  }
}

void activateS2(ProgramState& ps) {
  SystemsState& s = ps.systems;
  DisplayPositions& d = ps.display;
  toggleButton(ps, button::ThirdSystem);

  d.lineBaselineTwoSystems[0] = d.lineBaseline[0];
  d.lineBaselineTwoSystems[1] = d.lineBaseline[1];
  d.lineBaseline = d.lineBaselineThreeSystems;
  ps.loop.lastActiveButton = button::LastActiveWithS2;

  // The first time, S2 starts out moving as S1 does; afterwards it comes
  // back with the motion it had.
  if (s.s2FirstActivation) {
    copySystem(ps, 1, 2);
    copyPlaneSystem(ps, 1, 2);
    s.s2FirstActivation = false;
  }
  storeShifts(ps, TwoSystems, 1);
  loadShifts(ps, ThreeSystems, 2);

  showS2Panel(ps);
  s.s2Activated = true;
  showS2Fields(ps, ps.platform->screen(), ps.show.screenIndex);
  showS2SpeedField(ps, ps.platform->screen(), ps.show.screenIndex);
  s.waveVisible[2] = true;
  ps.show.buttonLit[idx(button::WaveS2)] = false;
  toggleButton(ps, button::WaveS2);
}

}  // namespace

void stepShow(ProgramState& ps, int screen, int step) {
  ShowState& show = ps.show;
  LoopState& l = ps.loop;
  DisplayPositions& d = ps.display;
  const int oldShow = show.showIndex;

  d.lineOrigin[idx(oldShow)] = d.currentLineOrigin;
  (isLineShow(oldShow) ? l.dtLineShows : l.dtSpaceShows) = l.dtSetting;

  show.showIndex = ((oldShow + step) % ShowCount + ShowCount) % ShowCount;
  d.currentLineOrigin = d.lineOrigin[idx(show.showIndex)];

  // Each group of shows keeps its own time step; a frozen picture stays
  // frozen.
  l.dtSetting = isLineShow(show.showIndex) ? l.dtLineShows : l.dtSpaceShows;
  if (l.dt != 0) l.dt = l.dtSetting;
  const bool fieldsDrawn = !isKeysOnlyScreen(screen);
  if (fieldsDrawn) showTimeStepField(ps, ps.platform->screen());

  if (isLineShow(show.showIndex) && show.planeWave) {
    show.planeWave = false;
    toggleButton(ps, button::PlaneWave);
  }
  show.profileRow = profileRowFor(show.showIndex, show.subShow);
  ps.medium.centralInnerCount = 0;
  ps.wave.innerHalfPeriods = 0;

  showClocksOnGroupChange(ps, oldShow);

  drawStatusLabels(ps, ps.platform->screen());
  loadSubShowEntry(ps, mediumEntry(ps));
  // N is capped again for the width the new show gives the wave (half of it
  // beyond Show 1), and the amplitudes and lowest wave number follow.
  refreshWaveSelection(ps);
  setShowGridAndProjection(ps);
  if (fieldsDrawn) showPeriodField(ps, ps.platform->screen());
  drawWaveLegend(ps, ps.platform->screen(), screen);
  showDescription(ps, ps.platform->screen(), screen);
  if (fieldsDrawn) {
    showVelocityFields(ps, ps.platform->screen());
    if (ps.systems.s2Activated) showS2Fields(ps, ps.platform->screen(), screen);
  }
  updateSystemSelection(ps);
  drawMediumText(ps);
}

void toggleS2(ProgramState& ps) {
  if (ps.show.screenIndex <= ScreenF3) changeToF4(ps);
  if (ps.systems.s2Activated) {
    deactivateS2(ps);
  } else {
    activateS2(ps);
  }
  updateSystemSelection(ps);
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  drawStatusLabels(ps, ps.platform->screen());
}

void nextShow(ProgramState& ps) {
  leaveDispersiveMedium(ps);
  stepShow(ps, ps.show.screenIndex, +1);
}

void returnToFirstShow(ProgramState& ps) {
  ps.show.subShow = 0;
  ps.show.profileRow = 0;
  while (ps.show.showIndex != ShowLineWave) stepShow(ps, ps.show.screenIndex, +1);
}

void previousShow(ProgramState& ps) {
  leaveDispersiveMedium(ps);
  stepShow(ps, ps.show.screenIndex, -1);
}

void nextSubShow(ProgramState& ps) {
  leaveDispersiveMedium(ps);
  ShowState& s = ps.show;
  s.subShow = (s.subShow + 1) % 4;
  s.profileRow = profileRowFor(s.showIndex, s.subShow);
  loadSubShowEntry(
      ps, ps.medium.subShowTable[idx(ps.medium.dispersive)][idx(s.subShow)][idx(s.showIndex)]);
  ps.medium.centralInnerCount = 0;
  ps.wave.innerHalfPeriods = 0;
  showDescription(ps, ps.platform->screen(), ps.show.screenIndex);
  drawMediumText(ps);
  refreshWaveSlots(ps);
}

void togglePlaneWave(ProgramState& ps) {
  leaveDispersiveMedium(ps);
  ps.show.planeWave = !ps.show.planeWave;
  // The counts, remembered values, grid steps and projection follow the
  // switch.
  stepShow(ps, ps.show.screenIndex, 0);
  toggleButton(ps, button::PlaneWave);
  ps.systems.centralWave.fill(false);
  showDescription(ps, ps.platform->screen(), ps.show.screenIndex);
}

void enterShow(ProgramState& ps, int show, int subShow, bool planeWave) {
  stepShow(ps, ps.show.screenIndex, show - ps.show.showIndex);
  if (isLineShow(show)) return;
  if (ps.show.planeWave) togglePlaneWave(ps);
  for (int i = 0; i < 4 && ps.show.subShow != subShow; ++i) nextSubShow(ps);
  if (planeWave) togglePlaneWave(ps);
}

}  // namespace rw
