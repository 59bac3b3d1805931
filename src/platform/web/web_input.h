// What the browser's keyboard, pointer and wheel events mean to the program:
// the pure part of the web backend, kept apart so that it is tested natively.
#pragma once

#include <string_view>

#include "platform/pointer.h"

namespace rw::web {

// The modifier keys held with a key, as KeyboardEvent tells them.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The command code of a key from KeyboardEvent.key (the character the layout
// gives, or the key's name), or key::None when the key is not one of the
// program's: the browser keeps those. A character comes from the layout, so a
// French keyboard types its own "* ( ) ! _ : ; ,"; only printable ASCII
// characters are commands, as in the desktop window. With Ctrl, Alt or Meta
// the key is a browser or system shortcut (Ctrl+R, Alt+Left), except Ctrl
// with Alt together, which is how some systems report AltGr.
int commandKeyCode(std::string_view key, KeyModifiers modifiers);

// True for the keys whose browser action the page must prevent even when the
// program does not use them at this moment (F11 toggles the page full screen
// instead of the browser window's).
bool isFullscreenKey(std::string_view key, KeyModifiers modifiers);

// What becomes of a keydown: the command the program is given (key::None
// for none), and whether the browser's own action is prevented. Only the
// program's keys and the full-screen keys are prevented; every other key
// (Tab, F6, Ctrl+R, Ctrl+L, the system's shortcuts) stays the browser's.
struct KeyDecision {
  int code = key::None;
  bool prevent = false;
  bool operator==(const KeyDecision&) const = default;
};
KeyDecision decideKey(std::string_view key, KeyModifiers modifiers);

// The screen pixel under a point offsetCss CSS pixels from the canvas's left
// (or top) edge, the canvas being cssSize CSS pixels for its pixels screen
// pixels. Points left of the canvas give negative numbers, to be clamped by
// the caller like any pointer outside the window.
int canvasPixel(double offsetCss, double cssSize, int pixels);

// A mouse button from MouseEvent.button (0 left, 1 middle, 2 right).
MouseButton mouseButtonOf(int domButton);

// True when PointerEvent.buttons holds the button PointerEvent.button
// names (0 the main button, a finger or a pen's tip; 1 middle; 2 right or
// a pen's barrel button; 3, 4 back and forward; 5 a pen's eraser). The two
// number the middle and right buttons the other way round.
bool domButtonHeld(int domButton, int domButtons);

// PointerEvent.pointerType: a mouse, a finger, or a pen (a stylus). The
// page's listener gives any other type as a mouse: its buttons are its own.
enum class PointerKind { Mouse, Touch, Pen };

// A finger or a pen tip held this long without moving is a right click.
inline constexpr double LongPressMs = 500.0;
// How far (in CSS pixels) a finger or a pen may wander and still be held
// still: a finger is never quite still.
inline constexpr double StillDistanceCss = 8.0;

// What a press of a finger or a pen tip is, elapsedMs after it went down,
// having wandered movedCss at most from where it went down, lifted or not.
// A mouse's press is a left press at once; so is a press where the program
// repeats or draws while the button is held (holdSpot: a repeating button,
// the pen). Elsewhere a touch waits to be told: lifted early it was a tap,
// moved it is a drag (both a left press where it went down), held still
// LongPressMs it is a right click.
enum class PressMeaning { Undecided, Left, Right };
PressMeaning pressMeaning(PointerKind kind, bool holdSpot, double elapsedMs, double movedCss,
                          bool lifted);

// The wheel's steps: pixel deltas add up to a step every WheelStepPixels
// (a notch of a mouse wheel, or a touchpad's glide in small parts), line
// deltas every WheelStepLines, page deltas one each. Turning back drops
// what was left of the other way.
inline constexpr double WheelStepPixels = 100.0;
inline constexpr double WheelStepLines = 3.0;
struct WheelSteps {
  double rest = 0;  // in steps, of the way the wheel turned last
};
// The whole steps a WheelEvent (deltaY, deltaMode 0 pixels, 1 lines, 2
// pages) completes: positive downwards (PgDn), negative upwards (PgUp).
int wheelSteps(WheelSteps& steps, double deltaY, int deltaMode);

}  // namespace rw::web
