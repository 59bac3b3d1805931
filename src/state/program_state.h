// The one program-wide record that every command changes and every frame
// reads, grouped by the part of the program that owns each group.
#pragma once

#include <array>
#include <cstdint>

#include "kinematics/clocks_frames.h"
#include "kinematics/plane_motion.h"
#include "platform/platform.h"
#include "state/button_ids.h"
#include "state/buttons.h"
#include "state/recording_state.h"
#include "state/screen_resources.h"
#include "state/vocabulary.h"
#include "state/wave_drawing_state.h"
#include "waves/drawn_wave.h"
#include "waves/line_wave.h"
#include "waves/units.h"
#include "waves/wave_profiles.h"

namespace rw {

// What the main loop's turns do: animate and take commands, or serve one of
// the modes that hold the animation still while they have the input.
enum class LoopMode {
  Animating,       // a frame per turn, one command per turn
  ConfirmingQuit,  // "Exit ? (y/n) " waits for its answer
  DrawingWave,     // the mouse-drawn wave's panel takes the commands
  PenDrawing,      // the pen draws a profile column by column
};

// Command and loop.
struct LoopState {
  LoopMode mode = LoopMode::Animating;
  // Set by a turn of a holding mode that found no input: the loop then rests
  // a moment before the next turn instead of polling at once.
  bool restAfterTurn = false;
  int commandCode = -1;
  double simTime = 0.0;
  double dt = 0.0025;
  double dtSetting = 0.0025;
  double dtLineShows = 0.0025;
  double dtSpaceShows = 0.0225;
  int extraDelay = 0;  // ticks
  int extraDelayStep = 1000;
  int savedExtraDelay = 0;
  int lastActiveButton = button::LastActiveWithoutS2;
  int pressedButton = -1;
  bool repeatStarted = false;
  std::int64_t lastRepeatTick = 0;
  std::int64_t lastAdvanceTick = 0;
  InputEvent event;  // the event read in the current turn
};

// The mode, the rest, the repeat and advance ticks and the event are the
// turn's own bookkeeping. Not recorded: `mode`, `restAfterTurn`,
// `lastRepeatTick`, `lastAdvanceTick`, `event`.
template <typename V>
void visitFields(const LoopState& l, V& v) {
  v("commandCode", l.commandCode);
  v("simTime", l.simTime);
  v("dt", l.dt);
  v("dtSetting", l.dtSetting);
  v("dtLineShows", l.dtLineShows);
  v("dtSpaceShows", l.dtSpaceShows);
  v("extraDelay", l.extraDelay);
  v("extraDelayStep", l.extraDelayStep);
  v("savedExtraDelay", l.savedExtraDelay);
  v("lastActiveButton", l.lastActiveButton);
  v("pressedButton", l.pressedButton);
  v("repeatStarted", l.repeatStarted);
}

// Show and screen.
struct ShowState {
  int showIndex = 0;
  int subShow = 0;
  bool planeWave = false;
  int profileRow = 0;
  int screenIndex = ScreenF4;
  // Each screen's time step scale, copied from the screen table at start-up.
  std::array<double, ScreenCount> dtFactor{};
  std::array<bool, ButtonCount> buttonLit{};
  int saveCounter = 0;
  int sceneCounter = 0;  // N of F9's next sceneN.json, 0 to 999
};

// The dump keeps the fields it has always had; F9's counter, which names
// files of the session, is not among them. Not recorded: `sceneCounter`.
template <typename V>
void visitFields(const ShowState& s, V& v) {
  v("showIndex", s.showIndex);
  v("subShow", s.subShow);
  v("planeWave", s.planeWave);
  v("profileRow", s.profileRow);
  v("screenIndex", s.screenIndex);
  v("dtFactor", s.dtFactor);
  v("buttonLit", s.buttonLit);
  v("saveCounter", s.saveCounter);
}

// Wave selection.
struct WaveSelection {
  int waveIndex = 3;
  int waveSetBase = 0;
  int componentMode = 2;
  int halfPeriodsShown = 2;  // N
  int innerHalfPeriods = 0;  // N0
  int lastWaveKey = -1;
  int markedWave = -1;
  bool markedWaveDrawn = false;
  WaveSlots waveSlots;

