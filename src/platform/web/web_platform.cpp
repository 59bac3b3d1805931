#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/frame_changes.h"
#include "platform/output_file.h"
#include "platform/ticks.h"
#include "platform/web/web_input.h"

namespace rw {

namespace {

// As in the desktop window: falling further behind than MaxTurnLagMs drops
// the missed turns instead of racing.
constexpr double MaxTurnLagMs = 100.0;
// No turn starts once the turns of one animation frame have taken this long,
// so that the browser keeps time to draw and to answer the user; the lag
// rule then drops what could not be run. About one display frame at 60 Hz:
// on a slow machine, a show whose turn takes more than half of it still
// gets a second turn, and holds its rate at one frame in two, where one
// turn a frame would slow it down.
constexpr double FrameBudgetMs = 16.0;
// The animation frames come a little early or late; a turn due within this
// much of the frame still runs in it, so a show paced at the display's rate
// gets one turn every frame rather than none in one and two in the next.
constexpr double EarlyTurnMs = 4.0;

// clang-format off
EM_JS(void, rw_set_canvas_size, (int width, int height), {
  var canvas = document.getElementById('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.dispatchEvent(new Event('relwaves-mode'));
});
// clang-format on

// Puts the rectangle (x, y, w, h) of the screen-sized RGBA picture at `rgba`
// into the canvas. The canvas's context and an ImageData over the picture are
// made once per screen size and kept on Module.relwavesFrame; the ImageData
// is made again only when the program's memory grows, which moves the
// picture to a new buffer. A context the browser lost and gave back is
// blank: it gets the whole picture at once, since the frames put only what
// changes.
// clang-format off
EM_JS(void, rw_put_image, (const void* rgba, int width, int height, int x, int y, int w, int h), {
  var frame = Module.relwavesFrame;
  if (!frame) {
    var canvas = document.getElementById('canvas');
    frame = Module.relwavesFrame = {context: canvas.getContext('2d', {alpha: false}), image: null};
    canvas.addEventListener('contextrestored', function() {
      if (frame.image) frame.context.putImageData(frame.image, 0, 0);
    });
  }
  var image = frame.image;
  if (!image || image.width !== width || image.height !== height ||
      frame.pointer !== rgba || image.data.buffer !== HEAPU8.buffer) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    image = frame.image = new ImageData(bytes, width, height);
    frame.pointer = rgba;
  }
  frame.context.putImageData(image, 0, 0, x, y, w, h);
});
// clang-format on

// clang-format off
EM_JS(void, rw_canvas_rect, (double* out), {
  var r = document.getElementById('canvas').getBoundingClientRect();
  HEAPF64[(out >> 3) + 0] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});
// clang-format on

// clang-format off
EM_JS(void, rw_show_cursor, (int shown), {
  document.getElementById('canvas').style.cursor = shown ? 'default' : 'none';
});
// clang-format on

// The canvas's listeners: pointers (mouse, fingers, pens) and the wheel,
// handed to relwaves_pointer and relwaves_wheel below with client (CSS)
// coordinates. No default is prevented on a press, so that a click or a tap
// gives the page (also a frame of another origin) the keyboard; the canvas
// takes the focus itself as well, and keeps the pointer it was pressed with
// until it is lifted, wherever it goes. Touch must not scroll, zoom, select
// or bring up the browser's own menus over the picture.
// clang-format off
EM_JS(void, rw_listen_pointers, (void* platform), {
  var canvas = document.getElementById('canvas');
  canvas.style.touchAction = 'none';
  canvas.style.userSelect = 'none';
  canvas.style.webkitUserSelect = 'none';
  canvas.style.webkitTouchCallout = 'none';
  var kinds = {touch: 1, pen: 2};
  function send(change, e) {
    _relwaves_pointer(platform, change, e.clientX, e.clientY, kinds[e.pointerType] || 0,
                      e.button, e.buttons, e.pointerId);
  }
  canvas.addEventListener('pointerdown', function(e) {
    canvas.focus({preventScroll: true});
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (error) {
    }
    send(0, e);
  });
  canvas.addEventListener('pointermove', function(e) { send(1, e); });
  canvas.addEventListener('pointerup', function(e) { send(2, e); });
  canvas.addEventListener('pointercancel', function(e) { send(3, e); });
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  canvas.addEventListener('wheel', function(e) {
    // Ctrl with the wheel is the browser's zoom.
    if (e.ctrlKey || e.metaKey) return;
    if (_relwaves_wheel(platform, e.clientX, e.clientY, e.deltaY, e.deltaMode)) e.preventDefault();
  }, {passive: false});
});
// clang-format on

// A file the program wrote, handed to the page (window.relwavesPage.download)
// to offer to the user.
// clang-format off
EM_JS(void, rw_offer_download, (const char* name, const void* bytes, int size), {
  if (window.relwavesPage) {
    window.relwavesPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  }
});
// clang-format on

// F9's scene, handed to the page when it takes scenes: 1 when it did.
// clang-format off
EM_JS(int, rw_offer_scene, (const char* json), {
  if (!window.relwavesPage || typeof window.relwavesPage.scene !== 'function') return 0;
  window.relwavesPage.scene(UTF8ToString(json));
  return 1;
});
// clang-format on

// Every file is offered as it is written (Insert's captures, F12's
// recordings, a page script's files); the download is the user's copy, so
// the page's memory lets its own go at once.
void offerWrittenFile(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  rw_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  std::remove(path.c_str());
}

WebPlatform& platformOf(void* user) { return *static_cast<WebPlatform*>(user); }

EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  return platformOf(user).onKeyDown(e->key, e->ctrlKey, e->altKey, e->metaKey);
}

}  // namespace

