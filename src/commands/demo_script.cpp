#include "commands/demo_script.h"

#include <string_view>

#include "commands/step_notation.h"

namespace rw {
namespace {

// The whole demonstration, one pass, in the step notation, 20 steps to a row.
// Steps 0 to 216 run on F4 and end by switching to F5; steps 218 to 431 play
// the first half again there with a few different counts and waits; the last
// two return to F4. The keys * and _ are written by their codes 0x2A and
// 0x5F; 0x308 and 0x309 are KeepBlackBackgroundCode and RestoreBackgroundCode.
constexpr std::string_view DemoNotation =
    // 0-19
    "p×1 N×1 I×1 b×1 -×1 +×1 i×1 T×1 m×12 2×1 K×1 1×1 Right×40 z×1 Up×51 o×1 =×1 V×200 P×1/3 3×1/1\n"
    // 20-39
    "2×1/1 >×1/1 <×1/1 &×1 b×1/1 F×1/1 N×1 0x2A×1/5 L×1 i×1 p×1 T×1 m×12 2×1 K×1 0×1 Right×0 z×1 Up×51 o×1\n"
    // 40-59
    "=×1 V×200 P×1/1 >×1/1 <×1/1 &×1/3 3×1/1 2×1/1 b×1/1 F×1 4×1/1 a×1/1 9×1/1 3×1/1 0x2A×1/5 L×1 N×1 b×1 -×1 q×1\n"
    // 60-79
    "J×30 Up×200 V×151 q×1/8 2×1 -×10 K×1 +×4 b×1 K×1 g×1/5 g×1 n×1/5 N×1 ;×1/5 n×1 K×4/4 -×1/3 O×1/5 O×1/5\n"
    // 80-99
    "O×1/5 0x2A×1/5 O×1 L×1 -×0 x×0 X×0 K×1 y×0 Y×0 K×4 b×1 N×1/5 n×1 N×1 -×1/5 ;×1/5 +×1 n×1 K×1/5\n"
    // 100-119
    "+×0 K×4 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 0x2A×1/7 O×1 L×1 b×1 -×1 g×1/5 n×1/3 g×1/3 ;×1/5 n×1 K×1/5 K×4\n"
    // 120-139
    "-×1 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1 L×1 3×1 -×1/5 +×1 N×1 n×1 5×1/3 ;×1 n×1 s×1/5 S×1 n×1\n"
    // 140-159
    "+×0 4×1/3 j×62/5 8×1/5 J×60/5 s×1/5 1×1/5 n×1 T×1 S×1 7×1/5 >×1/5 <×1/5 &×1/5 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7\n"
    // 160-179
    "O×1 L×1 0×1 T×1/8 >×1/5 &×1/3 n×1 5×1/3 ;×1 n×1 s×1/5 S×1 n×1 +×0 4×1/3 j×62/5 7×1/5 J×60/5 s×1/5 1×1/5\n"
    // 180-199
    "n×1 T×1 S×1 7×1/5 >×1/5 <×1/5 &×1/5 O×1/7 0x5F×1/7 +×1/7 -×1 O×1/7 0x5F×1/7 +×1/7 -×1 O×1/7 0x5F×1/7 +×1/7 T×1 E×1\n"
    // 200-219
    "J×45 Up×90 J×45/5 Up×90 J×45/5 Up×90/12 J×60/10 Up×100/12 J×60/10 Up×100 !×1/12 !×1 E×1 -×1 0x2A×1/10 O×1 F5×1 0x308×1 N×1 I×1\n"
    // 220-239
    "b×1 -×1 +×1 i×1 p×1 T×1 m×12 2×1 K×1 1×1 Right×40 z×1 Up×51 o×1 =×1 V×200 P×1/3 3×1/1 2×1/1 >×1/1\n"
    // 240-259
    "<×1/1 &×1 b×1/1 F×1/1 N×1 0x2A×1/5 L×1 i×1 p×1 T×1 m×12 2×1 K×1 0×1 Right×0 z×1 Up×51 o×1 =×1 V×200\n"
    // 260-279
    "P×1/1 >×1/1 <×1/1 &×1/3 3×1/1 2×1/1 b×1/1 F×1 4×1/1 a×1/1 9×1/1 3×1/1 0x2A×1/5 L×1 N×1 b×1 -×1 q×1 J×30 Up×51\n"
    // 280-299
    "V×200 q×1/8 2×1 -×10 K×1 +×4 b×1 K×1 g×1/5 g×1 n×1/5 N×1 ;×1/5 n×1 K×4/4 -×1/3 O×1 -×1/5 O×1 -×1/5\n"
    // 300-319
    "O×1 -×1/5 0x2A×1/5 O×1 L×1 -×0 x×0 X×0 K×1 y×0 Y×0 K×4 b×1 N×1/5 n×1 N×1 -×1/5 ;×1/5 +×1 n×1\n"
    // 320-339
    "K×1/5 +×0 K×4 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1 L×1 b×1 -×1 g×1/5 n×1/3 g×1/3 ;×1/5 n×1 K×1/5 K×4\n"
    // 340-359
    "-×1 O×1/5 0x5F×1/5 O×1/5 0x5F×1/5 O×1/5 0x5F×1/5 O×1 L×1 3×1 -×1/5 +×1 N×1 n×1 5×1/3 ;×1 n×1 s×1/5 S×1 n×1\n"
    // 360-379
    "+×0 4×1/3 j×62/5 8×1/5 J×60/5 s×1/5 1×1/5 n×1 T×1 S×1 7×1/5 >×1/5 <×1/5 &×1/5 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7 O×1/7 0x5F×1/7\n"
    // 380-399
    "O×1 L×1 0×1 T×1/8 >×1/5 &×1/3 n×1 5×1/3 ;×1 n×1 s×1/5 S×1 n×1 +×0 4×1/3 j×62/5 7×1/5 J×60/5 s×1/5 1×1/5\n"
    // 400-419
    "n×1 T×1 S×1 7×1/5 >×1/5 <×1/5 &×1/5 O×1/7 0x5F×1/7 +×1/7 -×1 O×1/7 0x5F×1/7 +×1/7 -×1 O×1/7 0x5F×1/7 +×1/7 T×1 E×1\n"
    // 420-433
    "J×45 Up×90 J×45/5 Up×90 J×45/5 Up×90/12 J×80/10 Up×100/12 !×1/10 E×1 -×1 O×1 F4×1 0x309×1\n";

// From whatever state the demonstration left: paused, back to Show 1 and
// re-initialised, S2 activated; S1 and S2 set moving with clocks laid in
// Show 2, then again with the colour and grey frames in Show 3; and the
// animation resumed.
constexpr std::string_view SetupNotation =
    // 0-19
    "p×1 I×1 N×1 &×1 i×1 T×1 L×1 m×12 2×1 K×1 1×1 Up×51 o×1 =×1 V×200 P×1 p×1 I×1 N×1 &×1\n"
    // 20-34
    "L×1 L×1 2×1 -×5 K×1 +×4 b×1 -×1 K×1 Up×51 o×1 Q×1 J×30 V×200 P×1\n";

// Read while compiling: a malformed entry or a wrong number of entries stops
// the build here (gcc also shows the index of the first bad entry or the
// number of entries found).
constexpr auto DemoRead = readScript<DemoStepCount>(DemoNotation);
static_assert(DemoRead.firstBadEntry == -1, "malformed entry in the demonstration");
static_assert(DemoRead.entries == DemoStepCount, "wrong number of demonstration steps");

constexpr auto SetupRead = readScript<SetupStepCount>(SetupNotation);
static_assert(SetupRead.firstBadEntry == -1, "malformed entry in the standard set-up");
static_assert(SetupRead.entries == SetupStepCount, "wrong number of set-up steps");

// The set-up plays its steps on consecutive turns: a wait written there would
// be lost.
constexpr bool setupWaitsNowhere() {
  for (const NotatedStep& s : SetupRead.steps) {
    if (s.waitSeconds != 0) return false;
  }
  return true;
}
static_assert(setupWaitsNowhere(), "a wait in the standard set-up");

constexpr std::array<DemoStep, DemoStepCount> demoSteps() {
  std::array<DemoStep, DemoStepCount> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const NotatedStep& s = DemoRead.steps[i];
    steps[i] = DemoStep{s.code, s.count, static_cast<double>(s.waitSeconds)};
  }
  return steps;
}

constexpr std::array<SetupStep, SetupStepCount> setupSteps() {
  std::array<SetupStep, SetupStepCount> steps{};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i] = SetupStep{SetupRead.steps[i].code, SetupRead.steps[i].count};
  }
  return steps;
}

}  // namespace

constinit const std::array<DemoStep, DemoStepCount> demoScript = demoSteps();
constinit const std::array<SetupStep, SetupStepCount> setupScript = setupSteps();

}  // namespace rw
