// The status line's messages and mark: what became of a file the user asked
// for (a capture, a recording) is said there for a few seconds, in the
// program's language and in the longest form that fits; a small red "REC"
// stands at its right end while a recording runs. The status line lies
// under the animation window, so a recording never shows either.
#pragma once

#include <initializer_list>
#include <string>

#include "state/recording_state.h"

namespace rw {

struct ProgramState;
class Surface;

// A message in the status line for a few seconds: what became of a
// recording or a capture. The forms say it from the longest to the
// shortest; the first that fits the line (beside the "REC" mark when a
// recording runs) is shown, the last one cut when none does.
void showStatusMessage(ProgramState& ps, std::initializer_list<std::string> forms);

// The message goes at once, the status line drawn again without it.
void clearStatusMessage(ProgramState& ps);

// "FILE written", for a capture the user asked for.
void reportFileWritten(ProgramState& ps, const std::string& path);

// A file the user asked for could not be written: said in the status line,
// and kept for the run, which then fails, when no person watches the window
// (or, for a recording, when a script or --record started it).
void reportWriteFailure(ProgramState& ps, WrittenFile file, const std::string& path,
                        const std::string& reason);

// The status line as the screen draws it, without the mark or a message.
void restoreStatusLine(ProgramState& ps);

// A run without a window, or a script's recording, reports its files'
// failures to the run, which then fails.
bool reportsToRun(const ProgramState& ps);

// After each frame copy: a message whose seconds are over goes, the status
// line drawn again without it; then the message that stays and the "REC"
// mark of a running recording are drawn onto the screen.
void expireStatusMessage(ProgramState& ps);
void drawStatusMessageAndMark(const ProgramState& ps, Surface& screen);

}  // namespace rw
