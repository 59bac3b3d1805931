// The platform in a web page: the screen is drawn into a <canvas> at one
// canvas pixel per screen pixel (the page scales it), keys and the mouse come
// from the browser's events, and the turns are run from the page's animation
// frames, paced by the browser's clock. Nothing here may block: the browser
// calls the program once per animation frame. What the browser's events
// mean is in web_input.h, the pointer's rules in platform/pointer.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input_queue.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace rw {

class WebPlatform : public Platform {
 public:
  // Listens to the keyboard on the window and to the mouse on the canvas
  // whose element id is "canvas" (and on the document during a drag).
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void setMode(int width, int height) override;
  Surface& screen() override { return screen_; }
  Palette& palette() override { return palette_; }
  // Marks the screen as complete; the next animation frame shows it.
  void present() override { presented_ = true; }

  bool readEvent(InputEvent& event) override;
  void queueEvent(const InputEvent& event) override;
  int queuedEventCount() const override { return queue_.size(); }

  void setMouseLimits(int x1, int y1, int x2, int y2) override;
  MousePosition mousePosition() override { return {pointer_.x, pointer_.y}; }
  // A page cannot move the user's pointer: only the program's idea of it
  // moves, until the pointer itself moves again.
  void warpMouse(int x, int y) override { movePointer(pointer_, x, y); }
  void showCursor(bool shown) override;
  void shutdownInput() override {}

  std::int64_t ticks() override;
  void delayMs(int milliseconds) override;
  std::int64_t calendarSeconds() override;
  // Sets the next turn's deadline one turn later (at once with input to
  // answer, or with rate 0); turnDue() tells when it has come.
  void endTurn(double turnsPerSecond) override;
  bool hasLiveInput() const override { return true; }
  bool closeRequested() const override { return false; }

  // The animation frame: beginFrame() starts its time budget; turnDue() is
  // true while the next turn's deadline has come, no delay holds it back and
  // the frame's budget is not spent; showFrame() draws the newest presented
  // screen into the canvas.
  void beginFrame();
  bool turnDue();
  void showFrame();
  // The page was hidden or the program restarted: the turns start again
  // from now, without running the ones missed.
  void restartPacing();
  // Drops every queued event (a new run of the program starts).
  void clearQueue() { queue_.clear(); }

  // Browser events, called by the html5 callbacks.
  bool onKeyDown(const char* keyName, bool ctrl, bool alt, bool meta);
  bool onMouseDown(int button, long clientX, long clientY);
  bool onMouseUp(int button, long clientX, long clientY);
  void onMouseMove(long clientX, long clientY);

 private:
  void pushKey(int code);
  // The screen pixel under a point of the page; false when it is outside
  // the canvas (the pixel is then clamped to the canvas's edge).
  bool pixelAt(long clientX, long clientY, int& x, int& y) const;
  bool inputToAnswer() const;
  double nowMs() const;

  Surface screen_;
  Palette palette_;
  std::vector<std::uint32_t> rgba_;
  bool presented_ = false;
  InputQueue queue_;
  Pointer pointer_;
  double startMs_ = 0;
  double frameStartMs_ = 0;
  double turnDeadlineMs_ = 0;
  double holdUntilMs_ = 0;
};

}  // namespace rw