WebPlatform::WebPlatform() : startMs_(emscripten_get_now()) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, keyDown);
  rw_listen_pointers(this);
  setWrittenFileListener(offerWrittenFile);
  setMode(1024, 768);
}

WebPlatform::~WebPlatform() {
  setWrittenFileListener(nullptr);
  emscripten_html5_remove_all_event_listeners();
}

void WebPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  screen_.clear(0);
  // The picture and the copy of what the canvas shows are made once per
  // screen size: the frames only write into them.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  rgba_.assign(count, 0xFF000000u);
  shown_.assign(count, 0);
  rw_set_canvas_size(width, height);
  limitPointerToScreen(pointer_, width, height);
  showAll_ = true;
}

void WebPlatform::showFrame() {
  // Whatever the turns drew is shown, presented or not (the holding modes
  // draw without presenting), and only the rectangle that differs from what
  // the canvas shows: a screen drawn again the same costs a comparison of
  // its drawn rows, and the browser nothing.
  if (screen_.empty()) return;
  if (!wordsValid_ || wordsRevision_ != palette_.revision()) {
    // ImageData is RGBA in memory order: little-endian words 0xAABBGGRR.
    const auto words = paletteWords(palette_, 0, 8, 16);
    if (!wordsValid_ || words != words_) showAll_ = true;
    words_ = words;
    wordsRevision_ = palette_.revision();
    wordsValid_ = true;
  }
  const Surface& screen = screen_;
  const PixelRect rect = showAll_ ? PixelRect{0, 0, screen.width(), screen.height()}
                                  : changedRect(screen, screen.drawnRows(), shown_.data());
  screen_.forgetDrawnRows();
  showAll_ = false;
  if (rect.empty()) return;
  showRect(screen, rect, words_, rgba_.data(), shown_.data());
  rw_put_image(rgba_.data(), screen.width(), screen.height(), rect.x, rect.y, rect.width,
               rect.height);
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
  // Full screen is the page's (its script toggles it): prevented, not given.
  const web::KeyDecision decision = web::decideKey(keyName, {ctrl, alt, meta});
  if (decision.code != key::None) pushKey(decision.code);
  return decision.prevent ? EM_TRUE : EM_FALSE;
}

