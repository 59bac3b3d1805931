// The real window: an SDL2 backend of the Platform interface. It shows the
// 8-bit screen scaled into a resizable window, takes SDL's keyboard and mouse
// events in through SdlInput (sdl_input.h), and paces the main loop on a
// monotonic clock so that it sleeps instead of spinning.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_input.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_PixelFormat;
union SDL_Event;
struct SDL_WindowEvent;

namespace rw {

// Frees each kind of SDL handle the window owns.
struct SdlDeleter {
  void operator()(SDL_Window* window) const;
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Cursor* cursor) const;
  void operator()(SDL_PixelFormat* format) const;
};
template <typename T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

struct SdlOptions {
  int scale = 0;            // window size as a multiple of the mode; 0 = the largest that fits
  bool fullscreen = false;  // start full screen at the desktop's resolution
  // Full screen at whole multiples of the mode only, black around; otherwise
  // the picture fills as much of the display as its proportions allow.
  bool integerScaling = false;
  std::string title = "relwaves";
};

// Helpers of the backend that need no window; exposed so they can be checked
// on their own.
namespace sdl_detail {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The largest whole number of times the mode fits in an area; 0 when not
// even once.
int wholeScale(int modeWidth, int modeHeight, int areaWidth, int areaHeight);

// The window size for a mode: `forcedScale` times the mode when it is above
// 0; otherwise the largest integer multiple of the mode that fits in the
// available area, or the mode shrunk (aspect kept) to fit when even one
// times does not.
Size windowSizeFor(int modeWidth, int modeHeight, int availableWidth, int availableHeight,
                   int forcedScale);

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// Where the screen goes on a display (or window) and how it gets there.
//  - A whole multiple of the screen: drawn straight, nearest pixel
//    (`intermediateFactor` 0, `linear` false).
//  - Between whole multiples: enlarged by the whole number above it, nearest
//    pixel, into an intermediate texture, which is drawn to `dest` with
//    linear filtering (`intermediateFactor` that whole number, `linear`).
//  - Smaller than the screen: drawn straight, linear (`intermediateFactor`
//    0, `linear`).
struct Placement {
  Rect dest;
  int intermediateFactor = 0;
  bool linear = false;
  bool operator==(const Placement&) const = default;
};

// The largest picture of the screen that fits the display with its
// proportions kept, centred; with `integerOnly`, the largest whole multiple
// instead (shrunk to fit as above only when not even one times fits).
Placement placementFor(Size display, Size screen, bool integerOnly);

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// The screen pixel under a window position when the screen is drawn to
// `dest`; positions outside it give the nearest edge pixel.
Point windowToScreen(const Rect& dest, Size screen, int windowX, int windowY);

// The window position at the centre of a screen pixel drawn to `dest`.
Point screenToWindow(const Rect& dest, Size screen, int screenX, int screenY);

// The arrow cursor, `scale` times its normal size: ARGB pixels (0xAARRGGBB),
// yellow inside, black outline, transparent elsewhere; the tip is (0, 0).
struct CursorImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};
CursorImage arrowCursorImage(int scale);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the CPU (Mesa's llvmpipe, softpipe, swrast): drawing through it
// costs far more than SDL's own software renderer.
bool isSoftwareOpenGl(std::string_view glRenderer);

// Whether to leave an OpenGL renderer for SDL's software one: only when it
// rasterises on the CPU and the user did not name a render driver
// (SDL_RENDER_DRIVER, given here; empty or null when unset).
bool preferSoftwareRenderer(const char* userRenderDriver, std::string_view glRenderer);

// The streaming texture's pixel format: the window's own when the renderer
// takes it and it holds a pixel in 32 bits (no conversion at all between the
// texture and the window), else ARGB8888. Formats are SDL_PIXELFORMAT_*.
std::uint32_t streamingFormatFor(std::uint32_t windowFormat, const std::uint32_t* rendererFormats,
                                 int rendererFormatCount);

// Every palette entry as an opaque pixel of `format`: the lookup table that
// turns the 8-bit screen into the texture's pixels in one step.
std::array<std::uint32_t, Palette::Size> paletteInFormat(const Palette& palette,
                                                         const SDL_PixelFormat& format);

// The rows of `rows` (drawn since the last look) that differ from the copy
// `shown` of what the window holds, narrowed to the first and last such row;
// empty when every drawn row is as shown.
RowRange changedRows(const Surface& screen, RowRange rows, const std::uint8_t* shown);

// Converts rows `rows` of the 8-bit screen into 32-bit pixels through the
// lookup table (one word per palette index, already in the target's pixel
// format). `target` is where the first of these rows goes; `pitch` the bytes
// from one target row to the next.
void convertRows(const Surface& screen, RowRange rows,
                 const std::array<std::uint32_t, Palette::Size>& lookup, void* target, int pitch);

}  // namespace sdl_detail

