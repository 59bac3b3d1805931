#include "commands/scene.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/screen_commands.h"
#include "commands/start_up.h"
#include "kinematics/clocks_frames.h"
#include "kinematics/plane_motion.h"
#include "platform/headless/headless_platform.h"
#include "platform/output_file.h"
#include "platform/text_file.h"
#include "render/medium_text.h"
#include "render/screens.h"
#include "render/status_line.h"
#include "render/wave_legend.h"
#include "state/field_walk.h"
#include "state/index.h"
#include "state/program_state.h"
#include "ui/button_panel.h"
#include "ui/help_viewer.h"
#include "ui/info_panels.h"
#include "ui/status_messages.h"
#include "waves/drawn_wave.h"
#include "waves/space_fields.h"

namespace rw {

namespace {

// Kept in the order the program lists the fields, so that a scene reads
// like the state dump.
using Json = nlohmann::ordered_json;

// The recorded fields a scene leaves out, by their path of names (an array's
// entries add nothing to it).
constexpr std::string_view LeftOut[] = {
    // The last command's and input's bookkeeping, and the file counter.
    "loop.commandCode", "loop.pressedButton", "loop.repeatStarted", "show.saveCounter",
    // Tables that start-up builds and nothing changes.
    "show.dtFactor", "wave.builtinWaveTable", "wave.builtinWavePeriods",
    "wave.builtinCompanionSlot", "spaceFields.radialRoots",
    // The demonstration and the standard set-up: a scene starts with both off.
    "demo",
    // The screen's constants, from its row of the screen table.
    "screen.animWidth", "screen.animHeight", "screen.modeHeight", "screen.cellWidth",
    "screen.cellHeight", "screen.amplitudeScale", "screen.markerHalfSize",
    // Written again from the clocks' coordinates.
    "marks.spaceClocks.text"};

bool leftOut(std::string_view path) {
  return std::find(std::begin(LeftOut), std::end(LeftOut), path) != std::end(LeftOut);
}

// How a number read from a scene is checked beyond being finite.
enum class Check { Range, Speed, Contraction, PeriodOrNone };

struct Bound {
  std::string_view path;
  double low;
  double high;
  Check check = Check::Range;
};

constexpr double C = WaveSpeed;
constexpr int LastSlot = WaveSlotCount - 1;
constexpr int LastShape = ShapeCount - 1;
constexpr double Pixels = 1e6;  // a generous bound on a pixel position
constexpr double Delay = 1e8;   // ticks: over a minute
constexpr double HalfPeriods = 1e4;

// Every whole number of a scene has its range here; real numbers are
// bounded by DefaultBound unless listed. Speeds are below c, contractions
// in (0, 1], periods 0 (none) or at least one drawn sample long.
constexpr Bound Bounds[] = {
    {"loop.extraDelay", 0, Delay},
    {"loop.extraDelayStep", 1, Delay},
    {"loop.savedExtraDelay", 0, Delay},
    {"loop.lastActiveButton", 0, ButtonCount - 1},
    {"show.showIndex", 0, ShowCount - 1},
    {"show.subShow", 0, SubShowFourPoles},
    {"show.profileRow", 0, 3},  // a row of the radial roots
    {"show.screenIndex", 0, ScreenCount - 1},
    {"wave.waveIndex", 0, LastShape},
    {"wave.waveSetBase", 0, 12},
    {"wave.componentMode", 0, 2},
    {"wave.halfPeriodsShown", 0, HalfPeriods},
    {"wave.innerHalfPeriods", 0, HalfPeriods},
    {"wave.lastWaveKey", -1, 0xFFFF},
    {"wave.markedWave", -1, LastShape},
    {"wave.waveSlots.mainMinus", 0, LastSlot},
    {"wave.waveSlots.mainPlus", 0, LastSlot},
    {"wave.waveSlots.companionMinus", 0, LastSlot},
    {"wave.waveSlots.companionPlus", 0, LastSlot},
    {"wave.companionSlot", 0, LastSlot},
    {"wave.halfPeriodCounts", 0, HalfPeriods},
    {"wave.wavePeriods", 1.0 / PixelsPerUnit, 1e4, Check::PeriodOrNone},
    {"drawnWave.drawnPeriod", 1.0 / PixelsPerUnit, 1e4, Check::PeriodOrNone},
    {"wave.maxHalfPeriods", 0, HalfPeriods},
    {"medium.angularFrequency", 1e-9, 1e6},
    {"medium.minimumFrequency", 1e-9, 1e6},
    {"medium.subShowTable.angularFrequency", 0, 1e6},
    {"medium.centralPeriodCount", 0, RadialRootCount - 1},
    {"medium.centralInnerCount", 0, RadialRootCount - 1},
    {"medium.subShowTable.centralPeriodCount", 0, RadialRootCount - 1},
    {"systems.selectedSystem", -1, 2},
    {"systems.systemButtonsCode", 0, 15},
    {"systems.crossMoveMode", 0, 7},
    {"systems.accelKind", 0, 1},
    {"systems.followedSystem", -1, 2},
    {"systems.planeMotion.accelAngleIndex", -360, 360},
    {"systems.planeMotion.speed", 0, C, Check::Speed},
    {"systems.planeMotion.velocityOnGrid", -C, C, Check::Speed},
    {"systems.planeMotion.oppositeGridVelocity", -C, C, Check::Speed},
    {"systems.planeMotion.planeStep", -C, C, Check::Speed},
    {"systems.planeMotion.planeContraction", 0, 1, Check::Contraction},
    {"systems.planeMotion.planeStepContraction", 0, 1, Check::Contraction},
    {"line.systems.velocity", -C, C, Check::Speed},
    {"line.systems.contraction", 0, 1, Check::Contraction},
    {"line.lineSteps.dv", -C, C, Check::Speed},
    {"line.lineSteps.bStep", 0, 1, Check::Contraction},
    {"marks.lineClockCount", 0, MarkListCapacity},
    {"marks.spaceClockCount", 0, MarkListCapacity},
    {"marks.frameMarkCount", 0, MarkListCapacity},
    {"marks.greyFrameStep", 0, 4},
    {"marks.redCross.angleIndex", -360, 360},
    {"marks.greyFrameAngleIndex", -360, 360},
    {"marks.frameMarks.shape", 0, 2},
    {"marks.spaceClocks.shape", 0, 2},
    {"display.lineOrigin", 0, 4096},
    {"display.currentLineOrigin", 0, 4096},
    {"display.lineBaseline", 0, 4096},
    {"display.lineBaselineTwoSystems", 0, 4096},
    {"display.lineBaselineThreeSystems", 0, 4096},
    {"display.columnStep", 1, 100},
    {"display.rowStep", 1, 100},
    {"display.pointStepX", 1, 100},
    {"display.pointStepY", 1, 100},
    {"display.fieldWidth", 1, 100000},
    {"display.fieldHeight", 1, 100000},
    {"display.fieldMarginX", 0, 100000},
    {"display.fieldMarginY", 0, 100000},
    {"display.systemShiftPx", -Pixels, Pixels},
    {"help.helpTop", 0, 100000},
    {"help.helpLastLine", 0, 100000},
    {"drawnWave.drawnCompanionSlot", 0, LastSlot},
    {"drawnWave.drawnHalfPeriodCount", 0, HalfPeriods},
    {"drawnWave.drawnMaxHalfPeriods", 0, HalfPeriods},
    {"drawnWave.sampleCount", 0, 4096},
    {"drawnWave.lookupWaveIndex", 0, LastShape},
    {"drawnWave.smoothingCount", 0, 1e6},
    {"drawnWave.lastDrawnWave", -1, LastShape},
};

// Any other real number: far beyond what a lesson reaches, well inside
// what the arithmetic of a frame bears.
constexpr double DefaultBound = 1e6;
// The longest sample table of a drawn wave.
constexpr std::size_t MaxSamples = 4096;

const Bound* boundOf(std::string_view path) {
  for (const Bound& b : Bounds) {
    if (b.path == path) return &b;
  }
  return nullptr;
}

std::string shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The colours a scene may name: those the screen set-up allocates, whose
// entries are the same on every screen.
std::vector<Colour> namedColours(const ScreenColours& c) {
  return {c.black, c.white,    c.darkBlue,  c.screenColour, c.red,    c.yellow,    c.teal,  c.green,
          c.grey,  c.greyPink, c.darkGreen, c.brown,        c.orange, c.nearWhite, c.violet};
}

// ---- writing ----

// Fills a JSON tree from the field walk, leaving out what a scene does not
// hold.
class SceneWriter {
 public:
  explicit SceneWriter(const Palette& palette) : palette_(palette) {
    frames_.push_back({Json::object(), {}, false});
    frames_.back().value[std::string(SceneFormatName)] = SceneFormatVersion;
  }

