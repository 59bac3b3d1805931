// The program state written as one JSON object, under the program's own
// names, grouped as in ProgramState (scenario scripts and tests read it).
#pragma once

#include <string>

namespace rw {

struct ProgramState;

std::string stateToJson(const ProgramState& ps);
// Writes the dump; false with a message in `error` when the file cannot be
// written (an existing file then keeps its content).
bool writeStateFile(const std::string& path, const ProgramState& ps, std::string& error);

// Writes a capture of the screen: as the Insert key does, or the whole
// screen as a PNG for a name ending in .png; false with a message in
// `error` when the file cannot be written.
bool writeCaptureFile(const std::string& path, ProgramState& ps, std::string& error);

// The one-line messages of a recording and of a capture whose file could not
// be written.
std::string recordingError(const std::string& path, const std::string& reason);
std::string captureError(const std::string& path, const std::string& reason);

}  // namespace rw
