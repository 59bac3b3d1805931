// The platform in a web page: the screen is drawn into a <canvas> at one
// canvas pixel per screen pixel (the page scales it), keys and the mouse come
// from the browser's events, and the turns are run from the page's animation
// frames, paced by the browser's clock. Nothing here may block: the browser
// calls the program once per animation frame. What the browser's events
// mean is in web_input.h, the pointer's rules in platform/pointer.h. The
// files the program writes are offered to the user as downloads, and
// Insert's captures are PNG pictures, which browsers show.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input_queue.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/web/web_input.h"

namespace rw {

// What the program shows under a screen pixel, as far as touch and the wheel
// need to know; the program answers (the page's main sets it).
class PlaceProbe {
 public:
  // A left button held down here does something while it is held: a
  // repeating button, the pen. A finger pressed there is a left press at
  // once, never a long press.
  virtual bool holdsWhenPressed(int x, int y) const = 0;
  // The wheel turns the help's pages here.
  virtual bool pagesHelp(int x, int y) const = 0;

 protected:
  ~PlaceProbe() = default;
};

class WebPlatform : public Platform {
 public:
  // Listens to the keyboard on the window, and to the pointers (mouse,
  // fingers, pens) and the wheel on the canvas whose element id is "canvas";
  // a pointer pressed on it is captured, so that a drag that leaves the
  // canvas goes on and ends as in the desktop window.
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void setMode(int width, int height) override;
  Surface& screen() override { return screen_; }
  Palette& palette() override { return palette_; }
  // Nothing to do: every animation frame shows what the turns changed.
  void present() override {}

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
  bool insertCapturesPng() const override { return true; }
  // F9's scene goes to the page (relwavesPage.scene), which offers it as a
  // link, when the page takes it.
  bool offerScene(const std::string& json) override;

  // The animation frame: beginFrame() starts its time budget; turnDue() is
  // true while the next turn's deadline has come, no delay holds it back and
  // the frame's budget is not spent; showFrame() puts into the canvas the
  // rectangle of the screen that differs from what it shows. beginFrame()
  // also turns a finger held still into a right click once it has been held
  // long enough.
  void beginFrame();
  bool turnDue();
  void showFrame();
  // The page was hidden or the program restarted: the turns start again
  // from now, without running the ones missed.
  void restartPacing();
  // Drops every queued event (a new run of the program starts).
  void clearQueue() { queue_.clear(); }

  void setPlaceProbe(const PlaceProbe* probe) { probe_ = probe; }

  // Browser events, called by the listeners. A pointer event's kind:
  enum class PointerChange { Down, Move, Up, Cancel };
  // Returns true when the browser's own action is to be prevented.
  bool onKeyDown(const char* keyName, bool ctrl, bool alt, bool meta);
  void onPointer(PointerChange change, double clientX, double clientY, web::PointerKind kind,
                 int button, int buttons, int pointerId);
  bool onWheel(double clientX, double clientY, double deltaY, int deltaMode);

 private:
  // A finger's or a pen tip's press while its meaning is not known.
  struct Press {
    bool pending = false;     // down, neither a left press nor a right click yet
    bool rightClick = false;  // it was a long press: the rest of it is nothing
    web::PointerKind kind = web::PointerKind::Mouse;
    double startMs = 0;
    double startX = 0;  // client (CSS) coordinates where it went down
    double startY = 0;
    double movedCss = 0;  // the farthest it went from there
    int x = 0;            // the screen pixel where it went down
    int y = 0;
  };

  void pushKey(int code);
  // The screen pixel under a point of the page; false when it is outside
  // the canvas (the pixel is then clamped to the canvas's edge).
  bool pixelAt(double clientX, double clientY, int& x, int& y) const;
  // A button of the program's pointer goes down or up at (x, y).
  void changeButtonAt(MouseButton button, bool down, int x, int y);
  void mouseChange(PointerChange change, int x, int y, bool inside, int button, int buttons);
  void touchChange(PointerChange change, web::PointerKind kind, double clientX, double clientY,
                   int x, int y, int button);
  // Settles a pending press with what is known now; true once it is settled.
  bool settlePress(double clientX, double clientY, bool lifted);
  void checkLongPress();
  bool inputToAnswer() const;
  double nowMs() const;

  Surface screen_;
  Palette palette_;
  // The picture the canvas shows, RGBA, and the palette indices it was
  // made of; showAll_ makes the next frame show the whole screen (a new
  // canvas, a page shown again).
  std::vector<std::uint32_t> rgba_;
  std::vector<std::uint8_t> shown_;
  bool showAll_ = true;
  // The palette's colours as ImageData words, for the palette's revision.
  std::array<std::uint32_t, Palette::Size> words_{};
  std::uint64_t wordsRevision_ = 0;
  bool wordsValid_ = false;
  InputQueue queue_;
  Pointer pointer_;
  const PlaceProbe* probe_ = nullptr;
  // The pointer whose press the program follows (-1: none); the others (a
  // second finger) are ignored until it is lifted.
  int activePointer_ = -1;
  Press press_;
  web::WheelSteps wheel_;
  double startMs_ = 0;
  double frameStartMs_ = 0;
  double turnDeadlineMs_ = 0;
  double holdUntilMs_ = 0;
};

}  // namespace rw
