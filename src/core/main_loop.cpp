/*
 * Runs one turn of the animation loop. runTurn draws a frame, advances time and reads an event,
 * except while a set-up step is pending. It then picks the turn's command code: a set-up step
 * first, else a click decoded against lastActiveButton, with a key press overriding it, and last a
 * due scripted demo key. dispatchCommand applies that code. Escape then asks for confirmation.
 * advanceTime and turnsPerSecond pace the animation through the loop record's ticks, delays and
 * per-screen dtFactor.
 */
#include "core/main_loop.h"

#include <cstdlib>

#include "core/click_decoding.h"
#include "core/demonstration.h"
#include "core/dispatch.h"
#include "core/program_state.h"
#include "kinematics/status_line.h"
#include "render/line_show.h"
#include "render/space_fields.h"
#include "render/space_show.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"

namespace rw {

void advanceTime(ProgramState& ps) {
  LoopState& loop = ps.loop;
  if (loop.extraDelay == 0) {
    loop.simTime += loop.dt;
    return;
  }
  ps.platform->delayMs(20);
  const std::int64_t now = ps.platform->ticks();
  // The absolute difference also counts a backwards jump of the tick counter as elapsed time.
  const std::int64_t elapsed = std::llabs(now - loop.lastAdvanceTick);
  // With the slowdown on, each call sleeps 20 ms, so time advances only about once per extraDelay
  // ticks.
  if (elapsed >= static_cast<std::int64_t>(loop.extraDelay)) {
    loop.simTime += loop.dt;
    loop.lastAdvanceTick = now;
  }
}

double turnsPerSecond(const ProgramState& ps, double overrideRate) {
  // The set-up's turns draw nothing, so there is no animation to pace.
  if (setupStepPending(ps)) return 0.0;
  if (overrideRate >= 0) return overrideRate;
  const double base = ps.show.showIndex <= 1 ? 300.0 : 60.0;
  // With the default factors, a space show on screen 0 gives 60 × 3 / 1.5 = 120 turns per second,
  // and a line show on F4 gives 300 × 3 / 3 = 300.
  return base * 3.0 / ps.show.dtFactor[static_cast<std::size_t>(ps.show.screenIndex)];
}

bool confirmQuit(ProgramState& ps) {
  Platform& platform = *ps.platform;
  const ScreenColours& c = ps.screen.colours;
  const TextStyle question{FontId::Vga8x16, c.white, c.black, TextDirection::Right, HAlign::Left,
                           VAlign::Top};
  drawText(platform.screen(), 0, 0, "Exit ? (y/n) ", question);
  platform.present();

  int& code = ps.loop.commandCode;
  // A further Escape asks again. Non-key events are skipped, and closing the window counts as a
  // yes.
  while (code == key::Escape) {
    if (platform.closeRequested()) return true;
    if (platform.readEvent(ps.loop.event) && (ps.loop.event.flags & EventKeyPressed)) {
      code = ps.loop.event.key;
    } else {
      platform.idle();
    }
  }
  if (code == 'y' || code == 'Y') {
    platform.shutdownInput();
    return true;
  }
  // Any other answer returns to the loop with no command pending.
  code = key::None;
  return false;
}

namespace {

constexpr int EventBits = EventKeyPressed | EventLeftPressed | EventLeftReleased | EventRightPressed;

void drawFrame(ProgramState& ps) {
  ScreenResources& r = ps.screen;
  Surface& canvas = r.surfaces.animCanvas;
  canvas.resetClip();
  canvas.clear(r.colours.backgroundColour);
  // The per-frame lengths and the phase speed, whatever the show; then the
  // frame of the current show.
  refreshFrameLengths(ps);
  computeWaveRadii(ps);
  if (ps.show.showIndex <= 1) {
    drawLineShowFrame(ps);
  } else {
    drawSpaceShowFrame(ps);
  }
  Surface& screen = ps.platform->screen();
  blit(screen, 0, 0, canvas, 0, 0, r.animWidth - 1, r.animHeight - 1);
  drawMediumTextOverPicture(ps);
  if (ps.show.screenIndex != 0 && statusCoordinatesShown(ps)) drawStatusCoordinates(ps);
}

}  // namespace

TurnResult runTurn(ProgramState& ps) {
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
  const bool leftHeld = (e.buttons & 1) != 0;
  // With no event, no held left button and no scripted or set-up code, the turn only presents the
  // frame.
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
  // A due scripted key replaces whatever code was read or clicked this turn.
  if (demoKeyDue(ps)) nextScriptedCode(ps);
  if (e.flags & EventRightPressed) applyRightClick(ps);

  dispatchCommand(ps);

  if (loop.commandCode == key::Escape && confirmQuit(ps)) return TurnResult::Quit;
  platform.present();
  return TurnResult::Continue;
}

}  // namespace rw
