#include "app/main_loop.h"

#include <cstdlib>

#include "commands/demonstration.h"
#include "commands/dispatch.h"
#include "platform/i18n.h"
#include "render/line_show.h"
#include "render/medium_text.h"
#include "render/space_show.h"
#include "render/status_line.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/click_decoding.h"
#include "ui/recording.h"
#include "ui/status_messages.h"
#include "ui/wave_drawing_mode.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {

namespace {
// A holding mode that found no input rests 5 ms before it looks again.
constexpr double HoldingModeRestRate = 200.0;
}  // namespace

void advanceTime(ProgramState& ps) {
  LoopState& loop = ps.loop;
  if (loop.extraDelay == 0) {
    loop.simTime += loop.dt;
    return;
  }
  ps.platform->delayMs(20);
  const std::int64_t now = ps.platform->ticks();
  const std::int64_t elapsed = std::llabs(now - loop.lastAdvanceTick);
  if (elapsed >= static_cast<std::int64_t>(loop.extraDelay)) {
    loop.simTime += loop.dt;
    loop.lastAdvanceTick = now;
  }
}

double turnsPerSecond(const ProgramState& ps, double overrideRate) {
  if (ps.loop.mode != LoopMode::Animating) return ps.loop.restAfterTurn ? HoldingModeRestRate : 0.0;
  // The set-up's turns draw nothing, so there is no animation to pace.
  if (setupStepPending(ps)) return 0.0;
  if (overrideRate >= 0) return overrideRate;
  const double base = isLineShow(ps.show.showIndex) ? 300.0 : 60.0;
  return base * 3.0 / ps.show.dtFactor[idx(ps.show.screenIndex)];
}

namespace {

// Escape: "Exit ? (y/n) " over the frozen picture, until a key answers.
void askQuit(ProgramState& ps) {
  Platform& platform = *ps.platform;
  const ScreenColours& c = ps.screen.colours;
  const TextStyle question{FontId::Vga8x16,      c.white,      c.black,
                           TextDirection::Right, HAlign::Left, VAlign::Top};
  drawText(platform.screen(), 0, 0, toCp437(tr("Exit ? (y/n) ")), question);
  ps.loop.mode = LoopMode::ConfirmingQuit;
}

// Only y or Y ends the program; another Escape leaves the question open and
// any other key closes it.
TurnResult confirmQuitTurn(ProgramState& ps, bool got) {
  LoopState& loop = ps.loop;
  const bool keyRead = got && (loop.event.flags & EventKeyPressed);
  loop.restAfterTurn = !keyRead;
  if (!keyRead) return TurnResult::Continue;
  loop.commandCode = loop.event.key;
  if (loop.commandCode == key::Escape) return TurnResult::Continue;
  loop.mode = LoopMode::Animating;
  if (loop.commandCode == 'y' || loop.commandCode == 'Y') {
    ps.platform->shutdownInput();
    return TurnResult::Quit;
  }
  loop.commandCode = key::None;
  return TurnResult::Continue;
}

constexpr int EventBits =
    EventKeyPressed | EventLeftPressed | EventLeftReleased | EventRightPressed;

void drawFrame(ProgramState& ps) {
  // The frame's changes first: the per-frame lengths and the phase speed,
  // whatever the show, then the show's own (origins, follow mode).
  refreshFrameLengths(ps);
  computeWaveRadii(ps);
  const bool lineShow = isLineShow(ps.show.showIndex);
  if (lineShow) {
    advanceLineShowFrame(ps);
  } else {
    advanceSpaceShowFrame(ps);
  }

  // Then the drawing, from the state as it now stands.
  ScreenResources& r = ps.screen;
  Surface& canvas = r.surfaces.animCanvas;
  canvas.resetClip();
  canvas.clear(r.colours.backgroundColour);
  if (lineShow) {
    drawLineShowFrame(ps, canvas);
  } else {
    drawSpaceShowFrame(ps, canvas);
  }
  Surface& screen = ps.platform->screen();
  blit(screen, 0, 0, canvas, 0, 0, r.animWidth - 1, r.animHeight - 1);
  drawMediumTextOverPicture(ps, screen);
  if (ps.show.screenIndex != ScreenF1 && statusCoordinatesShown(ps)) {
    drawStatusCoordinates(ps, screen);
  }
  expireStatusMessage(ps);
  drawStatusMessageAndMark(ps, screen);
}

// One turn of the animation: the frame, the time advance and the command
// of the event read, if any.
TurnResult animationTurn(ProgramState& ps) {
  Platform& platform = *ps.platform;
  LoopState& loop = ps.loop;

  // While the standard set-up plays, the previous event stays in place.
  if (!setupStepPending(ps)) {
    drawFrame(ps);
    advanceTime(ps);
    platform.readEvent(loop.event);
  }
  demoCheck(ps, loop.event);

  const InputEvent& e = loop.event;
  const bool leftHeld = (e.buttons & ButtonLeft) != 0;
  if ((e.flags & EventBits) == 0 && !leftHeld && !setupStepPending(ps) && !demoKeyDue(ps)) {
    platform.present();
    return TurnResult::Continue;
  }

  if (setupStepPending(ps)) {
    nextSetupCode(ps);
  } else {
    loop.commandCode = clickCode(ps, 0, loop.lastActiveButton);
    if (e.flags & EventKeyPressed) loop.commandCode = e.key;
  }
  if (demoKeyDue(ps)) nextScriptedCode(ps);
  if (e.flags & EventRightPressed) applyRightClick(ps);

  dispatchCommand(ps);

  // Escape is examined last: the question holds the input from the next
  // turn on.
  if (loop.commandCode == key::Escape) askQuit(ps);
  platform.present();
  return TurnResult::Continue;
}

}  // namespace

TurnResult runTurn(ProgramState& ps) {
  Platform& platform = *ps.platform;
  LoopState& loop = ps.loop;
  loop.restAfterTurn = false;
  switch (loop.mode) {
    case LoopMode::Animating: return animationTurn(ps);
    case LoopMode::ConfirmingQuit: return confirmQuitTurn(ps, platform.readEvent(loop.event));
    case LoopMode::DrawingWave:
      if (waveDrawingTurn(ps, platform.readEvent(loop.event))) afterWaveDrawing(ps);
      return TurnResult::Continue;
    case LoopMode::PenDrawing:
      if (penColumnDue(ps)) {
        penColumnTurn(ps);
      } else {
        penTurn(ps, platform.readEvent(loop.event));
      }
      return TurnResult::Continue;
  }
  return TurnResult::Continue;
}

TurnResult endHoldingMode(ProgramState& ps) {
  switch (ps.loop.mode) {
    case LoopMode::Animating: return TurnResult::Continue;
    case LoopMode::ConfirmingQuit: ps.loop.mode = LoopMode::Animating; return TurnResult::Quit;
    case LoopMode::DrawingWave:
    case LoopMode::PenDrawing:
      closeWaveDrawing(ps);
      afterWaveDrawing(ps);
      return TurnResult::Continue;
  }
  return TurnResult::Continue;
}

}  // namespace rw
