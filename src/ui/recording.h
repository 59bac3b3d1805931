// Recording the animation window as an animated GIF: F12 starts and stops
// recordN.gif, a script's `record` lines and --record name the file. While
// a recording runs a small red "REC" stands at the right end of the status
// line, which lies under the animation window and so is never recorded;
// what happens to a recording (written, stopped at the size limit, a file
// that could not be written) is said there for a few seconds, as is a screen
// capture that could not be written.
#pragma once

#include <cstdint>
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

// After each frame copy: a message whose seconds are over goes, the status
// line drawn again without it; then the message that stays and the "REC"
// mark of a running recording are drawn onto the screen.
void expireStatusMessage(ProgramState& ps);
void drawRecordingStatus(const ProgramState& ps, Surface& screen);

}  // namespace rw
