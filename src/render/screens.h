// The five screens F1..F5: switching to one rebuilds its windows, colours,
// text styles and drawing surfaces.
#pragma once

#include <string_view>

#include "platform/i18n.h"

namespace rw {

struct ProgramState;

// The program's title, shown in the status line on F2 to F5, and the line
// shown instead on F1 (passed through tr() where drawn).
inline constexpr const char* StatusTitle = N_("Ondes et relativité restreinte");
inline constexpr const char* KeysOnlyStatus = N_("Use keys in this mode. F4 standard mode.");

// Width of the screen the mode of row `screen` gives (the mode is asked by
// the animation width, one less than the screen on all but F4).
int modeWidthOf(int screen);

void setUpScreen(ProgramState& ps, int screen);

// Steps of the set-up redone on the current screen (key i): the rows of the
// systems' lines and their saved sets for two and three systems; the grid
// origin of every show at the field centre, the system slots of both
// layouts and the current shifts taken from them.
void resetLineBaselines(ProgramState& ps);
void resetGridOriginsAndSlots(ProgramState& ps);
void setUpTextStyles(ProgramState& ps);
void allocateColours(ProgramState& ps);
void fillGreyLevels(ProgramState& ps);

}  // namespace rw
