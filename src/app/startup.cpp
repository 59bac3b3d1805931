#include "app/startup.h"

#include "state/program_state.h"

#include "commands/demo_script.h"
#include "kinematics/systems.h"
#include "render/screens.h"
#include "waves/space_fields.h"
#include "ui/button_panel.h"
#include "waves/dispersive_medium.h"
#include "state/show_kind.h"
#include "state/button_ids.h"

namespace rw {

void initProgramState(ProgramState& ps) {
  // The loop's own values.
  ps.wave.componentMode = 2;
  ps.loop.lastActiveButton = button::LastActiveWithoutS2;
  ps.show.dtFactor = {1.5, 2.0, 2.0, 3.0, 3.0};
  ps.systems.lineRestLatch = {true, true, true};

  buildWaveTable(ps);
  fillAmplitudeTables(ps);
  buildRadialRoots(ps);

  // Time, red marks, system buttons, drawn waves and the standard set-up
  // back to zero.
  ps.loop.simTime = 0.0;
  ps.marks.redUnitPosition = 0.0;
  ps.marks.redCross = RedCross{};
  ps.systems.s0Button = ps.systems.s1Button = ps.systems.s2Button = false;
  clearDrawnWaves(ps);
  ps.demo.setupRunning = false;
  ps.demo.setupStep = ps.demo.setupRepeat = 0;

  // Scales and projection of the space shows, plane-wave and dipole
  // directions.
  setSpaceShowDefaults(ps);

  ps.loop.dt = ps.loop.dtSetting = ps.loop.dtLineShows = 0.0025;
  ps.loop.dtSpaceShows = 0.0225;

  putLineSystemsAtRest(ps);

  // Shape 3 of the first set; its N is capped by the screen set-up below.
  ps.wave.waveIndex = 3;
  ps.wave.waveSlots = WaveSlots{3, 3, ZeroSlot, ZeroSlot};
  ps.wave.halfPeriodsShown = ps.wave.halfPeriodCounts[3];

  // The first screen, F4, is set up twice: each set-up keeps the background
  // it finds as backgroundBeforeSetUp, and only the second one finds the
  // dark blue that the first one chose (the first finds the index 0 the
  // record starts with).
  ps.show.screenIndex = ScreenF4;
  ps.show.buttonLit.fill(false);
  setUpScreen(ps, 3);
  setUpScreen(ps, 3);
  lightSelectedWaveAndMode(ps);

  putPlaneSystemsAtRest(ps);
  fillSubShowTable(ps);
  initialDispersiveFrequencies(ps);

  ps.demo.demoStepStart = ps.platform->calendarSeconds();
  ps.demo.demoWait = demoScript[0].waitSeconds;
  ps.loop.lastAdvanceTick = ps.platform->ticks();
}

}  // namespace rw
