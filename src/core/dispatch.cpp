#include "core/dispatch.h"

#include "core/demonstration.h"
#include "core/program_state.h"
#include "core/system_selection.h"
#include "ui/button_ids.h"
#include "ui/capture.h"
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
  const int& code = ps.loop.commandCode;
  const bool screenHasS2 = ps.show.screenIndex == 3 || ps.show.screenIndex == 4;

  if (code == 'W') slowDown(ps, +1);
  if (code == 'w') slowDown(ps, -1);
  if (code == 'D') changeTimeStep(ps, +0.0001);
  if (code == 'd') changeTimeStep(ps, -0.0001);
  if (code == 'u' && clocksLaid(ps)) {
    ps.marks.showClockCoords ^= 1;
    if (panelShown(ps)) toggleButton(ps, button::ClockCoords);
  }
  if (code == 'g') follow(ps);
  if (code == 'p') pause(ps);
  if (code == 'P') resume(ps);
  if (code == 'h' && clocksLaid(ps)) {
    if (panelShown(ps)) toggleButton(ps, button::HideClocks);
    ps.marks.showClocks ^= 1;
  }
  if (code == 's') toggleWave(ps, 0);
  if (code == 'S') toggleWave(ps, 1);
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
