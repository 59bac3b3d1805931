// Keys of the dispersive medium that change it and show the change: '*'
// switches media, ')' and '(' change the dispersion coefficient.
#pragma once

namespace rw {

struct ProgramState;

// Key '*': the other medium, with the k, A and count of the current
// combination, the slots, the texts, the description, the legend and the
// period readout refreshed.
void toggleMedium(ProgramState& ps);

// What O, n, i, the screen keys and the right click on the F button do
// first: toggleMedium() when the medium is dispersive.
void leaveDispersiveMedium(ProgramState& ps);

// Keys ')' (+1) and '(' (-1), dispersive medium only: kappa by one step,
// within [-10, 10], snapped to 0 near 0; then the selection runs again.
void changeDispersion(ProgramState& ps, int sign);

}  // namespace rw
