#include "core/dispatch.h"

#include "core/demonstration.h"
#include "core/program_state.h"
#include "core/system_selection.h"
#include "kinematics/systems.h"
#include "render/space_fields.h"
#include "ui/button_ids.h"
#include "ui/button_panel.h"
#include "ui/capture.h"
#include "waves/line_wave.h"
#include "waves/wave_profiles.h"
#include "ui/help_viewer.h"

namespace rw {

namespace {

// Value fields and lit buttons are not drawn on F1, whose panel has no
// labels.
bool panelShown(const ProgramState& ps) { return ps.show.screenIndex != 0; }

bool clocksLaid(const ProgramState& ps) {
  return ps.marks.lineClockCount != 0 || ps.marks.spaceClockCount != 0;
}

void slowDown(ProgramState& ps, int sign) {
  LoopState& l = ps.loop;
  l.extraDelay += sign * l.extraDelayStep;
  if (l.extraDelay > 250 * l.extraDelayStep) l.extraDelay = 250 * l.extraDelayStep;
  if (l.extraDelay < 0) l.extraDelay = 0;
  l.savedExtraDelay = l.extraDelay;
}

void changeTimeStep(ProgramState& ps, double delta) {
  LoopState& l = ps.loop;
  l.dtSetting += delta;
  if (l.dtSetting <= 0.0001) l.dtSetting = 0.0001;
  if (l.dt != 0) l.dt = l.dtSetting;
}

void pause(ProgramState& ps) {
  LoopState& l = ps.loop;
  if (l.dt == 0) {
    l.simTime += l.dtSetting;  // one step while frozen
    return;
  }
  l.dt = 0;
  toggleButton(ps, button::Pause);
  toggleButton(ps, button::Resume);
}

void resume(ProgramState& ps) {
  LoopState& l = ps.loop;
  if (l.dt == 0) {
    toggleButton(ps, button::Pause);
    toggleButton(ps, button::Resume);
  }
  l.dt = l.dtSetting;
}

// s and S: one wave is always shown; hiding the last one shows the other
// system's instead.
void toggleWave(ProgramState& ps, int system) {
  auto& shown = ps.systems.waveVisible;
  const int other = system == 0 ? 1 : 0;
  const int otherButton = other == 0 ? button::WaveS0 : button::WaveS1;
  shown[static_cast<std::size_t>(system)] ^= 1;
  if (panelShown(ps)) toggleButton(ps, system == 0 ? button::WaveS0 : button::WaveS1);
  if (!shown[static_cast<std::size_t>(other)] && !shown[2]) {
    shown[static_cast<std::size_t>(other)] = 1;
    if (panelShown(ps)) toggleButton(ps, otherButton);
  }
}

void follow(ProgramState& ps) {
  SystemsState& s = ps.systems;
  s.followOn ^= 1;
  s.followedSystem = s.followOn ? s.selectedSystem : -1;
  if (panelShown(ps)) toggleButton(ps, button::Follow);
}

// The three central-wave toggles of the plane wave: ',' ';' ':' for S0,
// S1, S2.
bool centralWaveGate(const ProgramState& ps, int system) {
  return ps.show.showIndex >= 2 && ps.show.planeWave &&
         ps.systems.waveVisible[static_cast<std::size_t>(system)];
}

// Shape keys 0-9, a, b: the button of the old shape goes dark before the
// change and the new one lights after it.
void selectShape(ProgramState& ps, int position, int code) {
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
  selectWave(ps, position);
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
  ps.wave.lastWaveKey = code;
}

int shapePosition(int code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code == 'a' || code == 'b') return 10 + code - 'a';
  return -1;
}

void chooseComponentMode(ProgramState& ps, int mode) {
  toggleButton(ps, button::ForwardComponent + ps.wave.componentMode);
  toggleButton(ps, button::ForwardComponent + mode);
  setComponentMode(ps, mode);
}

// F (and N on the second set): the other twelve shapes, their buttons
// redrawn with the selected one lit.
void switchWaveSet(ProgramState& ps) {
  toggleWaveSet(ps);
  for (int i = 0; i < 12; ++i) ps.show.buttonLit[static_cast<std::size_t>(i)] = 0;
  redrawWaveButtons(ps);
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
}

// The central waves of show 4 and of sub-shows .1 to .3 (without the plane
// wave), and the dispersive medium, count whole periods; the other waves
// count half periods.
void morePeriods(ProgramState& ps) {
  if (harmonicPeriodCase(ps)) {
    increaseHarmonicPeriods(ps);
  } else {
    increaseHalfPeriods(ps);
  }
}

void fewerPeriods(ProgramState& ps) {
  if (harmonicPeriodCase(ps)) {
    decreaseHarmonicPeriods(ps);
  } else {
    decreaseHalfPeriods(ps);
  }
}

// H: S2's wave shown or hidden; one of S0's and S1's stays shown.
void toggleS2Wave(ProgramState& ps) {
  auto& shown = ps.systems.waveVisible;
  shown[2] ^= 1;
  toggleButton(ps, button::WaveS2);
  if (!shown[0] && !shown[1]) {
    shown[0] = 1;
    if (panelShown(ps)) toggleButton(ps, button::WaveS0);
  }
}

// j and J in the space shows: by the system buttons, the acceleration
// direction of the selected system, or with none selected the plane wave's
// direction or the dipole's.
void turn(ProgramState& ps, int sign) {
  const SystemsState& s = ps.systems;
  if (s.selectedSystem >= 0) {
    const bool crossOrGreyFrame = (s.systemButtonsCode & 7) == 3 && ps.marks.colourFrameShown;
    if (!crossOrGreyFrame) turnAccelDirection(ps, s.selectedSystem, sign);
    return;
  }
  if (ps.show.planeWave) {
    turnPlaneWave(ps, sign);
  } else if (ps.show.subShow == 2) {
    turnDipole(ps, sign);
  }
}

void toggleSystemButton(ProgramState& ps, int& flag, int buttonIndex) {
  flag ^= 1;
  toggleButton(ps, buttonIndex);
  updateSystemSelection(ps);
}

}  // namespace

