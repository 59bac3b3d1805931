// Shared fixtures: a program state on the headless platform.
#pragma once

#include <cstdint>

#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "platform/headless/headless_platform.h"
#include "state/program_state.h"

namespace rw::test {

struct Harness {
  HeadlessPlatform platform;
  ProgramState ps{platform};
};

// The start-up state with the demonstration off, as --skip-demo gives it.
inline void initWithoutDemo(ProgramState& ps) {
  initProgramState(ps);
  ps.demo.demoRunning = false;
  ps.demo.demoStepDue = false;
}

// A key press queued as the keyboard would deliver it.
inline void queueKey(HeadlessPlatform& platform, int code) {
  InputEvent e;
  e.flags = EventKeyPressed;
  e.key = code;
  platform.queueEvent(e);
}

// Virtual nanoseconds at which the tick counter first reads `tick`
// (ticks = floor(ns * 1193180 / 1e9)).
inline std::int64_t nsForTick(std::int64_t tick) {
  // Exact for the tick counts tests use (below 9e9, so the product fits).
  const std::int64_t num = tick * 1000000000;
  return (num + TicksPerSecond - 1) / TicksPerSecond;
}

// Moves the headless clock forward to the given tick exactly.
inline void advanceToTick(HeadlessPlatform& p, std::int64_t tick) {
  const std::int64_t target = nsForTick(tick);
  if (target > p.nowNs()) p.advanceNs(target - p.nowNs());
}

// A command code applied `times` times through the dispatch, as a key or a
// panel button gives it.
inline void send(ProgramState& ps, int code, int times = 1) {
  for (int i = 0; i < times; ++i) {
    ps.loop.commandCode = code;
    dispatchCommand(ps);
  }
}

}  // namespace rw::test
