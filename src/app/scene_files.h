// Scene files on the command line (--scene) and in scripts (save-scene,
// load-scene): read, checked and written whole, with the program's one-line
// messages.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace rw {

struct ProgramState;

// Writes the scene to path, whole or not at all; false with
// "relwaves: cannot write PATH: reason".
bool writeSceneFile(const std::string& path, const ProgramState& ps, std::string& error);

// Loads the scene file into the state; false with
// "relwaves: PATH: scene: ..." (or "cannot read"), the state unchanged.
bool loadSceneFile(const std::string& path, ProgramState& ps, std::string& error);

// Checks before anything runs that --scene's file and those of the script's
// load-scene lines can be read and hold scenes; false with one line naming
// the file (and the script line).
bool checkScenes(const Options& options, const std::vector<ScriptCommand>& script,
                 std::string& error);

}  // namespace rw
