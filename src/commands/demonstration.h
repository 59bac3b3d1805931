// The automatic demonstration and the standard set-up: both play scripted
// command codes into the main loop, exactly as if the user typed them.
#pragma once

#include "platform/i18n.h"

namespace rw {

struct InputEvent;
struct ProgramState;

// Key A: the demonstration runs again from its first step, which is due at
// once.
void startDemo(ProgramState& ps);

// After the event read of each turn while the demonstration runs: a key is
// taken as this turn's command, and the space bar stops the demonstration
// and starts the standard set-up; without a key, the next step becomes due
// once the wait of the previous one is over.
void demoCheck(ProgramState& ps, const InputEvent& event);

// A demonstration step is to be sent in this turn.
bool demoKeyDue(const ProgramState& ps);

// The standard set-up runs: this turn draws nothing, reads no event and
// takes its command from the set-up.
bool setupStepPending(const ProgramState& ps);

// Sends the due demonstration step: its code replaces this turn's command.
// Steps with a count below 1 are passed over. Between the sends of one step
// the slowdown is off; after its last send the user's slowdown applies
// during the step's wait.
void nextScriptedCode(ProgramState& ps);

// Sends the next code of the standard set-up, at full speed; after the last
// one the user has control again. Before its first code come, one a turn,
// the commands that bring back F4, the default background and every system
// button off, wherever the demonstration or the user left them.
void nextSetupCode(ProgramState& ps);

// The message drawn over the animation when the space bar stops the
// demonstration (looked up with tr() where drawn).
inline constexpr const char* SetupMessage = N_("Mise en place standard. Un moment svp.");

}  // namespace rw
