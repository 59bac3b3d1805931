// Applies the command code of the current turn to the program state.
#pragma once

#include <string>

namespace rw {

struct ProgramState;

// One pass of independent tests in a fixed order; a handler may replace the
// code, and a test further down then matches the new code in the same pass.
void dispatchCommand(ProgramState& ps);

// What the wave buttons and panels show once the mouse-drawn wave mode is
// left.
void afterWaveDrawing(ProgramState& ps);

// A right click on one of the few buttons that take it: the selected shape's
// wave button sets or clears its "*" mark; the F button of the current
// screen shows the previous show; H, s, S, ++ and -- give the codes
// ':', ',', ';', '!' and '_'. Elsewhere the code of the turn stays as it is.
void applyRightClick(ProgramState& ps);

// Insert: the screen saved as save<N>.bmp in the current directory, N then
// moving on (999 is followed by 0). A file that cannot be written is said in
// the status line and N stays; a run without a window then fails.
void captureScreen(ProgramState& ps);

// Saves the screen to fileName the way Insert does: the whole width, and
// every row but the top one. False on failure, with the reason in *reason
// when it is given.
[[nodiscard]] bool saveScreenCapture(ProgramState& ps, const std::string& fileName,
                                     std::string* reason = nullptr);

}  // namespace rw