  // The profile library: the live slots and the start-up copies.
  std::array<WaveFunction, WaveSlotCount> waveTable{};
  std::array<WaveFunction, ShapeCount> builtinWaveTable{};
  std::array<double, WavePeriodCount> wavePeriods{};  // shapes 0..23 and slot 39
  std::array<double, ShapeCount> builtinWavePeriods{};
  std::array<int, ShapeCount> companionSlot{};
  std::array<int, ShapeCount> builtinCompanionSlot{};
  std::array<int, ShapeCount> halfPeriodCounts{};
  std::array<int, ShapeCount> maxHalfPeriods{};
};

template <typename V>
void visitFields(const WaveSelection& s, V& v) {
  v("waveIndex", s.waveIndex);
  v("waveSetBase", s.waveSetBase);
  v("componentMode", s.componentMode);
  v("halfPeriodsShown", s.halfPeriodsShown);
  v("innerHalfPeriods", s.innerHalfPeriods);
  v("lastWaveKey", s.lastWaveKey);
  v("markedWave", s.markedWave);
  v("markedWaveDrawn", s.markedWaveDrawn);
  v("waveSlots", s.waveSlots);
  v("waveTable", s.waveTable);
  v("builtinWaveTable", s.builtinWaveTable);
  v("wavePeriods", s.wavePeriods);
  v("builtinWavePeriods", s.builtinWavePeriods);
  v("companionSlot", s.companionSlot);
  v("builtinCompanionSlot", s.builtinCompanionSlot);
  v("halfPeriodCounts", s.halfPeriodCounts);
  v("maxHalfPeriods", s.maxHalfPeriods);
}

// The wave number, amplitude and outer root index remembered for one
// combination of medium, sub-show and show.
struct SubShowEntry {
  double angularFrequency = 0.0;
  double amplitudeCoefficient = 0.0;
  int centralPeriodCount = 0;
};

template <typename V>
void visitFields(const SubShowEntry& e, V& v) {
  v("angularFrequency", e.angularFrequency);
  v("amplitudeCoefficient", e.amplitudeCoefficient);
  v("centralPeriodCount", e.centralPeriodCount);
}

// subShowTable[medium][sub-show, 4 = plane wave][show].
using SubShowTable = std::array<std::array<std::array<SubShowEntry, 7>, 5>, 2>;

// Medium, frequency and amplitude.
struct MediumState {
  bool dispersive = false;
  double dispersionCoefficient = -1.0;
  double angularFrequency = Pi / 4;
  double amplitudeCoefficient = 2.0;
  int centralPeriodCount = 2;
  int centralInnerCount = 0;
  SubShowTable subShowTable{};
  double harmonicPhase = 0.0;        // phi0 of the harmonic slots
  double phaseSpeed = WaveSpeed;     // c', refreshed every frame
  double minimumFrequency = Pi / 5;  // kmin, until recomputed
  // The medium text of the dispersive medium covers the top of the help
  // area; set while it is there, so that leaving the medium redraws the help.
  bool mediumTextShown = false;

