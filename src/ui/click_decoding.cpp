/*
 * Turns the current mouse event into a command code for the button panel. clickCode hit-tests the
 * tracked button alone, or first..last when none is tracked. It then passes the hit to
 * pointerLeft, leftPressed, stillHeld or leftReleased, chosen by the event's flags. These share
 * ps.loop.pressedButton, lastRepeatTick and repeatStarted from one event to the next, and
 * toggleButton flips a face between released and pressed.
 */
#include "ui/click_decoding.h"

#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "ui/button_panel.h"
#include "waves/drawn_wave.h"

namespace rw {

// Strict comparisons leave out the border; a later match overwrites found, so the highest index
// wins. Indices outside the table are skipped.
int buttonAtPoint(const ProgramState& ps, int first, int last, int x, int y) {
  const auto& buttons = ps.screen.buttons;
  int found = -1;
  for (int i = first; i <= last; ++i) {
    if (i < 0 || i >= static_cast<int>(buttons.size())) continue;
    const ButtonRecord& b = buttons[idx(i)];
    const int bx = buttonAbsoluteX(buttons, i);
    const int by = buttonAbsoluteY(buttons, i);
    if (bx < x && x < bx + b.width && by < y && y < by + b.height) found = i;
  }
  return found;
}

int buttonAt(const ProgramState& ps, int first, int last) {
  return buttonAtPoint(ps, first, last, ps.loop.event.x, ps.loop.event.y);
}

namespace {

ButtonKind kindOf(const ProgramState& ps, int i) { return ps.screen.buttons[idx(i)].kind; }

int codeOf(const ProgramState& ps, int i) { return ps.screen.buttons[idx(i)].code; }

// The mouse left every candidate: forget the tracked button, drawing it
// released again when it was drawn pressed. A WhileHeld button stays tracked.
int pointerLeft(ProgramState& ps) {
  int& pressed = ps.loop.pressedButton;
  if (pressed < 0) return -1;
  // OnRelease and Repeat faces were toggled to pressed on the press, so they are toggled back.
  switch (kindOf(ps, pressed)) {
    case ButtonKind::Inert:
    case ButtonKind::OnPress: pressed = -1; break;
    case ButtonKind::OnRelease:
    case ButtonKind::Repeat:
      toggleButton(ps, pressed);
      pressed = -1;
      break;
    case ButtonKind::WhileHeld: break;
  }
  return -1;
}

int leftPressed(ProgramState& ps, int hit) {
  ps.loop.pressedButton = hit;
  switch (kindOf(ps, hit)) {
    case ButtonKind::Inert: return -1;
    case ButtonKind::OnPress:
    case ButtonKind::WhileHeld: return codeOf(ps, hit);
    case ButtonKind::OnRelease: toggleButton(ps, hit); return -1;
    case ButtonKind::Repeat:
      toggleButton(ps, hit);
      ps.loop.lastRepeatTick = ps.platform->ticks();
      ps.loop.repeatStarted = false;
      return codeOf(ps, hit);
  }
  return -1;
}

int stillHeld(ProgramState& ps, int hit) {
  switch (kindOf(ps, hit)) {
    case ButtonKind::Repeat: {
      const std::int64_t now = ps.platform->ticks();
      const std::int64_t elapsed = now - ps.loop.lastRepeatTick;
      // Example: pressed at tick 0, codes follow at 500000, 525000, 550000 and on while held.
      const std::int64_t wait = ps.loop.repeatStarted ? RepeatInterval : RepeatDelay;
      if (elapsed < wait) return -1;
      ps.loop.repeatStarted = true;
      ps.loop.lastRepeatTick = now;
      return codeOf(ps, hit);
    }
    case ButtonKind::WhileHeld: return codeOf(ps, hit);
    default: return -1;
  }
}

int leftReleased(ProgramState& ps, int hit) {
  int& pressed = ps.loop.pressedButton;
  // A tracked button is the only candidate of the hit test, so this is reached only with none
  // tracked, as for a release over a button pressed elsewhere.
  if (hit != pressed) {
    pressed = -1;
    ps.loop.repeatStarted = false;
    return -1;
  }
  pressed = -1;
  switch (kindOf(ps, hit)) {
    case ButtonKind::OnRelease: toggleButton(ps, hit); return codeOf(ps, hit);
    case ButtonKind::Repeat:
      toggleButton(ps, hit);
      ps.loop.repeatStarted = false;
      return -1;
    default: return -1;
  }
}

}  // namespace

int clickCode(ProgramState& ps, int first, int last) {
  const int pressed = ps.loop.pressedButton;
  // Only the tracked button is tested while one is, so sliding onto a neighbour counts as leaving.
  const int hit = pressed >= 0 ? buttonAt(ps, pressed, pressed) : buttonAt(ps, first, last);
  if (hit < 0) return pointerLeft(ps);
  const InputEvent& e = ps.loop.event;
  if (e.flags & EventLeftPressed) return leftPressed(ps, hit);
  if ((e.buttons & ButtonLeft) && hit == pressed) return stillHeld(ps, hit);
  if (e.flags & EventLeftReleased) return leftReleased(ps, hit);
  return -1;
}

}  // namespace rw
