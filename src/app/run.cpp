#include "app/run.h"
#include "app/startup.h"

#include <iostream>

#include "app/quoting.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "commands/dispatch.h"
#include "app/main_loop.h"
#include "state/program_state.h"
#include "render/wave_legend.h"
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

ProgramRun::ProgramRun(const Options& options, Platform& platform,
                       const std::vector<ScriptCommand>* script, TurnCheck check)
    : options_(options),
      platform_(platform),
      ps_(std::make_unique<ProgramState>(platform)),
      check_(std::move(check)) {
  ProgramState& ps = *ps_;
  initProgramState(ps);
  if (options.skipDemo) {
    ps.demo.demoRunning = 0;
    ps.demo.demoStepDue = 0;
    // The start-up screen drew the demonstration banner over the help and
    // "Automatic show" in the legend.
    showHelp(ps, ps.show.screenIndex, 0);
    drawWaveLegend(ps, ps.show.screenIndex);
  }
  if (script) player_.emplace(*script);
}

ProgramRun::~ProgramRun() = default;

void ProgramRun::playScript(std::vector<ScriptCommand> commands) {
  if (player_ && !player_->exhausted()) {
    player_->append(std::move(commands));
  } else {
    player_.emplace(std::move(commands));
  }
}

bool ProgramRun::step() {
  if (over_) return false;
  ProgramState& ps = *ps_;
  over_ = true;
  // While a mode holds the input, the script's next events come when the
  // program waits for them, as a person's would.
  const bool waiting = ps.loop.mode == LoopMode::Animating || ps.loop.restAfterTurn;
  if (player_ && waiting && !player_->beforeTurn(ps, error_)) {
    failed_ = true;
    return false;
  }
  // A window ends when the user closes it; a run without a person ends
  // with its script. A mode that waits for input is ended first, the way
  // its own input running out ends it.
  const bool live = platform_.hasLiveInput();
  const bool inputOver = live ? platform_.closeRequested() : (!player_ || player_->done(ps));
  if (inputOver) {
    if (endHoldingMode(ps) == TurnResult::Quit) return false;
    if (live || player_) return false;
  }
  const bool animating = ps.loop.mode == LoopMode::Animating;
  const TurnResult result = runTurn(ps);
  if (check_ && !check_(ps, error_)) failed_ = true;
  if (failed_ || result == TurnResult::Quit) return false;
  if (player_) player_->afterTurn();
  // --frames counts the animation's turns, and never stops a run in the
  // middle of a mode.
  if (animating) ++frames_;
  if (options_.frames > 0 && frames_ >= options_.frames && ps.loop.mode == LoopMode::Animating) {
    return false;
  }
  over_ = false;
  return true;
}

bool ProgramRun::scriptDone() const { return !player_ || player_->done(*ps_); }

double ProgramRun::turnRate() const { return turnsPerSecond(*ps_, options_.turnRate); }

int ProgramRun::finish() {
  over_ = true;
  if (!failed_ && !writeOutputs(options_, *ps_, error_)) failed_ = true;
  if (failed_) {
    std::cerr << error_ << '\n';
    return 2;
  }
  return 0;
}

int runProgram(const Options& options, Platform& platform, const std::vector<ScriptCommand>* script,
               const TurnCheck& check) {
  ProgramRun run(options, platform, script, check);
  while (run.step()) platform.endTurn(run.turnRate());
  return run.finish();
}

}  // namespace rw
