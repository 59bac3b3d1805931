// Changing the show (keys L and I, the F key of the current screen and its
// right click) and bringing the third system S2 in or out (keys T, B): the
// time step follows the show group, each show keeps its own picture origin,
// and the systems' places are kept apart for two and for three systems.
#pragma once

namespace rw {

struct ProgramState;

// step +1 the next show, -1 the previous one (Show 1 goes back to Show 7), 0
// the current show refreshed after a change of sub-show or plane wave.
void stepShow(ProgramState& ps, int screen, int step);

// Key T: S2 activated or deactivated. On F1 to F3 the screen first becomes
// F4, and the activation follows at once.
void toggleS2(ProgramState& ps);

// Key L: the next show, in the non-dispersive medium.
void nextShow(ProgramState& ps);

// Key I: back to Show 1 through the following shows, sub-show .0.
void returnToFirstShow(ProgramState& ps);

// The right click on the F button of the current screen: the previous show,
// in the non-dispersive medium.
void previousShow(ProgramState& ps);

// Key O: the next central sub-show, with its remembered k, A and count
// (leaves the dispersive medium first).
void nextSubShow(ProgramState& ps);

// Key n: plane wave on or off (leaves the dispersive medium first).
void togglePlaneWave(ProgramState& ps);

// Goes to a show, its sub-show (0 to 3) and the plane wave on or off, as
// the keys L, O and n would, so that everything that follows the show is
// consistent with it.
void enterShow(ProgramState& ps, int show, int subShow, bool planeWave);

}  // namespace rw
