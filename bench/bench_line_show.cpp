// Cost of one frame of the line shows on F4, headless and unpaced, with two
// and with three systems: the canvas cleared, the per-frame lengths, the
// frame drawn and copied to the screen, as the main loop does it.
#include <benchmark/benchmark.h>

#include "commands/show_commands.h"
#include "commands/start_up.h"
#include "platform/headless/headless_platform.h"
#include "render/line_show.h"
#include "state/program_state.h"
#include "waves/line_wave.h"

namespace rw {
namespace {

// Args: show index (0 = Show 1, 1 = Show 2), number of systems (2 or 3).
void lineShowFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  ProgramState ps(platform);
  initProgramState(ps);
  ps.demo.demoRunning = false;
  enterShow(ps, static_cast<int>(state.range(0)), 0, false);
  if (state.range(1) == 3) {
    ps.systems.s2Activated = true;
    ps.systems.waveVisible[2] = true;
    ps.display.lineBaseline = ps.display.lineBaselineThreeSystems;
  }
  // Moving systems, so that the three strings differ.
  for (int i = 0; i < 60; ++i) boostAboutRedUnit(ps, 1, ps.line.steps[1], +1);
  for (int i = 0; i < 120; ++i) boostAboutRedUnit(ps, 2, ps.line.steps[2], -1);

  ScreenResources& r = ps.screen;
  for (auto _ : state) {
    r.surfaces.animCanvas.resetClip();
    r.surfaces.animCanvas.clear(r.colours.backgroundColour);
    refreshFrameLengths(ps);
    advanceLineShowFrame(ps);
    drawLineShowFrame(ps, ps.screen.surfaces.animCanvas);
    blit(platform.screen(), 0, 0, r.surfaces.animCanvas, 0, 0, r.animWidth - 1, r.animHeight - 1);
    ps.loop.simTime += ps.loop.dt;
    benchmark::DoNotOptimize(platform.screen().pixels());
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "Show 1, " : "Show 2, ") +
                 (state.range(1) == 3 ? "three systems" : "two systems"));
}

BENCHMARK(lineShowFrame)
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
