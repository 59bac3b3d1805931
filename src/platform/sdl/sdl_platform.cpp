#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/sdl/x11_cover.h"
#include "platform/ticks.h"

namespace rw {

namespace sdl_detail {

int wholeScale(int modeWidth, int modeHeight, int areaWidth, int areaHeight) {
  if (modeWidth <= 0 || modeHeight <= 0) return 0;
  return std::max(0, std::min(areaWidth / modeWidth, areaHeight / modeHeight));
}

Size windowSizeFor(int modeWidth, int modeHeight, int availableWidth, int availableHeight,
                   int forcedScale) {
  if (modeWidth <= 0 || modeHeight <= 0) return {modeWidth, modeHeight};
  if (forcedScale > 0) return {modeWidth * forcedScale, modeHeight * forcedScale};
  const int factor = wholeScale(modeWidth, modeHeight, availableWidth, availableHeight);
  if (factor >= 1) return {modeWidth * factor, modeHeight * factor};
  if (availableWidth <= 0 || availableHeight <= 0) return {modeWidth, modeHeight};
  const double shrink = std::min(static_cast<double>(availableWidth) / modeWidth,
                                 static_cast<double>(availableHeight) / modeHeight);
  return {std::max(1, static_cast<int>(std::floor(modeWidth * shrink))),
          std::max(1, static_cast<int>(std::floor(modeHeight * shrink)))};
}

Placement placementFor(Size display, Size screen, bool integerOnly) {
  Placement placement;
  if (screen.width <= 0 || screen.height <= 0 || display.width <= 0 || display.height <= 0) {
    placement.dest = {0, 0, std::max(0, screen.width), std::max(0, screen.height)};
    return placement;
  }
  const int whole = wholeScale(screen.width, screen.height, display.width, display.height);
  int width = 0;
  int height = 0;
  if (integerOnly && whole >= 1) {
    width = screen.width * whole;
    height = screen.height * whole;
  } else {
    // The side that runs out first fills the display; the other follows the
    // proportions, to the nearest pixel.
    const long long sw = screen.width;
    const long long sh = screen.height;
    if (display.width * sh <= display.height * sw) {
      width = display.width;
      height = static_cast<int>(std::min<long long>(
          display.height, std::max<long long>(1, (2 * display.width * sh + sw) / (2 * sw))));
    } else {
      height = display.height;
      width = static_cast<int>(std::min<long long>(
          display.width, std::max<long long>(1, (2 * display.height * sw + sh) / (2 * sh))));
    }
  }
  placement.dest = {(display.width - width) / 2, (display.height - height) / 2, width, height};
  const bool exactMultiple =
      whole >= 1 && width == screen.width * whole && height == screen.height * whole;
  if (exactMultiple) return placement;
  placement.linear = true;
  // Between whole multiples the floor is at least one: the whole number
  // above is the next one.
  if (whole >= 1) placement.intermediateFactor = whole + 1;
  return placement;
}

Point windowToScreen(const Rect& dest, Size screen, int windowX, int windowY) {
  const auto along = [](int at, int start, int length, int pixels) {
    if (length <= 0 || pixels <= 0) return 0;
    // The centre of the window pixel decides.
    const long long offset = static_cast<long long>(at) - start;
    if (offset < 0) return 0;
    return static_cast<int>(
        std::min<long long>(pixels - 1, (2 * offset + 1) * pixels / (2LL * length)));
  };
  return {along(windowX, dest.x, dest.width, screen.width),
          along(windowY, dest.y, dest.height, screen.height)};
}

Point screenToWindow(const Rect& dest, Size screen, int screenX, int screenY) {
  const auto along = [](int at, int start, int length, int pixels) {
    if (pixels <= 0) return start;
    return start + static_cast<int>((2LL * at + 1) * length / (2LL * pixels));
  };
  return {along(screenX, dest.x, dest.width, screen.width),
          along(screenY, dest.y, dest.height, screen.height)};
}

CursorImage arrowCursorImage(int scale) {
  // The classic arrow: 'X' outline, '.' fill, blank transparent.
  static constexpr std::array<std::string_view, 19> Shape = {
      "X",         "XX",        "X.X",        "X..X",        "X...X",        "X....X",   "X.....X",
      "X......X",  "X.......X", "X........X", "X.........X", "X......XXXXX", "X...X..X", "X..XX..X",
      "X.X  X..X", "XX   X..X", "X     X..X", "      X..X",  "       XX",
  };
  constexpr std::uint32_t Outline = 0xFF000000u;
  constexpr std::uint32_t Fill = 0xFFFFC800u;  // (255, 200, 0)
  scale = std::max(1, scale);
  std::size_t shapeWidth = 0;
  for (const auto row : Shape) shapeWidth = std::max(shapeWidth, row.size());

  CursorImage image;
  image.width = static_cast<int>(shapeWidth) * scale;
  image.height = static_cast<int>(Shape.size()) * scale;
  image.argb.assign(static_cast<std::size_t>(image.width) * image.height, 0u);
  for (int y = 0; y < image.height; ++y) {
    const std::string_view row = Shape[static_cast<std::size_t>(y / scale)];
    for (int x = 0; x < image.width; ++x) {
      const auto column = static_cast<std::size_t>(x / scale);
      if (column >= row.size()) break;
      const char cell = row[column];
      if (cell == ' ') continue;
      image.argb[static_cast<std::size_t>(y) * image.width + x] = cell == 'X' ? Outline : Fill;
    }
  }
  return image;
}

bool isSoftwareOpenGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

bool preferSoftwareRenderer(const char* userRenderDriver, std::string_view glRenderer) {
  if (userRenderDriver && *userRenderDriver) return false;
  return isSoftwareOpenGl(glRenderer);
}

std::uint32_t streamingFormatFor(std::uint32_t windowFormat, const std::uint32_t* rendererFormats,
                                 int rendererFormatCount) {
  const bool packed32 = SDL_ISPIXELFORMAT_PACKED(windowFormat) &&
                        SDL_BYTESPERPIXEL(windowFormat) == 4 &&
                        SDL_PIXELLAYOUT(windowFormat) == SDL_PACKEDLAYOUT_8888;
  if (packed32) {
    for (int i = 0; i < rendererFormatCount; ++i) {
      if (rendererFormats[i] == windowFormat) return windowFormat;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

std::array<std::uint32_t, Palette::Size> paletteInFormat(const Palette& palette,
                                                         const SDL_PixelFormat& format) {
  std::array<std::uint32_t, Palette::Size> words{};
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = palette.rgbOf(i);
    words[static_cast<std::size_t>(i)] = SDL_MapRGBA(&format, rgb.r, rgb.g, rgb.b, 255);
  }
  return words;
}

RowRange changedRows(const Surface& screen, RowRange rows, const std::uint8_t* shown) {
  const auto width = static_cast<std::size_t>(screen.width());
  const int top = std::max(rows.top, 0);
  const int bottom = std::min(rows.bottom, screen.height() - 1);
  const auto differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    return std::memcmp(screen.pixels() + at, shown + at, width) != 0;
  };
  RowRange changed;
  int y = top;
  while (y <= bottom && !differs(y)) ++y;
  if (y > bottom) return changed;
  changed.top = y;
  y = bottom;
  while (!differs(y)) --y;
  changed.bottom = y;
  return changed;
}

void convertRows(const Surface& screen, RowRange rows,
                 const std::array<std::uint32_t, Palette::Size>& lookup, void* target, int pitch) {
  const int width = screen.width();
  auto* out = static_cast<std::uint8_t*>(target);
  for (int y = rows.top; y <= rows.bottom; ++y, out += pitch) {
    const std::uint8_t* in = screen.pixels() + static_cast<std::size_t>(y) * width;
    auto* words = reinterpret_cast<std::uint32_t*>(out);
    for (int x = 0; x < width; ++x) words[x] = lookup[in[x]];
  }
}

}  // namespace sdl_detail

namespace {

using sdl_detail::Size;

// Falling further behind than this drops the missed turns instead of racing.
constexpr auto MaxTurnLag = std::chrono::milliseconds(100);
// Long sleeps are cut into slices so window events keep being handled.
constexpr auto SleepSlice = std::chrono::milliseconds(10);
constexpr int DefaultRefreshHz = 60;
// After the window changes size or shows again, the new size can reach the
// drawing surface after the last window event about it; the picture is shown
// again at every refresh for this long, so it never stays drawn at the old
// size. An unchanged picture is also shown again now and then, in case.
constexpr auto SettleTime = std::chrono::milliseconds(500);
constexpr auto RepeatUnchangedAfter = std::chrono::seconds(1);
// Room left for a title bar while the window manager has not told its size.
constexpr int GuessedTitleBarHeight = 32;

std::runtime_error sdlError(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
void SdlDeleter::operator()(SDL_PixelFormat* format) const { SDL_FreeFormat(format); }

SdlPlatform::SdlPlatform(SdlOptions options) : options_(std::move(options)), start_(Clock::now()) {
  // Keep desktop compositing on while the window is open, let the click that
  // focuses the window count, and keep a full-screen window up when it loses
  // focus (the user may look something up while a show runs).
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw sdlError("SDL_Init");

  // Hidden until the first mode gives it its size.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, 640, 480, flags));
  if (!window_.get()) {
    const auto error = sdlError("SDL_CreateWindow");
    SDL_Quit();
    throw error;
  }
  if (!createRenderer()) {
    const auto error = sdlError("SDL_CreateRenderer");
    renderer_.reset();
    window_.reset();
    SDL_Quit();
    throw error;
  }
  updateRefreshInterval();
  SDL_StartTextInput();
  updateScaleDependentState();
  input_.pointer().buttons = sdl_input::buttonBits(SDL_GetMouseState(nullptr, nullptr));
}

SdlPlatform::~SdlPlatform() {
  // Every handle goes before the library does.
  cursor_.reset();
  texture_.reset();
  pixelFormat_.reset();
  renderer_.reset();
  window_.reset();
  SDL_Quit();
}

namespace {

// The GL_RENDERER string of the OpenGL context an OpenGL renderer just made
// current; empty for renderers of other kinds.
std::string openGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).substr(0, 6) != "opengl" || !SDL_GL_GetCurrentContext()) {
    return {};
  }
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

bool SdlPlatform::createRenderer() {
  // Accelerated with vsync when the system gives it; software otherwise.
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_.get())
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  // An OpenGL that rasterises on the CPU (a machine without a GPU) reports
  // itself as accelerated, yet costs several times SDL's software renderer
  // for the same picture; a driver the user named is kept as it is.
  if (renderer_.get() && sdl_detail::preferSoftwareRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER),
                                                            openGlRendererName(renderer_.get()))) {
    renderer_.reset();
  }
  if (!renderer_.get()) {
    // The software renderer draws into the window's own memory, shown
    // through the X server's shared memory, rather than through yet another
    // OpenGL texture (unless the user asked for that).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_.get()) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    textureFormat_ = sdl_detail::streamingFormatFor(SDL_GetWindowPixelFormat(window_.get()),
                                                    info.texture_formats,
                                                    static_cast<int>(info.num_texture_formats));
  } else {
    textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  }
  // Made once: the frame loop's conversions must not allocate.
  pixelFormat_.reset(SDL_AllocFormat(textureFormat_));
  return pixelFormat_.get() != nullptr;
}

