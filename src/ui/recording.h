// Recording the animation window as an animated GIF: F12 starts and stops
// recordN.gif, a script's `record` lines and --record name the file. What
// becomes of a recording is said in the status line (ui/status_messages),
// which also shows its "REC" mark.
#pragma once

#include <cstdint>
#include <string>

#include "state/recording_state.h"

namespace rw {

struct ProgramState;
class Surface;

// "record%d.gif" for the given counter.
std::string recordingFileName(int counter);

// Starts recording to path (a running recording is finished first). A
// scripted recording's failures end the run. False with the reason.
bool startRecording(ProgramState& ps, const std::string& path, bool scripted, std::string& error);

// Finishes the recording that runs, if any, and writes its file; the last
// frame lasts at least lastTurnTicks. False with the reason.
bool stopRecording(ProgramState& ps, std::int64_t lastTurnTicks, std::string& error);

// F12: stops the recording that runs, or starts recordN.gif. A failure is
// said in the status line, and kept in failure when no person watches the
// window or the recording was a script's.
void toggleRecording(ProgramState& ps);

// After a turn of the animation: the window goes to the recording. A screen
// of another size, or the size limit, ends the recording (its file written).
void recordTurn(ProgramState& ps);

}  // namespace rw
