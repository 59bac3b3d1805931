#include "commands/dispatch.h"

#include "commands/capture_commands.h"
#include "commands/demo_script.h"
#include "commands/demonstration.h"
#include "commands/medium_commands.h"
#include "commands/position_commands.h"
#include "commands/scene.h"
#include "commands/screen_commands.h"
#include "commands/show_commands.h"
#include "commands/system_selection.h"
#include "kinematics/systems.h"
#include "render/medium_text.h"
#include "render/wave_legend.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_panel.h"
#include "ui/click_decoding.h"
#include "ui/help_viewer.h"
#include "ui/info_panels.h"
#include "ui/recording.h"
#include "ui/wave_drawing_mode.h"
#include "waves/dispersive_medium.h"
#include "waves/drawn_wave.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace {

// Clocks are laid somewhere, on the line or in the plane: u and h have
// something to act on.
bool anyClocksLaid(const ProgramState& ps) {
  return ps.marks.lineClockCount != 0 || ps.marks.spaceClockCount != 0;
}

void slowDown(ProgramState& ps, int sign) {
  LoopState& l = ps.loop;
  l.extraDelay += sign * l.extraDelayStep;
  if (l.extraDelay > 250 * l.extraDelayStep) l.extraDelay = 250 * l.extraDelayStep;
  if (l.extraDelay < 0) l.extraDelay = 0;
  l.savedExtraDelay = l.extraDelay;
  showDelayField(ps, ps.platform->screen());
}

void changeTimeStep(ProgramState& ps, double delta) {
  LoopState& l = ps.loop;
  l.dtSetting += delta;
  if (l.dtSetting <= 0.0001) l.dtSetting = 0.0001;
  if (l.dt != 0) l.dt = l.dtSetting;
  showTimeStepField(ps, ps.platform->screen());
}

// The pause and resume buttons light one at a time: p and P swap them.
void swapPauseButtons(ProgramState& ps) {
  toggleButton(ps, button::Pause);
  toggleButton(ps, button::Resume);
}

// p: time stands still; pressed again while frozen, one step.
void pause(ProgramState& ps) {
  LoopState& l = ps.loop;
  if (l.dt == 0) {
    l.simTime += l.dtSetting;
    return;
  }
  l.dt = 0;
  swapPauseButtons(ps);
}

// P: time runs again at the set step.
void resume(ProgramState& ps) {
  LoopState& l = ps.loop;
  if (l.dt == 0) swapPauseButtons(ps);
  l.dt = l.dtSetting;
  showTimeStepField(ps, ps.platform->screen());
}

// s and S: one wave is always shown; hiding the last one shows the other
// system's instead.
void toggleWave(ProgramState& ps, int system) {
  auto& shown = ps.systems.waveVisible;
  const int other = system == 0 ? 1 : 0;
  const int otherButton = other == 0 ? button::WaveS0 : button::WaveS1;
  shown[idx(system)] = !shown[idx(system)];
  if (panelShown(ps)) toggleButton(ps, system == 0 ? button::WaveS0 : button::WaveS1);
  if (!shown[idx(other)] && !shown[2]) {
    shown[idx(other)] = true;
    if (panelShown(ps)) toggleButton(ps, otherButton);
  }
}

void follow(ProgramState& ps) {
  SystemsState& s = ps.systems;
  s.followOn = !s.followOn;
  s.followedSystem = s.followOn ? s.selectedSystem : -1;
  if (panelShown(ps)) toggleButton(ps, button::Follow);
}

// The three central-wave toggles of the plane wave: ',' ';' ':' for S0,
// S1, S2.
bool centralWaveGate(const ProgramState& ps, int system) {
  return isSpaceShow(ps.show.showIndex) && ps.show.planeWave && ps.systems.waveVisible[idx(system)];
}

