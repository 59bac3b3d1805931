// A run of the program on a platform, turn by turn, until the user quits,
// the script is done or the asked number of turns has passed. The desktop
// and headless backends drive it from a paced loop (runProgram); a backend
// that cannot block calls step() as often as its clock allows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/script_player.h"

namespace rw {

class Platform;
struct ProgramState;

// A check of the state after every turn (used by the soak test): false,
// with a message, ends the run as a failure.
using TurnCheck = std::function<bool(const ProgramState&, std::string&)>;

class ProgramRun {
 public:
  // Sets the program up on the platform: the start-up screen, with the
  // demonstration running unless options.skipDemo. A script, if any, is
  // played from the first turn.
  ProgramRun(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script,
             TurnCheck check = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // One turn: the script's next commands, then one turn of the main loop.
  // False once the run is over (quit, window closed, script done, --frames
  // reached, or an output of the script or the check failed).
  bool step();
  // Turns per second to pace the next turn with (0: at once).
  double turnRate() const;
  // Writes the outputs the options ask for. The exit status: 0, or 2 with
  // the message on standard error when an output or the check failed.
  int finish();

  // Plays a further script from the next turn on, after what is queued.
  void playScript(std::vector<ScriptCommand> commands);
  bool over() const { return over_; }
  // True when no script is playing: every command run and every event read.
  bool scriptDone() const;
  const ProgramState& state() const { return *ps_; }
  // Goes on from the scene's text (a page's scene): "" when loaded, else the
  // one-line reason, the state unchanged.
  std::string loadScene(std::string_view text);

 private:
  // Says on standard error what the recording reported to the run; false
  // when a recording's file could not be written (the run then fails).
  bool takeRecordingReports();

  Options options_;
  Platform& platform_;
  std::unique_ptr<ProgramState> ps_;
  std::optional<ScriptPlayer> player_;
  TurnCheck check_;
  std::string error_;
  bool failed_ = false;
  bool over_ = false;
  long long frames_ = 0;
};

// The whole run on a backend that may wait between turns. Exit status: 0,
// or 2 when an output file could not be written or the check failed.
int runProgram(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script,
               const TurnCheck& check = {});

// Checks before anything runs that every output file named by the options
// (--dump-state, --capture, --record) and by the script's capture, state
// and record lines can be written and has a name of its format (.png or
// .bmp for a capture, .gif for a recording); false with one line naming the
// file (and the script line).
bool checkOutputs(const Options& options, const std::vector<ScriptCommand>& script,
                  std::string& error);

}  // namespace rw
