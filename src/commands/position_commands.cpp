#include "commands/position_commands.h"

#include <algorithm>
#include <cmath>

#include "commands/display_positions.h"
#include "commands/medium_commands.h"
#include "commands/system_selection.h"
#include "kinematics/clocks_frames.h"
#include "kinematics/systems.h"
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
#include "waves/rounding.h"
#include "waves/units.h"

namespace rw {

namespace {

constexpr int PositionStepPx = 2;

double selectedPeriod(const ProgramState& ps) {
  return ps.wave.wavePeriods[idx(ps.wave.waveIndex)];
}

// The half length shown: N half periods, or N half wavelengths pi/k in the
// dispersive medium.
double shownHalfLength(const ProgramState& ps) {
  const int N = ps.wave.halfPeriodsShown;
  if (ps.medium.dispersive) return N * Pi / ps.medium.angularFrequency;
  return N * selectedPeriod(ps) / 2;
}

// A system's display shift in the space shows, kept in pixels and in units.
void shiftSystem(ProgramState& ps, int system, int axis, int deltaPx) {
  DisplayPositions& d = ps.display;
  int& px = d.systemShiftPx[idx(system)][idx(axis)];
  px += deltaPx;
  d.systemShift[idx(system)][idx(axis)] = px / PxPerUnit;
}

// The table of the system buttons: `along` is +1 for R and m, -1 for r and
// M, the sense in which a system selected alone moves.
void shiftInPlane(ProgramState& ps, int axis, int along) {
  const int step = along * PositionStepPx;
  switch (ps.systems.systemButtonsCode) {
    case 1:
    case 9: shiftSystem(ps, 0, axis, step); break;
    case 2:
    case 10: shiftSystem(ps, 1, axis, step); break;
    case 3:  // S0 and S1 in opposite senses, S0 against its lone move along x
      shiftSystem(ps, 0, axis, axis == 0 ? -step : step);
      shiftSystem(ps, 1, axis, axis == 0 ? step : -step);
      break;
    case 4:
    case 12: shiftSystem(ps, 2, axis, step); break;
    case 7:
    case 15:
      shiftSystem(ps, 1, axis, -step);
      shiftSystem(ps, 2, axis, step);
      break;
    default:
      // The grid origin's rows grow downwards while the shifts' y grows up.
      ps.display.gridOffset[idx(axis)] += axis == 0 ? step : -step;
      break;
  }
}

// m (+1) and M (-1) in the line shows: the upper line goes up and S1's down,
// undone when a line would leave the window at the top.
void moveLines(ProgramState& ps, int apart) {
  DisplayPositions& d = ps.display;
  auto& rows = d.lineBaseline;
  const std::size_t upper = ps.systems.s2Activated ? 2 : 0;
  rows[upper] -= apart;
  rows[1] += apart;
  const std::size_t watched = apart > 0 ? upper : 1;
  if (rows[watched] <= 0) {
    rows[upper] += apart;
    rows[1] -= apart;
  }
  if (ps.systems.s2Activated) {
    d.lineBaselineThreeSystems = rows;
  } else {
    d.lineBaselineTwoSystems[0] = rows[0];
    d.lineBaselineTwoSystems[1] = rows[1];
  }
}

// The step of the arrows: the nearest point of the p/80 grid, halves away
// from zero, then one point further.
double gridStep(double u, double p, int direction) {
  return (rha(80 * u / p) + direction) * p / 80;
}

void sortLineClocks(MarksState& m) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int j = 0; j + 1 < m.lineClockCount; ++j) {
      if (m.lineClocks[idx(j)] > m.lineClocks[idx(j + 1)]) {
        std::swap(m.lineClocks[idx(j)], m.lineClocks[idx(j + 1)]);
        exchanged = true;
      }
    }
  }
}

void redrawLegend(ProgramState& ps) {
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

void showIfHidden(ProgramState& ps, bool& shown, int button) {
  if (shown) return;
  shown = true;
  if (panelShown(ps)) toggleButton(ps, button);
}

}  // namespace

