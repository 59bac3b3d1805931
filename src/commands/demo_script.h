// The two scripted key sequences: the automatic demonstration, played with
// pauses from the start of the program, and the short standard set-up that
// brings the program to its usual starting position once the demonstration
// is stopped.
#pragma once

#include <array>

namespace rw {

// Codes that only the demonstration sends: both end as the background key
// 'c', the first keeping a black background across the change to F5, the
// second bringing the default background back on the return to F4.
inline constexpr int KeepBlackBackgroundCode = 0x308;
inline constexpr int RestoreBackgroundCode = 0x309;

// One step of the demonstration: `code` sent on `count` consecutive turns
// (a count below 1 skips the step), then `waitSeconds` of pause.
struct DemoStep {
  int code;
  int count;
  double waitSeconds;
};

// One step of the standard set-up: `code` sent on `count` consecutive turns.
struct SetupStep {
  int code;
  int count;
};

inline constexpr int DemoStepCount = 434;
inline constexpr int SetupStepCount = 35;

extern const std::array<DemoStep, DemoStepCount> demoScript;
extern const std::array<SetupStep, SetupStepCount> setupScript;

}  // namespace rw
