// Drawing the button panel under the animation window: outlines, faces,
// captions, the wave previews, the S2 and wave-drawing panels, the lit look
// of a button, and the mouse set-up of a screen.
#pragma once

#include <array>
#include <functional>

#include "platform/surface.h"

namespace rw {

struct ProgramState;

// What a wave button's preview needs of one shape: its profile f, its
// companion C and its period P.
struct PreviewShape {
  std::function<double(double)> profile;
  std::function<double(double)> companion;
  double period = 0.0;
};

// Horizontal extent of two periods of a shape drawn as the previews draw it:
// the spread of u + C(-u)*sA over one period, plus one period.
double previewExtent(const PreviewShape& shape, double scaleA);

// Plots two periods of the shape into the button face scratch, at the scale
// that makes `extent` (the largest extent of the set) fill the width right of
// the button's number.
void drawWavePreview(Surface& scratch, const PreviewShape& shape, double extent,
                     const std::array<double, 2>& amplitudeScale, Colour colour);

// Fills the 95 records for the screen's cell size and draws the whole panel.
void buildButtonPanel(ProgramState& ps, int screen);

// The face of button `index` (21 or more) in its current lit look, drawn
// inside the button whose outline's top-left corner is at (x, y) of target.
void drawButtonFace(const ProgramState& ps, int index, Surface& target, int x, int y);

// Redraws button `index` in its current lit look: a wave button shows the
// selected shape. Panels are never redrawn this way.
void redrawButton(const ProgramState& ps, Surface& screen, int index);

// Inverts the lit state of button i and redraws it.
void toggleButton(ProgramState& ps, int index);

// The panel's faces and fields are drawn: not on the keys-only screen,
// where a command changes the state and leaves the unlabelled panel alone.
bool panelShown(const ProgramState& ps);

// Draws the previews of shapes firstShape..lastShape into the wave buttons
// from firstButton on, each in its current lit look.
void drawWaveButtons(const ProgramState& ps, Surface& screen, int firstShape, int lastShape,
                     int firstButton, bool labelled);

// The twelve wave buttons of the current set, redrawn after a change of set,
// of a drawn wave or of the "*" mark; the selected one stays lit.
void redrawWaveButtons(const ProgramState& ps, Surface& screen);

// The twelve wave buttons unlit and redrawn, then the selected shape's lit:
// after a change of set or the mouse-drawn wave mode.
void relightWaveButtons(ProgramState& ps);

// Lights the buttons that show the program state after a screen set-up:
// p or P, the F button, u and h, s and S, So, S1, S2 and n.
void lightStateButtons(ProgramState& ps, int screen);

// Lights the wave button of the selected shape and the button of the current
// component mode ('>', '<' or '&').
void lightSelectedWaveAndMode(ProgramState& ps);

// Confines the pointer to the panel area under the status line, shows the
// cursor and puts it in the middle of that area.
void setUpMouse(ProgramState& ps, int screen);

// The S2 panel and the wave-drawing panel are drawn once per screen set-up
// into their images; showing one saves what lies under it, hiding it puts
// that back.
void showS2Panel(ProgramState& ps);
void hideS2Panel(ProgramState& ps);
void showWaveDrawingPanel(ProgramState& ps);
void hideWaveDrawingPanel(ProgramState& ps);

}  // namespace rw
