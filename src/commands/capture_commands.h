// The Insert key's screen capture, and the same picture written to a named
// file by a script or the command line.
#pragma once

#include <string>

namespace rw {

struct ProgramState;

// Insert: the screen saved as save<N>.bmp in the current directory, N then
// moving on (999 is followed by 0); on a platform whose Insert captures are
// PNG (a page), the whole screen as save<N>.png, as a script's `capture
// save<N>.png` writes it. Written or not, the status line says so; a file
// that cannot be written keeps N, and a run without a window then fails.
void captureScreen(ProgramState& ps);

// Saves the screen to fileName as a BMP the way Insert does: the whole
// width, and every row but the top one. False with the reason in error.
[[nodiscard]] bool saveScreenCapture(ProgramState& ps, const std::string& fileName,
                                     std::string& error);

}  // namespace rw
