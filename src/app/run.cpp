#include "app/run.h"

#include <iostream>
#include <optional>

#include "app/quoting.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "core/dispatch.h"
#include "core/main_loop.h"
#include "core/program_state.h"
#include "kinematics/wave_legend.h"
#include "platform/output_file.h"
#include "ui/help_viewer.h"

namespace rw {

bool checkOutputs(const Options& options, const std::vector<ScriptCommand>& script,
                  std::string& error) {
  std::string reason;
  for (const std::string* path : {&options.dumpStatePath, &options.capturePath}) {
    if (!path->empty() && !checkOutputFile(*path, reason)) {
      error = "relwaves: cannot write " + displayedPath(*path) + ": " + reason;
      return false;
    }
  }
  for (const ScriptCommand& c : script) {
    const bool capture = c.kind == ScriptCommand::Kind::Capture;
    if ((capture || c.kind == ScriptCommand::Kind::State) && !checkOutputFile(c.path, reason)) {
      error = "relwaves: " + displayedPath(options.scriptPath) + ":" + std::to_string(c.line) +
              ": cannot write " + (capture ? "capture " : "") + displayedPath(c.path) + ": " +
              reason;
      return false;
    }
  }
  return true;
}

namespace {

bool writeOutputs(const Options& options, ProgramState& ps, std::string& error) {
  if (!options.dumpStatePath.empty() && !writeStateFile(options.dumpStatePath, ps, error)) return false;
  if (!options.capturePath.empty() && !writeCaptureFile(options.capturePath, ps, error)) return false;
  return true;
}

}  // namespace

int runProgram(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script,
               const TurnCheck& check) {
  ProgramState ps(platform);
  initProgramState(ps);
  if (options.skipDemo) {
    ps.demo.demoRunning = 0;
    ps.demo.demoStepDue = 0;
    // The start-up screen drew the demonstration banner over the help and
    // "Automatic show" in the legend.
    showHelp(ps, ps.show.screenIndex, 0);
    drawWaveLegend(ps, ps.show.screenIndex);
  }

  std::optional<ScriptPlayer> player;
  if (script) player.emplace(*script);
  std::string error;
  bool failed = false;

  long long frames = 0;
  for (;;) {
    // While a mode holds the input, the script's next events come when the
    // program waits for them, as a person's would.
    const bool waiting = ps.loop.mode == LoopMode::Animating || ps.loop.restAfterTurn;
    if (player && waiting && !player->beforeTurn(ps, error)) {
      failed = true;
      break;
    }
    // A window ends when the user closes it; a run without a person ends
    // with its script. A mode that waits for input is ended first, the way
    // its own input running out ends it.
    const bool live = platform.hasLiveInput();
    const bool inputOver = live ? platform.closeRequested() : (!player || player->done(ps));
    if (inputOver) {
      if (endHoldingMode(ps) == TurnResult::Quit) break;
      if (live || player) break;
    }
    const bool animating = ps.loop.mode == LoopMode::Animating;
    const TurnResult result = runTurn(ps);
    if (!failed && check && !check(ps, error)) failed = true;
    if (failed || result == TurnResult::Quit) break;
    if (player) player->afterTurn();
    // --frames counts the animation's turns, and never stops a run in the
    // middle of a mode.
    if (animating) ++frames;
    if (options.frames > 0 && frames >= options.frames && ps.loop.mode == LoopMode::Animating) break;
    platform.endTurn(turnsPerSecond(ps, options.turnRate));
  }

  if (!failed && !writeOutputs(options, ps, error)) failed = true;
  if (failed) {
    std::cerr << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace rw
