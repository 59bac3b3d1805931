#include "ui/recording.h"

#include <initializer_list>

#include "platform/i18n.h"
#include "state/program_state.h"
#include "render/formatted.h"
#include "render/status_line.h"
#include "platform/output_file.h"
#include "render/screens.h"
#include "ui/write_failure_text.h"

namespace rw {
namespace {

constexpr std::string_view RecMark = "REC";

// Column of the "REC" mark: the right end of the status line.
int markX(const ProgramState& ps) {
  const int w = textWidth(RecMark, ps.screen.styles.statusText);
  return ps.screen.animWidth - w - 2;
}

int statusY(const ProgramState& ps) { return ps.screen.animHeight + 2; }

void writeStatus(const ProgramState& ps, Surface& screen, int x, std::string_view text,
                 Colour colour) {
  TextStyle style = ps.screen.styles.statusText;
  style.foreground = colour;
  drawText(screen, x, statusY(ps), text, style);
}

// The status line as the screen draws it, without the mark or a message.
void restoreStatusLine(ProgramState& ps) {
  if (ps.screen.animWidth <= 0) return;
  if (isKeysOnlyScreen(ps.show.screenIndex)) {
    writeStatus(ps, ps.platform->screen(), 0, toCp437(KeysOnlyStatus),
                ps.screen.styles.statusText.foreground);
    return;
  }
  drawStatusLabels(ps, ps.platform->screen());
  if (statusCoordinatesShown(ps)) drawStatusCoordinates(ps, ps.platform->screen());
}

// A run without a window, or a script's recording, reports to the run.
bool reportsToRun(const ProgramState& ps) {
  return ps.recording.scripted || !ps.platform->hasLiveInput();
}

// How a recording came to its end, said in the status line and, for the
// ends a script did not ask for, on standard error.
enum class Ending { Asked, ScreenChanged, SizeLimit };

// Finishes the recording and says how it went.
bool finishAndSay(ProgramState& ps, std::int64_t lastTurnTicks, Ending ending,
                  std::string& error) {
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

void showStatusMessage(ProgramState& ps, std::initializer_list<std::string> forms) {
  RecordingState& rec = ps.recording;
  // The room of the status line, less that of the mark when it is there.
  const TextStyle& style = ps.screen.styles.statusText;
  int room = ps.screen.animWidth;
  if (rec.recorder.running()) room = markX(ps) - textWidth(" ", style);
  std::string chosen;
  for (const std::string& form : forms) {
    chosen = toCp437(form);
    if (textWidth(chosen, style) <= room) break;
  }
  // Even the shortest form is too long: it is cut at the edge.
  while (!chosen.empty() && textWidth(chosen, style) > room) chosen.pop_back();
  rec.message = chosen;
  rec.messageUntil = ps.platform->ticks() + RecordingMessageSeconds * TicksPerSecond;
  drawRecordingStatus(ps, ps.platform->screen());
}

void clearStatusMessage(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  if (rec.message.empty()) return;
  rec.message.clear();
  restoreStatusLine(ps);
}

void reportWriteFailure(ProgramState& ps, WrittenFile file, const std::string& path,
                        const std::string& reason) {
  RecordingState& rec = ps.recording;
  const std::string because = reasonInProgramLanguage(reason);
  showStatusMessage(ps, {formatted(tr("impossible d'écrire %s : %s"), path.c_str(), because.c_str()),
                         formatted(tr("%s non écrit : %s"), path.c_str(), because.c_str()),
                         formatted(tr("%s non écrit"), path.c_str())});
  // A capture is the user's own act: only a run without a window fails with
  // it; a recording also fails the run that a script or --record started.
  const bool toRun = file == WrittenFile::Capture ? !ps.platform->hasLiveInput() : reportsToRun(ps);
  if (toRun && rec.failure.empty()) {
    rec.failedFile = file;
    rec.failedPath = path;
    rec.failure = reason;
  }
}

void reportFileWritten(ProgramState& ps, const std::string& path) {
  showStatusMessage(ps, {formatted(tr("%s enregistré"), path.c_str())});
}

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
  drawRecordingStatus(ps, ps.platform->screen());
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
  if (ps.screen.animWidth != rec.recorder.width() || ps.screen.animHeight != rec.recorder.height()) {
    finishAndSay(ps, 0, Ending::ScreenChanged, error);
    return;
  }
  Platform& platform = *ps.platform;
  switch (rec.recorder.capture(platform.screen(), platform.palette(), platform.ticks())) {
    case AnimationRecorder::Taken::Yes:
      return;
    case AnimationRecorder::Taken::Full:
      finishAndSay(ps, 0, Ending::SizeLimit, error);
      return;
    case AnimationRecorder::Taken::Failed:
      rec.recorder.abandon();
      restoreStatusLine(ps);
      reportWriteFailure(ps, WrittenFile::Recording, rec.path, "the GIF encoder failed");
      return;
  }
}

void expireStatusMessage(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  if (ps.screen.animWidth <= 0 || rec.message.empty()) return;
  if (ps.platform->ticks() < rec.messageUntil) return;
  rec.message.clear();
  restoreStatusLine(ps);
}

void drawRecordingStatus(const ProgramState& ps, Surface& screen) {
  const RecordingState& rec = ps.recording;
  if (ps.screen.animWidth <= 0) return;
  const ScreenColours& c = ps.screen.colours;
  if (!rec.message.empty()) {
    const Rect& band = ps.screen.statusBand;
    screen.filledRect(band.x, band.y, band.x + band.width - 1, band.y + band.height - 1,
                      c.screenColour);
    writeStatus(ps, screen, 0, rec.message, c.white);
  }
  if (rec.recorder.running()) writeStatus(ps, screen, markX(ps), RecMark, c.red);
}

}  // namespace rw