bool WebPlatform::pixelAt(double clientX, double clientY, int& x, int& y) const {
  double rect[4] = {0, 0, 0, 0};
  rw_canvas_rect(rect);
  const double offsetX = clientX - rect[0];
  const double offsetY = clientY - rect[1];
  x = web::canvasPixel(offsetX, rect[2], screen_.width());
  y = web::canvasPixel(offsetY, rect[3], screen_.height());
  return offsetX >= 0 && offsetY >= 0 && offsetX < rect[2] && offsetY < rect[3];
}

void WebPlatform::changeButtonAt(MouseButton button, bool down, int x, int y) {
  // Only a press the program saw is ended: a release over the canvas of a
  // press made elsewhere is not the program's.
  if (!down && (pointer_.buttons & buttonBit(button)) == 0) return;
  const int flags = changeButton(pointer_, button, down, x, y);
  if (flags != 0) queue_.pushInput(pointerEvent(pointer_, flags));
}

void WebPlatform::onPointer(PointerChange change, double clientX, double clientY,
                            web::PointerKind kind, int button, int buttons, int pointerId) {
  // One pointer at a time: a second finger, or the mouse while a finger is
  // down, is not the program's.
  if (activePointer_ >= 0 && pointerId != activePointer_) return;
  int x = 0;
  int y = 0;
  const bool inside = pixelAt(clientX, clientY, x, y);
  if (kind == web::PointerKind::Mouse) {
    mouseChange(change, x, y, inside, button, buttons);
  } else {
    touchChange(change, kind, clientX, clientY, x, y, button);
    if (change != PointerChange::Cancel && button > 0) {
      // A pen's other buttons are a mouse's: the barrel button right-clicks.
      changeButtonAt(web::mouseButtonOf(button), web::domButtonHeld(button, buttons), x, y);
    }
  }
  const bool held = pointer_.buttons != 0 || press_.pending || press_.rightClick;
  activePointer_ = held ? pointerId : -1;
}

void WebPlatform::mouseChange(PointerChange change, int x, int y, bool inside, int button,
                              int buttons) {
  if (change == PointerChange::Cancel) {
    changeButtonAt(MouseButton::Left, false, pointer_.x, pointer_.y);
    changeButtonAt(MouseButton::Right, false, pointer_.x, pointer_.y);
    changeButtonAt(MouseButton::Middle, false, pointer_.x, pointer_.y);
    return;
  }
  // A button pressed or let go while another is held comes as a move that
  // names the button.
  if (button >= 0) {
    changeButtonAt(web::mouseButtonOf(button), web::domButtonHeld(button, buttons), x, y);
    return;
  }
  // The pointer is the program's over the canvas, and anywhere during a
  // drag that started on it (clamped to the canvas then).
  if (!inside && pointer_.buttons == 0) return;
  movePointer(pointer_, x, y);
  queue_.pushInput(pointerEvent(pointer_, EventMotion));
}

void WebPlatform::touchChange(PointerChange change, web::PointerKind kind, double clientX,
                              double clientY, int x, int y, int button) {
  const bool tip = button == 0;
  if (change == PointerChange::Down && tip) {
    press_ = Press{};
    press_.pending = true;
    press_.kind = kind;
    press_.startMs = nowMs();
    press_.startX = clientX;
    press_.startY = clientY;
    press_.x = x;
    press_.y = y;
    // The pointer follows the finger at once; what the press is comes later.
    movePointer(pointer_, x, y);
    queue_.pushInput(pointerEvent(pointer_, EventMotion));
    settlePress(clientX, clientY, false);
    return;
  }
  if (change == PointerChange::Cancel || (change == PointerChange::Up && tip)) {
    const bool lifted = change == PointerChange::Up;
    // A press cut short by the browser is nothing; one lifted is a tap.
    if (press_.pending && lifted) settlePress(clientX, clientY, true);
    press_.pending = false;
    if (press_.rightClick)
      changeButton(pointer_, MouseButton::Right, false, pointer_.x, pointer_.y);
    press_.rightClick = false;
    if (lifted) {
      changeButtonAt(MouseButton::Left, false, x, y);
    } else {
      changeButtonAt(MouseButton::Left, false, pointer_.x, pointer_.y);
    }
    return;
  }
  if (change != PointerChange::Move || button > 0) return;
  if (press_.pending && !settlePress(clientX, clientY, false)) return;
  if (press_.rightClick) return;
  movePointer(pointer_, x, y);
  queue_.pushInput(pointerEvent(pointer_, EventMotion));
}

