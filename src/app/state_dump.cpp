/*
 * Writes the program state and the screen to files. stateToJson drives the generic field walk over
 * ProgramState with JsonFields, which turns each group, array, number, text and colour into a
 * JsonWriter call. writeStateFile and writeCaptureFile turn a failed write into a one-line message
 * that names the file and ends with the writer's reason.
 */
#include "app/state_dump.h"

#include "app/json_writer.h"
#include "app/quoting.h"
#include "commands/capture_commands.h"
#include "platform/output_file.h"
#include "platform/png_writer.h"
#include "state/field_walk.h"
#include "state/program_state.h"
#include "ui/picture_files.h"

namespace rw {

namespace {

// The writer the field walk fills: the record's groups as JSON objects, its
// arrays as arrays, colours as their RGB in the palette of the run.
class JsonFields {
 public:
  // Holds references only, so the writer and palette must outlive it, as they do in stateToJson.
  JsonFields(JsonWriter& w, const Palette& palette) : w_(w), palette_(palette) {}

  void beginObject(std::string_view name) { w_.beginObject(name); }
  void endObject() { w_.endObject(); }
  void beginArray(std::string_view name) { w_.beginArray(name); }
  void endArray() { w_.endArray(); }
  void number(std::string_view name, int v) { w_.value(name, v); }
  void number(std::string_view name, long long v) { w_.value(name, v); }
  void number(std::string_view name, double v) { w_.value(name, v); }
  void text(std::string_view name, std::string_view v) { w_.value(name, v); }
  // A colour is written as an array [r, g, b] taken from its palette entry, not as its index.
  void colour(std::string_view name, Colour c) {
    const Rgb rgb = palette_.rgbOf(c);
    w_.beginArray(name);
    w_.item(int{rgb.r});
    w_.item(int{rgb.g});
    w_.item(int{rgb.b});
    w_.endArray();
  }

 private:
  JsonWriter& w_;
  const Palette& palette_;
};

}  // namespace

std::string stateToJson(const ProgramState& ps) {
  JsonWriter w;
  JsonFields out(w, ps.platform->palette());
  FieldWalk<JsonFields> walk(out);
  // The walk fills one unnamed outer object, so the whole dump is a single JSON object.
  w.beginObject();
  visitFields(ps, walk);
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
  // A name ending in .png gets the whole screen as a PNG; any other name is written the way the
  // Insert key writes it.
  const bool written =
      captureFormatOf(path) == CaptureFormat::Png
          ? writePngFile(path, ps.platform->screen(), ps.platform->palette(), reason)
          : saveScreenCapture(ps, path, reason);
  if (written) return true;
  error = captureError(path, reason);
  return false;
}

std::string captureError(const std::string& path, const std::string& reason) {
  return "relwaves: cannot write capture " + displayedPath(path) + ": " + reason;
}

std::string recordingError(const std::string& path, const std::string& reason) {
  return "relwaves: cannot write record " + displayedPath(path) + ": " + reason;
}

}  // namespace rw