  void beginObject(std::string_view name) { begin(name, Json::object()); }
  void endObject() { end(); }
  void beginArray(std::string_view name) { begin(name, Json::array()); }
  void endArray() { end(); }
  void number(std::string_view name, int v) { put(name, v); }
  void number(std::string_view name, long long v) { put(name, v); }
  void number(std::string_view name, double v) { put(name, v); }
  void text(std::string_view name, std::string_view v) { put(name, std::string(v)); }
  void colour(std::string_view name, Colour c) {
    const Rgb rgb = palette_.rgbOf(c);
    put(name, Json::array({int{rgb.r}, int{rgb.g}, int{rgb.b}}));
  }

  Json& root() { return frames_.front().value; }

 private:
  struct Frame {
    Json value;
    std::string name;
    bool skipped;
  };

  std::string pathOf(std::string_view name) const {
    std::string path;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
      if (frames_[i].name.empty()) continue;
      if (!path.empty()) path += '.';
      path += frames_[i].name;
    }
    if (!name.empty()) {
      if (!path.empty()) path += '.';
      path += name;
    }
    return path;
  }
  bool skipped(std::string_view name) const {
    return frames_.back().skipped || (!name.empty() && leftOut(pathOf(name)));
  }
  void begin(std::string_view name, Json value) {
    const bool skip = skipped(name);
    frames_.push_back({std::move(value), std::string(name), skip});
  }
  void end() {
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    if (!f.skipped) add(f.name, std::move(f.value));
  }
  template <typename T>
  void put(std::string_view name, T&& v) {
    if (!skipped(name)) add(name, Json(std::forward<T>(v)));
  }
  void add(std::string_view name, Json v) {
    Json& top = frames_.back().value;
    if (top.is_array()) {
      top.push_back(std::move(v));
    } else {
      top[std::string(name)] = std::move(v);
    }
  }

