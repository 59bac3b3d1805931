// The recorded state as a list of named values, walked from the records'
// own field lists: tests read a field by its path ("marks.redCross.x",
// "systems.waveVisible[2]") and compare two states field by field, so that
// a failure names what changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/field_walk.h"
#include "state/program_state.h"

namespace rw::test {

using FieldList = std::vector<std::pair<std::string, std::string>>;

class FieldFlattener {
 public:
  explicit FieldFlattener(const Palette& palette) : palette_(palette) {}

  void beginObject(std::string_view name) { enter(name, false); }
  void endObject() { leave(); }
  void beginArray(std::string_view name) { enter(name, true); }
  void endArray() { leave(); }
  void number(std::string_view name, int v) { add(name, std::to_string(v)); }
  void number(std::string_view name, long long v) { add(name, std::to_string(v)); }
  void number(std::string_view name, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    add(name, buf);
  }
  void text(std::string_view name, std::string_view v) { add(name, "\"" + std::string(v) + "\""); }
  void colour(std::string_view name, Colour c) {
    const Rgb rgb = palette_.rgbOf(c);
    add(name, "rgb(" + std::to_string(rgb.r) + "," + std::to_string(rgb.g) + "," +
                  std::to_string(rgb.b) + ")");
  }

  FieldList fields;

 private:
  struct Level {
    std::string path;
    bool isArray;
    int next;  // the index of an array's next entry
  };

  std::string pathOf(std::string_view name) {
    if (levels_.empty()) return std::string(name);
    Level& up = levels_.back();
    if (up.isArray) return up.path + "[" + std::to_string(up.next++) + "]";
    return up.path.empty() ? std::string(name) : up.path + "." + std::string(name);
  }
  void enter(std::string_view name, bool isArray) { levels_.push_back({pathOf(name), isArray, 0}); }
  void leave() { levels_.pop_back(); }
  void add(std::string_view name, std::string value) {
    fields.emplace_back(pathOf(name), std::move(value));
  }

  const Palette& palette_;
  std::vector<Level> levels_;
};

// Every recorded field of the state, in the order of the state dump.
inline FieldList fieldsOf(const ProgramState& ps) {
  FieldFlattener out(ps.platform->palette());
  FieldWalk<FieldFlattener> walk(out);
  out.beginObject({});
  visitFields(ps, walk);
  out.endObject();
  return std::move(out.fields);
}

// The value of the field at the path, as the dump writes it; a failure and
// "" when there is no such field.
inline std::string field(const ProgramState& ps, std::string_view path) {
  for (const auto& [name, value] : fieldsOf(ps)) {
    if (name == path) return value;
  }
  ADD_FAILURE() << "no field " << path;
  return "";
}

// "path: before -> after" for each field that differs, and for the fields
// only one of the two has (a list that grew or shrank); "" when they agree.
inline std::string changedFields(const FieldList& before, const FieldList& after) {
  std::map<std::string, std::string> later(after.begin(), after.end());
  std::string report;
  for (const auto& [name, value] : before) {
    const auto found = later.find(name);
    if (found == later.end()) {
      report += name + ": " + value + " -> (none)\n";
      continue;
    }
    if (found->second != value) report += name + ": " + value + " -> " + found->second + "\n";
    later.erase(found);
  }
  for (const auto& [name, value] : after) {
    if (later.count(name) != 0) report += name + ": (none) -> " + value + "\n";
  }
  return report;
}

}  // namespace rw::test