  // A1 (keys x, X; the companion's factor) and A2 (keys y, Y; the main
  // factor) of each shape in each show, and the pair used while a shape's
  // slot holds a mouse-drawn wave.
  AmplitudeTable amplitudeA1{};
  AmplitudeTable amplitudeA2{};
  AmplitudeTable drawnAmplitudeA1{};
  AmplitudeTable drawnAmplitudeA2{};
};

template <typename V>
void visitFields(const MediumState& m, V& v) {
  v("dispersive", m.dispersive);
  v("dispersionCoefficient", m.dispersionCoefficient);
  v("angularFrequency", m.angularFrequency);
  v("amplitudeCoefficient", m.amplitudeCoefficient);
  v("centralPeriodCount", m.centralPeriodCount);
  v("centralInnerCount", m.centralInnerCount);
  v("harmonicPhase", m.harmonicPhase);
  v("phaseSpeed", m.phaseSpeed);
  v("minimumFrequency", m.minimumFrequency);
  v("mediumTextShown", m.mediumTextShown);
  v("amplitudeA1", m.amplitudeA1);
  v("amplitudeA2", m.amplitudeA2);
  v("drawnAmplitudeA1", m.drawnAmplitudeA1);
  v("drawnAmplitudeA2", m.drawnAmplitudeA2);
  v("subShowTable", m.subShowTable);
}

// The motion of the systems along the line (shows 1 and 2) and the lengths
// the frames take from it.
struct LineMotion {
  std::array<SystemLine, 3> systems{};
  std::array<LineStep, 3> steps{};
  double profileOuterRadius = 0.0;  // L, the string's length in system units
  double profileInnerRadius = 0.0;
};

template <typename V>
void visitFields(const LineMotion& l, V& v) {
  v("systems", l.systems);
  v("lineSteps", l.steps);
  v("profileOuterRadius", l.profileOuterRadius);
  v("profileInnerRadius", l.profileInnerRadius);
}

// What the frame of the line shows keeps between frames.
struct LineShowState {
  double yAmplitude = 0.0;        // factor of the main displacement
  double zAmplitude = 0.0;        // factor of the companion displacement
  double tickHalfHeight = 3.0;    // pixels; 2 on F1
  std::array<double, 3> redPx{};  // unwrapped column of each red unit, for the follow mode
};

template <typename V>
void visitFields(const LineShowState& l, V& v) {
  v("yAmplitude", l.yAmplitude);
  v("zAmplitude", l.zAmplitude);
  v("tickHalfHeight", l.tickHalfHeight);
  v("redPx", l.redPx);
}

// Reference systems: the buttons that steer the commands and what they select.
struct SystemsState {
  bool s0Button = false;
  bool s1Button = false;
  bool s2Button = false;
  bool s2Activated = false;
  bool s2FirstActivation = true;
  int selectedSystem = -1;
  int systemButtonsCode = 0;
  int crossMoveMode = 0;
  int accelKind = 0;
  bool followOn = false;
  int followedSystem = -1;
  std::array<bool, 3> waveVisible{true, true, false};
  std::array<bool, 3> centralWave{false, false, false};
  // Set when a system was just stopped on the line or in the plane: the
  // next step may not stop it again.
  std::array<bool, 3> lineRestLatch{true, true, true};
  std::array<bool, 3> planeRestLatch{true, true, true};
  bool undoing = false;  // a plane step beyond 0.99999 c is being undone
  std::array<PlaneMotion, 3> planeMotion{planeMotionAtRest(), planeMotionAtRest(),
                                         planeMotionAtRest()};
};

template <typename V>
void visitFields(const SystemsState& s, V& v) {
  v("s0Button", s.s0Button);
  v("s1Button", s.s1Button);
  v("s2Button", s.s2Button);
  v("s2Activated", s.s2Activated);
  v("s2FirstActivation", s.s2FirstActivation);
  v("selectedSystem", s.selectedSystem);
  v("systemButtonsCode", s.systemButtonsCode);
  v("crossMoveMode", s.crossMoveMode);
  v("accelKind", s.accelKind);
  v("followOn", s.followOn);
  v("followedSystem", s.followedSystem);
  v("waveVisible", s.waveVisible);
  v("centralWave", s.centralWave);
  v("lineRestLatch", s.lineRestLatch);
  v("planeRestLatch", s.planeRestLatch);
  v("undoing", s.undoing);
  v("planeMotion", s.planeMotion);
}

inline constexpr int MarkListCapacity = 250;

struct RedCross {
  double x = 0.0;
  double y = 0.0;
  double radius = 0.0;
  double cosAngle = 1.0;
  double sinAngle = 0.0;
  int angleIndex = 0;  // whole degrees, also shown in the readout
  double angle = 0.0;  // theta, from the colour Ox
};

template <typename V>
void visitFields(const RedCross& c, V& v) {
  v("x", c.x);
  v("y", c.y);
  v("radius", c.radius);
  v("cosAngle", c.cosAngle);
  v("sinAngle", c.sinAngle);
  v("angleIndex", c.angleIndex);
  v("angle", c.angle);
}

// Clocks, frames and red marks.
struct MarksState {
  bool showClocks = true;
  bool showClockCoords = true;
  int lineClockCount = 0;
  int spaceClockCount = 0;
  bool colourFrameShown = false;
  int greyFrameStep = 0;
  bool gridAngleMode = false;
  double redUnitPosition = 0.0;
  RedCross redCross;
  // The clocks of the line shows (system units, sorted ascending) and the
  // origin of their grey coordinates (key z).
  std::array<double, MarkListCapacity> lineClocks{};
  // The colour frame, the clocks of the plane and the grey frame they may
  // be laid along (shows 3 to 7).
  bool frameReduced = false;
  int frameMarkCount = 0;
  std::array<FrameMark, MarkListCapacity> frameMarks{};
  std::array<SpaceClock, MarkListCapacity> spaceClocks{};
  std::array<double, 2> greyFrameOrigin{};
  int greyFrameAngleIndex = 0;  // whole degrees
  double greyFrameAngle = 0.0;  // psi, from the colour Ox to the grey Ox
  double greyFrameCos = 1.0;
  double greyFrameSin = 0.0;
  bool coordsInGreyFrame = false;
  double greyOrigin = 0.0;
  double planeWaveAngle = -Pi / 6;
  double dipoleAngle = 45.0;                 // degrees
  double planeWaveCos = 0.8660254037844387;  // of planeWaveAngle
  double planeWaveSin = -0.49999999999999994;
  double dipoleCos = 0.7071067811865476;  // of dipoleAngle
  double dipoleSin = 0.7071067811865475;
  std::array<double, 2> pxPerUnit{25.0, 25.0};
};

// Only the laid marks and clocks of each list are recorded.
template <typename V>
void visitFields(const MarksState& m, V& v) {
  v("showClocks", m.showClocks);
  v("showClockCoords", m.showClockCoords);
  v("lineClockCount", m.lineClockCount);
  v("spaceClockCount", m.spaceClockCount);
  v("colourFrameShown", m.colourFrameShown);
  v("greyFrameStep", m.greyFrameStep);
  v("gridAngleMode", m.gridAngleMode);
  v("redUnitPosition", m.redUnitPosition);
  v("redCross", m.redCross);
  v.list("lineClocks", m.lineClocks, m.lineClockCount);
  v("greyOrigin", m.greyOrigin);
  v("frameReduced", m.frameReduced);
  v("frameMarkCount", m.frameMarkCount);
  v.list("frameMarks", m.frameMarks, m.frameMarkCount);
  v.list("spaceClocks", m.spaceClocks, m.spaceClockCount);
  v("greyFrameOrigin", m.greyFrameOrigin);
  v("greyFrameAngleIndex", m.greyFrameAngleIndex);
  v("greyFrameAngle", m.greyFrameAngle);
  v("greyFrameCos", m.greyFrameCos);
  v("greyFrameSin", m.greyFrameSin);
  v("coordsInGreyFrame", m.coordsInGreyFrame);
  v("planeWaveAngle", m.planeWaveAngle);
  v("dipoleAngle", m.dipoleAngle);
  v("planeWaveCos", m.planeWaveCos);
  v("planeWaveSin", m.planeWaveSin);
  v("dipoleCos", m.dipoleCos);
  v("dipoleSin", m.dipoleSin);
  v("pxPerUnit", m.pxPerUnit);
}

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
  // The drawing steps of shows 1-5 and of shows 6-7, and the steps the
  // screen measures its field with (finer on F1 and F3).
  std::array<int, 4> coarseSteps{25, 25, 5, 5};
  std::array<int, 4> fineSteps{5, 5, 5, 5};
  std::array<int, 4> fieldSteps{25, 25, 5, 5};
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
  // Projection of shows 5 to 7, set with the space shows' defaults at
  // start-up and by each change of show.
  double viewCos = 0.0;
  double viewSin = 0.0;
  double viewScale = 0.0;

