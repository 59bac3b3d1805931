// The one program-wide record that every command changes and every frame
// reads, grouped by the part of the program that owns each group.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "render/screen_resources.h"
#include "ui/buttons.h"

namespace rw {

// Command and loop.
struct LoopState {
  int commandCode = -1;
  double simTime = 0.0;
  double dt = 0.0025;
  double dtSetting = 0.0025;
  double dtLineShows = 0.0025;
  double dtSpaceShows = 0.0225;
  int extraDelay = 0;  // ticks
  int extraDelayStep = 1000;
  int savedExtraDelay = 0;
  int lastActiveButton = 70;
  int pressedButton = -1;
  int repeatStarted = 0;
  std::int64_t lastRepeatTick = 0;
  std::int64_t lastAdvanceTick = 0;
  InputEvent event;  // the event read in the current turn
};

// Show and screen.
struct ShowState {
  int showIndex = 0;
  int subShow = 0;
  int planeWave = 0;
  int profileRow = 0;
  int screenIndex = 3;
  std::array<double, 5> dtFactor{1.5, 2.0, 2.0, 3.0, 3.0};
  std::array<int, ButtonCount> buttonLit{};
  int saveCounter = 0;
};

// Wave selection.
struct WaveSelection {
  int waveIndex = 3;
  int waveSetBase = 0;
  int componentMode = 2;
  int innerHalfPeriods = 0;
  int lastWaveKey = -1;
  int markedWave = -1;
  int markedWaveDrawn = 0;
};

// Medium, frequency and amplitude.
struct MediumState {
  int dispersive = 0;
  double dispersionCoefficient = -1.0;
  double angularFrequency = 0.78539816339744828;  // pi/4
  double amplitudeCoefficient = 2.0;
  int centralPeriodCount = 2;
  int centralInnerCount = 0;
};

// Reference systems: the buttons that steer the commands and what they select.
struct SystemsState {
  int s0Button = 0;
  int s1Button = 0;
  int s2Button = 0;
  int s2Activated = 0;
  int s2FirstActivation = 1;
  int selectedSystem = -1;
  int systemButtonsCode = 0;
  int crossMoveMode = 0;
  int accelKind = 0;
  int followOn = 0;
  int followedSystem = -1;
  std::array<int, 3> waveVisible{1, 1, 0};
  std::array<int, 3> centralWave{0, 0, 0};
  std::array<int, 3> slowSystem{1, 1, 1};
};

// Clocks, frames and red marks.
struct MarksState {
  int showClocks = 1;
  int showClockCoords = 1;
  int lineClockCount = 0;
  int spaceClockCount = 0;
  int colourFrameShown = 0;
  int greyFrameStep = 0;
  int gridAngleMode = 0;
  double redUnitPosition = 0.0;
  double planeWaveAngle = -0.52359877559829882;  // -pi/6
  double dipoleAngle = 45.0;                     // degrees
  std::array<double, 2> pxPerUnit{25.0, 25.0};
};

// Positions of the pictures on the screen, set from the screen's size.
struct DisplayPositions {
  std::array<int, 7> lineOrigin{};
  int currentLineOrigin = 0;
  std::array<int, 3> lineBaseline{};
  std::array<int, 3> lineBaselineTwoSystems{};
  std::array<int, 3> lineBaselineThreeSystems{};

  // Grid of the space shows.
  int columnStep = 25;
  int rowStep = 25;
  int pointStepX = 5;
  int pointStepY = 5;
  // The steps of the screen: the coarse set (or that of F1/F3) and the fine set.
  std::array<int, 4> coarseSteps{25, 25, 5, 5};
  std::array<int, 4> fineSteps{5, 5, 5, 5};
  int fieldWidth = 0;
  int fieldHeight = 0;
  int fieldMarginX = 0;
  int fieldMarginY = 0;
  int fieldCentreX = 0;
  int fieldCentreY = 0;
  double planeBandHalfX = 0.0;  // length units
  double planeBandHalfY = 0.0;
  double perspectiveCentreX = 0.0;
  double perspectiveCentreY = 0.0;

  std::array<std::array<int, 2>, 7> gridOffsetPerShow{};
  std::array<int, 2> gridOffset{};
  // systemSlots[show][layout][system] = {x, y} in length units; layout 0 is
  // two systems, 1 is three systems.
  std::array<std::array<std::array<std::array<double, 2>, 3>, 2>, 7> systemSlots{};
  std::array<std::array<double, 2>, 3> systemShift{};    // length units
  std::array<std::array<int, 2>, 3> systemShiftPx{};     // pixels
};

// Automatic demonstration and the standard set-up sequence.
struct DemoState {
  int demoRunning = 1;
  int demoStepDue = 1;
  int demoStep = 0;
  int demoRepeat = 0;
  std::int64_t demoStepStart = 0;
  std::int64_t demoWait = 0;
  int setupRunning = 0;
  int setupStep = 0;
  int setupRepeat = 0;
};

struct ProgramState {
  explicit ProgramState(Platform& p) : platform(&p) {}

  Platform* platform;  // not owned: the backend that shows and feeds this run

  LoopState loop;
  ShowState show;
  WaveSelection wave;
  MediumState medium;
  SystemsState systems;
  MarksState marks;
  DisplayPositions display;
  DemoState demo;
  ScreenResources screen;
};

// Fills the state with its defaults and runs the start-up sequence up to the
// first turn of the main loop.
void initProgramState(ProgramState& ps);

}  // namespace rw
