#include "platform/sdl/sdl_input.h"

#include <SDL.h>

namespace rw {

namespace {

// Ctrl or left Alt turn a key into a desktop shortcut, not a command. Right
// Alt is AltGr on most layouts (alone, or as Ctrl+Alt on some systems) and
// keeps typing the characters it gives.
bool isShortcut(int modifiers) {
  if (modifiers & (KMOD_RALT | KMOD_MODE)) return false;
  return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

// The command code of a key that types no character; key::None when the key
// is not one of the program's. The keypad's own keys are apart (below).
int commandKeyCode(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE: return key::Escape;
    case SDLK_F1: return key::F1;
    case SDLK_F2: return key::F2;
    case SDLK_F3: return key::F3;
    case SDLK_F4: return key::F4;
    case SDLK_F5: return key::F5;
    case SDLK_F9: return key::F9;
    case SDLK_F12: return key::F12;
    case SDLK_UP: return key::Up;
    case SDLK_DOWN: return key::Down;
    case SDLK_LEFT: return key::Left;
    case SDLK_RIGHT: return key::Right;
    case SDLK_PAGEUP: return key::PgUp;
    case SDLK_PAGEDOWN: return key::PgDn;
    case SDLK_INSERT: return key::Insert;
    // The PC codes of these three; no command uses them.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: return key::None;
  }
}

// A keypad key that is an arrow, PgUp, PgDn or Insert with Num Lock off and
// types its digit with Num Lock on.
struct KeypadKey {
  int code = key::None;
  char digit = 0;
};

KeypadKey keypadKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return {key::Up, '8'};
    case SDLK_KP_2: return {key::Down, '2'};
    case SDLK_KP_4: return {key::Left, '4'};
    case SDLK_KP_6: return {key::Right, '6'};
    case SDLK_KP_9: return {key::PgUp, '9'};
    case SDLK_KP_3: return {key::PgDn, '3'};
    case SDLK_KP_0: return {key::Insert, '0'};
    default: return {};
  }
}

}  // namespace

namespace sdl_input {

std::vector<int> typedCharacterCodes(std::string_view utf8) {
  // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so picking the
  // printable ASCII bytes never splits a character.
  std::vector<int> codes;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7E) codes.push_back(byte);
  }
  return codes;
}

MouseButton mouseButtonOf(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

int buttonBits(std::uint32_t sdlButtonMask) {
  int bits = 0;
  if (sdlButtonMask & SDL_BUTTON_LMASK) bits |= buttonBit(MouseButton::Left);
  if (sdlButtonMask & SDL_BUTTON_RMASK) bits |= buttonBit(MouseButton::Right);
  if (sdlButtonMask & SDL_BUTTON_MMASK) bits |= buttonBit(MouseButton::Middle);
  return bits;
}

}  // namespace sdl_input

SdlInput::WindowRequest SdlInput::take(const SDL_Event& event) {
  // A keypad key still waiting for its digit comes before any later event.
  if (event.type != SDL_TEXTINPUT) flushPendingKeypad();
  switch (event.type) {
    case SDL_KEYDOWN: return keyDown(event.key);
    case SDL_KEYUP: modifiers_ = event.key.keysym.mod; break;
    case SDL_TEXTINPUT: typed(event.text.text); break;
    case SDL_MOUSEMOTION:
      // The renderer has already turned window coordinates into screen pixels.
      movePointer(pointer_, event.motion.x, event.motion.y);
      pointer_.buttons = sdl_input::buttonBits(event.motion.state);
      queue_.pushInput(pointerEvent(pointer_, EventMotion));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int flags =
          changeButton(pointer_, sdl_input::mouseButtonOf(event.button.button),
                       event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
      if (flags != 0) queue_.pushInput(pointerEvent(pointer_, flags));
      break;
    }
    default: break;
  }
  return WindowRequest::None;
}

SdlInput::WindowRequest SdlInput::keyDown(const SDL_KeyboardEvent& event) {
  modifiers_ = event.keysym.mod;
  const SDL_Keycode sym = event.keysym.sym;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (sym == SDLK_F11 || (enter && (modifiers_ & KMOD_ALT))) {
    return event.repeat ? WindowRequest::None : WindowRequest::ToggleFullscreen;
  }
  if (isShortcut(modifiers_)) return WindowRequest::None;
  // Whether a keypad key types its digit depends on Num Lock, whose state
  // SDL does not always know: the key waits for the text event that comes
  // with it, and is taken as the arrow only when no digit follows.
  const KeypadKey keypad = keypadKey(sym);
  if (keypad.code != key::None) {
    pendingKeypad_ = keypad.code;
    pendingKeypadDigit_ = keypad.digit;
    return WindowRequest::None;
  }
  // Printable keys are left to the text event, which knows the layout.
  const int code = commandKeyCode(sym);
  // F12 starts or stops a recording: a held key does not repeat it.
  if (code == key::F12 && event.repeat) return WindowRequest::None;
  if (code != key::None) pushKey(code);
  return WindowRequest::None;
}

void SdlInput::typed(const char* text) {
  if (pendingKeypad_ != key::None && text[0] == pendingKeypadDigit_ && text[1] == '\0') {
    pendingKeypad_ = key::None;
  }
  flushPendingKeypad();
  if (isShortcut(modifiers_)) return;
  for (const int code : sdl_input::typedCharacterCodes(text)) pushKey(code);
}

void SdlInput::flushPendingKeypad() {
  if (pendingKeypad_ == key::None) return;
  const int code = pendingKeypad_;
  pendingKeypad_ = key::None;
  pushKey(code);
}

void SdlInput::pushKey(int code) {
  InputEvent event = pointerEvent(pointer_, EventKeyPressed);
  event.key = code;
  queue_.pushInput(event);
}

}  // namespace rw
