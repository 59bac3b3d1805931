#include "core/program_state.h"

#include "render/screens.h"

namespace rw {

void initProgramState(ProgramState& ps) {
  // The loop's own values.
  ps.wave.componentMode = 2;
  ps.loop.lastActiveButton = 70;
  ps.show.dtFactor = {1.5, 2.0, 2.0, 3.0, 3.0};
  ps.systems.slowSystem = {1, 1, 1};

  // Time, red marks, system buttons and the standard set-up back to zero.
  ps.loop.simTime = 0.0;
  ps.marks.redUnitPosition = 0.0;
  ps.systems.s0Button = ps.systems.s1Button = ps.systems.s2Button = 0;
  ps.demo.setupRunning = ps.demo.setupStep = ps.demo.setupRepeat = 0;

  ps.marks.pxPerUnit = {25.0, 25.0};
  ps.marks.planeWaveAngle = -0.52359877559829882;
  ps.marks.dipoleAngle = 45.0;

  ps.loop.dt = ps.loop.dtSetting = ps.loop.dtLineShows = 0.0025;
  ps.loop.dtSpaceShows = 0.0225;

  ps.wave.waveIndex = 3;

  // The first screen, F4: the set-up runs twice, as the original start did,
  // so that the background remembered before the set-up is already dark blue.
  ps.show.screenIndex = 3;
  ps.show.buttonLit.fill(0);
  setUpScreen(ps, 3);
  setUpScreen(ps, 3);

  ps.demo.demoStepStart = ps.platform->calendarSeconds();
  ps.loop.lastAdvanceTick = ps.platform->ticks();
}

}  // namespace rw