// What a new set of wave slots shows elsewhere: the medium's texts, the
// period count and the legend's profile.
void refreshAfterWaveSlots(ProgramState& ps) {
  drawMediumText(ps);
  showPeriodField(ps, ps.platform->screen());
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

// Shape keys 0-9, a, b: the button of the old shape goes dark before the
// change and the new one lights after it.
void selectShape(ProgramState& ps, int position, int code) {
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
  selectWave(ps, position);
  // The same shape key again swaps a drawn wave and the built-in profile.
  if (code == ps.wave.lastWaveKey) {
    switchDrawnVariant(ps, ps.wave.waveIndex);
    redrawWaveButtons(ps, ps.platform->screen());
  }
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
  ps.wave.lastWaveKey = code;
  refreshAfterWaveSlots(ps);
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
  refreshAfterWaveSlots(ps);
}

}  // namespace

// After the mouse-drawn wave mode the wave buttons show the drawings with
// the selected one lit, as after a change of shape.
void afterWaveDrawing(ProgramState& ps) {
  relightWaveButtons(ps);
  refreshWaveSlots(ps);
  if (!ps.medium.dispersive) ps.wave.innerHalfPeriods = 0;
  refreshAfterWaveSlots(ps);
}

namespace {

// F (and N on the second set): the other twelve shapes, their buttons
// redrawn with the selected one lit.
void switchWaveSet(ProgramState& ps) {
  toggleWaveSet(ps);
  relightWaveButtons(ps);
  refreshAfterWaveSlots(ps);
}

// + (sign 1) and - (sign -1). The central waves of show 4 and of sub-shows
// .1 to .3 (without the plane wave), and the dispersive medium, count whole
// periods; the other waves count half periods.
void changePeriods(ProgramState& ps, int sign) {
  const bool harmonic = harmonicPeriodCase(ps);
  if (sign > 0) {
    harmonic ? increaseHarmonicPeriods(ps) : increaseHalfPeriods(ps);
  } else {
    harmonic ? decreaseHarmonicPeriods(ps) : decreaseHalfPeriods(ps);
  }
  showPeriodField(ps, ps.platform->screen());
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
    if (crossOrGreyFrame) {
      turnCrossOrGreyFrame(ps, sign);
    } else {
      turnAccelDirection(ps, s.selectedSystem, sign);
    }
    return;
  }
  if (ps.show.planeWave) {
    turnPlaneWave(ps, sign);
  } else if (ps.show.subShow == SubShowDipole) {
    turnDipole(ps, sign);
  }
}