bool SdlPlatform::createTexture() {
  texture_.reset();
  texture_.reset(SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_STREAMING,
                                   screen_.width(), screen_.height()));
  lookupValid_ = false;
  forceUpload_ = true;
  return texture_.get() != nullptr;
}

void SdlPlatform::setMode(int width, int height) {
  screen_ = Surface(width, height);
  screen_.clear(0);
  uploadedPixels_.assign(static_cast<std::size_t>(screen_.width()) * screen_.height(), 0);
  redrawSoon();

  if (!createTexture()) throw sdlError("SDL_CreateTexture");
  SDL_RenderSetLogicalSize(renderer_.get(), width, height);

  limitPointerToScreen(input_.pointer(), width, height);

  sizeWindowForMode(!windowShown_);
  if (!windowShown_) {
    SDL_ShowWindow(window_.get());
    windowShown_ = true;
    // The window manager tells the size of its frame once the window is up.
    pumpEvents();
    sizeWindowForMode(false);
    // Started full screen: SDL asked for it as the window appeared.
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) coverDisplayIfUncovered();
  }
  updateScaleDependentState();
}

void SdlPlatform::sizeWindowForMode(bool centre) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  SDL_Rect usable{0, 0, screen_.width(), screen_.height()};
  SDL_GetDisplayUsableBounds(display, &usable);
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  // No frame at all usually means the window manager has not said yet.
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0 ||
      (top | left | bottom | right) == 0) {
    top = GuessedTitleBarHeight;
    left = bottom = right = 0;
  }
  const Size size =
      sdl_detail::windowSizeFor(screen_.width(), screen_.height(), usable.w - left - right,
                                usable.h - top - bottom, options_.scale);
  SDL_SetWindowSize(window_.get(), size.width, size.height);
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) {
    windowSizeStale_ = true;
    return;
  }
  if (centre) {
    SDL_SetWindowPosition(window_.get(), static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
    return;
  }
  // A window that grew keeps its corner unless that pushes it off the desktop.
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  const int maxX = usable.x + usable.w - right - size.width;
  const int maxY = usable.y + usable.h - bottom - size.height;
  const int newX = std::max(usable.x + left, std::min(x, maxX));
  const int newY = std::max(usable.y + top, std::min(y, maxY));
  if (newX != x || newY != y) SDL_SetWindowPosition(window_.get(), newX, newY);
}