bool WebPlatform::settlePress(double clientX, double clientY, bool lifted) {
  const double moved = std::hypot(clientX - press_.startX, clientY - press_.startY);
  press_.movedCss = std::max(press_.movedCss, moved);
  const bool holds = probe_ != nullptr && probe_->holdsWhenPressed(press_.x, press_.y);
  const web::PressMeaning meaning =
      web::pressMeaning(press_.kind, holds, nowMs() - press_.startMs, press_.movedCss, lifted);
  if (meaning == web::PressMeaning::Undecided) return false;
  press_.pending = false;
  // Where it went down: a tap or a drag starts there, a long press is there.
  if (meaning == web::PressMeaning::Left) {
    changeButtonAt(MouseButton::Left, true, press_.x, press_.y);
  } else {
    press_.rightClick = true;
    changeButtonAt(MouseButton::Right, true, press_.x, press_.y);
  }
  return true;
}

void WebPlatform::checkLongPress() {
  if (press_.pending) settlePress(press_.startX, press_.startY, false);
}

bool WebPlatform::onWheel(double clientX, double clientY, double deltaY, int deltaMode) {
  int x = 0;
  int y = 0;
  if (!pixelAt(clientX, clientY, x, y) || probe_ == nullptr || !probe_->pagesHelp(x, y)) {
    return false;
  }
  const int steps = web::wheelSteps(wheel_, deltaY, deltaMode);
  for (int i = 0; i < std::abs(steps); ++i) pushKey(steps > 0 ? key::PgDn : key::PgUp);
  return true;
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

bool WebPlatform::inputToAnswer() const { return queue_.needsAnswer(); }

void WebPlatform::endTurn(double turnsPerSecond) {
  const double now = nowMs();
  if (!(turnsPerSecond > 0.0)) {
    turnDeadlineMs_ = now;
    return;
  }
  turnDeadlineMs_ += 1000.0 / turnsPerSecond;
  if (turnDeadlineMs_ < now - MaxTurnLagMs) turnDeadlineMs_ = now;
}

void WebPlatform::beginFrame() {
  frameStartMs_ = nowMs();
  checkLongPress();
}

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
  showAll_ = true;
}

bool WebPlatform::offerScene(const std::string& json) { return rw_offer_scene(json.c_str()) != 0; }

}  // namespace rw

extern "C" {

// The canvas's listeners (rw_listen_pointers). change: 0 down, 1 move, 2 up,
// 3 cancel; kind: 0 mouse, 1 touch, 2 pen; button and buttons as in
// PointerEvent.
EMSCRIPTEN_KEEPALIVE void relwaves_pointer(rw::WebPlatform* platform, int change, double clientX,
                                           double clientY, int kind, int button, int buttons,
                                           int pointerId) {
  using Change = rw::WebPlatform::PointerChange;
  const Change changes[] = {Change::Down, Change::Move, Change::Up, Change::Cancel};
  const rw::web::PointerKind kinds[] = {rw::web::PointerKind::Mouse, rw::web::PointerKind::Touch,
                                        rw::web::PointerKind::Pen};
  if (change < 0 || change > 3 || kind < 0 || kind > 2) return;
  platform->onPointer(changes[change], clientX, clientY, kinds[kind], button, buttons, pointerId);
}

// 1 when the wheel turned the help's pages: the page then does not scroll.
EMSCRIPTEN_KEEPALIVE int relwaves_wheel(rw::WebPlatform* platform, double clientX, double clientY,
                                        double deltaY, int deltaMode) {
  return platform->onWheel(clientX, clientY, deltaY, deltaMode) ? 1 : 0;
}

}  // extern "C"
