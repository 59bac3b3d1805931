/*
 * Keeps the status line under the animation window: messages about files written or failed, each
 * with an end tick, and the red REC mark while a recording runs. showStatusMessage picks the first
 * form that fits, stores it in the recording state and draws it at once. expireStatusMessage drops
 * it once its ticks are over, and restoreStatusLine redraws the plain line. reportWriteFailure
 * also keeps the first failure for the run when the run is to be told.
 */
#include "ui/status_messages.h"

#include "platform/i18n.h"
#include "render/formatted.h"
#include "render/screens.h"
#include "render/status_line.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/write_failure_text.h"

namespace rw {
namespace {

constexpr std::string_view RecMark = "REC";

// Column of the "REC" mark: the right end of the status line.
int markX(const ProgramState& ps) {
  const int w = textWidth(RecMark, ps.screen.styles.statusText);
  // The mark ends two pixels short of the right edge: a window 640 wide with a mark 24 wide puts
  // it at x 614.
  return ps.screen.animWidth - w - 2;
}

// Text row two pixels below the animation window's bottom.
int statusY(const ProgramState& ps) { return ps.screen.animHeight + 2; }

void writeStatus(const ProgramState& ps, Surface& screen, int x, std::string_view text,
                 Colour colour) {
  TextStyle style = ps.screen.styles.statusText;
  style.foreground = colour;
  drawText(screen, x, statusY(ps), text, style);
}

}  // namespace

void restoreStatusLine(ProgramState& ps) {
  // Without an animation width there is no status line to draw.
  if (ps.screen.animWidth <= 0) return;
  // Keys-only screens show one fixed text at column 0 in place of the labels and coordinates.
  if (isKeysOnlyScreen(ps.show.screenIndex)) {
    writeStatus(ps, ps.platform->screen(), 0, toCp437(KeysOnlyStatus),
                ps.screen.styles.statusText.foreground);
    return;
  }
  drawStatusLabels(ps, ps.platform->screen());
  if (statusCoordinatesShown(ps)) drawStatusCoordinates(ps, ps.platform->screen());
}

bool reportsToRun(const ProgramState& ps) {
  return ps.recording.scripted || !ps.platform->hasLiveInput();
}

void showStatusMessage(ProgramState& ps, std::initializer_list<std::string> forms) {
  RecordingState& rec = ps.recording;
  // The room of the status line, less that of the mark when it is there.
  const TextStyle& style = ps.screen.styles.statusText;
  int room = ps.screen.animWidth;
  // While recording, the message must stop one space's width before the mark.
  if (rec.recorder.running()) room = markX(ps) - textWidth(" ", style);
  std::string chosen;
  // When no form fits, chosen is left holding the last one, which the loop below trims.
  for (const std::string& form : forms) {
    chosen = toCp437(form);
    if (textWidth(chosen, style) <= room) break;
  }
  // Even the shortest form is too long: it is cut at the edge.
  while (!chosen.empty() && textWidth(chosen, style) > room) chosen.pop_back();
  rec.message = chosen;
  // expireStatusMessage compares the clock with this end tick.
  rec.messageUntil = ps.platform->ticks() + RecordingMessageSeconds * TicksPerSecond;
  drawStatusMessageAndMark(ps, ps.platform->screen());
}

void clearStatusMessage(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  // Without a message the line is not repainted.
  if (rec.message.empty()) return;
  rec.message.clear();
  restoreStatusLine(ps);
}

void reportWriteFailure(ProgramState& ps, WrittenFile file, const std::string& path,
                        const std::string& reason) {
  RecordingState& rec = ps.recording;
  const std::string because = reasonInProgramLanguage(reason);
  showStatusMessage(ps,
                    {formatted(tr("impossible d'écrire %s : %s"), path.c_str(), because.c_str()),
                     formatted(tr("%s non écrit : %s"), path.c_str(), because.c_str()),
                     formatted(tr("%s non écrit"), path.c_str())});
  // A capture is the user's own act: only a run without a window fails with
  // it; a recording also fails the run that a script or --record started.
  const bool toRun =
      file != WrittenFile::Recording ? !ps.platform->hasLiveInput() : reportsToRun(ps);
  // Only the first failure is kept; later ones are shown but not stored.
  if (toRun && rec.failure.empty()) {
    rec.failedFile = file;
    rec.failedPath = path;
    rec.failure = reason;
  }
}

void reportFileWritten(ProgramState& ps, const std::string& path) {
  showStatusMessage(ps, {formatted(tr("%s enregistré"), path.c_str())});
}

void expireStatusMessage(ProgramState& ps) {
  RecordingState& rec = ps.recording;
  if (ps.screen.animWidth <= 0 || rec.message.empty()) return;
  if (ps.platform->ticks() < rec.messageUntil) return;
  rec.message.clear();
  restoreStatusLine(ps);
}

void drawStatusMessageAndMark(const ProgramState& ps, Surface& screen) {
  const RecordingState& rec = ps.recording;
  if (ps.screen.animWidth <= 0) return;
  const ScreenColours& c = ps.screen.colours;
  if (!rec.message.empty()) {
    const Rect& band = ps.screen.statusBand;
    // The whole band is painted first, so a shorter message leaves no tail of the labels or an
    // earlier text.
    screen.filledRect(band.x, band.y, band.x + band.width - 1, band.y + band.height - 1,
                      c.screenColour);
    writeStatus(ps, screen, 0, rec.message, c.white);
  }
  // Drawn after the band, so the mark stays visible over a message.
  if (rec.recorder.running()) writeStatus(ps, screen, markX(ps), RecMark, c.red);
}

}  // namespace rw
