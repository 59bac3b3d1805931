#include "app/run.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "app/main_loop.h"
#include "app/quoting.h"
#include "app/scene_files.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "commands/dispatch.h"
#include "commands/scene.h"
#include "commands/start_up.h"
#include "platform/output_file.h"
#include "render/wave_legend.h"
#include "state/program_state.h"
#include "ui/help_viewer.h"
#include "ui/picture_files.h"
#include "ui/recording.h"

namespace rw {

namespace {

// Why a capture or a recording may not have this name: its format is not
// one the program writes. Empty when the name is fine.
std::string formatProblem(ScriptCommand::Kind kind, const std::string& path) {
  if (kind == ScriptCommand::Kind::Capture && captureFormatOf(path) == CaptureFormat::Unknown) {
    return "a capture is a .png or a .bmp file";
  }
  if (kind == ScriptCommand::Kind::Record && !isGifName(path)) return "a recording is a .gif file";
  return {};
}

// What the messages call an output of each kind.
std::string outputWord(ScriptCommand::Kind kind) {
  if (kind == ScriptCommand::Kind::Capture) return "capture ";
  if (kind == ScriptCommand::Kind::Record) return "record ";
  return "";
}

bool checkOutput(ScriptCommand::Kind kind, const std::string& path, std::string& reason) {
  reason = formatProblem(kind, path);
  return reason.empty() && checkOutputFile(path, reason);
}

}  // namespace

bool checkOutputs(const Options& options, const std::vector<ScriptCommand>& script,
                  std::string& error) {
  using Kind = ScriptCommand::Kind;
  std::string reason;
  const std::pair<Kind, const std::string*> named[] = {{Kind::State, &options.dumpStatePath},
                                                       {Kind::Capture, &options.capturePath},
                                                       {Kind::Record, &options.recordPath}};
  for (const auto& [kind, path] : named) {
    if (!path->empty() && !checkOutput(kind, *path, reason)) {
      // The command line's state and capture files are named alone, as always.
      const std::string word = kind == Kind::Record ? outputWord(kind) : "";
      error = "relwaves: cannot write " + word + displayedPath(*path) + ": " + reason;
      return false;
    }
  }
  for (const ScriptCommand& c : script) {
    const bool output = c.kind == Kind::Capture || c.kind == Kind::State ||
                        c.kind == Kind::Record || c.kind == Kind::SaveScene;
    if (output && !checkOutput(c.kind, c.path, reason)) {
      error = "relwaves: " + displayedPath(options.scriptPath) + ":" + std::to_string(c.line) +
              ": cannot write " + outputWord(c.kind) + displayedPath(c.path) + ": " + reason;
      return false;
    }
  }
  return true;
}

namespace {

bool writeOutputs(const Options& options, ProgramState& ps, std::string& error) {
  if (!options.dumpStatePath.empty() && !writeStateFile(options.dumpStatePath, ps, error))
    return false;
  if (!options.capturePath.empty() && !writeCaptureFile(options.capturePath, ps, error))
    return false;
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
    ps.demo.demoRunning = false;
    ps.demo.demoStepDue = false;
    // The start-up screen drew the demonstration banner over the help and
    // "Automatic show" in the legend.
    showHelp(ps, ps.show.screenIndex, 0);
    drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  }
  // A scene was checked before the run; a file changed since is refused.
  if (!options.scenePath.empty() && !loadSceneFile(options.scenePath, ps, error_)) {
    failed_ = true;
    over_ = true;
  }
  if (script) player_.emplace(*script);
  std::string reason;
  if (!options.recordPath.empty() && !startRecording(ps, options.recordPath, true, reason)) {
    error_ = recordingError(options.recordPath, reason);
    failed_ = true;
    over_ = true;
  }
}

bool ProgramRun::takeRecordingReports() {
  RecordingState& rec = ps_->recording;
  if (!rec.notice.empty()) {
    std::cerr << "relwaves: " << rec.notice << '\n';
    rec.notice.clear();
  }
  if (rec.failure.empty()) return true;
  if (!failed_) {
    if (rec.failedFile == WrittenFile::Capture) {
      error_ = captureError(rec.failedPath, rec.failure);
    } else if (rec.failedFile == WrittenFile::Scene) {
      error_ = "relwaves: cannot write " + displayedPath(rec.failedPath) + ": " + rec.failure;
    } else {
      error_ = recordingError(rec.failedPath, rec.failure);
    }
  }
  rec.failure.clear();
  failed_ = true;
  return false;
}

ProgramRun::~ProgramRun() = default;

std::string ProgramRun::loadScene(std::string_view text) { return rw::loadScene(*ps_, text); }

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
  // The recording takes the window after each turn of the animation.
  if (animating && ps.loop.mode == LoopMode::Animating) recordTurn(ps);
  if (!takeRecordingReports()) return false;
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

double ProgramRun::turnRate() const {
  // Without a window every turn already runs as fast as it can; the rate
  // only tells the virtual clock how far a turn moves it. Unpaced there, it
  // would never move, and a wait or the demonstration's pauses would never
  // end: the clock then moves as at the default pacing.
  const bool unpacedVirtualClock = options_.headless && options_.turnRate == 0;
  return turnsPerSecond(*ps_, unpacedVirtualClock ? -1.0 : options_.turnRate);
}

int ProgramRun::finish() {
  over_ = true;
  // A recording that still runs is finished: its last frame lasts the turn
  // it was shown for.
  ProgramState& ps = *ps_;
  if (ps.recording.recorder.running()) {
    const double rate = turnRate();
    const std::int64_t turn =
        rate > 0 ? std::llround(static_cast<double>(TicksPerSecond) / rate) : 0;
    std::string reason;
    if (!stopRecording(ps, turn, reason) && ps.recording.failure.empty()) {
      ps.recording.failedFile = WrittenFile::Recording;
      ps.recording.failedPath = ps.recording.path;
      ps.recording.failure = reason;
    }
  }
  takeRecordingReports();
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