  // Pixels: where grid x = 0 and y = 0 lie in the wrapped field.
  std::array<std::array<double, 2>, 7> gridOffsetPerShow{};
  std::array<double, 2> gridOffset{};
  // systemSlots[show][layout][system] = {x, y} in length units; layout 0 is
  // two systems, 1 is three systems.
  std::array<std::array<std::array<std::array<double, 2>, 3>, 2>, 7> systemSlots{};
  std::array<std::array<double, 2>, 3> systemShift{};  // length units
  std::array<std::array<int, 2>, 3> systemShiftPx{};   // pixels
  // Grid position of each system's origin in the current frame, length units.
  std::array<std::array<double, 2>, 3> systemOrigin{};
  // 25 times the grid position of the tracked red cross in the previous
  // frame: the follow mode moves gridOffset by its change.
  std::array<double, 2> followedCrossPx{};
};

// The drawing and measuring steps and the centres are derived from the
// screen's size by its set-up. Not recorded: `coarseSteps`, `fineSteps`,
// `fieldSteps`, `fieldCentreX`, `fieldCentreY`, `perspectiveCentreX`,
// `perspectiveCentreY`.
template <typename V>
void visitFields(const DisplayPositions& d, V& v) {
  v("lineOrigin", d.lineOrigin);
  v("currentLineOrigin", d.currentLineOrigin);
  v("lineBaseline", d.lineBaseline);
  v("lineBaselineTwoSystems", d.lineBaselineTwoSystems);
  v("lineBaselineThreeSystems", d.lineBaselineThreeSystems);
  v("columnStep", d.columnStep);
  v("rowStep", d.rowStep);
  v("pointStepX", d.pointStepX);
  v("pointStepY", d.pointStepY);
  v("fieldWidth", d.fieldWidth);
  v("fieldHeight", d.fieldHeight);
  v("fieldMarginX", d.fieldMarginX);
  v("fieldMarginY", d.fieldMarginY);
  v("planeBandHalfX", d.planeBandHalfX);
  v("planeBandHalfY", d.planeBandHalfY);
  v("viewCos", d.viewCos);
  v("viewSin", d.viewSin);
  v("viewScale", d.viewScale);
  v("gridOffsetPerShow", d.gridOffsetPerShow);
  v("gridOffset", d.gridOffset);
  v("systemSlots", d.systemSlots);
  v("systemShift", d.systemShift);
  v("systemShiftPx", d.systemShiftPx);
  v("systemOrigin", d.systemOrigin);
  v("followedCrossPx", d.followedCrossPx);
}

