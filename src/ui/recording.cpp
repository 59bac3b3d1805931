#include "ui/recording.h"

#include "platform/i18n.h"
#include "platform/output_file.h"
#include "render/formatted.h"
#include "state/program_state.h"
#include "ui/status_messages.h"

namespace rw {
namespace {

// How a recording came to its end, said in the status line and, for the
// ends a script did not ask for, on standard error.
enum class Ending { Asked, ScreenChanged, SizeLimit };

// Finishes the recording and says how it went.
bool finishAndSay(ProgramState& ps, std::int64_t lastTurnTicks, Ending ending, std::string& error) {
  RecordingState& rec = ps.recording;
  Platform& platform = *ps.platform;
  const bool ok = rec.recorder.finish(platform.screen(), platform.palette(), platform.ticks(),
                                      lastTurnTicks, rec.path, error);
  restoreStatusLine(ps);
  if (!ok) {
    reportWriteFailure(ps, WrittenFile::Recording, rec.path, error);
    return false;
  }
  const std::string megabytes = std::to_string(rec.limit / 1000000);
  std::string why;
  std::string whyOnStderr;
  if (ending == Ending::ScreenChanged) {
    why = tr(" (changement d'écran)");
    whyOnStderr = " (the screen changed)";
  } else if (ending == Ending::SizeLimit) {
    why = formatted(tr(" (arrêté à la limite de taille de %s Mo)"), megabytes.c_str());
    whyOnStderr = " (stopped at the size limit of " + megabytes + " MB)";
  }
  const std::string written = formatted(tr("%s enregistré"), rec.path.c_str());
  showStatusMessage(ps, {written + why, written});
  if (ending != Ending::Asked && reportsToRun(ps)) {
    rec.notice = "record " + rec.path + " written" + whyOnStderr;
  }
  return true;
}

}  // namespace

std::string recordingFileName(int counter) { return "record" + std::to_string(counter) + ".gif"; }

bool startRecording(ProgramState& ps, const std::string& path, bool scripted, std::string& error) {
  RecordingState& rec = ps.recording;
  if (rec.recorder.running() && !stopRecording(ps, 0, error)) return false;
  rec.path = path;
  rec.scripted = scripted;
  // A file that cannot be made is said now, not after the recording.
  if (!checkOutputFile(path, error) ||
      !rec.recorder.start(ps.screen.animWidth, ps.screen.animHeight, ps.platform->palette(),
                          rec.limit, error)) {
    reportWriteFailure(ps, WrittenFile::Recording, path, error);
    return false;
  }
  // What the status line said of an earlier file does not stay beside the
  // new recording's mark.
  clearStatusMessage(ps);
  drawStatusMessageAndMark(ps, ps.platform->screen());
  return true;
}

bool stopRecording(ProgramState& ps, std::int64_t lastTurnTicks, std::string& error) {
  if (!ps.recording.recorder.running()) return true;
  return finishAndSay(ps, lastTurnTicks, Ending::Asked, error);
}

void toggleRecording(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  std::string error;
  if (rec.recorder.running()) {
    stopRecording(ps, 0, error);
    return;
  }
  // A recording that cannot start leaves its number to the next F12.
  if (startRecording(ps, recordingFileName(rec.counter), false, error)) {
    rec.counter = rec.counter >= 999 ? 0 : rec.counter + 1;
  }
}

void recordTurn(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  if (!rec.recorder.running()) return;
  std::string error;
  if (ps.screen.animWidth != rec.recorder.width() ||
      ps.screen.animHeight != rec.recorder.height()) {
    finishAndSay(ps, 0, Ending::ScreenChanged, error);
    return;
  }
  Platform& platform = *ps.platform;
  switch (rec.recorder.capture(platform.screen(), platform.palette(), platform.ticks())) {
    case AnimationRecorder::Taken::Yes: return;
    case AnimationRecorder::Taken::Full: finishAndSay(ps, 0, Ending::SizeLimit, error); return;
    case AnimationRecorder::Taken::Failed:
      rec.recorder.abandon();
      restoreStatusLine(ps);
      reportWriteFailure(ps, WrittenFile::Recording, rec.path, "the GIF encoder failed");
      return;
  }
}

}  // namespace rw