  const Palette& palette_;
  std::vector<Frame> frames_;
};

// ---- reading ----

// Fills the fields of a state it owns from a parsed scene, walking the same
// field lists as the dump: the lists hand fields over by const reference,
// and this reader writes through them (the state is its own and not
// const). The first fault stops the reading and is kept as its line.
class SceneReader {
 public:
  SceneReader(const Json& root, std::vector<std::pair<Rgb, Colour>> colours)
      : colours_(std::move(colours)) {
    frames_.push_back({&root, {}, {}, 0, {}});
  }

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  // The groups of the state: the same list the dump writes.
  void readState(const ProgramState& ps) {
    visitFields(ps, *this);
    finishObject();
  }

  template <typename T>
  void operator()(std::string_view name, const T& value) {
    if (failed()) return;
    const Json* node = child(name);
    if (!node) return;
    T& target = const_cast<T&>(value);  // the reader fills a state it owns
    if constexpr (std::is_same_v<T, bool>) {
      if (node->is_boolean()) {
        target = node->get<bool>();
      } else if (node->is_number_integer() && (*node == 0 || *node == 1)) {
        target = *node == 1;
      } else {
        fail(describe(*node) + " is not 0 or 1");
      }
    } else if constexpr (std::is_same_v<T, WaveFunction>) {
      readProfile(*node, target);
    } else if constexpr (std::is_enum_v<T>) {
      int n = 0;
      if (readWhole(*node, n)) target = static_cast<T>(n);
    } else if constexpr (std::is_same_v<T, int>) {
      readWhole(*node, target);
    } else if constexpr (std::is_integral_v<T>) {
      int n = 0;
      if (readWhole(*node, n)) target = n;
    } else if constexpr (std::is_same_v<T, double>) {
      readReal(*node, target);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
      // Texts are written again from the fields they show.
      fail("is not a field a scene holds");
    } else if constexpr (field_walk_detail::IsSequence<T>::value) {
      readSequence(*node, target);
    } else {
      if (!node->is_object()) {
        fail(describe(*node) + " is not an object");
        return;
      }
      push(node);
      visitFields(value, *this);
      finishObject();
      pop();
    }
  }