void toggleSystemButton(ProgramState& ps, bool& on, int buttonIndex) {
  on = !on;
  toggleButton(ps, buttonIndex);
  updateSystemSelection(ps);
  showVelocityFields(ps, ps.platform->screen());
  showSpeedField(ps, ps.platform->screen());
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

// Up, Down, V, v: one step, then the velocity readouts of the system and
// the legend's strokes.
void accelerateAndShow(ProgramState& ps, int system, int sign) {
  accelerate(ps, system, sign);
  if (system == 2) {
    showS2Fields(ps, ps.platform->screen(), ps.show.screenIndex);
  } else {
    showVelocityFields(ps, ps.platform->screen());
  }
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

// Z: the selected system stopped at once.
void stopSelectedSystem(ProgramState& ps) {
  stopSystem(ps, ps.systems.selectedSystem);
  showVelocityFields(ps, ps.platform->screen());
  if (ps.systems.s2Activated) showS2Fields(ps, ps.platform->screen(), ps.show.screenIndex);
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

// x, X (component 0) and y, Y (component 1): the wave number and amplitude
// of the central waves and of the dispersive medium, else the selected
// shape's companion and main amplitude factors.
void amplitudeKey(ProgramState& ps, int component, int sign) {
  if (!harmonicPeriodCase(ps)) {
    stepAmplitudeComponent(ps, component, sign);
  } else if (component == 0) {
    changeHarmonicFrequency(ps, sign);
    showPeriodField(ps, ps.platform->screen());
    // The medium text shows the rest frequency and phase speed, both of
    // which follow k: left alone it would show the old wave number's.
    drawMediumText(ps);
  } else {
    changeHarmonicAmplitude(ps, sign);
  }
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
}

}  // namespace

// The tests run top to bottom in this fixed order; a handler may change the
// code and a later test then sees the new one.
void dispatchCommand(ProgramState& ps) {
  int& code = ps.loop.commandCode;
  const bool screenHasS2 = hasS2Panel(ps.show.screenIndex);

  const bool lineShow = isLineShow(ps.show.showIndex);
  const bool spaceShow = !lineShow;
  const bool s2Active = ps.systems.s2Activated;

  if (code == ',' && centralWaveGate(ps, 0)) toggleCentralWave(ps, 0);
  if (code == ';' && centralWaveGate(ps, 1)) toggleCentralWave(ps, 1);
  if (code == ':' && centralWaveGate(ps, 2)) toggleCentralWave(ps, 2);
  if (code == 'W') slowDown(ps, +1);
  if (code == 'w') slowDown(ps, -1);
  if (code == 'D') changeTimeStep(ps, +0.0001);
  if (code == 'd') changeTimeStep(ps, -0.0001);
  if (code == KeepBlackBackgroundCode || code == RestoreBackgroundCode) prepareDemoBackground(ps);
  if (code == 'c') cycleBackground(ps);
  if (code == 'C') switchSecondColour(ps);
  if (code == 'u' && anyClocksLaid(ps)) {
    ps.marks.showClockCoords = !ps.marks.showClockCoords;
    if (panelShown(ps)) toggleButton(ps, button::ClockCoords);
  }
  if (code == 'z') greyOriginKey(ps);
  if (code == 'g') follow(ps);
  if (code == 'G') {
    setAccelKind(ps);
    drawAccelKindLabel(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  if (code == key::Up) accelerateAndShow(ps, velocityTarget(ps), +1);
  if (code == key::Down) accelerateAndShow(ps, velocityTarget(ps), -1);
  if (code == 'V' && s2Active) accelerateAndShow(ps, 2, +1);
  if (code == 'v' && s2Active) accelerateAndShow(ps, 2, -1);
  if (code == 'o') {
    alignSystems(ps);
    alignPlaneSystems(ps);
    showCrossField(ps, ps.platform->screen());
  }
  if (code == 'p') pause(ps);
  if (code == 'P') resume(ps);
  if (code == 'i') reinitialise(ps);
  if (code == 'k') clockKey(ps);
  if (code == 'K') clockSetKey(ps);
  if (code == 'h' && anyClocksLaid(ps)) {
    if (panelShown(ps)) toggleButton(ps, button::HideClocks);
    ps.marks.showClocks = !ps.marks.showClocks;
  }
  if (code == key::Right) moveRedMark(ps, +1);
  if (code == key::Left) moveRedMark(ps, -1);
  if (shapePosition(code) >= 0) selectShape(ps, shapePosition(code), code);
  if (code == '>') chooseComponentMode(ps, 0);
  if (code == '<') chooseComponentMode(ps, 1);
  if (code == '&') chooseComponentMode(ps, 2);
  if (code == '+') changePeriods(ps, 1);
  if (code == '-') changePeriods(ps, -1);
  if (code == '_' && spaceShow) {
    removeInnerPeriod(ps);
    showPeriodField(ps, ps.platform->screen());
  }
  if (code == '!' && spaceShow) {
    restoreInnerPeriod(ps);
    showPeriodField(ps, ps.platform->screen());
  }
  if (code == 'r' || code == 'R') shiftHorizontally(ps, code);
  if (code == 'm' || code == 'M') shiftVertically(ps, code);
  if (code == 's') toggleWave(ps, 0);
  if (code == 'S') toggleWave(ps, 1);
  if (code == 'f' && !isKeysOnlyScreen(ps.show.screenIndex)) enterWaveDrawing(ps);
  if (code >= key::F1 && code <= key::F5) selectScreen(ps, code - key::F1 + 1);
  if (code == 'L') nextShow(ps);
  if (code == 'N' && ps.wave.waveSetBase == 12) code = 'F';
  if (code == 'F') switchWaveSet(ps);
  if (code == 'B' && ps.systems.s2Activated) code = 'T';
  if (code == 'T') toggleS2(ps);
  if (code == '=' && s2Active) {
    copySystem(ps, 1, 2);
    copyPlaneSystem(ps, 1, 2);
    showS2Fields(ps, ps.platform->screen(), ps.show.screenIndex);
    drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  if (code == 'H' && s2Active) toggleS2Wave(ps);
  if (code == 'x') amplitudeKey(ps, 0, -1);
  if (code == 'X') amplitudeKey(ps, 0, +1);
  if (code == 'y') amplitudeKey(ps, 1, -1);
  if (code == 'Y') amplitudeKey(ps, 1, +1);
  if (code == ')' && ps.medium.dispersive) changeDispersion(ps, +1);
  if (code == '(' && ps.medium.dispersive) changeDispersion(ps, -1);
  if (code == 'Z' && ps.systems.selectedSystem >= 0) stopSelectedSystem(ps);
  if (code == 'O' && spaceShow && !ps.show.planeWave) {
    nextSubShow(ps);
    refreshAfterWaveSlots(ps);
  }
  if (code == '*') toggleMedium(ps);
  if (code == 'n' && spaceShow) {
    togglePlaneWave(ps);
    refreshAfterWaveSlots(ps);
  }
  if (code == 'J' && spaceShow) {
    turn(ps, +1);
    drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  if (code == 'j' && spaceShow) {
    turn(ps, -1);
    drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  if (code == 'E') toggleSystemButton(ps, ps.systems.s0Button, button::SystemS0);
  if (code == 'q') toggleSystemButton(ps, ps.systems.s1Button, button::SystemS1);
  if (code == 'Q' && screenHasS2 && ps.systems.s2Activated) {
    toggleSystemButton(ps, ps.systems.s2Button, button::SystemS2);
  }
  if (code == 'A') startDemo(ps);
  if (code == 'I') returnToFirstShow(ps);
  if (code == key::PgDn || code == key::PgUp) {
    showHelp(ps, ps.show.screenIndex, code == key::PgDn ? +1 : -1);
    // The dispersive medium's lines share the help area: write them again
    // over the new page.
    if (ps.medium.dispersive) drawMediumText(ps);
  }
  if (code == key::Insert) captureScreen(ps);
  if (code == key::F12) toggleRecording(ps);
  if (code == key::F9) saveSceneKey(ps);
  // Escape is examined last; its confirmation belongs to the main loop.
}

void applyRightClick(ProgramState& ps) {
  const auto on = [&ps](int b) { return buttonAt(ps, b, b) == b; };
  // The selected shape's wave button marks it (or unmarks it) for a pick-up.
  if (on(ps.wave.waveIndex - ps.wave.waveSetBase)) {
    markWave(ps);
    redrawWaveButtons(ps, ps.platform->screen());
  }
  // The F button of the current screen steps back through the shows.
  if (on(button::FirstScreen + ps.show.screenIndex)) previousShow(ps);
  struct Alias {
    int button;
    int code;
  };
  static constexpr Alias aliases[] = {{button::WaveS2, ':'},
                                      {button::WaveS0, ','},
                                      {button::WaveS1, ';'},
                                      {button::MorePeriods, '!'},
                                      {button::FewerPeriods, '_'}};
  for (const Alias& a : aliases) {
    if (on(a.button)) ps.loop.commandCode = a.code;
  }
}

}  // namespace rw
