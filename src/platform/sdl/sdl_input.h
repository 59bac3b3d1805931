// What SDL's keyboard, text and mouse events mean to the program: the part of
// the window backend that turns them into InputEvents, kept apart from the
// window so that it is tested with SDL events made by hand, no window open.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input_queue.h"
#include "platform/platform.h"
#include "platform/pointer.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace rw {

namespace sdl_input {

// The command codes of the characters in a piece of typed UTF-8 text: the
// printable ASCII characters 0x20..0x7E, in order; everything else (control
// characters, and any character outside ASCII) is left out.
std::vector<int> typedCharacterCodes(std::string_view utf8);

// A mouse button from SDL's number for it (SDL_BUTTON_LEFT, ...).
MouseButton mouseButtonOf(std::uint8_t sdlButton);

// The ButtonBit bits of SDL's mask of the buttons held (SDL_BUTTON_LMASK, ...).
int buttonBits(std::uint32_t sdlButtonMask);

}  // namespace sdl_input

// The program's input as the window takes it in: the queue it reads, the
// pointer, and what the keyboard is in the middle of.
class SdlInput {
 public:
  // What an event asks of the window itself, beside any input.
  enum class WindowRequest { None, ToggleFullscreen };

  // Takes one SDL event in: a key, typed text, a move or a button of the
  // mouse becomes the program's events in queue() and moves pointer(); any
  // other event only ends the wait of a keypad key (below). F11 and
  // Alt+Enter are no input: they ask the window to toggle full screen.
  WindowRequest take(const SDL_Event& event);
  // A keypad key waits for the text event that would say it typed its digit
  // (Num Lock on). With none come, the key is taken as its arrow, PgUp, PgDn
  // or Insert.
  void flushPendingKeypad();
  // The window lost the keyboard: no modifier key is held any more.
  void loseFocus() { modifiers_ = 0; }

  InputQueue& queue() { return queue_; }
  const InputQueue& queue() const { return queue_; }
  Pointer& pointer() { return pointer_; }
  const Pointer& pointer() const { return pointer_; }

 private:
  WindowRequest keyDown(const SDL_KeyboardEvent& event);
  void typed(const char* text);
  void pushKey(int code);

  InputQueue queue_;
  Pointer pointer_;
  int modifiers_ = 0;  // SDL modifier state as of the latest key event
  int pendingKeypad_ = key::None;
  char pendingKeypadDigit_ = 0;
};

}  // namespace rw