void shiftHorizontally(ProgramState& ps, int key) {
  const int along = key == 'R' ? 1 : -1;
  if (isLineShow(ps.show.showIndex)) {
    DisplayPositions& d = ps.display;
    d.currentLineOrigin += along * PositionStepPx;
    d.lineOrigin[idx(ps.show.showIndex)] = d.currentLineOrigin;
    return;
  }
  shiftInPlane(ps, 0, along);
}

void shiftVertically(ProgramState& ps, int key) {
  const int along = key == 'm' ? 1 : -1;
  if (isLineShow(ps.show.showIndex)) {
    moveLines(ps, along);
    return;
  }
  shiftInPlane(ps, 1, along);
}

void moveCrossAlongAxis(ProgramState& ps, int axis, int direction) {
  RedCross& cross = ps.marks.redCross;
  const double p = selectedPeriod(ps);
  const double L = shownHalfLength(ps);
  double& u = axis == 0 ? cross.x : cross.y;
  u = gridStep(u, p, direction);
  if (std::fabs(u) > L) u = std::copysign(L, u);
  if (std::fabs(u) < p / 160) u = 0.0;

  cross.angle = cross.x == 0 && cross.y == 0 ? 0.0 : std::atan2(cross.y, cross.x);
  cross.cosAngle = std::cos(cross.angle);
  cross.sinAngle = std::sin(cross.angle);
  cross.radius = std::sqrt(cross.x * cross.x + cross.y * cross.y);
  ps.marks.redUnitPosition = cross.radius;
  cross.angleIndex = static_cast<int>(rha(cross.angle * 180 / Pi));
  redrawLegend(ps);
}

void moveRedMark(ProgramState& ps, int direction) {
  const int mode = ps.systems.crossMoveMode;
  if (!isLineShow(ps.show.showIndex) && (mode == 1 || mode == 2)) {
    moveCrossAlongAxis(ps, mode - 1, direction);
  } else {
    moveRelativeOrigin(ps, direction);
  }
  if (panelShown(ps)) showCrossField(ps, ps.platform->screen());
}

void toggleLineClock(ProgramState& ps) {
  MarksState& m = ps.marks;
  const double r = m.redUnitPosition;
  bool found = false;
  int i = 0;
  while (i < m.lineClockCount) {
    // Less than one pixel from the red unit.
    if (std::trunc(PxPerUnit * (m.lineClocks[idx(i)] - r)) == 0) {
      for (int j = i; j + 1 < m.lineClockCount; ++j)
        m.lineClocks[idx(j)] = m.lineClocks[idx(j + 1)];
      --m.lineClockCount;
      found = true;
    } else {
      ++i;
    }
  }
  if (!found && m.lineClockCount < MarkListCapacity) m.lineClocks[idx(m.lineClockCount++)] = r;
  sortLineClocks(m);
  if (panelShown(ps)) drawStatusLabels(ps, ps.platform->screen());
}

void toggleLineClockSet(ProgramState& ps) {
  MarksState& m = ps.marks;
  if (m.lineClockCount > 0) {
    m.lineClockCount = 0;
    showClockTexts(ps);
  } else {
    // Show 1 from the string's start, Show 2 on both sides of the centre;
    // a set longer than the list is cut at its end.
    const double p = selectedPeriod(ps);
    const int N = ps.wave.halfPeriodsShown;
    const int first = ps.show.showIndex == ShowLineWave ? 0 : -2 * N;
    for (int k = first; k <= 2 * N && m.lineClockCount < MarkListCapacity; ++k) {
      m.lineClocks[idx(m.lineClockCount++)] = k * p / 4;
    }
  }
  if (panelShown(ps)) drawStatusLabels(ps, ps.platform->screen());
}

void clockKey(ProgramState& ps) {
  if (isLineShow(ps.show.showIndex)) {
    toggleLineClock(ps);
    return;
  }
  if (!ps.marks.colourFrameShown) {
    layColourFrame(ps);
  } else {
    toggleClockAtCross(ps);
  }
  redrawLegend(ps);
}

void clockSetKey(ProgramState& ps) {
  if (isLineShow(ps.show.showIndex)) {
    toggleLineClockSet(ps);
    return;
  }
  if (!ps.marks.colourFrameShown) {
    layColourFrame(ps);
  } else if (stepGreyFrame(ps)) {
    showClockTexts(ps);
  }
  redrawLegend(ps);
}