void SdlPlatform::updateRefreshInterval() {
  int hz = DefaultRefreshHz;
  SDL_DisplayMode mode;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 20 &&
      mode.refresh_rate <= 1000) {
    hz = mode.refresh_rate;
  }
  refreshInterval_ =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// The picture is scaled by the largest whole number that fits the window,
// centred on black borders, so that every pixel of the screen becomes the
// same square of the window's pixels; only a window too small for the
// screen at its own size fits it by a fraction, smoothed then (nearest-pixel
// would drop thin lines). The cursor grows with whole steps of the scale.
void SdlPlatform::updateScaleDependentState() {
  updatePlacement();
  int outputWidth = 0;
  int outputHeight = 0;
  if (placedByHand_) {
    // Straight draws are at a whole multiple (nearest) or below one times
    // (linear); between them the screen is enlarged into the intermediate
    // texture at a whole factor, nearest, and that is smoothed to the size.
    if (texture_.get()) {
      const bool straightLinear = placement_.linear && !intermediate_.get();
      SDL_SetTextureScaleMode(texture_.get(),
                              straightLinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
  } else if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) == 0) {
    const bool whole =
        sdl_detail::wholeScale(screen_.width(), screen_.height(), outputWidth, outputHeight) >= 1;
    if (static_cast<bool>(SDL_RenderGetIntegerScale(renderer_.get())) != whole) {
      SDL_RenderSetIntegerScale(renderer_.get(), whole ? SDL_TRUE : SDL_FALSE);
    }
  }
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_.get(), &scaleX, &scaleY);
  if (placedByHand_ && screen_.width() > 0) {
    scaleX = scaleY =
        static_cast<float>(placement_.dest.width) / static_cast<float>(screen_.width());
  }
  const float scale = std::min(scaleX, scaleY);
  if (texture_.get() && !placedByHand_) {
    SDL_SetTextureScaleMode(texture_.get(),
                            scale < 1.0f ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }

  const int cursorScale = std::clamp(static_cast<int>(scale + 0.01f), 1, 4);
  if (cursorScale == cursorScale_) return;
  sdl_detail::CursorImage image = sdl_detail::arrowCursorImage(cursorScale);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.argb.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
  SDL_FreeSurface(surface);
  if (!cursor) return;
  SDL_SetCursor(cursor);
  cursor_.reset(cursor);
  cursorScale_ = cursorScale;
}

