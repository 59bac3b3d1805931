#include "commands/demonstration.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "commands/demo_script.h"
#include "commands/start_up.h"
#include "platform/text.h"
#include "render/wave_legend.h"
#include "state/index.h"
#include "state/program_state.h"
#include "ui/help_viewer.h"
#include "ui/info_panels.h"

namespace rw {

namespace {

void stopDemo(ProgramState& ps) {
  DemoState& d = ps.demo;
  d.demoRunning = false;
  d.demoStepDue = false;
  // The set-up plays from the start-up values, so that the state it leaves
  // is the same whatever step the demonstration (or the user) had reached.
  // This redraws the whole screen: the legend and the help without the
  // banner.
  returnToStartUpValues(ps);
  d.setupRunning = true;
  d.setupStep = 0;
  d.setupRepeat = 0;

  // Characters of 8 pixels (38 in French), centred over the animation
  // window; the next frame drawn covers it.
  const std::string message = toCp437(tr(SetupMessage));
  const int x = ps.screen.animWidth / 2 - 4 * static_cast<int>(message.size());
  drawText(ps.platform->screen(), x, 0, message, ps.screen.styles.overlayText);
}

}  // namespace

void startDemo(ProgramState& ps) {
  DemoState& d = ps.demo;
  d.demoRunning = true;
  d.demoStepDue = true;
  d.demoStep = 0;
  d.demoRepeat = 0;
  d.demoStepStart = ps.platform->calendarSeconds();
  d.demoWait = 0.0;
  // The legend says "Automatic show" while the demonstration runs.
  drawWaveLegend(ps, ps.platform->screen(), ps.show.screenIndex);
  showHelp(ps, ps.show.screenIndex, 0);
}

void demoCheck(ProgramState& ps, const InputEvent& event) {
  DemoState& d = ps.demo;
  if (!d.demoRunning) return;
  if (event.flags & EventKeyPressed) {
    ps.loop.commandCode = event.key;
    if (event.key == key::Space) stopDemo(ps);
    return;
  }
  const std::int64_t elapsed = ps.platform->calendarSeconds() - d.demoStepStart;
  if (static_cast<double>(elapsed) >= d.demoWait) d.demoStepDue = true;
}

bool demoKeyDue(const ProgramState& ps) { return ps.demo.demoRunning && ps.demo.demoStepDue; }

bool setupStepPending(const ProgramState& ps) {
  return ps.demo.setupRunning && !ps.demo.demoRunning;
}

void nextScriptedCode(ProgramState& ps) {
  DemoState& d = ps.demo;
  while (demoScript[idx(d.demoStep)].count < 1) {
    d.demoStep = (d.demoStep + 1) % DemoStepCount;
  }
  const DemoStep& step = demoScript[idx(d.demoStep)];
  ps.loop.commandCode = step.code;
  ++d.demoRepeat;
  d.demoWait = 0.0;
  d.demoStepDue = false;
  if (d.demoRepeat >= step.count) {
    d.demoStepStart = ps.platform->calendarSeconds();
    d.demoWait = step.waitSeconds;
    d.demoRepeat = 0;
    d.demoStep = (d.demoStep + 1) % DemoStepCount;
    ps.loop.extraDelay = ps.loop.savedExtraDelay;
  } else {
    ps.loop.extraDelay = 0;
  }
  showDelayField(ps, ps.platform->screen());
}

void nextSetupCode(ProgramState& ps) {
  DemoState& d = ps.demo;
  ps.loop.extraDelay = 0;
  showDelayField(ps, ps.platform->screen());
  if (d.setupStep < SetupStepCount) {
    const SetupStep& step = setupScript[idx(d.setupStep)];
    ps.loop.commandCode = step.code;
    ++d.setupRepeat;
    if (d.setupRepeat >= step.count) {
      ++d.setupStep;
      d.setupRepeat = 0;
    }
  }
  if (d.setupStep >= SetupStepCount) {
    d.setupRunning = false;
    ps.loop.extraDelay = ps.loop.savedExtraDelay;
    showDelayField(ps, ps.platform->screen());
  }
}

}  // namespace rw