void captureScreen(ProgramState& ps) {
  const std::string name = captureFileName(ps.show.saveCounter);
  ++ps.show.saveCounter;
  // Whether the file could be written is not looked at: the counter moves on.
  saveScreenBmp(name, ps.platform->screen(), ps.platform->palette(), 0, 0, ps.screen.animWidth,
                ps.screen.modeHeight - 1);
  if (ps.show.saveCounter > 999) ps.show.saveCounter = 0;
}

// The tests run top to bottom in this fixed order; a handler may change the
// code and a later test then sees the new one.
void dispatchCommand(ProgramState& ps) {
  int& code = ps.loop.commandCode;
  const bool screenHasS2 = ps.show.screenIndex == 3 || ps.show.screenIndex == 4;

  const bool lineShow = ps.show.showIndex <= 1;
  const bool spaceShow = !lineShow;
  const bool s2Active = ps.systems.s2Activated != 0;
  const bool harmonicWaves = harmonicPeriodCase(ps);

  if (code == ',' && centralWaveGate(ps, 0)) toggleCentralWave(ps, 0);
  if (code == ';' && centralWaveGate(ps, 1)) toggleCentralWave(ps, 1);
  if (code == ':' && centralWaveGate(ps, 2)) toggleCentralWave(ps, 2);
  if (code == 'W') slowDown(ps, +1);
  if (code == 'w') slowDown(ps, -1);
  if (code == 'D') changeTimeStep(ps, +0.0001);
  if (code == 'd') changeTimeStep(ps, -0.0001);
  if (code == 'u' && clocksLaid(ps)) {
    ps.marks.showClockCoords ^= 1;
    if (panelShown(ps)) toggleButton(ps, button::ClockCoords);
  }
  if (code == 'g') follow(ps);
  if (code == 'G') setAccelKind(ps);
  if (code == key::Up) accelerate(ps, velocityTarget(ps), +1);
  if (code == key::Down) accelerate(ps, velocityTarget(ps), -1);
  if (code == 'V' && s2Active) accelerate(ps, 2, +1);
  if (code == 'v' && s2Active) accelerate(ps, 2, -1);
  if (code == 'o') {
    alignSystems(ps);
    alignPlaneSystems(ps);
  }
  if (code == 'p') pause(ps);
  if (code == 'P') resume(ps);
  if (code == 'h' && clocksLaid(ps)) {
    if (panelShown(ps)) toggleButton(ps, button::HideClocks);
    ps.marks.showClocks ^= 1;
  }
  if (code == key::Right && lineShow) moveRelativeOrigin(ps, +1);
  if (code == key::Left && lineShow) moveRelativeOrigin(ps, -1);
  if (shapePosition(code) >= 0) selectShape(ps, shapePosition(code), code);
  if (code == '>') chooseComponentMode(ps, 0);
  if (code == '<') chooseComponentMode(ps, 1);
  if (code == '&') chooseComponentMode(ps, 2);
  if (code == '+') morePeriods(ps);
  if (code == '-') fewerPeriods(ps);
  if (code == '_' && spaceShow) removeInnerPeriod(ps);
  if (code == '!' && spaceShow) restoreInnerPeriod(ps);
  if (code == 's') toggleWave(ps, 0);
  if (code == 'S') toggleWave(ps, 1);
  if (code == 'N' && ps.wave.waveSetBase == 12) code = 'F';
  if (code == 'F') switchWaveSet(ps);
  if (code == '=' && s2Active) {
    copySystem(ps, 1, 2);
    copyPlaneSystem(ps, 1, 2);
  }
  if (code == 'H' && s2Active) toggleS2Wave(ps);
  if (!harmonicWaves && !ps.medium.dispersive) {
    if (code == 'x') stepAmplitudeComponent(ps, 0, -1);
    if (code == 'X') stepAmplitudeComponent(ps, 0, +1);
    if (code == 'y') stepAmplitudeComponent(ps, 1, -1);
    if (code == 'Y') stepAmplitudeComponent(ps, 1, +1);
  }
  if (code == 'Z' && ps.systems.selectedSystem >= 0) stopSystem(ps, ps.systems.selectedSystem);
  if (code == 'O' && spaceShow && !ps.show.planeWave) nextSubShow(ps);
  if (code == 'n' && spaceShow) togglePlaneWave(ps);
  if (code == 'J' && spaceShow) turn(ps, +1);
  if (code == 'j' && spaceShow) turn(ps, -1);
  if (code == 'E') toggleSystemButton(ps, ps.systems.s0Button, button::SystemS0);
  if (code == 'q') toggleSystemButton(ps, ps.systems.s1Button, button::SystemS1);
  if (code == 'Q' && screenHasS2 && ps.systems.s2Activated) {
    toggleSystemButton(ps, ps.systems.s2Button, button::SystemS2);
  }
  if (code == 'A') startDemo(ps);
  if (code == key::PgDn) showHelp(ps, ps.show.screenIndex, +1);
  if (code == key::PgUp) showHelp(ps, ps.show.screenIndex, -1);
  if (code == key::Insert) captureScreen(ps);
  // Escape is examined last; its confirmation belongs to the main loop.
}

}  // namespace rw