class SdlPlatform final : public Platform {
 public:
  // Opens SDL's video and a hidden window; the window appears at the first
  // setMode. Throws std::runtime_error when SDL or the renderer cannot start.
  explicit SdlPlatform(SdlOptions options = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void setMode(int width, int height) override;
  Surface& screen() override { return screen_; }
  Palette& palette() override { return palette_; }
  void present() override;

  bool readEvent(InputEvent& event) override;
  void queueEvent(const InputEvent& event) override;
  int queuedEventCount() const override;

  void setMouseLimits(int x1, int y1, int x2, int y2) override;
  MousePosition mousePosition() override;
  void warpMouse(int x, int y) override;
  void showCursor(bool shown) override;
  void shutdownInput() override;

  std::int64_t ticks() override;
  void delayMs(int milliseconds) override;
  std::int64_t calendarSeconds() override;

  void endTurn(double turnsPerSecond) override;
  bool hasLiveInput() const override { return true; }

  bool closeRequested() const override { return closeRequested_; }

 private:
  using Clock = std::chrono::steady_clock;

  bool createRenderer();
  bool createTexture();
  // Decides how the screen is drawn for the window's size now; makes the
  // intermediate texture when a new size needs one.
  void updatePlacement();
  void drawPlaced();
  // Window coordinates of a mouse event turned into screen pixels when the
  // picture is placed by hand (the renderer does it otherwise).
  SDL_Event mappedToScreen(const SDL_Event& event) const;
  void sizeWindowForMode(bool centre);
  void updateRefreshInterval();
  void updateScaleDependentState();
  void toggleFullscreen();
  // Puts a full-screen window over its display where no window manager did.
  void coverDisplayIfUncovered();

  // Converts what changed into the texture; the band of rows converted.
  RowRange uploadIfChanged();
  void rebuildLookupIfPaletteChanged();
  void redrawSoon();
  // Sleeps until `until`, taking in window events and showing a screen
  // whose present was put off; input does not end it.
  void sleepUntil(Clock::time_point until);
  // Sleeps until `until` or until the user gives input the program must
  // answer (a key, a mouse button, a drag, the close button); true when
  // input ended the wait.
  bool waitForTurnOrInput(Clock::time_point until);
  bool inputToAnswer() const;

  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);

  SdlOptions options_;
  SdlHandle<SDL_Window> window_;
  SdlHandle<SDL_Renderer> renderer_;
  SdlHandle<SDL_Texture> texture_;
  SdlHandle<SDL_Cursor> cursor_;
  // Full screen filling the display: the renderer draws in window pixels and
  // the picture goes to placement_.dest, through intermediate_ (the screen
  // enlarged by placement_.intermediateFactor) between whole multiples.
  bool placedByHand_ = false;
  sdl_detail::Placement placement_;
  SdlHandle<SDL_Texture> intermediate_;
  sdl_detail::Size intermediateSize_;
  int cursorScale_ = 0;
  bool windowShown_ = false;
  bool windowSizeStale_ = false;  // the mode changed while in full screen
  // Full screen was given by hand (no window manager did it): leaving it
  // gives back windowed_, the window's place and size before, by hand too.
  bool coveredByHand_ = false;
  sdl_detail::Rect windowed_;

  Surface screen_;
  Palette palette_;

  // What the texture holds now, to skip uploads of an unchanged screen: the
  // 8-bit rows it was made from, and the palette as words in the texture's
  // pixel format (rebuilt only when the palette changes).
  std::uint32_t textureFormat_ = 0;
  SdlHandle<SDL_PixelFormat> pixelFormat_;  // textureFormat_, for mapping colours
  std::vector<std::uint8_t> uploadedPixels_;
  std::array<std::uint32_t, Palette::Size> lookup_{};
  std::uint64_t lookupRevision_ = 0;
  bool lookupValid_ = false;
  bool forceUpload_ = true;
  bool needsRedraw_ = true;
  Clock::time_point redrawUntil_{};

  // Presentation pacing: at most one picture per display refresh.
  bool vsync_ = false;
  bool softwareRenderer_ = false;
  int slowPresents_ = 0;
  Clock::duration refreshInterval_{};
  Clock::time_point lastPresent_{};
  Clock::time_point nextPresentAt_{};
  bool presentPending_ = false;  // a present was put off until nextPresentAt_

  // Turn pacing.
  Clock::time_point start_;
  Clock::time_point turnDeadline_{};
  bool turnDeadlineSet_ = false;
  Clock::time_point delayUntil_{};  // what delayMs asked for, slept in endTurn

  // The program's view of the input.
  SdlInput input_;

  bool closeRequested_ = false;
};

}  // namespace rw