// Full screen in fill scaling places the picture itself: the renderer's
// logical size would only give whole multiples or a blurred picture, so it
// is turned off and the renderer draws in window pixels. Elsewhere the
// logical size does the scaling and maps the mouse.
void SdlPlatform::updatePlacement() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  int outputWidth = 0;
  int outputHeight = 0;
  const bool byHand = full && !options_.integerScaling && !screen_.empty() &&
                      SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) == 0;
  const sdl_detail::Size screenSize{screen_.width(), screen_.height()};
  if (byHand) {
    placement_ = sdl_detail::placementFor({outputWidth, outputHeight}, screenSize, false);
    SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
  } else if (placedByHand_ && !screen_.empty()) {
    SDL_RenderSetLogicalSize(renderer_.get(), screen_.width(), screen_.height());
  }
  placedByHand_ = byHand;

  const int factor = byHand ? placement_.intermediateFactor : 0;
  const sdl_detail::Size wanted{screenSize.width * factor, screenSize.height * factor};
  if (factor == 0) {
    intermediate_.reset();
    intermediateSize_ = {};
    return;
  }
  if (intermediate_.get() && intermediateSize_ == wanted) return;
  intermediate_.reset();
  intermediate_.reset(SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_TARGET,
                                        wanted.width, wanted.height));
  if (intermediate_.get()) {
    SDL_SetTextureScaleMode(intermediate_.get(), SDL_ScaleModeLinear);
    intermediateSize_ = wanted;
  } else {
    // No room for it (or no render targets): smooth the screen straight.
    intermediateSize_ = {};
  }
}

