/*
 * Reads, checks, loads and writes whole scene files, and turns each failure into one line that
 * starts with "relwaves: " and names the file through displayedPath. checkScenes runs before the
 * run: it only reads files and runs checkScene on their bytes. loadSceneFile reads the file again
 * when it loads it, so it can still fail at that point.
 */
#include "app/scene_files.h"

#include <cerrno>

#include "app/quoting.h"
#include "commands/scene.h"
#include "platform/output_file.h"

namespace rw {

namespace {

// The reason the file holds no scene, or empty. A script's file that does
// not exist yet may be one the script saves first: it is checked at its turn.
std::string sceneFileProblem(const std::string& path, bool mayComeLater) {
  std::string bytes;
  std::string reason;
  if (!readSceneFile(path, bytes, reason)) {
    // Relies on readSceneFile leaving errno set from its failure. Only a missing load-scene file
    // is let through, since an earlier save-scene line may create it.
    if (mayComeLater && errno == ENOENT) return {};
    return "cannot read " + displayedPath(path) + ": " + reason;
  }
  if (std::string problem = checkScene(bytes); !problem.empty()) {
    return displayedPath(path) + ": " + problem;
  }
  return {};
}

}  // namespace

bool writeSceneFile(const std::string& path, const ProgramState& ps, std::string& error) {
  std::string reason;
  if (writeOutputFile(path, sceneToJson(ps), reason)) return true;
  error = "relwaves: cannot write " + displayedPath(path) + ": " + reason;
  return false;
}

bool loadSceneFile(const std::string& path, ProgramState& ps, std::string& error) {
  std::string text;
  std::string reason;
  if (!readSceneFile(path, text, reason)) {
    error = "relwaves: cannot read " + displayedPath(path) + ": " + reason;
    return false;
  }
  if (std::string problem = loadScene(ps, text); !problem.empty()) {
    error = "relwaves: " + displayedPath(path) + ": " + problem;
    return false;
  }
  return true;
}

bool checkScenes(const Options& options, const std::vector<ScriptCommand>& script,
                 std::string& error) {
  if (!options.scenePath.empty()) {
    // The --scene file must exist now, so a missing one is an error here, unlike a load-scene
    // line.
    if (std::string problem = sceneFileProblem(options.scenePath, false); !problem.empty()) {
      error = "relwaves: " + problem;
      return false;
    }
  }
  for (const ScriptCommand& c : script) {
    if (c.kind != ScriptCommand::Kind::LoadScene) continue;
    // A script's problem names the script and the line, as in "relwaves: SCRIPT:7: cannot read
    // FILE: reason".
    if (std::string problem = sceneFileProblem(c.path, true); !problem.empty()) {
      error = "relwaves: " + displayedPath(options.scriptPath) + ":" + std::to_string(c.line) +
              ": " + problem;
      return false;
    }
  }
  return true;
}

}  // namespace rw