  template <typename T, std::size_t N>
  void list(std::string_view name, const std::array<T, N>& values, int count) {
    if (failed()) return;
    const Json* node = child(name);
    if (!node) return;
    auto& target = const_cast<std::array<T, N>&>(values);
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N)));
    if (arrayOfLength(*node, n)) {
      push(node);
      for (std::size_t i = 0; i < n && !failed(); ++i) (*this)({}, target[i]);
      pop();
    }
  }

  void colour(std::string_view name, const Colour& c) {
    if (failed()) return;
    const Json* node = child(name);
    if (!node) return;
    readColour(*node, const_cast<Colour&>(c));
  }

  template <std::size_t N>
  void colours(std::string_view name, const std::array<Colour, N>& values) {
    if (failed()) return;
    const Json* node = child(name);
    if (!node) return;
    if (arrayOfLength(*node, N)) {
      push(node);
      for (std::size_t i = 0; i < N && !failed(); ++i) {
        const Json* entry = child({});
        readColour(*entry, const_cast<Colour&>(values[i]));
      }
      pop();
    }
  }

 private:
  struct Frame {
    const Json* node;
    std::string path;               // as shown: names and [i]
    std::string key;                // names only, as LeftOut and Bounds list them
    std::size_t next;               // an array's next entry
    std::vector<std::string> seen;  // an object's members read
  };

  // The member or next entry `name` of the open container; null when a
  // scene leaves it out, or (with the fault said) when it is missing.
  const Json* child(std::string_view name) {
    Frame& up = frames_.back();
    std::string path = up.path;
    std::string key = up.key;
    const Json* node = nullptr;
    if (up.node->is_array()) {
      path += "[" + std::to_string(up.next) + "]";
      node = &(*up.node)[up.next++];
    } else {
      if (!path.empty()) path += '.';
      path += name;
      if (!key.empty()) key += '.';
      key += name;
      if (leftOut(key)) return nullptr;
      up.seen.emplace_back(name);
      const auto it = up.node->find(std::string(name));
      if (it == up.node->end()) {
        error_ = "scene: " + path + ": missing";
        return nullptr;
      }
      node = &*it;
    }
    current_ = {std::move(path), std::move(key)};
    return node;
  }
  void push(const Json* node) { frames_.push_back({node, current_.first, current_.second, 0, {}}); }
  void pop() { frames_.pop_back(); }

  void finishObject() {
    if (failed()) return;
    const Frame& f = frames_.back();
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
      if (frames_.size() == 1 && it.key() == SceneFormatName) continue;
      if (std::find(f.seen.begin(), f.seen.end(), it.key()) == f.seen.end()) {
        const std::string where = f.path.empty() ? it.key() : f.path + "." + it.key();
        error_ = "scene: " + where + ": not a field of a scene";
        return;
      }
    }
  }

  void fail(const std::string& what) {
    if (!failed()) error_ = "scene: " + current_.first + ": " + what;
  }

  static std::string describe(const Json& node) {
    if (node.is_number()) return shown(node.get<double>());
    if (node.is_string()) return "a text";
    if (node.is_array()) return "a list";
    if (node.is_object()) return "an object";
    if (node.is_boolean()) return "true or false";
    return "null";
  }

  bool arrayOfLength(const Json& node, std::size_t n) {
    if (!node.is_array()) {
      fail(describe(node) + " is not a list");
      return false;
    }
    if (node.size() != n) {
      fail("a list of " + std::to_string(node.size()) + " entries, not " + std::to_string(n));
      return false;
    }
    return true;
  }

  bool readWhole(const Json& node, int& out) {
    const Bound* b = boundOf(current_.second);
    if (!node.is_number_integer()) {
      fail(describe(node) + " is not a whole number");
      return false;
    }
    if (!b) {
      fail("is not a number a scene holds");
      return false;
    }
    const auto v = node.is_number_unsigned() ? static_cast<double>(node.get<std::uint64_t>())
                                             : static_cast<double>(node.get<std::int64_t>());
    if (v < b->low || v > b->high) {
      fail(shown(v) + " is not between " + shown(b->low) + " and " + shown(b->high));
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }

  void readReal(const Json& node, double& out) {
    if (!node.is_number()) {
      fail(describe(node) + " is not a number");
      return;
    }
    const double v = node.get<double>();
    const Bound* b = boundOf(current_.second);
    if (!std::isfinite(v)) {
      fail(shown(v) + " is not a finite number");
    } else if (b && b->check == Check::Speed && !(std::fabs(v) < C)) {
      fail(shown(v) + " is not a speed below c");
    } else if (b && b->check == Check::Speed && b->low >= 0 && v < 0) {
      fail(shown(v) + " is not a speed below c");
    } else if (b && b->check == Check::Contraction && !(v > 0 && v <= 1)) {
      fail(shown(v) + " is not a contraction in (0, 1]");
    } else if (b && b->check == Check::PeriodOrNone && v != 0 && (v < b->low || v > b->high)) {
      fail(shown(v) + " is not 0 or a period between " + shown(b->low) + " and " + shown(b->high));
    } else if (b && b->check == Check::Range && (v < b->low || v > b->high)) {
      fail(shown(v) + " is not between " + shown(b->low) + " and " + shown(b->high));
    } else if (!b && std::fabs(v) > DefaultBound) {
      fail(shown(v) + " is out of range");
    } else {
      out = v;
    }
  }

  // A profile is recorded as its built-in slot, -1 for the drawn wave's
  // lookup: the main one in a shape's slot, the companion in slot 39.
  void readProfile(const Json& node, WaveFunction& out) {
    const int slot = static_cast<int>(frames_.back().next) - 1;
    if (!node.is_number_integer() || node < -1 || node > LastSlot) {
      fail(describe(node) + " is not a profile: -1 or a slot from 0 to 41");
      return;
    }
    const int n = node.get<int>();
    if (n >= 0) {
      out = BuiltinProfiles[idx(n)];
    } else if (slot == DrawnCompanionSlot) {
      out = &drawnCompanionProfile;
    } else if (slot >= 0 && slot < ShapeCount) {
      out = &drawnMainProfile;
    } else {
      fail("-1 (a drawn wave) has no place in this slot");
    }
  }

  void readColour(const Json& node, Colour& out) {
    if (!node.is_array() || node.size() != 3 ||
        !std::all_of(node.begin(), node.end(),
                     [](const Json& e) { return e.is_number_integer() && e >= 0 && e <= 255; })) {
      fail(describe(node) + " is not a colour [r, g, b]");
      return;
    }
    const Rgb rgb{node[0].get<std::uint8_t>(), node[1].get<std::uint8_t>(),
                  node[2].get<std::uint8_t>()};
    for (const auto& [known, index] : colours_) {
      if (known == rgb) {
        out = index;
        return;
      }
    }
    fail("[" + std::to_string(rgb.r) + ", " + std::to_string(rgb.g) + ", " + std::to_string(rgb.b) +
         "] is not one of the program's colours");
  }

  template <typename S>
  void readSequence(const Json& node, S& target) {
    using Entry = std::remove_cv_t<typename S::value_type>;
    if constexpr (std::is_same_v<S, std::vector<Entry>>) {
      if (!node.is_array()) {
        fail(describe(node) + " is not a list");
        return;
      }
      if (node.size() > MaxSamples) {
        fail("a list of " + std::to_string(node.size()) + " entries, more than " +
             std::to_string(MaxSamples));
        return;
      }
      target.resize(node.size());
    } else if (!arrayOfLength(node, target.size())) {
      return;
    }
    push(&node);
    for (std::size_t i = 0; i < target.size() && !failed(); ++i) {
      (*this)({}, const_cast<Entry&>(target[i]));
    }
    pop();
  }

  std::vector<std::pair<Rgb, Colour>> colours_;
  std::vector<Frame> frames_;
  std::pair<std::string, std::string> current_;  // path shown, key
  std::string error_;
};

