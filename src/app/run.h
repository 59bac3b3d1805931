// Runs the program on a platform until the user quits, the script is done
// or the asked number of turns has passed.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace rw {

class Platform;

// Exit status of a run: 0, or 2 when an output file could not be written.
int runProgram(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script);

// Checks before anything is drawn that path can be written (an existing
// writable file, or a writable directory to create it in).
bool checkWritable(const std::string& path, std::string& error);

}  // namespace rw
