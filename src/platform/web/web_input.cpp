#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace rw::web {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// KeyboardEvent.key of the keys that type no character. The keypad's arrows
// (Num Lock off) have the same names as the arrows; with Num Lock on they
// type their digit. Tab is left out: no command uses it, and in a page it
// moves the focus to the next control.
// clang-format off
constexpr NamedKey NamedKeys[] = {
    {"Escape", key::Escape},  {"Esc", key::Escape},     {"F1", key::F1},
    {"F2", key::F2},          {"F3", key::F3},          {"F4", key::F4},
    {"F5", key::F5},          {"F9", key::F9},          {"F12", key::F12},
    {"ArrowUp", key::Up},     {"ArrowDown", key::Down}, {"ArrowLeft", key::Left},
    {"ArrowRight", key::Right}, {"PageUp", key::PgUp},  {"PageDown", key::PgDn},
    {"Insert", key::Insert},  {"Enter", 13},            {"Backspace", 8},
};
// clang-format on

bool isShortcut(KeyModifiers m) {
  if (m.meta) return true;
  if (m.ctrl && m.alt) return false;  // AltGr on some systems
  return m.ctrl || m.alt;
}

}  // namespace

int commandKeyCode(std::string_view keyName, KeyModifiers modifiers) {
  if (isShortcut(modifiers)) return key::None;
  // One character: its code when it is printable ASCII. A character beyond
  // ASCII ("é", "²") is several UTF-8 bytes and is no command.
  if (keyName.size() == 1) {
    const auto c = static_cast<unsigned char>(keyName[0]);
    return c >= 0x20 && c <= 0x7E ? c : key::None;
  }
  for (const NamedKey& named : NamedKeys) {
    if (keyName == named.name) return named.code;
  }
  return key::None;
}

bool isFullscreenKey(std::string_view keyName, KeyModifiers modifiers) {
  if (keyName == "F11") return true;
  return keyName == "Enter" && modifiers.alt && !modifiers.ctrl;
}

KeyDecision decideKey(std::string_view keyName, KeyModifiers modifiers) {
  const int code = commandKeyCode(keyName, modifiers);
  return {code, code != key::None || isFullscreenKey(keyName, modifiers)};
}

int canvasPixel(double offsetCss, double cssSize, int pixels) {
  if (!(cssSize > 0)) return 0;
  return static_cast<int>(std::floor(offsetCss * pixels / cssSize));
}

MouseButton mouseButtonOf(int domButton) {
  switch (domButton) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

bool domButtonHeld(int domButton, int domButtons) {
  if (domButton < 0 || domButton > 15) return false;
  const int bit = domButton == 1 ? 2 : domButton == 2 ? 1 : domButton;
  return (domButtons >> bit & 1) != 0;
}

PressMeaning pressMeaning(PointerKind kind, bool holdSpot, double elapsedMs, double movedCss,
                          bool lifted) {
  if (kind == PointerKind::Mouse || holdSpot) return PressMeaning::Left;
  // Moving wins over time: a drag that starts slowly is still a drag.
  if (movedCss > StillDistanceCss) return PressMeaning::Left;
  if (elapsedMs >= LongPressMs) return PressMeaning::Right;
  return lifted ? PressMeaning::Left : PressMeaning::Undecided;
}

int wheelSteps(WheelSteps& steps, double deltaY, int deltaMode) {
  // One event never turns more than a screenful of help pages.
  constexpr int MaxSteps = 10;
  double delta = 0;
  switch (deltaMode) {
    case 0: delta = deltaY / WheelStepPixels; break;
    case 1: delta = deltaY / WheelStepLines; break;
    default: delta = deltaY > 0 ? 1.0 : deltaY < 0 ? -1.0 : 0.0; break;
  }
  if (!(std::abs(delta) < 1e9)) return 0;  // not a number, or absurd
  if ((delta > 0 && steps.rest < 0) || (delta < 0 && steps.rest > 0)) steps.rest = 0;
  steps.rest += delta;
  const double whole = std::trunc(steps.rest);
  steps.rest -= whole;
  return static_cast<int>(std::clamp(whole, -double{MaxSteps}, double{MaxSteps}));
}

}  // namespace rw::web