// Wave fields of the space shows.
struct SpaceFields {
  // Positive zeros of j1 (row 0), j2 (rows 1 and 2) and j3 (row 3), entry 0
  // of each row 0: the radii, times k, at which the harmonic central waves
  // are cut.
  std::array<std::array<double, 100>, 4> radialRoots{};
  double harmonicOuterRadius = 0.0;  // length units, refreshed every frame
  double harmonicInnerRadius = 0.0;
};

template <typename V>
void visitFields(const SpaceFields& f, V& v) {
  v("radialRoots", f.radialRoots);
  v("harmonicOuterRadius", f.harmonicOuterRadius);
  v("harmonicInnerRadius", f.harmonicInnerRadius);
}

// Automatic demonstration and the standard set-up sequence.
struct DemoState {
  bool demoRunning = true;
  bool demoStepDue = true;
  int demoStep = 0;
  int demoRepeat = 0;
  std::int64_t demoStepStart = 0;  // calendar seconds
  double demoWait = 0.0;           // seconds
  bool setupRunning = false;
  int setupStep = 0;
  int setupRepeat = 0;
};

template <typename V>
void visitFields(const DemoState& d, V& v) {
  v("demoRunning", d.demoRunning);
  v("demoStepDue", d.demoStepDue);
  v("demoStep", d.demoStep);
  v("demoRepeat", d.demoRepeat);
  v("demoStepStart", d.demoStepStart);
  v("demoWait", d.demoWait);
  v("setupRunning", d.setupRunning);
  v("setupStep", d.setupStep);
  v("setupRepeat", d.setupRepeat);
}

// The help viewer under the button panel.
struct HelpViewerState {
  int helpTop = 0;       // the line shown at the top of the help area
  int helpLastLine = 0;  // counted at the first display
};

template <typename V>
void visitFields(const HelpViewerState& h, V& v) {
  v("helpTop", h.helpTop);
  v("helpLastLine", h.helpLastLine);
}

struct ProgramState {
  explicit ProgramState(Platform& p) : platform(&p) {}

  Platform* platform;  // not owned: the backend that shows and feeds this run

  LoopState loop;
  ShowState show;
  WaveSelection wave;
  MediumState medium;
  SystemsState systems;
  LineMotion line;
  LineShowState lineShow;
  MarksState marks;
  SpaceFields spaceFields;
  DisplayPositions display;
  DemoState demo;
  HelpViewerState help;
  DrawnWaveState drawn;
  WaveDrawingState drawing;
  ScreenResources screen;
  RecordingState recording;
};

// The recorded state, group by group. The wave-drawing mode's and the
// recording's records are the work of their modes. Not recorded:
// `drawing`, `recording`.
template <typename V>
void visitFields(const ProgramState& ps, V& v) {
  v("loop", ps.loop);
  v("show", ps.show);
  v("wave", ps.wave);
  v("medium", ps.medium);
  v("systems", ps.systems);
  v("line", ps.line);
  v("lineShow", ps.lineShow);
  v("marks", ps.marks);
  v("spaceFields", ps.spaceFields);
  v("display", ps.display);
  v("demo", ps.demo);
  v("help", ps.help);
  v("drawnWave", ps.drawn);
  v("screen", ps.screen);
}

}  // namespace rw