void greyOriginKey(ProgramState& ps) {
  if (isLineShow(ps.show.showIndex)) {
    // The grey units are counted from the red tick.
    ps.marks.greyOrigin = ps.marks.redUnitPosition;
    return;
  }
  zFrameAction(ps);
  redrawLegend(ps);
}

void turnCrossOrGreyFrame(ProgramState& ps, int direction) {
  if (ps.marks.gridAngleMode) {
    turnGreyFrame(ps, direction);
  } else {
    turnCrossAngle(ps, direction);
  }
  redrawLegend(ps);
}

void reinitialise(ProgramState& ps) {
  leaveDispersiveMedium(ps);
  initialDispersiveFrequencies(ps);
  putLineSystemsAtRest(ps);

  MarksState& m = ps.marks;
  m.redUnitPosition = 0.0;
  m.lineClockCount = 0;
  ps.loop.simTime = 0.0;
  m.greyOrigin = 0.0;
  // The cross keeps its angle; the grey frame keeps its angle and origin.
  m.redCross.x = m.redCross.y = m.redCross.radius = 0.0;
  m.spaceClockCount = 0;
  m.gridAngleMode = false;
  m.greyFrameStep = 0;
  m.colourFrameShown = false;
  m.frameReduced = false;
  m.frameMarkCount = 0;

  DisplayPositions& d = ps.display;
  d.lineOrigin.fill(ps.screen.animWidth / 2);
  d.lineOrigin[0] = ps.screen.animWidth / 4;
  d.currentLineOrigin = d.lineOrigin[idx(ps.show.showIndex)];

  SystemsState& s = ps.systems;
  if (s.followOn && panelShown(ps)) toggleButton(ps, button::Follow);
  s.followOn = false;
  s.followedSystem = -1;
  showIfHidden(ps, m.showClocks, button::HideClocks);
  showIfHidden(ps, m.showClockCoords, button::ClockCoords);
  showIfHidden(ps, s.waveVisible[0], button::WaveS0);
  showIfHidden(ps, s.waveVisible[1], button::WaveS1);

  if (panelShown(ps)) drawStatusLabels(ps, ps.platform->screen());
  resetDisplayPositions(ps);
  putPlaneSystemsAtRest(ps);
  if (panelShown(ps)) {
    showVelocityFields(ps, ps.platform->screen());
    showCrossField(ps, ps.platform->screen());
    if (s.s2Activated) showS2Fields(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  updateSystemSelection(ps);
  redrawLegend(ps);

  if (s.s2Activated) ps.loop.commandCode = 'T';
}

void layColourFrame(ProgramState& ps) {
  ps.marks.colourFrameShown = true;
  buildFrameMarks(ps);
  drawStatusLabels(ps, ps.platform->screen());
}

void zFrameAction(ProgramState& ps) {
  MarksState& m = ps.marks;
  if (!m.colourFrameShown) {
    drawStatusLabels(ps, ps.platform->screen());
    return;
  }
  if (m.spaceClockCount == 0) {
    if (!m.frameReduced) {
      m.frameReduced = true;
      buildFrameMarks(ps);
    } else {
      // The centre goes, and with it the red cross.
      m.colourFrameShown = false;
      m.frameReduced = false;
    }
  }
  if (m.colourFrameShown && m.greyFrameStep != 0) {
    m.coordsInGreyFrame = !m.coordsInGreyFrame;
    refreshClockTexts(ps);
  }
  drawStatusLabels(ps, ps.platform->screen());
}

void showClockTexts(ProgramState& ps) {
  MarksState& m = ps.marks;
  // F1 keeps no lit states for h and u.
  const bool panel = !isKeysOnlyScreen(ps.show.screenIndex);
  if (!m.showClocks) {
    m.showClocks = true;
    if (panel) toggleButton(ps, button::HideClocks);
  }
  if (!m.showClockCoords) {
    m.showClockCoords = true;
    if (panel) toggleButton(ps, button::ClockCoords);
  }
}

}  // namespace rw
