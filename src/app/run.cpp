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
#include "platform/headless/headless_platform.h"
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
  auto* headless = dynamic_cast<HeadlessPlatform*>(&platform);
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
  const auto noteExhaustion = [&] {
    if (headless) headless->setInputExhausted(!player || player->exhausted());
  };
  platform.setIdleHook([&] {
    if (player && !failed && !player->whileBusy(ps, error)) failed = true;
    noteExhaustion();
  });

  long long turns = 0;
  for (;;) {
    if (player) {
      if (!player->beforeTurn(ps, error)) failed = true;
      if (failed) break;
      if (headless && player->done(ps)) break;
    }
    noteExhaustion();
    if (!headless && platform.closeRequested()) break;
    const TurnResult result = runTurn(ps);
    if (!failed && check && !check(ps, error)) failed = true;
    if (failed || result == TurnResult::Quit) break;
    ++turns;
    if (player) player->afterTurn();
    if (options.frames > 0 && turns >= options.frames) break;
    platform.endTurn(turnsPerSecond(ps, options.turnRate));
  }
  platform.setIdleHook({});

  if (!failed && !writeOutputs(options, ps, error)) failed = true;
  if (failed) {
    std::cerr << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace rw
