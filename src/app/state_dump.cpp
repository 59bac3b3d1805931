#include "app/state_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/json_writer.h"
#include "core/program_state.h"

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

void wave(JsonWriter& w, const WaveSelection& s) {
  w.beginObject("wave");
  w.value("waveIndex", s.waveIndex);
  w.value("waveSetBase", s.waveSetBase);
  w.value("componentMode", s.componentMode);
  w.value("innerHalfPeriods", s.innerHalfPeriods);
  w.value("lastWaveKey", s.lastWaveKey);
  w.value("markedWave", s.markedWave);
  w.value("markedWaveDrawn", s.markedWaveDrawn);
  w.endObject();
}

void medium(JsonWriter& w, const MediumState& m) {
  w.beginObject("medium");
  w.value("dispersive", m.dispersive);
  w.value("dispersionCoefficient", m.dispersionCoefficient);
  w.value("angularFrequency", m.angularFrequency);
  w.value("amplitudeCoefficient", m.amplitudeCoefficient);
  w.value("centralPeriodCount", m.centralPeriodCount);
  w.value("centralInnerCount", m.centralInnerCount);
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
  array(w, "slowSystem", s.slowSystem);
  w.endObject();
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
  w.value("planeWaveAngle", m.planeWaveAngle);
  w.value("dipoleAngle", m.dipoleAngle);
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
  w.endObject();
}

void demo(JsonWriter& w, const DemoState& d) {
  w.beginObject("demo");
  w.value("demoRunning", d.demoRunning);
  w.value("demoStepDue", d.demoStepDue);
  w.value("demoStep", d.demoStep);
  w.value("demoRepeat", d.demoRepeat);
  w.value("setupRunning", d.setupRunning);
  w.value("setupStep", d.setupStep);
  w.value("setupRepeat", d.setupRepeat);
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
  marks(w, ps.marks);
  display(w, ps.display);
  demo(w, ps.demo);
  screen(w, ps.screen, ps.platform->palette());
  w.endObject();
  return w.text();
}

bool writeStateFile(const std::string& path, const ProgramState& ps, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << stateToJson(ps);
  if (out) out.close();
  if (!out) {
    error = "relwaves: cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace rw