std::vector<std::pair<Rgb, Colour>> colourTable(const ProgramState& ps) {
  std::vector<std::pair<Rgb, Colour>> table;
  for (Colour c : namedColours(ps.screen.colours))
    table.emplace_back(ps.platform->palette().rgbOf(c), c);
  return table;
}

// The parsed scene, or the reason it is none.
std::string parseScene(std::string_view text, Json& json) {
  if (text.size() > SceneSizeLimit) {
    return "scene: larger than " + std::to_string(SceneSizeLimit) + " bytes";
  }
  json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) return "scene: not JSON text";
  if (!json.is_object()) return "scene: not a JSON object";
  const auto format = json.find(std::string(SceneFormatName));
  if (format == json.end()) return "scene: no \"relwaves-scene\" format version";
  if (!format->is_number_integer() || *format != SceneFormatVersion) {
    return "scene: format version " + (format->is_number() ? shown(format->get<double>()) : "?") +
           " is not " + std::to_string(SceneFormatVersion);
  }
  return {};
}

// What the ranges of single fields cannot say: the selected shape is one of
// the set of wave buttons shown, the systems' transformations are boosts,
// and every shape has a period.
std::string checkTogether(const ProgramState& ps) {
  const WaveSelection& w = ps.wave;
  if (w.waveSetBase != 0 && w.waveSetBase != 12) {
    return "scene: wave.waveSetBase: " + std::to_string(w.waveSetBase) + " is not 0 or 12";
  }
  if (w.waveIndex < w.waveSetBase || w.waveIndex >= w.waveSetBase + 12) {
    return "scene: wave.waveIndex: " + std::to_string(w.waveIndex) +
           " is not a shape of the set from " + std::to_string(w.waveSetBase);
  }
  // Each system's two transformations of the plane undo each other, with
  // the time of the one in the other growing, as a boost's does.
  for (std::size_t s = 0; s < 3; ++s) {
    const PlaneMotion& m = ps.systems.planeMotion[s];
    const Mat3 product = multiply(m.toSystem, m.toGrid);
    bool inverse = m.toSystem[2][2] >= 1 - 1e-9 && m.toGrid[2][2] >= 1 - 1e-9;
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        inverse = inverse && std::fabs(product[i][j] - (i == j ? 1.0 : 0.0)) < 1e-6;
      }
    }
    if (!inverse) {
      return "scene: systems.planeMotion[" + std::to_string(s) +
             "]: toSystem and toGrid are not a boost and its inverse";
    }
  }
  // Every shape has a period: the number of half periods shown is reckoned
  // from it.
  for (int shape = 0; shape < ShapeCount; ++shape) {
    if (w.wavePeriods[idx(shape)] == 0) {
      return "scene: wave.wavePeriods[" + std::to_string(shape) + "]: a shape's period is not 0";
    }
  }
  return {};
}

