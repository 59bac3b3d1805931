/*
 * Plays a parsed script into the platform's event queue between the main loop's turns. Key and
 * mouse commands are queued in a run, and every other command waits until that queue has been
 * read, so a capture or state dump sees the effect of the events before it. A `turns` or `wait`
 * pauses feeding through turnsLeft_ or waiting_. beforeTurn checks these first, and afterTurn
 * counts a pending `turns` down.
 */
#include "app/script_player.h"

#include "app/scene_files.h"
#include "app/state_dump.h"
#include "commands/dispatch.h"
#include "state/program_state.h"
#include "ui/recording.h"

namespace rw {

namespace {

// Rewrites the reason a recording call left in error into the one-line message naming path, and
// gives false so callers can return it directly.
bool recordingFailed(const std::string& path, std::string& error) {
  error = recordingError(path, error);
  return false;
}

// x and y are copied for every kind, so a key event carries the command's 0, 0; only a left press
// sets buttons.
InputEvent eventFor(const ScriptCommand& c) {
  InputEvent e;
  e.x = c.x;
  e.y = c.y;
  switch (c.kind) {
    case ScriptCommand::Kind::Key:
      e.flags = EventKeyPressed;
      e.key = c.key;
      break;
    case ScriptCommand::Kind::Move: e.flags = EventMotion; break;
    case ScriptCommand::Kind::Press:
      e.flags = EventLeftPressed;
      e.buttons = ButtonLeft;
      break;
    case ScriptCommand::Kind::Release: e.flags = EventLeftReleased; break;
    case ScriptCommand::Kind::RightPress: e.flags = EventRightPressed; break;
    default: break;
  }
  return e;
}

bool isEvent(ScriptCommand::Kind k) {
  using K = ScriptCommand::Kind;
  return k == K::Key || k == K::Move || k == K::Press || k == K::Release || k == K::RightPress;
}

}  // namespace

bool ScriptPlayer::feed(ProgramState& ps, std::string& error, bool busy) {
  Platform& platform = *ps.platform;
  // While busy no frame passes, so a pending `turns` counts as done; a pending `wait` still runs
  // out on the clock below.
  if (busy) turnsLeft_ = 0;
  if (turnsLeft_ > 0) return true;
  if (waiting_) {
    if (platform.ticks() < waitUntilTick_) return true;
    waiting_ = false;
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    if (isEvent(c.kind)) {
      platform.queueEvent(eventFor(c));
      ++next_;
      continue;
    }
    // Everything else acts once the events queued above have been read.
    if (platform.queuedEventCount() > 0) return true;
    // Advanced before acting, so a `turns` or `wait` that returns below is not started again on
    // the next call.
    ++next_;
    switch (c.kind) {
      case ScriptCommand::Kind::Turns:
        if (busy || c.count == 0) continue;
        turnsLeft_ = c.count;
        return true;
      case ScriptCommand::Kind::Wait:
        waiting_ = true;
        // For example, `wait 0.5` ends half of TicksPerSecond ticks from now, with any fraction of
        // a tick dropped by the cast.
        waitUntilTick_ = platform.ticks() +
                         static_cast<std::int64_t>(c.seconds * static_cast<double>(TicksPerSecond));
        return true;
      case ScriptCommand::Kind::Capture:
        if (!writeCaptureFile(c.path, ps, error)) return false;
        continue;
      case ScriptCommand::Kind::State:
        if (!writeStateFile(c.path, ps, error)) return false;
        continue;
      case ScriptCommand::Kind::Record:
        if (!startRecording(ps, c.path, true, error)) return recordingFailed(c.path, error);
        continue;
      case ScriptCommand::Kind::SaveScene:
        if (!writeSceneFile(c.path, ps, error)) return false;
        continue;
      case ScriptCommand::Kind::LoadScene:
        if (!loadSceneFile(c.path, ps, error)) return false;
        continue;
      case ScriptCommand::Kind::RecordStop:
        // `record stop` carries no file name, so the message names the path of the recording being
        // stopped.
        if (!stopRecording(ps, 0, error)) return recordingFailed(ps.recording.path, error);
        continue;
      default: continue;
    }
  }
  return true;
}

bool ScriptPlayer::beforeTurn(ProgramState& ps, std::string& error) {
  return feed(ps, error, ps.loop.mode != LoopMode::Animating);
}

void ScriptPlayer::afterTurn() {
  if (turnsLeft_ > 0) --turnsLeft_;
}

bool ScriptPlayer::done(const ProgramState& ps) const {
  return exhausted() && ps.platform->queuedEventCount() == 0;
}

}  // namespace rw