void SdlPlatform::drawPlaced() {
  SDL_Texture* source = texture_.get();
  if (intermediate_.get() && SDL_SetRenderTarget(renderer_.get(), intermediate_.get()) == 0) {
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    source = intermediate_.get();
  }
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const sdl_detail::Rect& d = placement_.dest;
  const SDL_Rect dest{d.x, d.y, d.width, d.height};
  SDL_RenderCopy(renderer_.get(), source, nullptr, &dest);
}

SDL_Event SdlPlatform::mappedToScreen(const SDL_Event& event) const {
  SDL_Event mapped = event;
  const sdl_detail::Size screenSize{screen_.width(), screen_.height()};
  if (event.type == SDL_MOUSEMOTION) {
    const auto at =
        sdl_detail::windowToScreen(placement_.dest, screenSize, event.motion.x, event.motion.y);
    mapped.motion.x = at.x;
    mapped.motion.y = at.y;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    const auto at =
        sdl_detail::windowToScreen(placement_.dest, screenSize, event.button.x, event.button.y);
    mapped.button.x = at.x;
    mapped.button.y = at.y;
  }
  return mapped;
}

void SdlPlatform::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_.get(), 0);
    // The window manager gives back the size the window had before full
    // screen; after a change of mode that size no longer fits the mode.
    // Without one the window is given back its size and place here.
    if (windowSizeStale_) {
      windowSizeStale_ = false;
      sizeWindowForMode(true);
    } else if (coveredByHand_) {
      SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
      SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    coveredByHand_ = false;
  } else {
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    coverDisplayIfUncovered();
  }
  updateScaleDependentState();
  redrawSoon();
}

void SdlPlatform::coverDisplayIfUncovered() {
  SDL_Rect bounds;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
  if (sdl_detail::coverBoundsIfUncovered(window_.get(), {bounds.x, bounds.y, bounds.w, bounds.h})) {
    coveredByHand_ = true;
  }
}

void SdlPlatform::rebuildLookupIfPaletteChanged() {
  if (lookupValid_ && lookupRevision_ == palette_.revision()) return;
  if (!pixelFormat_.get()) return;
  const auto lookup = sdl_detail::paletteInFormat(palette_, *pixelFormat_.get());
  // A palette released and allocated again with the same colours changes
  // nothing on the screen.
  if (!lookupValid_ || lookup != lookup_) forceUpload_ = true;
  lookup_ = lookup;
  lookupRevision_ = palette_.revision();
  lookupValid_ = true;
}

