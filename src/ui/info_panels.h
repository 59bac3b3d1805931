// What the panels say in words and numbers: the value fields written after
// the captions of the control panels and of the S2 panel, and on F4 and F5
// the description of the current show with, on F4, the key hints and the
// warning about the rotating waves. Nothing is written on F1.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rw {

struct ProgramState;
class Surface;

inline constexpr int DescriptionLineCount = 5;
using DescriptionLines = std::array<std::string_view, DescriptionLineCount>;

// The five lines for a medium (0, 1), a screen variant (0 = F4, 1 = F5), a
// show index (0..6) and a sub-show (0..4, 4 the plane wave; ignored in the
// line shows).
const DescriptionLines& descriptionFor(int medium, int variant, int show, int subShow);

// The hint lines of F4 for the current state, then (after a blank line) the
// warning lines when it applies; empty strings are not part of the lists.
struct KeyHints {
  std::array<std::string_view, 4> hints{};
  int hintCount = 0;
  bool warning = false;
};
KeyHints keyHintsFor(const ProgramState& ps);

// The texts of the value fields, cut or padded to the length they are
// written with.
std::string velocityText(double v);          // "%.6f", 6 characters
std::string timeStepText(double dtSetting);  // "%.4f" without its leading 0
std::string periodText(const ProgramState& ps);
std::string crossText(const ProgramState& ps);
std::string delayText(const ProgramState& ps);

// The system whose velocity panel 12 shows: 0 or 1.
int shownVelocitySystem(const ProgramState& ps);

// Where a caption of a panel ends on the screen: the value field's corner.
struct FieldPoint {
  int x = 0;
  int y = 0;
};
FieldPoint fieldPoint(const ProgramState& ps, int panel, int caption);

// One writer per field; each writes its field once, over what was there.
void showVelocityFields(const ProgramState& ps, Surface& screen);
void showSpeedField(const ProgramState& ps, Surface& screen);
void showCrossField(const ProgramState& ps, Surface& screen);
void showTimeStepField(const ProgramState& ps, Surface& screen);
void showPeriodField(const ProgramState& ps, Surface& screen);
void showDelayField(const ProgramState& ps, Surface& screen);
void showS2Fields(const ProgramState& ps, Surface& target, int screen);
void showS2SpeedField(const ProgramState& ps, Surface& target, int screen);

// The screen set-up's fields of panels 12 to 16, in the order c, v and b,
// o, dt, np, dly.
void showValueFields(const ProgramState& ps, Surface& screen);

// The description panel of F4 and F5, with the key hints and the warning on
// F4. Does nothing on F1 to F3.
void showDescription(const ProgramState& ps, Surface& target, int screen);

}  // namespace rw
