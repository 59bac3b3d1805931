// Plays a parsed scenario script into the program's event queue, one
// command at a time, between the turns of the main loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"

namespace rw {

struct ProgramState;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Before a turn: queues events up to the next command that must wait for
  // the queue to drain (turns, wait, capture, state) and runs the ones whose
  // time has come. While a mode holds the animation still (the quit
  // question, the drawing mode) no frame passes, so a pending `turns` is
  // taken as done and the script goes on. False, with a message, when an
  // output file failed.
  bool beforeTurn(ProgramState& ps, std::string& error);
  // Further commands, played after the ones still to come.
  void append(std::vector<ScriptCommand> commands) {
    commands_.insert(commands_.end(), commands.begin(), commands.end());
  }
  // After a turn: counts it against a pending `turns`.
  void afterTurn();

  // Every command run and every queued event read.
  bool done(const ProgramState& ps) const;
  // Every command run (queued events may still wait to be read).
  bool exhausted() const { return next_ >= commands_.size() && turnsLeft_ == 0 && !waiting_; }

 private:
  bool feed(ProgramState& ps, std::string& error, bool busy);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  long long turnsLeft_ = 0;
  bool waiting_ = false;
  std::int64_t waitUntilTick_ = 0;
};

}  // namespace rw