// Only rows drawn since the last upload can differ from the texture, and of
// those only the ones whose pixels really changed are converted: a screen
// redrawn the same (a paused picture) costs a comparison of its drawn rows.
RowRange SdlPlatform::uploadIfChanged() {
  rebuildLookupIfPaletteChanged();
  if (!lookupValid_) return {};
  const int height = screen_.height();
  const RowRange rows =
      forceUpload_ ? RowRange{0, height - 1}
                   : sdl_detail::changedRows(screen_, screen_.drawnRows(), uploadedPixels_.data());
  if (rows.empty()) {
    screen_.forgetDrawnRows();
    return {};
  }
  const int width = screen_.width();
  SDL_Rect rect{0, rows.top, width, rows.bottom - rows.top + 1};
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), &rect, &target, &pitch) != 0) return {};
  sdl_detail::convertRows(screen_, rows, lookup_, target, pitch);
  SDL_UnlockTexture(texture_.get());
  const std::size_t first = static_cast<std::size_t>(rows.top) * width;
  const std::size_t count = static_cast<std::size_t>(rect.h) * width;
  std::memcpy(uploadedPixels_.data() + first, std::as_const(screen_).pixels() + first, count);
  screen_.forgetDrawnRows();
  forceUpload_ = false;
  return rows;
}

void SdlPlatform::present() {
  if (!windowShown_ || !texture_.get() || screen_.empty()) return;
  if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    presentPending_ = false;
    return;
  }
  const auto now = Clock::now();
  if (now < nextPresentAt_) {
    presentPending_ = true;
    return;
  }
  presentPending_ = false;
  // With vsync the present itself waits for the refresh, so the next one may
  // come a little early; without it our own clock is the only limit. An
  // unchanged screen is looked at again no sooner either.
  const auto spacing = vsync_ ? refreshInterval_ * 3 / 4 : refreshInterval_;
  const RowRange uploaded = uploadIfChanged();
  const bool settling = needsRedraw_ || now < redrawUntil_;
  if (uploaded.empty() && !settling && now - lastPresent_ < RepeatUnchangedAfter) {
    nextPresentAt_ = now + spacing;
    return;
  }

  // The software renderer draws straight into the window's memory, which
  // keeps the last picture: at a whole-number scale only the changed band
  // needs copying. Elsewhere (a GPU's back buffer holds nothing certain, a
  // smoothed scale blends rows across the band's edges) the whole picture
  // is drawn on a black background.
  if (placedByHand_) {
    drawPlaced();
  } else if (softwareRenderer_ && !settling && !uploaded.empty() &&
             SDL_RenderGetIntegerScale(renderer_.get())) {
    const SDL_Rect band{0, uploaded.top, screen_.width(), uploaded.bottom - uploaded.top + 1};
    SDL_RenderCopy(renderer_.get(), texture_.get(), &band, &band);
  } else {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_.get());
  needsRedraw_ = false;
  lastPresent_ = Clock::now();
  nextPresentAt_ = lastPresent_ + spacing;

  // A driver that holds every present for several refreshes (some do while
  // the window is covered) would stall the program: give up vsync then.
  if (vsync_) {
    slowPresents_ = lastPresent_ - now > 2 * refreshInterval_ ? slowPresents_ + 1 : 0;
    if (slowPresents_ >= 3 && SDL_RenderSetVSync(renderer_.get(), 0) == 0) vsync_ = false;
  }
}

void SdlPlatform::redrawSoon() {
  needsRedraw_ = true;
  redrawUntil_ = Clock::now() + SettleTime;
}

void SdlPlatform::sleepUntil(Clock::time_point until) {
  for (;;) {
    const auto now = Clock::now();
    if (now >= until) return;
    auto wake = std::min(until, now + SleepSlice);
    const bool presentFirst = presentPending_ && nextPresentAt_ < wake;
    if (presentFirst) wake = nextPresentAt_;
    std::this_thread::sleep_until(wake);
    if (presentFirst) {
      present();
    } else if (wake < until) {
      pumpEvents();
    }
  }
}

bool SdlPlatform::readEvent(InputEvent& event) {
  pumpEvents();
  if (input_.queue().pop(event)) return true;
  event = pointerEvent(input_.pointer());
  return false;
}

void SdlPlatform::queueEvent(const InputEvent& event) { input_.queue().push(event); }

int SdlPlatform::queuedEventCount() const { return input_.queue().size(); }

