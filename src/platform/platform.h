// The narrow interface through which the program reaches the screen, the
// palette, the mouse and keyboard, and the clocks. Three backends implement
// it: a real SDL2 window, a web page, and a headless one driven by a virtual
// clock. What they share of input and time (the queue, the pointer, the
// tick conversions) lives beside this file, written once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {

// Bits of InputEvent::flags.
enum InputFlag : int {
  EventMotion = 0x01,
  EventLeftPressed = 0x02,
  EventLeftReleased = 0x04,
  EventRightPressed = 0x08,
  EventKeyPressed = 0x80,
};

// Bits of InputEvent::buttons: the mouse buttons held.
enum ButtonBit : int {
  ButtonLeft = 0x01,
  ButtonRight = 0x02,
  ButtonMiddle = 0x04,
};

// Command codes of the keys that are not printable characters: 0x100 plus
// the PC keyboard scan code.
namespace key {
inline constexpr int None = -1;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int F1 = 0x13B;
inline constexpr int F2 = 0x13C;
inline constexpr int F3 = 0x13D;
inline constexpr int F4 = 0x13E;
inline constexpr int F5 = 0x13F;
inline constexpr int F9 = 0x143;
inline constexpr int Up = 0x148;
inline constexpr int PgUp = 0x149;
inline constexpr int Left = 0x14B;
inline constexpr int Right = 0x14D;
inline constexpr int Down = 0x150;
inline constexpr int PgDn = 0x151;
inline constexpr int Insert = 0x152;
inline constexpr int F12 = 0x186;
}  // namespace key

struct InputEvent {
  int flags = 0;
  int x = 0;
  int y = 0;
  int buttons = 0;  // ButtonBit bits
  int key = key::None;
  bool operator==(const InputEvent&) const = default;
};

inline constexpr std::int64_t TicksPerSecond = 1193180;

struct MousePosition {
  int x = 0;
  int y = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Sets a 256-colour mode of this size: the screen surface is remade,
  // cleared to black, and the window follows the new size.
  virtual void setMode(int width, int height) = 0;
  virtual Surface& screen() = 0;
  virtual Palette& palette() = 0;

  // Shows the screen surface (the window may skip this until the display
  // is ready for a new picture; the newest complete screen is what it shows).
  virtual void present() = 0;

  // Takes the next queued event without waiting. With none queued, flags is
  // 0 and x, y, buttons give the current mouse state. Returns true when an
  // event was taken.
  virtual bool readEvent(InputEvent& event) = 0;
  // Adds an event to the end of the program's queue (scenario scripts).
  virtual void queueEvent(const InputEvent& event) = 0;
  virtual int queuedEventCount() const = 0;

  // Mouse: pointer limits (inclusive), warp, cursor visibility.
  virtual void setMouseLimits(int x1, int y1, int x2, int y2) = 0;
  // Where the pointer stands now: after every move the backend has taken
  // in, also the moves of events still waiting in the queue.
  virtual MousePosition mousePosition() = 0;
  virtual void warpMouse(int x, int y) = 0;
  virtual void showCursor(bool shown) = 0;
  // The mouse and keyboard shut-down hook; harmless to call more than once.
  virtual void shutdownInput() = 0;

  // Clocks: the 64-bit tick counter at 1 193 180 ticks per second (see
  // platform/ticks.h), a delay, and the calendar time in whole seconds.
  virtual std::int64_t ticks() = 0;
  // Holds the program back: the next turn starts no sooner than this many
  // milliseconds after the call, whatever input waits; delays asked for in
  // one turn add up. The call itself returns at once in every backend (a
  // page cannot block): the window sleeps the delay out in endTurn, the page
  // runs no turn until it has passed, and the headless virtual clock moves
  // on by it at once.
  virtual void delayMs(int milliseconds) = 0;
  virtual std::int64_t calendarSeconds() = 0;

  // Ends one turn of the main loop: waits until the turn's deadline, one turn
  // being 1/turnsPerSecond seconds (0 = as fast as possible).
  virtual void endTurn(double turnsPerSecond) = 0;
  // True for a backend with a person at its keyboard and mouse. A backend
  // fed only by scripts and tests says false: its run ends when its input
  // does.
  virtual bool hasLiveInput() const = 0;

  // True once the user closed the window; the program then ends normally.
  virtual bool closeRequested() const = 0;

  // Whether the Insert key's captures are PNG pictures rather than the BMP
  // the desktop has always written: a page offers them to browsers, which
  // show PNG and not BMP.
  virtual bool insertCapturesPng() const { return false; }

  // F9's scene: a platform that hands it to its page instead of writing a
  // file takes the JSON text and returns true; the others write sceneN.json.
  virtual bool offerScene(const std::string& /*json*/) { return false; }
};

}  // namespace rw
