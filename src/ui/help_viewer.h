// The help area under the button panel: the help text, scrolled one line at
// a time, with the demonstration banner above it while the demonstration
// runs.
#pragma once

namespace rw {

struct ProgramState;
struct HelpViewerState;
class Surface;

// Top row and right edge (exclusive) of the help area on the current screen:
// it runs from the first row under the button panel to the bottom of the
// screen, and from the left edge to the right edge of the control panels.
int helpAreaTop(const ProgramState& ps);
int helpAreaRight(const ProgramState& ps);

// Scrolls the text of lineCount lines by delta lines (-1, 0 or +1), never
// before the first line nor past the last one.
void scrollHelp(HelpViewerState& help, int lineCount, int delta);

// Draws the help area of `screen` into target: the banner while the
// demonstration runs, then the text from the line at the top.
void drawHelp(const ProgramState& ps, Surface& target, int screen);

// PgUp, PgDn and every redraw of the help: scrollHelp, then drawHelp on the
// screen.
void showHelp(ProgramState& ps, int screen, int delta);

}  // namespace rw