// Reads the scene's fields into a state that holds the rest; the first
// fault, or empty.
std::string readInto(ProgramState& ps, const Json& json) {
  SceneReader reader(json, colourTable(ps));
  reader.readState(ps);
  if (reader.failed()) return reader.error();
  return checkTogether(ps);
}

// The scene is laid over a state that already holds it: the screen is set
// up from its index as a change of screen does it, then the scene's fields
// are read again over what the set-up derived, and what the panels show is
// drawn from them.
void rebuildScreen(ProgramState& ps, const Json& json) {
  const int screen = ps.show.screenIndex;
  setUpScreen(ps, screen);
  lightSelectedWaveAndMode(ps);
  const std::array<bool, ButtonCount> drawnLit = ps.show.buttonLit;
  readInto(ps, json);
  refreshClockTexts(ps);
  // The texts drawn on the animation take its background, as after c.
  writeBackgroundIntoStyles(ps);
  // S2's panel covers "S2 is inactivated" while S2 is there.
  const bool s2Panel = ps.systems.s2Activated && hasS2Panel(screen);
  if (s2Panel) showS2Panel(ps);
  // Each button whose light differs from the scene's is turned, and drawn.
  const std::array<bool, ButtonCount> lit = ps.show.buttonLit;
  ps.show.buttonLit = drawnLit;
  for (int b = 0; b < ButtonCount; ++b) {
    if (lit[idx(b)] != drawnLit[idx(b)]) toggleButton(ps, b);
  }
  Surface& target = ps.platform->screen();
  showValueFields(ps, target);
  if (s2Panel) {
    showS2Fields(ps, target, screen);
    showS2SpeedField(ps, target, screen);
  }
  showHelp(ps, screen, 0);
  drawWaveLegend(ps, target, screen);
  showDescription(ps, target, screen);
  drawStatusLabels(ps, target);
  drawAccelKindLabel(ps, target, screen);
  drawMediumText(ps);
}