void SdlPlatform::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  input_.flushPendingKeypad();
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
  const SdlInput::WindowRequest request =
      placedByHand_ ? input_.take(mappedToScreen(event)) : input_.take(event);
  if (request == SdlInput::WindowRequest::ToggleFullscreen) toggleFullscreen();
  switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == SDL_GetWindowID(window_.get())) handleWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
      forceUpload_ = true;
      redrawSoon();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The texture is gone with the device; make it again.
      intermediate_.reset();
      intermediateSize_ = {};
      if (!screen_.empty()) {
        createTexture();
        updateScaleDependentState();
      }
      forceUpload_ = true;
      redrawSoon();
      break;
    default: break;
  }
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      updateScaleDependentState();
      redrawSoon();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: redrawSoon(); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: updateRefreshInterval(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: input_.loseFocus(); break;
    default: break;
  }
}

void SdlPlatform::setMouseLimits(int x1, int y1, int x2, int y2) {
  setPointerLimits(input_.pointer(), x1, y1, x2, y2);
}

MousePosition SdlPlatform::mousePosition() {
  // Every motion the window system has reported so far, queued or not.
  pumpEvents();
  return {input_.pointer().x, input_.pointer().y};
}

void SdlPlatform::warpMouse(int x, int y) {
  // Take in pending window events first: they tell whether the window has
  // the focus, and any motion they hold must not undo the warp.
  pumpEvents();
  Pointer& pointer = input_.pointer();
  movePointer(pointer, x, y);
  // Move the real pointer only while it is ours: never pull it away from
  // another window the user is working in.
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  if (!windowShown_ || !(flags & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS))) return;
  int windowX = 0;
  int windowY = 0;
  if (placedByHand_) {
    const auto at = sdl_detail::screenToWindow(placement_.dest, {screen_.width(), screen_.height()},
                                               pointer.x, pointer.y);
    SDL_WarpMouseInWindow(window_.get(), at.x, at.y);
    return;
  }
  SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(pointer.x) + 0.5f,
                            static_cast<float>(pointer.y) + 0.5f, &windowX, &windowY);
  SDL_WarpMouseInWindow(window_.get(), windowX, windowY);
}

void SdlPlatform::showCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

// The program calls this at every change of screen as well as on quitting,
// so it must not lose keys typed meanwhile: there is nothing to uninstall.
void SdlPlatform::shutdownInput() {}

std::int64_t SdlPlatform::ticks() {
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_);
  return ticksFromNanoseconds(elapsed.count());
}

void SdlPlatform::delayMs(int milliseconds) {
  if (milliseconds <= 0) return;
  delayUntil_ = std::max(delayUntil_, Clock::now()) + std::chrono::milliseconds(milliseconds);
}

std::int64_t SdlPlatform::calendarSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

void SdlPlatform::endTurn(double turnsPerSecond) {
  present();
  // The turn's delays come first, input or not, so that a slowed show stays
  // slow; then the deadline, which input cuts short.
  sleepUntil(delayUntil_);
  if (!(turnsPerSecond > 0.0)) {
    turnDeadlineSet_ = false;
    return;
  }
  const auto now = Clock::now();
  const auto turn = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / turnsPerSecond));
  if (!turnDeadlineSet_) {
    turnDeadline_ = now;
    turnDeadlineSet_ = true;
  }
  turnDeadline_ += turn;
  if (turnDeadline_ < now - MaxTurnLag) turnDeadline_ = now;
  // Input starts the next turn at once, so that keys and the close button
  // are answered within a frame however slow the turns; the turn after it
  // comes a whole turn later, so input never makes the shows run ahead.
  if (waitForTurnOrInput(turnDeadline_)) turnDeadline_ = Clock::now();
}

bool SdlPlatform::inputToAnswer() const { return closeRequested_ || input_.queue().needsAnswer(); }

bool SdlPlatform::waitForTurnOrInput(Clock::time_point until) {
  for (;;) {
    pumpEvents();
    if (inputToAnswer()) return true;
    const auto now = Clock::now();
    if (now >= until) return false;
    auto wake = std::min(until, now + SleepSlice);
    const bool presentFirst = presentPending_ && nextPresentAt_ < wake;
    if (presentFirst) wake = nextPresentAt_;
    // SDL waits in whole milliseconds: the last fraction is slept.
    const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now);
    if (wholeMs.count() > 0) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMs.count()));
    } else {
      std::this_thread::sleep_until(wake);
    }
    if (presentFirst && Clock::now() >= nextPresentAt_) present();
  }
}

}  // namespace rw
