#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/web/web_input.h"

namespace rw {

namespace {

// As in the desktop window: falling further behind than MaxTurnLagMs drops
// the missed turns instead of racing.
constexpr double MaxTurnLagMs = 100.0;
// The turns of one animation frame stop once they have taken this long, so
// that the browser keeps time to draw and to answer the user; the lag rule
// then drops what could not be run.
constexpr double FrameBudgetMs = 12.0;
// The animation frames come a little early or late; a turn due within this
// much of the frame still runs in it, so a show paced at the display's rate
// gets one turn every frame rather than none in one and two in the next.
constexpr double EarlyTurnMs = 4.0;

constexpr const char* CanvasTarget = "#canvas";

// Shift, Ctrl and Alt in the bits the PC keyboard flags used.
int keyboardStateBits(bool ctrl, bool alt, bool shift) {
  return (shift ? 0x02 : 0) | (ctrl ? 0x04 : 0) | (alt ? 0x08 : 0);
}

EM_JS(void, rw_set_canvas_size, (int width, int height), {
  var canvas = document.getElementById('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.dispatchEvent(new Event('relwaves-mode'));
});

EM_JS(void, rw_put_image, (const void* rgba, int width, int height), {
  var canvas = document.getElementById('canvas');
  var context = canvas.getContext('2d', {alpha: false});
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  context.putImageData(new ImageData(bytes, width, height), 0, 0);
});

EM_JS(void, rw_canvas_rect, (double* out), {
  var r = document.getElementById('canvas').getBoundingClientRect();
  HEAPF64[(out >> 3) + 0] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});

EM_JS(void, rw_show_cursor, (int shown), {
  document.getElementById('canvas').style.cursor = shown ? 'default' : 'none';
});

WebPlatform& platformOf(void* user) { return *static_cast<WebPlatform*>(user); }

EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  return platformOf(user).onKeyDown(e->key, e->ctrlKey, e->altKey, e->metaKey, e->shiftKey);
}

EM_BOOL keyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  platformOf(user).onKeyUp(e->ctrlKey, e->altKey, e->shiftKey);
  return EM_FALSE;
}

EM_BOOL mouseDown(int, const EmscriptenMouseEvent* e, void* user) {
  return platformOf(user).onMouseDown(e->button, e->clientX, e->clientY);
}

EM_BOOL mouseUp(int, const EmscriptenMouseEvent* e, void* user) {
  return platformOf(user).onMouseUp(e->button, e->clientX, e->clientY);
}

EM_BOOL mouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  platformOf(user).onMouseMove(e->clientX, e->clientY);
  return EM_FALSE;
}

EM_BOOL focusLost(int, const EmscriptenFocusEvent*, void* user) {
  platformOf(user).onFocusLost();
  return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform() : startMs_(emscripten_get_now()) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_keydown_callback(window, this, EM_TRUE, keyDown);
  emscripten_set_keyup_callback(window, this, EM_TRUE, keyUp);
  emscripten_set_mousedown_callback(CanvasTarget, this, EM_TRUE, mouseDown);
  // Moves and releases are followed on the whole page, so that a drag that
  // leaves the canvas goes on and ends as in the desktop window.
  emscripten_set_mousemove_callback(document, this, EM_TRUE, mouseMove);
  emscripten_set_mouseup_callback(document, this, EM_TRUE, mouseUp);
  emscripten_set_blur_callback(window, this, EM_TRUE, focusLost);
  setMode(1024, 768);
}

WebPlatform::~WebPlatform() { emscripten_html5_remove_all_event_listeners(); }

void WebPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  screen_.clear(0);
  rgba_.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
  rw_set_canvas_size(width, height);
  limitX1_ = 0;
  limitY1_ = 0;
  limitX2_ = width - 1;
  limitY2_ = height - 1;
  setMousePosition(mouseX_, mouseY_);
  presented_ = true;
}

void WebPlatform::showFrame() {
  if (!presented_ || screen_.empty()) return;
  presented_ = false;
  // ImageData is RGBA in memory order: little-endian words 0xAABBGGRR.
  std::uint32_t colours[Palette::Size];
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = palette_.rgbOf(i);
    colours[i] = 0xFF000000u | (std::uint32_t{rgb.b} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.r;
  }
  const std::uint8_t* pixels = screen_.pixels();
  const std::size_t count = rgba_.size();
  for (std::size_t i = 0; i < count; ++i) rgba_[i] = colours[pixels[i]];
  rw_put_image(rgba_.data(), screen_.width(), screen_.height());
}

bool WebPlatform::readEvent(InputEvent& event) {
  if (queue_.pop(event)) return true;
  event = mouseStateEvent();
  return false;
}

void WebPlatform::queueEvent(const InputEvent& event) { queue_.push(event); }

InputEvent WebPlatform::mouseStateEvent() const {
  InputEvent event;
  event.x = mouseX_;
  event.y = mouseY_;
  event.buttons = mouseButtons_;
  event.keyboardState = keyboardState_;
  event.time = static_cast<int>(std::fmod(nowMs() - startMs_, 2147483647.0));
  return event;
}

void WebPlatform::pushKey(int code) {
  InputEvent event = mouseStateEvent();
  event.flags = EventKeyPressed;
  event.key = code;
  queue_.pushInput(event);
}

bool WebPlatform::onKeyDown(const char* keyName, bool ctrl, bool alt, bool meta, bool shift) {
  keyboardState_ = keyboardStateBits(ctrl, alt, shift);
  const web::KeyModifiers modifiers{ctrl, alt, meta};
  // Full screen is the page's (its script toggles it); the browser must
  // not take the key for its own window.
  if (web::isFullscreenKey(keyName, modifiers)) return EM_TRUE;
  const int code = web::commandKeyCode(keyName, modifiers);
  if (code == key::None) return EM_FALSE;
  pushKey(code);
  // The key is the program's: the browser does not scroll, search, reload
  // or leave full screen with it.
  return EM_TRUE;
}