void copyGroups(ProgramState& to, const ProgramState& from) {
  to.loop = from.loop;
  to.show = from.show;
  to.wave = from.wave;
  to.medium = from.medium;
  to.systems = from.systems;
  to.line = from.line;
  to.lineShow = from.lineShow;
  to.marks = from.marks;
  to.spaceFields = from.spaceFields;
  to.display = from.display;
  to.help = from.help;
  to.drawn = from.drawn;
  to.screen.colours = from.screen.colours;
}

}  // namespace

std::string sceneToJson(const ProgramState& ps) {
  SceneWriter writer(ps.platform->palette());
  FieldWalk<SceneWriter> walk(writer);
  visitFields(ps, walk);
  // Compact: a scene may travel in a link.
  return writer.root().dump() + "\n";
}

std::string loadScene(ProgramState& ps, std::string_view text) {
  Json json;
  if (std::string error = parseScene(text, json); !error.empty()) return error;
  if (ps.loop.mode != LoopMode::Animating) {
    return "scene: not loaded while the program waits for an answer or a drawing";
  }
  // Read first into a copy: a fault leaves the state as it was.
  auto scratch = std::make_unique<ProgramState>(*ps.platform);
  copyGroups(*scratch, ps);
  if (std::string error = readInto(*scratch, json); !error.empty()) return error;

  copyGroups(ps, *scratch);
  // A scene starts in the user's hands.
  DemoState& d = ps.demo;
  d.demoRunning = d.demoStepDue = false;
  d.setupRunning = false;
  d.setupStep = d.setupRepeat = 0;
  rebuildScreen(ps, json);
  return {};
}

std::string checkScene(std::string_view text) {
  HeadlessPlatform platform;
  auto ps = std::make_unique<ProgramState>(platform);
  initProgramState(*ps);
  Json json;
  if (std::string error = parseScene(text, json); !error.empty()) return error;
  return readInto(*ps, json);
}

std::string startUpSceneJson() {
  HeadlessPlatform platform;
  auto ps = std::make_unique<ProgramState>(platform);
  initProgramState(*ps);
  return sceneToJson(*ps);
}

bool readSceneFile(const std::string& path, std::string& text, std::string& reason) {
  return readTextFile(path, SceneSizeLimit, text, reason);
}

std::string sceneFileName(int counter) { return "scene" + std::to_string(counter) + ".json"; }

void saveSceneKey(ProgramState& ps) {
  Platform& platform = *ps.platform;
  const std::string text = sceneToJson(ps);
  if (platform.offerScene(text)) return;
  const std::string name = sceneFileName(ps.show.sceneCounter);
  std::string reason;
  if (!writeOutputFile(name, text, reason)) {
    // Said, and the counter stays: the next F9 tries the same name.
    reportWriteFailure(ps, WrittenFile::Scene, name, reason);
    return;
  }
  reportFileWritten(ps, name);
  ps.show.sceneCounter = ps.show.sceneCounter >= 999 ? 0 : ps.show.sceneCounter + 1;
}

}  // namespace rw
