// What the browser's keyboard and mouse events mean to the program: the
// pure part of the web backend, kept apart so that it is tested natively.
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

// The screen pixel under a point offsetCss CSS pixels from the canvas's left
// (or top) edge, the canvas being cssSize CSS pixels for its pixels screen
// pixels. Points left of the canvas give negative numbers, to be clamped by
// the caller like any pointer outside the window.
int canvasPixel(double offsetCss, double cssSize, int pixels);

// A mouse button from MouseEvent.button (0 left, 1 middle, 2 right).
MouseButton mouseButtonOf(int domButton);

}  // namespace rw::web
