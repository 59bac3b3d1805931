// The cost of the field evaluations of one frame of the fine lattice of
// shows 6 and 7 on F4 (about 210 x 110 points) for three systems, per show
// and sub-show (4 = plane wave), without the projection and plotting.
#include <benchmark/benchmark.h>

#include "commands/show_commands.h"
#include "commands/start_up.h"
#include "platform/headless/headless_platform.h"
#include "state/program_state.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

void fieldFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  ProgramState ps{platform};
  initProgramState(ps);
  const int show = static_cast<int>(state.range(0));
  const int subShow = static_cast<int>(state.range(1));
  enterShow(ps, show, subShow == 4 ? 0 : subShow, subShow == 4);
  const int columns = 210;
  const int rows = 110;
  double t = 0.0;
  for (auto _ : state) {
    refreshFrameLengths(ps);
    computeWaveRadii(ps);
    const SpaceField field(ps, show);
    double sum = 0.0;
    for (int q = 0; q < columns; ++q) {
      const double x = (q - columns / 2) * 0.2;
      for (int p = 0; p < rows; ++p) {
        const double y = (p - rows / 2) * 0.2;
        for (int i = 0; i < 3; ++i) {
          const SpaceDisplacement s = spaceDisplacement(field, i, x + i, y - i, 5 * t);
          sum += s.d + s.e;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    t += 0.0225;
  }
  state.SetItemsProcessed(state.iterations() * columns * rows * 3);
}

BENCHMARK(fieldFrame)
    ->ArgsProduct({{2, 3, 4, 6}, {0, 1, 2, 3, 4}})
    ->ArgNames({"show", "sub"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
