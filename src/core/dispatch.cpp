#include "core/dispatch.h"

#include "core/program_state.h"
#include "ui/capture.h"

namespace rw {

void captureScreen(ProgramState& ps) {
  const std::string name = captureFileName(ps.show.saveCounter);
  ++ps.show.saveCounter;
  // Whether the file could be written is not looked at: the counter moves on.
  saveScreenBmp(name, ps.platform->screen(), ps.platform->palette(), 0, 0, ps.screen.animWidth,
                ps.screen.modeHeight - 1);
  if (ps.show.saveCounter > 999) ps.show.saveCounter = 0;
}

void dispatchCommand(ProgramState& ps) {
  int& code = ps.loop.commandCode;

  if (code == key::Insert) captureScreen(ps);
  // Escape is examined last; its confirmation belongs to the main loop.
}

}  // namespace rw
