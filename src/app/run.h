// Runs the program on a platform until the user quits, the script is done
// or the asked number of turns has passed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace rw {

class Platform;
struct ProgramState;

// A check of the state after every turn (used by the soak test): false,
// with a message, ends the run as a failure.
using TurnCheck = std::function<bool(const ProgramState&, std::string&)>;

// Exit status of a run: 0, or 2 when an output file could not be written or
// the check failed.
int runProgram(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script,
               const TurnCheck& check = {});

// Checks before anything runs that every output file named by the options
// (--dump-state, --capture) and by the script's capture and state lines can
// be written; false with one line naming the file (and the script line).
bool checkOutputs(const Options& options, const std::vector<ScriptCommand>& script,
                  std::string& error);

}  // namespace rw
