#include "app/state_dump.h"

#include "app/json_writer.h"
#include "app/quoting.h"
#include "commands/dispatch.h"
#include "state/program_state.h"
#include "platform/output_file.h"
#include "platform/png_writer.h"
#include "ui/picture_files.h"

namespace rw {

namespace {

template <typename T, std::size_t N>
void array(JsonWriter& w, std::string_view key, const std::array<T, N>& values) {
  w.beginArray(key);
  for (const T& v : values) w.item(v);
  w.endArray();
}

void colour(JsonWriter& w, std::string_view key, const Palette& pal, Colour c) {
  const Rgb rgb = pal.rgbOf(c);
  w.beginArray(key);
  w.item(int{rgb.r});
  w.item(int{rgb.g});
  w.item(int{rgb.b});
  w.endArray();
}

void loop(JsonWriter& w, const LoopState& l) {
  w.beginObject("loop");
  w.value("commandCode", l.commandCode);
  w.value("simTime", l.simTime);
  w.value("dt", l.dt);
  w.value("dtSetting", l.dtSetting);
  w.value("dtLineShows", l.dtLineShows);
  w.value("dtSpaceShows", l.dtSpaceShows);
  w.value("extraDelay", l.extraDelay);
  w.value("extraDelayStep", l.extraDelayStep);
  w.value("savedExtraDelay", l.savedExtraDelay);
  w.value("lastActiveButton", l.lastActiveButton);
  w.value("pressedButton", l.pressedButton);
  w.value("repeatStarted", l.repeatStarted);
  w.endObject();
}

void show(JsonWriter& w, const ShowState& s) {
  w.beginObject("show");
  w.value("showIndex", s.showIndex);
  w.value("subShow", s.subShow);
  w.value("planeWave", s.planeWave);
  w.value("profileRow", s.profileRow);
  w.value("screenIndex", s.screenIndex);
  array(w, "dtFactor", s.dtFactor);
  array(w, "buttonLit", s.buttonLit);
  w.value("saveCounter", s.saveCounter);
  w.endObject();
}

// Function pointers are written as the built-in slot whose profile they
// are, -1 for any other (a mouse-drawn lookup).
template <std::size_t N>
void profileSlots(JsonWriter& w, std::string_view key, const std::array<WaveFunction, N>& table) {
  w.beginArray(key);
  for (WaveFunction f : table) w.item(builtinSlotOf(f));
  w.endArray();
}

void wave(JsonWriter& w, const WaveSelection& s) {
  w.beginObject("wave");
  w.value("waveIndex", s.waveIndex);
  w.value("waveSetBase", s.waveSetBase);
  w.value("componentMode", s.componentMode);
  w.value("halfPeriodsShown", s.halfPeriodsShown);
  w.value("innerHalfPeriods", s.innerHalfPeriods);
  w.value("lastWaveKey", s.lastWaveKey);
  w.value("markedWave", s.markedWave);
  w.value("markedWaveDrawn", s.markedWaveDrawn);
  w.beginObject("waveSlots");
  w.value("mainMinus", s.waveSlots.mainMinus);
  w.value("mainPlus", s.waveSlots.mainPlus);
  w.value("companionMinus", s.waveSlots.companionMinus);
  w.value("companionPlus", s.waveSlots.companionPlus);
  w.endObject();
  profileSlots(w, "waveTable", s.waveTable);
  profileSlots(w, "builtinWaveTable", s.builtinWaveTable);
  array(w, "wavePeriods", s.wavePeriods);
  array(w, "builtinWavePeriods", s.builtinWavePeriods);
  array(w, "companionSlot", s.companionSlot);
  array(w, "builtinCompanionSlot", s.builtinCompanionSlot);
  array(w, "halfPeriodCounts", s.halfPeriodCounts);
  array(w, "maxHalfPeriods", s.maxHalfPeriods);
  w.endObject();
}

// [radial | plane wave][show][shape].
void amplitudeTable(JsonWriter& w, std::string_view key, const AmplitudeTable& table) {
  w.beginArray(key);
  for (const auto& kind : table) {
    w.beginArray();
    for (const auto& show : kind) array(w, {}, show);
    w.endArray();
  }
  w.endArray();
}

void medium(JsonWriter& w, const MediumState& m) {
  w.beginObject("medium");
  w.value("dispersive", m.dispersive);
  w.value("dispersionCoefficient", m.dispersionCoefficient);
  w.value("angularFrequency", m.angularFrequency);
  w.value("amplitudeCoefficient", m.amplitudeCoefficient);
  w.value("centralPeriodCount", m.centralPeriodCount);
  w.value("centralInnerCount", m.centralInnerCount);
  w.value("harmonicPhase", m.harmonicPhase);
  w.value("phaseSpeed", m.phaseSpeed);
  w.value("minimumFrequency", m.minimumFrequency);
  w.value("mediumTextShown", m.mediumTextShown);
  amplitudeTable(w, "amplitudeA1", m.amplitudeA1);
  amplitudeTable(w, "amplitudeA2", m.amplitudeA2);
  amplitudeTable(w, "drawnAmplitudeA1", m.drawnAmplitudeA1);
  amplitudeTable(w, "drawnAmplitudeA2", m.drawnAmplitudeA2);
  // [medium][sub-show, 4 = plane wave][show].
  w.beginArray("subShowTable");
  for (const auto& perMedium : m.subShowTable) {
    w.beginArray();
    for (const auto& perSubShow : perMedium) {
      w.beginArray();
      for (const SubShowEntry& e : perSubShow) {
        w.beginObject();
        w.value("angularFrequency", e.angularFrequency);
        w.value("amplitudeCoefficient", e.amplitudeCoefficient);
        w.value("centralPeriodCount", e.centralPeriodCount);
        w.endObject();
      }
      w.endArray();
    }
    w.endArray();
  }
  w.endArray();
  w.endObject();
}

void line(JsonWriter& w, const LineMotion& l) {
  w.beginObject("line");
  w.beginArray("systems");
  for (const SystemLine& s : l.systems) {
    w.beginObject();
    w.value("velocity", s.velocity);
    w.value("offset", s.offset);
    w.value("origin", s.origin);
    w.value("contraction", s.contraction);
    w.value("factorMinus", s.factorMinus);
    w.value("factorPlus", s.factorPlus);
    w.value("phaseMinus", s.phaseMinus);
    w.value("phasePlus", s.phasePlus);
    w.endObject();
  }
  w.endArray();
  w.beginArray("lineSteps");
  for (const LineStep& s : l.steps) {
    w.beginObject();
    w.value("dv", s.dv);
    w.value("bStep", s.bStep);
    w.value("sStep", s.sStep);
    w.value("rStep", s.rStep);
    w.endObject();
  }
  w.endArray();
  w.value("profileOuterRadius", l.profileOuterRadius);
  w.value("profileInnerRadius", l.profileInnerRadius);
  w.endObject();
}

void lineShow(JsonWriter& w, const LineShowState& l) {
  w.beginObject("lineShow");
  w.value("yAmplitude", l.yAmplitude);
  w.value("zAmplitude", l.zAmplitude);
  w.value("tickHalfHeight", l.tickHalfHeight);
  array(w, "redPx", l.redPx);
  w.endObject();
}

void matrix(JsonWriter& w, std::string_view key, const Mat3& m) {
  w.beginArray(key);
  for (const Vec3& row : m) array(w, {}, row);
  w.endArray();
}

void planeMotion(JsonWriter& w, const PlaneMotion& m) {
  w.beginObject();
  matrix(w, "toSystem", m.toSystem);
  matrix(w, "toGrid", m.toGrid);
  array(w, "shift", m.shift);
  w.value("accelAngleIndex", m.accelAngleIndex);
  w.value("accelAngle", m.accelAngle);
  matrix(w, "rotation", m.rotation);
  matrix(w, "rotationInverse", m.rotationInverse);
  w.value("planeStep", m.planeStep);
  w.value("planeStepContraction", m.planeStepContraction);
  matrix(w, "boostPlus", m.boostPlus);
  matrix(w, "boostMinus", m.boostMinus);
  matrix(w, "accelPlus", m.accelPlus);
  matrix(w, "accelMinus", m.accelMinus);
  array(w, "velocityOnGrid", m.velocityOnGrid);
  array(w, "oppositeGridVelocity", m.oppositeGridVelocity);
  w.value("speed", m.speed);
  w.value("planeContraction", m.planeContraction);
  w.value("velocityAngle", m.velocityAngle);
  w.value("oppositeGridAngle", m.oppositeGridAngle);
  w.endObject();
}

void systems(JsonWriter& w, const SystemsState& s) {
  w.beginObject("systems");
  w.value("s0Button", s.s0Button);
  w.value("s1Button", s.s1Button);
  w.value("s2Button", s.s2Button);
  w.value("s2Activated", s.s2Activated);
  w.value("s2FirstActivation", s.s2FirstActivation);
  w.value("selectedSystem", s.selectedSystem);
  w.value("systemButtonsCode", s.systemButtonsCode);
  w.value("crossMoveMode", s.crossMoveMode);
  w.value("accelKind", s.accelKind);
  w.value("followOn", s.followOn);
  w.value("followedSystem", s.followedSystem);
  array(w, "waveVisible", s.waveVisible);
  array(w, "centralWave", s.centralWave);
  array(w, "lineRestLatch", s.lineRestLatch);
  array(w, "planeRestLatch", s.planeRestLatch);
  w.value("undoing", s.undoing);
  w.beginArray("planeMotion");
  for (const PlaneMotion& m : s.planeMotion) planeMotion(w, m);
  w.endArray();
  w.endObject();
}

// The colour frame, the clocks of the plane (the laid ones) and the grey
// frame.
void planeMarks(JsonWriter& w, const MarksState& m) {
  w.value("frameReduced", m.frameReduced);
  w.value("frameMarkCount", m.frameMarkCount);
  w.beginArray("frameMarks");
  for (int i = 0; i < m.frameMarkCount && i < MarkListCapacity; ++i) {
    const FrameMark& f = m.frameMarks[static_cast<std::size_t>(i)];
    w.beginObject();
    w.value("x", f.x);
    w.value("y", f.y);
    w.value("shape", static_cast<int>(f.shape));
    w.endObject();
  }
  w.endArray();
  w.beginArray("spaceClocks");
  for (int i = 0; i < m.spaceClockCount && i < MarkListCapacity; ++i) {
    const SpaceClock& c = m.spaceClocks[static_cast<std::size_t>(i)];
    w.beginObject();
    w.value("x", c.x);
    w.value("y", c.y);
    w.value("a", c.a);
    w.value("b", c.b);
    w.value("shape", static_cast<int>(c.shape));
    w.value("upward", c.upward);
    w.value("onGreyAxis", c.onGreyAxis);
    w.value("axisTextsHidden", c.axisTextsHidden);
    w.value("isGreyOrigin", c.isGreyOrigin);
    w.value("text", std::string_view(c.text.data()));
    w.endObject();
  }
  w.endArray();
  array(w, "greyFrameOrigin", m.greyFrameOrigin);
  w.value("greyFrameAngleIndex", m.greyFrameAngleIndex);
  w.value("greyFrameAngle", m.greyFrameAngle);
  w.value("greyFrameCos", m.greyFrameCos);
  w.value("greyFrameSin", m.greyFrameSin);
  w.value("coordsInGreyFrame", m.coordsInGreyFrame);
}

void marks(JsonWriter& w, const MarksState& m) {
  w.beginObject("marks");
  w.value("showClocks", m.showClocks);
  w.value("showClockCoords", m.showClockCoords);
  w.value("lineClockCount", m.lineClockCount);
  w.value("spaceClockCount", m.spaceClockCount);
  w.value("colourFrameShown", m.colourFrameShown);
  w.value("greyFrameStep", m.greyFrameStep);
  w.value("gridAngleMode", m.gridAngleMode);
  w.value("redUnitPosition", m.redUnitPosition);
  w.beginObject("redCross");
  w.value("x", m.redCross.x);
  w.value("y", m.redCross.y);
  w.value("radius", m.redCross.radius);
  w.value("cosAngle", m.redCross.cosAngle);
  w.value("sinAngle", m.redCross.sinAngle);
  w.value("angleIndex", m.redCross.angleIndex);
  w.value("angle", m.redCross.angle);
  w.endObject();
  w.beginArray("lineClocks");  // the laid ones
  for (int i = 0; i < m.lineClockCount && i < MarkListCapacity; ++i) {
    w.item(m.lineClocks[static_cast<std::size_t>(i)]);
  }
  w.endArray();
  w.value("greyOrigin", m.greyOrigin);
  planeMarks(w, m);
  w.value("planeWaveAngle", m.planeWaveAngle);
  w.value("dipoleAngle", m.dipoleAngle);
  w.value("planeWaveCos", m.planeWaveCos);
  w.value("planeWaveSin", m.planeWaveSin);
  w.value("dipoleCos", m.dipoleCos);
  w.value("dipoleSin", m.dipoleSin);
  array(w, "pxPerUnit", m.pxPerUnit);
  w.endObject();
}

void pairs(JsonWriter& w, std::string_view key, const auto& list) {
  w.beginArray(key);
  for (const auto& p : list) array(w, {}, p);
  w.endArray();
}

void display(JsonWriter& w, const DisplayPositions& d) {
  w.beginObject("display");
  array(w, "lineOrigin", d.lineOrigin);
  w.value("currentLineOrigin", d.currentLineOrigin);
  array(w, "lineBaseline", d.lineBaseline);
  array(w, "lineBaselineTwoSystems", d.lineBaselineTwoSystems);
  array(w, "lineBaselineThreeSystems", d.lineBaselineThreeSystems);
  w.value("columnStep", d.columnStep);
  w.value("rowStep", d.rowStep);
  w.value("pointStepX", d.pointStepX);
  w.value("pointStepY", d.pointStepY);
  w.value("fieldWidth", d.fieldWidth);
  w.value("fieldHeight", d.fieldHeight);
  w.value("fieldMarginX", d.fieldMarginX);
  w.value("fieldMarginY", d.fieldMarginY);
  w.value("planeBandHalfX", d.planeBandHalfX);
  w.value("planeBandHalfY", d.planeBandHalfY);
  w.value("viewCos", d.viewCos);
  w.value("viewSin", d.viewSin);
  w.value("viewScale", d.viewScale);
  pairs(w, "gridOffsetPerShow", d.gridOffsetPerShow);
  array(w, "gridOffset", d.gridOffset);
  w.beginArray("systemSlots");
  for (const auto& showSlots : d.systemSlots) {
    w.beginArray();
    for (const auto& layout : showSlots) pairs(w, {}, layout);
    w.endArray();
  }
  w.endArray();
  pairs(w, "systemShift", d.systemShift);
  pairs(w, "systemShiftPx", d.systemShiftPx);
  pairs(w, "systemOrigin", d.systemOrigin);
  array(w, "followedCrossPx", d.followedCrossPx);
  w.endObject();
}

void spaceFields(JsonWriter& w, const SpaceFields& f) {
  w.beginObject("spaceFields");
  pairs(w, "radialRoots", f.radialRoots);
  w.value("harmonicOuterRadius", f.harmonicOuterRadius);
  w.value("harmonicInnerRadius", f.harmonicInnerRadius);
  w.endObject();
}

void demo(JsonWriter& w, const DemoState& d) {
  w.beginObject("demo");
  w.value("demoRunning", d.demoRunning);
  w.value("demoStepDue", d.demoStepDue);
  w.value("demoStep", d.demoStep);
  w.value("demoRepeat", d.demoRepeat);
  w.value("demoStepStart", static_cast<long long>(d.demoStepStart));
  w.value("demoWait", d.demoWait);
  w.value("setupRunning", d.setupRunning);
  w.value("setupStep", d.setupStep);
  w.value("setupRepeat", d.setupRepeat);
  w.endObject();
}

void help(JsonWriter& w, const HelpViewerState& h) {
  w.beginObject("help");
  w.value("helpTop", h.helpTop);
  w.value("helpLastLine", h.helpLastLine);
  w.endObject();
}

// The drawn tables by shape: drawnSamples the main profiles (empty where
// nothing was drawn), drawnCompanionSamples the companions.
void drawnWave(JsonWriter& w, const DrawnWaveState& d) {
  w.beginObject("drawnWave");
  for (const bool companion : {false, true}) {
    w.beginArray(companion ? "drawnCompanionSamples" : "drawnSamples");
    for (int s = 0; s < ShapeCount; ++s) {
      const int table = companion ? s + ShapeCount : s;
      w.beginArray();
      for (double v : d.drawnSamples[static_cast<std::size_t>(table)]) w.item(v);
      w.endArray();
    }
    w.endArray();
  }
  array(w, "hasDrawnSamples", d.hasDrawnSamples);
  array(w, "drawnPeriod", d.drawnPeriod);
  array(w, "drawnCompanionSlot", d.drawnCompanionSlot);
  array(w, "drawnHalfPeriodCount", d.drawnHalfPeriodCount);
  array(w, "drawnMaxHalfPeriods", d.drawnMaxHalfPeriods);
  w.value("sampleCount", d.sampleCount);
  w.value("lookupWaveIndex", d.lookupWaveIndex);
  w.beginArray("savedSamples");
  for (double v : d.savedSamples) w.item(v);
  w.endArray();
  w.beginArray("savedCompanionSamples");
  for (double v : d.savedCompanionSamples) w.item(v);
  w.endArray();
  array(w, "smoothingCount", d.smoothingCount);
  w.value("lastDrawnWave", d.lastDrawnWave);
  w.endObject();
}

void screen(JsonWriter& w, const ScreenResources& r, const Palette& pal) {
  w.beginObject("screen");
  w.value("animWidth", r.animWidth);
  w.value("animHeight", r.animHeight);
  w.value("modeHeight", r.modeHeight);
  w.value("cellWidth", r.cellWidth);
  w.value("cellHeight", r.cellHeight);
  array(w, "amplitudeScale", r.amplitudeScale);
  w.value("markerHalfSize", r.markerHalfSize);
  const ScreenColours& c = r.colours;
  colour(w, "backgroundColour", pal, c.backgroundColour);
  colour(w, "foregroundColour", pal, c.foregroundColour);
  colour(w, "secondColour", pal, c.secondColour);
  colour(w, "backgroundBeforeSetUp", pal, c.backgroundBeforeSetUp);
  colour(w, "savedForegroundColour", pal, c.savedForegroundColour);
  colour(w, "savedSecondColour", pal, c.savedSecondColour);
  w.beginArray("systemColours");
  for (Colour s : c.systemColours) colour(w, {}, pal, s);
  w.endArray();
  w.endObject();
}

}  // namespace

std::string stateToJson(const ProgramState& ps) {
  JsonWriter w;
  w.beginObject();
  loop(w, ps.loop);
  show(w, ps.show);
  wave(w, ps.wave);
  medium(w, ps.medium);
  systems(w, ps.systems);
  line(w, ps.line);
  lineShow(w, ps.lineShow);
  marks(w, ps.marks);
  spaceFields(w, ps.spaceFields);
  display(w, ps.display);
  demo(w, ps.demo);
  help(w, ps.help);
  drawnWave(w, ps.drawn);
  screen(w, ps.screen, ps.platform->palette());
  w.endObject();
  return w.text();
}

bool writeStateFile(const std::string& path, const ProgramState& ps, std::string& error) {
  std::string reason;
  if (writeOutputFile(path, stateToJson(ps), reason)) return true;
  error = "relwaves: cannot write " + displayedPath(path) + ": " + reason;
  return false;
}

bool writeCaptureFile(const std::string& path, ProgramState& ps, std::string& error) {
  std::string reason;
  const bool written =
      captureFormatOf(path) == CaptureFormat::Png
          ? writePngFile(path, ps.platform->screen(), ps.platform->palette(), reason)
          : saveScreenCapture(ps, path, &reason);
  if (written) return true;
  error = "relwaves: cannot write capture " + displayedPath(path) + ": " + reason;
  return false;
}

std::string recordingError(const std::string& path, const std::string& reason) {
  return "relwaves: cannot write record " + displayedPath(path) + ": " + reason;
}

}  // namespace rw
