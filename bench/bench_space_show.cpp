// Cost of one frame of the space shows 3 to 7 on F4, headless and unpaced,
// for every sub-show (.0 to .3 and the plane wave .4) with two and with
// three systems: the canvas cleared, the per-frame lengths and radii, the
// frame drawn and copied to the screen, as the main loop does it.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/display_positions.h"
#include "commands/show_commands.h"
#include "commands/start_up.h"
#include "kinematics/systems.h"
#include "platform/headless/headless_platform.h"
#include "render/space_show.h"
#include "state/program_state.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

// Args: show index (2 = Show 3 ... 6 = Show 7), sub-show (4 = plane wave),
// number of systems (2 or 3).
void spaceShowFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  ProgramState ps(platform);
  initProgramState(ps);
  ps.demo.demoRunning = false;
  const int show = static_cast<int>(state.range(0));
  const int subShow = static_cast<int>(state.range(1));
  const int systems = static_cast<int>(state.range(2));
  enterShow(ps, show, subShow == 4 ? 0 : subShow, subShow == 4);
  if (systems == 3) {
    ps.systems.s2Activated = true;
    ps.systems.waveVisible[2] = true;
    resetDisplayPositions(ps);
  }
  // Moving systems, so that every system's transform is a real boost.
  for (int i = 0; i < 60; ++i) accelerateInPlane(ps, 1, +1);
  for (int i = 0; i < 120; ++i) accelerateInPlane(ps, 2, -1);
  ps.loop.simTime = 3.0;

  ScreenResources& r = ps.screen;
  for (auto _ : state) {
    r.surfaces.animCanvas.resetClip();
    r.surfaces.animCanvas.clear(r.colours.backgroundColour);
    refreshFrameLengths(ps);
    computeWaveRadii(ps);
    advanceSpaceShowFrame(ps);
    drawSpaceShowFrame(ps, ps.screen.surfaces.animCanvas);
    blit(platform.screen(), 0, 0, r.surfaces.animCanvas, 0, 0, r.animWidth - 1, r.animHeight - 1);
    ps.loop.simTime += ps.loop.dtSpaceShows;
    benchmark::DoNotOptimize(platform.screen().pixels());
  }
  state.SetLabel("Show " + std::to_string(show + 1) + "." + std::to_string(subShow) + ", " +
                 std::to_string(systems) + " systems");
}

BENCHMARK(spaceShowFrame)
    ->ArgsProduct({{2, 3, 4, 5, 6}, {0, 1, 2, 3, 4}, {2, 3}})
    ->ArgNames({"show", "sub", "systems"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
