// Button records of the panel under the animation window, and the lit state
// each button shows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace rw {

inline constexpr int ButtonCount = 95;

enum class ButtonKind {
  Inert = 0,      // a frame or label; never sends a code
  OnPress = 1,    // sends its code when the left button goes down on it
  OnRelease = 2,  // drawn pressed while held, sends when released over it
  Repeat = 3,     // sends at once, then repeatedly while held
  WhileHeld = 4,  // sends on every event while held over it
};

struct ButtonText {
  std::string text;  // code page 437
  int x = 0;
  int y = 0;
};

struct ButtonRecord {
  int width = 0;
  int height = 0;
  int x = 0;  // relative to the parent, or to the screen without one
  int y = 0;
  ButtonKind kind = ButtonKind::Inert;
  int parent = -1;
  int code = -1;
  std::vector<ButtonText> texts;  // the first one is the label
  Colour outline = 0;
};

// Absolute top-left corner: the sum of the positions along the parent chain.
int buttonAbsoluteX(const std::vector<ButtonRecord>& buttons, int index);
int buttonAbsoluteY(const std::vector<ButtonRecord>& buttons, int index);

}  // namespace rw
