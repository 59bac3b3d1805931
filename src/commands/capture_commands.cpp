/*
 * Writes the screen to a picture file. captureScreen picks PNG or BMP by the platform, names the
 * file from the show's save counter, reports the result on the status line, and advances the
 * counter only after a successful write.
 */
#include "commands/capture_commands.h"

#include "platform/bmp_writer.h"
#include "platform/png_writer.h"
#include "state/program_state.h"
#include "ui/picture_files.h"
#include "ui/status_messages.h"

namespace rw {

bool saveScreenCapture(ProgramState& ps, const std::string& fileName, std::string& error) {
  return saveScreenBmp(fileName, ps.platform->screen(), ps.platform->palette(), 0, 0,
                       ps.screen.animWidth, ps.screen.modeHeight - 1, error);
}

void captureScreen(ProgramState& ps) {
  Platform& platform = *ps.platform;
  const bool png = platform.insertCapturesPng();
  const std::string name =
      captureFileName(ps.show.saveCounter, png ? CaptureFormat::Png : CaptureFormat::Bmp);
  std::string reason;
  const bool written = png ? writePngFile(name, platform.screen(), platform.palette(), reason)
                           : saveScreenCapture(ps, name, reason);
  if (!written) {
    // Said, and the counter stays: the next Insert tries the same name.
    reportWriteFailure(ps, WrittenFile::Capture, name, reason);
    return;
  }
  reportFileWritten(ps, name);
  ++ps.show.saveCounter;
  // The counter wraps so names stay within three digits: after save999 comes save0.
  if (ps.show.saveCounter > 999) ps.show.saveCounter = 0;
}

}  // namespace rw
