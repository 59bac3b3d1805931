#include "commands/start_up.h"

#include "commands/demo_script.h"
#include "kinematics/systems.h"
#include "render/screens.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_panel.h"
#include "waves/dispersive_medium.h"
#include "waves/drawn_wave.h"
#include "waves/space_fields.h"

namespace rw {

namespace {

// The start-up sequence over a state whose model records hold their
// defaults (their member initialisers say what a record starts with); the
// drawn waves are left as they are. The loop's and the demonstration's
// records are not reset with the model's (they keep the turn, the user's
// slowdown and the demonstration's place), so the values of theirs that a
// start-up sets are taken from their defaults here.
void runStartUpSequence(ProgramState& ps) {
  const LoopState loopStart;
  const DemoState demoStart;
  ps.loop.lastActiveButton = loopStart.lastActiveButton;
  for (int screen = 0; screen < ScreenCount; ++screen) {
    ps.show.dtFactor[idx(screen)] = ScreenTable[idx(screen)].dtFactor;
  }

  buildWaveTable(ps);
  fillAmplitudeTables(ps);
  buildRadialRoots(ps);

  // Time and the standard set-up back to their start.
  ps.loop.simTime = loopStart.simTime;
  ps.demo.setupRunning = demoStart.setupRunning;
  ps.demo.setupStep = demoStart.setupStep;
  ps.demo.setupRepeat = demoStart.setupRepeat;

  // Scales and projection of the space shows, plane-wave and dipole
  // directions.
  setSpaceShowDefaults(ps);

  ps.loop.dt = loopStart.dt;
  ps.loop.dtSetting = loopStart.dtSetting;
  ps.loop.dtLineShows = loopStart.dtLineShows;
  ps.loop.dtSpaceShows = loopStart.dtSpaceShows;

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
  setUpScreen(ps, ScreenF4);
  setUpScreen(ps, ScreenF4);
  lightSelectedWaveAndMode(ps);

  putPlaneSystemsAtRest(ps);
  fillSubShowTable(ps);
  initialDispersiveFrequencies(ps);
}

}  // namespace

void initProgramState(ProgramState& ps) {
  clearDrawnWaves(ps);
  runStartUpSequence(ps);
  ps.demo.demoStepStart = ps.platform->calendarSeconds();
  ps.demo.demoWait = demoScript[0].waitSeconds;
  ps.loop.lastAdvanceTick = ps.platform->ticks();
}

void returnToStartUpValues(ProgramState& ps) {
  // A drawn wave in its shape's slot steps back behind the built-in one,
  // keeping its own N, so that the rebuilt wave table starts from the
  // built-in shapes as at start-up.
  for (int shape = 0; shape < ShapeCount; ++shape) {
    if (drawnVariantLive(ps, shape)) switchDrawnVariant(ps, shape);
  }
  const int saveCounter = ps.show.saveCounter;
  const int sceneCounter = ps.show.sceneCounter;
  // The model's records and the screen's go back to their defaults. The
  // loop keeps its turn and the user's slowdown (the sequence sets its time
  // and steps); the drawn waves, the wave-drawing mode's record, the
  // recording and the demonstration's record are not touched.
  ps.show = ShowState{};
  ps.wave = WaveSelection{};
  ps.medium = MediumState{};
  ps.systems = SystemsState{};
  ps.line = LineMotion{};
  ps.lineShow = LineShowState{};
  ps.marks = MarksState{};
  ps.spaceFields = SpaceFields{};
  ps.display = DisplayPositions{};
  ps.help = HelpViewerState{};
  ps.screen = ScreenResources{};
  ps.show.saveCounter = saveCounter;
  ps.show.sceneCounter = sceneCounter;
  runStartUpSequence(ps);
}

}  // namespace rw
