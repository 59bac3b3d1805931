#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <ctime>

#include "platform/ticks.h"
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
  return platformOf(user).onKeyDown(e->key, e->ctrlKey, e->altKey, e->metaKey);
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

}  // namespace

WebPlatform::WebPlatform() : startMs_(emscripten_get_now()) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_keydown_callback(window, this, EM_TRUE, keyDown);
  emscripten_set_mousedown_callback(CanvasTarget, this, EM_TRUE, mouseDown);
  // Moves and releases are followed on the whole page, so that a drag that
  // leaves the canvas goes on and ends as in the desktop window.
  emscripten_set_mousemove_callback(document, this, EM_TRUE, mouseMove);
  emscripten_set_mouseup_callback(document, this, EM_TRUE, mouseUp);
  setMode(1024, 768);
}

WebPlatform::~WebPlatform() { emscripten_html5_remove_all_event_listeners(); }

void WebPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  screen_.clear(0);
  rgba_.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
  rw_set_canvas_size(width, height);
  limitPointerToScreen(pointer_, width, height);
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
  event = pointerEvent(pointer_);
  return false;
}

void WebPlatform::queueEvent(const InputEvent& event) { queue_.push(event); }

void WebPlatform::pushKey(int code) {
  InputEvent event = pointerEvent(pointer_, EventKeyPressed);
  event.key = code;
  queue_.pushInput(event);
}

bool WebPlatform::onKeyDown(const char* keyName, bool ctrl, bool alt, bool meta) {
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
  const int flags = changeButton(pointer_, web::mouseButtonOf(button), true, x, y);
  if (flags == 0) return EM_FALSE;
  queue_.pushInput(pointerEvent(pointer_, flags));
  return EM_TRUE;
}

bool WebPlatform::onMouseUp(int button, long clientX, long clientY) {
  const MouseButton which = web::mouseButtonOf(button);
  // Only a press made on the canvas is ended here: a click elsewhere on the
  // page is not the program's.
  if ((pointer_.buttons & buttonBit(which)) == 0) return EM_FALSE;
  int x = 0;
  int y = 0;
  pixelAt(clientX, clientY, x, y);
  const int flags = changeButton(pointer_, which, false, x, y);
  if (flags == 0) return EM_FALSE;
  queue_.pushInput(pointerEvent(pointer_, flags));
  return EM_TRUE;
}

void WebPlatform::onMouseMove(long clientX, long clientY) {
  int x = 0;
  int y = 0;
  // The pointer is the program's over the canvas, and anywhere during a
  // drag that started on it (clamped to the canvas then).
  if (!pixelAt(clientX, clientY, x, y) && pointer_.buttons == 0) return;
  movePointer(pointer_, x, y);
  queue_.pushInput(pointerEvent(pointer_, EventMotion));
}

void WebPlatform::setMouseLimits(int x1, int y1, int x2, int y2) {
  setPointerLimits(pointer_, x1, y1, x2, y2);
}

void WebPlatform::showCursor(bool shown) { rw_show_cursor(shown ? 1 : 0); }

double WebPlatform::nowMs() const { return emscripten_get_now(); }

std::int64_t WebPlatform::ticks() { return ticksFromMilliseconds(nowMs() - startMs_); }

// The delay holds turnDue() back until it has passed.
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
