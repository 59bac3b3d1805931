#include "platform/web/web_input.h"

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
// type their digit.
constexpr NamedKey NamedKeys[] = {
    {"Escape", key::Escape}, {"Esc", key::Escape},        {"F1", key::F1},
    {"F2", key::F2},         {"F3", key::F3},             {"F4", key::F4},
    {"F5", key::F5},         {"ArrowUp", key::Up},        {"ArrowDown", key::Down},
    {"ArrowLeft", key::Left}, {"ArrowRight", key::Right}, {"PageUp", key::PgUp},
    {"PageDown", key::PgDn}, {"Insert", key::Insert},     {"Enter", 13},
    {"Backspace", 8},        {"Tab", 9},
};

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

}  // namespace rw::web