void WebPlatform::onKeyUp(bool ctrl, bool alt, bool shift) {
  keyboardState_ = keyboardStateBits(ctrl, alt, shift);
}

void WebPlatform::onFocusLost() { keyboardState_ = 0; }

bool WebPlatform::pixelAt(long clientX, long clientY, int& x, int& y) const {
  double rect[4] = {0, 0, 0, 0};
  rw_canvas_rect(rect);
  const double offsetX = static_cast<double>(clientX) - rect[0];
  const double offsetY = static_cast<double>(clientY) - rect[1];
  x = web::canvasPixel(offsetX, rect[2], screen_.width());
  y = web::canvasPixel(offsetY, rect[3], screen_.height());
  return offsetX >= 0 && offsetY >= 0 && offsetX < rect[2] && offsetY < rect[3];
}

bool WebPlatform::onMouseDown(int button, long clientX, long clientY) {
  int x = 0;
  int y = 0;
  pixelAt(clientX, clientY, x, y);
  setMousePosition(x, y);
  // DOM buttons: 0 left, 1 middle, 2 right.
  const int bit = button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
  mouseButtons_ |= bit;
  int flags = 0;
  if (button == 0) flags = EventLeftPressed;
  if (button == 2) flags = EventRightPressed;
  if (flags == 0) return EM_FALSE;
  InputEvent event = mouseStateEvent();
  event.flags = flags;
  queue_.pushInput(event);
  return EM_TRUE;
}

bool WebPlatform::onMouseUp(int button, long clientX, long clientY) {
  const int bit = button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
  // Only a press made on the canvas is ended here: a click elsewhere on the
  // page is not the program's.
  if ((mouseButtons_ & bit) == 0) return EM_FALSE;
  int x = 0;
  int y = 0;
  pixelAt(clientX, clientY, x, y);
  setMousePosition(x, y);
  mouseButtons_ &= ~bit;
  if (button != 0) return EM_FALSE;
  InputEvent event = mouseStateEvent();
  event.flags = EventLeftReleased;
  queue_.pushInput(event);
  return EM_TRUE;
}

void WebPlatform::onMouseMove(long clientX, long clientY) {
  int x = 0;
  int y = 0;
  // The pointer is the program's over the canvas, and anywhere during a
  // drag that started on it (clamped to the canvas then).
  if (!pixelAt(clientX, clientY, x, y) && mouseButtons_ == 0) return;
  setMousePosition(x, y);
  InputEvent event = mouseStateEvent();
  event.flags = EventMotion;
  queue_.pushInput(event);
}

void WebPlatform::setMousePosition(int x, int y) {
  mouseX_ = std::clamp(x, limitX1_, std::max(limitX1_, limitX2_));
  mouseY_ = std::clamp(y, limitY1_, std::max(limitY1_, limitY2_));
}

void WebPlatform::setMouseLimits(int x1, int y1, int x2, int y2) {
  limitX1_ = std::min(x1, x2);
  limitX2_ = std::max(x1, x2);
  limitY1_ = std::min(y1, y2);
  limitY2_ = std::max(y1, y2);
  setMousePosition(mouseX_, mouseY_);
}

void WebPlatform::showCursor(bool shown) { rw_show_cursor(shown ? 1 : 0); }

double WebPlatform::nowMs() const { return emscripten_get_now(); }

std::int64_t WebPlatform::ticks() {
  const double ms = nowMs() - startMs_;
  // Whole milliseconds and the rest separately keep the product exact.
  const auto whole = static_cast<std::int64_t>(ms);
  const double rest = ms - static_cast<double>(whole);
  return whole * TicksPerSecond / 1000 +
         static_cast<std::int64_t>(rest * static_cast<double>(TicksPerSecond) / 1000.0);
}

void WebPlatform::delayMs(int milliseconds) {
  if (milliseconds <= 0) return;
  holdUntilMs_ = std::max(holdUntilMs_, nowMs()) + milliseconds;
}

std::int64_t WebPlatform::calendarSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

bool WebPlatform::inputToAnswer() const {
  return queue_.needsAnswer();
}

void WebPlatform::endTurn(double turnsPerSecond) {
  const double now = nowMs();
  if (!(turnsPerSecond > 0.0)) {
    turnDeadlineMs_ = now;
    return;
  }
  turnDeadlineMs_ += 1000.0 / turnsPerSecond;
  if (turnDeadlineMs_ < now - MaxTurnLagMs) turnDeadlineMs_ = now;
}

void WebPlatform::beginFrame() { frameStartMs_ = nowMs(); }

bool WebPlatform::turnDue() {
  const double now = nowMs();
  if (now < holdUntilMs_) return false;
  if (now - frameStartMs_ >= FrameBudgetMs) return false;
  // Input starts the next turn at once, so that keys are answered within a
  // frame however slow the turns; the turn after it comes a whole turn
  // later, so input never makes the shows run ahead.
  if (inputToAnswer()) {
    turnDeadlineMs_ = now;
    return true;
  }
  return now + EarlyTurnMs >= turnDeadlineMs_;
}

void WebPlatform::restartPacing() {
  const double now = nowMs();
  turnDeadlineMs_ = now;
  holdUntilMs_ = 0;
  frameStartMs_ = now;
  presented_ = true;
}

}  // namespace rw
