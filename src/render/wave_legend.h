// The velocity window of F4 and F5: the kind of wave shown, what j and J
// turn next, the profile of the selected wave, the direction of the plane
// wave or of the dipole, and for each system the direction of its
// acceleration, its velocity on the grid and the opposite of the grid's
// velocity relative to it, with their angles written under the window.
#pragma once

#include "platform/surface.h"
#include "platform/text.h"

namespace rw {

struct ProgramState;

// The colours of the direction of the plane wave or the dipole (violet,
// which no other mark uses: orange is the red cross's) and of the opposite
// of the grid's velocity (light grey, the "trait gris blanc" of the help,
// grey level 200 of the grey ramp), with their angle texts.
Colour directionStrokeColour(const ProgramState& ps);
Colour gridVelocityStrokeColour(const ProgramState& ps);

// The line pitch of the angle texts under the window, the infoText font's
// height + 2, and the row of their first line, one pixel under the window.
int legendLineHeight(const ProgramState& ps);
int angleTextsTop(const ProgramState& ps);

// Redraws the whole velocity window and the angle texts under it, on F4
// with their captions to the right; does nothing on F1 to F3 (screen 0 to
// 2).
void drawWaveLegend(const ProgramState& ps, Surface& target, int screen);

// Where that label stands on the current screen: its style, its line pitch
// (font height + 1) and the row of its first line.
const TextStyle& accelKindLabelStyle(const ProgramState& ps);
int accelKindLabelPitch(const ProgramState& ps);
int accelKindLabelTop(const ProgramState& ps);

// The name of the acceleration kind and "Taper G pour changer." under the
// velocity window's angle texts, on F4 and F5 only (screen 3 and 4).
void drawAccelKindLabel(const ProgramState& ps, Surface& target, int screen);

}  // namespace rw
