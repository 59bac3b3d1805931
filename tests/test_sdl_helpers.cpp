// The parts of the window backend that need no window: its sizes, pixels
// and renderer choice, and SDL's input turned into the program's events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_platform.h"

namespace rw {
namespace {

using sdl_detail::Size;

TEST(SdlHelpers, WindowIsTheLargestWholeMultipleThatFits) {
  struct Case {
    int modeW, modeH, availW, availH, forced;
    Size expected;
  };
  const Case cases[] = {
      {1024, 768, 1280, 1024, 0, {1024, 768}},  // 2x would not fit
      {320, 200, 1920, 1050, 0, {1600, 1000}},  // 5x: 6x is 1200 high
      {640, 480, 1920, 1080, 0, {1280, 960}},
      {1024, 768, 1280, 1024, 3, {3072, 2304}},  // --scale forces the factor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_detail::windowSizeFor(c.modeW, c.modeH, c.availW, c.availH, c.forced), c.expected)
        << c.modeW << "x" << c.modeH << " in " << c.availW << "x" << c.availH;
  }
  // Larger than the desktop: shrunk with the aspect kept, inside the area.
  const Size shrunk = sdl_detail::windowSizeFor(1024, 768, 800, 600, 0);
  EXPECT_LE(shrunk.width, 800);
  EXPECT_LE(shrunk.height, 600);
  EXPECT_NEAR(static_cast<double>(shrunk.width) / shrunk.height, 1024.0 / 768.0, 0.01);
}

TEST(SdlHelpers, FullScreenFillsTheDisplayWithTheProportionsKept) {
  using sdl_detail::Placement;
  struct Case {
    Size display, screen;
    bool integerOnly;
    Placement expected;  // dest {x, y, w, h}, intermediate factor, linear
  };
  const Case cases[] = {
      // 1920/1024 = 1.875, 1080/768 = 1.40625: the height runs out; 1024 *
      // 1.40625 = 1440, centred (1920 - 1440) / 2 = 240; between 1 and 2,
      // so enlarged twice, then smoothed.
      {{1920, 1080}, {1024, 768}, false, {{240, 0, 1440, 1080}, 2, true}},
      // 640x480 at 2.25 (1080/480): 1440x1080, again at 240; 3 above 2.25.
      {{1920, 1080}, {640, 480}, false, {{240, 0, 1440, 1080}, 3, true}},
      // 320x200: 1920/320 = 6, 1080/200 = 5.4: 1728x1080 at (96, 0); 6 above.
      {{1920, 1080}, {320, 200}, false, {{96, 0, 1728, 1080}, 6, true}},
      // 800x600: 1080/600 = 1.8 < 1920/800 = 2.4, the height limits:
      // 800 * 1.8 = 1440 wide, at 240; 2 above 1.8.
      {{1920, 1080}, {800, 600}, false, {{240, 0, 1440, 1080}, 2, true}},
      // Exactly twice: a whole multiple, straight and crisp.
      {{2048, 1536}, {1024, 768}, false, {{0, 0, 2048, 1536}, 0, false}},
      // 1280x1024 is wider than 4:3 is tall: 1280/1024 = 1.25 limits, height
      // 768 * 1.25 = 960, centred (1024 - 960) / 2 = 32 from the top.
      {{1280, 1024}, {1024, 768}, false, {{0, 32, 1280, 960}, 2, true}},
      // Smaller than the screen: 800/1024 = 0.78125 (600/768 the same):
      // 800x600, smoothed straight, no intermediate.
      {{800, 600}, {1024, 768}, false, {{0, 0, 800, 600}, 0, true}},
      // Whole multiples only: 640x480 once in 1920x1080 is 2x (3x is 1440
      // high), 1280x960 at ((1920-1280)/2, (1080-960)/2) = (320, 60).
      {{1920, 1080}, {640, 480}, true, {{320, 60, 1280, 960}, 0, false}},
      // 1024x768 fits once: as it is, at (448, 156).
      {{1920, 1080}, {1024, 768}, true, {{448, 156, 1024, 768}, 0, false}},
      // Not even once: shrunk to fit as in fill.
      {{800, 600}, {1024, 768}, true, {{0, 0, 800, 600}, 0, true}},
  };
  for (const Case& c : cases) {
    const Placement got = sdl_detail::placementFor(c.display, c.screen, c.integerOnly);
    EXPECT_EQ(got, c.expected) << c.screen.width << "x" << c.screen.height << " on "
                               << c.display.width << "x" << c.display.height
                               << (c.integerOnly ? " integer" : " fill") << ": got " << got.dest.x
                               << "," << got.dest.y << " " << got.dest.width << "x"
                               << got.dest.height << " factor " << got.intermediateFactor;
  }
}

TEST(SdlHelpers, MouseMapsThroughThePlacedPicture) {
  using sdl_detail::Point;
  // 1024x768 drawn to 1440x1080 at (240, 0): 1.40625 window pixels a pixel.
  const sdl_detail::Rect dest{240, 0, 1440, 1080};
  const Size screen{1024, 768};
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 240, 0), (Point{0, 0}));
  // The last window pixel of the picture is the last screen pixel.
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 1679, 1079), (Point{1023, 767}));
  // The middle: (960 - 240) / 1.40625 = 512, 540 / 1.40625 = 384.
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 960, 540), (Point{512, 384}));
  // A window pixel's centre decides: 1.40625 * 10 = 14.06, so window pixel
  // 253 (centre 13.5 in, 9.6 screen pixels) is pixel 9, 254 (14.5, 10.3) is 10.
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 253, 13), (Point{9, 9}));
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 254, 14), (Point{10, 10}));
  // In the black bands: the nearest edge.
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 10, 500), (Point{0, 355}));
  EXPECT_EQ(sdl_detail::windowToScreen(dest, screen, 1900, 500), (Point{1023, 355}));
  // Back: the centre of pixel 512 is at 240 + 512.5 * 1.40625 = 960.7.
  EXPECT_EQ(sdl_detail::screenToWindow(dest, screen, 512, 384), (Point{960, 540}));
  // Every pixel's window centre maps back to that pixel.
  for (int x = 0; x < screen.width; ++x) {
    const Point at = sdl_detail::screenToWindow(dest, screen, x, x % screen.height);
    ASSERT_EQ(sdl_detail::windowToScreen(dest, screen, at.x, at.y), (Point{x, x % screen.height}));
  }
}

TEST(SdlInput, TypedTextGivesEachPrintableCharacterOnce) {
  // What an AZERTY keyboard types for the program's punctuation keys.
  EXPECT_EQ(sdl_input::typedCharacterCodes("*()!_:;, "),
            (std::vector<int>{'*', '(', ')', '!', '_', ':', ';', ',', ' '}));
  EXPECT_TRUE(sdl_input::typedCharacterCodes("é\t").empty());
}

// SDL events made by hand, as the window would take them in.
SDL_Event keyDown(SDL_Keycode sym, int modifiers = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = static_cast<Uint16>(modifiers);
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event keyUp(SDL_Keycode sym, int modifiers = KMOD_NONE) {
  SDL_Event e = keyDown(sym, modifiers);
  e.type = SDL_KEYUP;
  return e;
}

SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::memcpy(e.text.text, text, std::strlen(text) + 1);
  return e;
}

SDL_Event motion(int x, int y, Uint32 held) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = held;
  return e;
}

SDL_Event button(bool down, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowShown() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SHOWN;
  return e;
}

InputEvent keyAt(int code, int x = 0, int y = 0, int buttons = 0) {
  return {EventKeyPressed, x, y, buttons, code};
}

// Each case is a burst of events taken in as one pump of the window takes
// them (a keypad key still waiting is settled at its end), and the events
// the program then finds in its queue.
TEST(SdlInput, EventsBecomeTheProgramsInput) {
  struct Case {
    std::string what;
    std::vector<SDL_Event> events;
    std::vector<InputEvent> queued;
  };
  const Case cases[] = {
      {"keys that type nothing",
       {keyDown(SDLK_ESCAPE), keyDown(SDLK_F5), keyDown(SDLK_PAGEUP)},
       {keyAt(key::Escape), keyAt(key::F5), keyAt(key::PgUp)}},
      // A printable key waits for its text, which comes from the layout.
      {"printable key", {keyDown(SDLK_8), typed("*")}, {keyAt('*')}},
      // Num Lock on: the keypad key types its digit and is not an arrow.
      {"keypad digit", {keyDown(SDLK_KP_8), typed("8")}, {keyAt('8')}},
      // Num Lock off: no digit follows, the key is the arrow, before what
      // comes next.
      {"keypad arrow, end of pump", {keyDown(SDLK_KP_4)}, {keyAt(key::Left)}},
      {"keypad arrow, then another event",
       {keyDown(SDLK_KP_0), windowShown(), keyDown(SDLK_ESCAPE)},
       {keyAt(key::Insert), keyAt(key::Escape)}},
      {"keypad arrow, then other text",
       {keyDown(SDLK_KP_9), typed("x")},
       {keyAt(key::PgUp), keyAt('x')}},
      // Ctrl and left Alt make desktop shortcuts; AltGr still types.
      {"Ctrl+C", {keyDown(SDLK_c, KMOD_LCTRL), typed("c")}, {}},
      {"Alt+Left", {keyDown(SDLK_LEFT, KMOD_LALT)}, {}},
      {"AltGr", {keyDown(SDLK_0, KMOD_RALT), typed("@")}, {keyAt('@')}},
      {"AltGr as Ctrl+Alt", {keyDown(SDLK_0, KMOD_LCTRL | KMOD_RALT), typed("@")}, {keyAt('@')}},
      {"Ctrl let go",
       {keyDown(SDLK_LCTRL, KMOD_LCTRL), keyUp(SDLK_LCTRL), typed("c")},
       {keyAt('c')}},
      // Full screen is the window's, not a key; F12 does not repeat.
      {"F11 and Alt+Enter", {keyDown(SDLK_F11), keyDown(SDLK_RETURN, KMOD_LALT)}, {}},
      {"Enter", {keyDown(SDLK_RETURN)}, {keyAt(13)}},
      {"F12 held", {keyDown(SDLK_F12), keyDown(SDLK_F12, KMOD_NONE, true)}, {keyAt(key::F12)}},
      // The mouse, limited to 0..99 x 0..49: moves merge, each event carries
      // where the pointer stands and what it holds.
      {"moves",
       {motion(10, 10, 0), motion(150, 20, SDL_BUTTON_LMASK)},
       {{EventMotion, 99, 20, ButtonLeft, key::None}}},
      {"left click",
       {button(true, SDL_BUTTON_LEFT, 3, 4), button(false, SDL_BUTTON_LEFT, 5, -6)},
       {{EventLeftPressed, 3, 4, ButtonLeft, key::None}, {EventLeftReleased, 5, 0, 0, key::None}}},
      {"right click",
       {button(true, SDL_BUTTON_RIGHT, 7, 8), button(false, SDL_BUTTON_RIGHT, 7, 8)},
       {{EventRightPressed, 7, 8, ButtonRight, key::None}}},
      // The middle button is no event of its own but is held; other
      // buttons are nothing at all.
      {"middle button and a key",
       {button(true, SDL_BUTTON_MIDDLE, 20, 30), button(true, SDL_BUTTON_X1, 40, 40),
        keyDown(SDLK_UP)},
       {keyAt(key::Up, 40, 40, ButtonMiddle)}},
  };
  for (const Case& c : cases) {
    SdlInput input;
    setPointerLimits(input.pointer(), 0, 0, 99, 49);
    for (const SDL_Event& e : c.events) input.take(e);
    input.flushPendingKeypad();
    std::vector<InputEvent> queued;
    InputEvent e;
    while (input.queue().pop(e)) queued.push_back(e);
    ASSERT_EQ(queued.size(), c.queued.size()) << c.what;
    for (std::size_t i = 0; i < queued.size(); ++i) {
      EXPECT_EQ(queued[i], c.queued[i])
          << c.what << ": event " << i << " flags " << queued[i].flags << " key " << queued[i].key
          << " at " << queued[i].x << "," << queued[i].y << " buttons " << queued[i].buttons;
    }
  }
}

TEST(SdlInput, FullScreenIsAskedOfTheWindowOncePerPress) {
  using Request = SdlInput::WindowRequest;
  const struct {
    SDL_Event event;
    Request request;
  } cases[] = {
      {keyDown(SDLK_F11), Request::ToggleFullscreen},
      {keyDown(SDLK_F11, KMOD_NONE, true), Request::None},  // held down
      {keyDown(SDLK_RETURN, KMOD_LALT), Request::ToggleFullscreen},
      {keyDown(SDLK_KP_ENTER, KMOD_RALT), Request::ToggleFullscreen},
      {keyDown(SDLK_RETURN), Request::None},
      {typed("f"), Request::None},
  };
  SdlInput input;
  int i = 0;
  for (const auto& c : cases) EXPECT_EQ(input.take(c.event), c.request) << "case " << i++;
}

// A lost focus forgets a Ctrl held when it happened: typing in the window
// again is typing, not shortcuts.
TEST(SdlInput, LosingTheFocusLetsGoOfTheModifiers) {
  SdlInput input;
  input.take(keyDown(SDLK_LCTRL, KMOD_LCTRL));
  input.loseFocus();
  input.take(typed("c"));
  InputEvent e;
  ASSERT_TRUE(input.queue().pop(e));
  EXPECT_EQ(e.key, 'c');
}

// SDL's numbers for the buttons, and its mask of the buttons held, as the
// program's bits.
TEST(SdlInput, ButtonsAreTheProgramsBits) {
  EXPECT_EQ(sdl_input::mouseButtonOf(SDL_BUTTON_LEFT), MouseButton::Left);
  EXPECT_EQ(sdl_input::mouseButtonOf(SDL_BUTTON_RIGHT), MouseButton::Right);
  EXPECT_EQ(sdl_input::mouseButtonOf(SDL_BUTTON_MIDDLE), MouseButton::Middle);
  EXPECT_EQ(sdl_input::mouseButtonOf(SDL_BUTTON_X2), MouseButton::Other);
  EXPECT_EQ(sdl_input::buttonBits(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK), ButtonLeft | ButtonMiddle);
  EXPECT_EQ(sdl_input::buttonBits(SDL_BUTTON_RMASK | SDL_BUTTON_X1MASK), ButtonRight);
  EXPECT_EQ(sdl_input::buttonBits(0), 0);
}

TEST(SdlHelpers, OpenGlOnTheCpuGivesWayToTheSoftwareRenderer) {
  struct Case {
    const char* userDriver;  // SDL_RENDER_DRIVER; null when unset
    const char* glRenderer;  // GL_RENDERER of the renderer SDL picked; empty: not OpenGL
    bool software;
  };
  const Case cases[] = {
      {nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", true},  // Mesa without a GPU
      {"", "softpipe", true},
      {nullptr, "Mesa DRI swrast", true},
      {nullptr, "Software Rasterizer", true},
      {nullptr, "zink (llvmpipe)", true},  // OpenGL over Vulkan on the CPU
      {nullptr, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {nullptr, "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {nullptr, "", false},  // not an OpenGL renderer: nothing to judge
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false},  // the user's choice stands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_detail::preferSoftwareRenderer(c.userDriver, c.glRenderer), c.software)
        << (c.userDriver ? c.userDriver : "(unset)") << " / " << c.glRenderer;
  }
}

TEST(SdlHelpers, TextureTakesTheWindowsFormatWhenItIsOneWordAPixel) {
  const std::uint32_t rendererFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565};
  struct Case {
    std::uint32_t window;
    int formatCount;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {SDL_PIXELFORMAT_RGB888, 4, SDL_PIXELFORMAT_RGB888},  // X11 at depth 24
      {SDL_PIXELFORMAT_ABGR8888, 4, SDL_PIXELFORMAT_ABGR8888},
      {SDL_PIXELFORMAT_RGB888, 2, SDL_PIXELFORMAT_ARGB8888},  // the renderer lacks it
      {SDL_PIXELFORMAT_RGB565, 4, SDL_PIXELFORMAT_ARGB8888},  // two bytes a pixel
      {SDL_PIXELFORMAT_UNKNOWN, 4, SDL_PIXELFORMAT_ARGB8888},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_detail::streamingFormatFor(c.window, rendererFormats, c.formatCount), c.expected)
        << SDL_GetPixelFormatName(c.window);
  }
}

TEST(SdlHelpers, PaletteBecomesOpaquePixelsOfTheTargetFormat) {
  Palette palette;
  const Colour orange = palette.allocate(255, 128, 1);
  struct Case {
    std::uint32_t format;
    std::uint32_t orange;  // 0xFF8001 laid out as the format's name says
    std::uint32_t white;
  };
  const Case cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, 0xFFFF8001u, 0xFFFFFFFFu},
      {SDL_PIXELFORMAT_ABGR8888, 0xFF0180FFu, 0xFFFFFFFFu},
      {SDL_PIXELFORMAT_RGB888, 0x00FF8001u, 0x00FFFFFFu},  // no alpha bits to set
  };
  for (const Case& c : cases) {
    SDL_PixelFormat* format = SDL_AllocFormat(c.format);
    ASSERT_NE(format, nullptr);
    const auto words = sdl_detail::paletteInFormat(palette, *format);
    SDL_FreeFormat(format);
    const char* name = SDL_GetPixelFormatName(c.format);
    EXPECT_EQ(words[static_cast<std::size_t>(orange)], c.orange) << name;
    EXPECT_EQ(words[Palette::White], c.white) << name;
  }
}

TEST(SdlHelpers, OnlyDrawnRowsThatDifferFromTheShownPictureAreConverted) {
  // Six rows of four pixels; the window shows the screen as it was, then
  // rows 1 and 4 are changed and row 2 is drawn again the same.
  Surface screen(4, 6);
  for (int y = 0; y < 6; ++y) screen.hLine(0, 3, y, y + 10);
  std::vector<std::uint8_t> shown(std::as_const(screen).pixels(),
                                  std::as_const(screen).pixels() + 24);
  screen.forgetDrawnRows();
  screen.pixel(2, 1, 99);
  screen.hLine(0, 3, 2, 12);
  screen.pixel(0, 4, 99);

  struct Case {
    RowRange drawn;
    RowRange changed;
  };
  const Case cases[] = {
      {{0, 5}, {1, 4}},                    // first and last changed row; row 2..3 between go along
      {{2, 3}, {}},                        // drawn, but as shown: nothing to convert
      {{0, 2}, {1, 1}}, {{4, 9}, {4, 4}},  // a band past the bottom is cut to the screen
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl_detail::changedRows(screen, c.drawn, shown.data()), c.changed)
        << c.drawn.top << ".." << c.drawn.bottom;
  }

  // Rows 1..4 go through the lookup table into a target whose rows are
  // longer than the screen's (a texture's pitch); the padding and the rows
  // outside the band stay as they were.
  std::array<std::uint32_t, Palette::Size> lookup{};
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    lookup[i] = 0xAB000000u + static_cast<std::uint32_t>(i);
  }
  constexpr int Words = 6;
  std::vector<std::uint32_t> target(static_cast<std::size_t>(Words) * 6, 0xDEADBEEFu);
  const RowRange band{1, 4};
  sdl_detail::convertRows(screen, band, lookup, target.data() + Words * band.top,
                          Words * static_cast<int>(sizeof(std::uint32_t)));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < Words; ++x) {
      const std::uint32_t got = target[static_cast<std::size_t>(y * Words + x)];
      const bool converted = y >= band.top && y <= band.bottom && x < screen.width();
      const std::uint32_t expected =
          converted ? 0xAB000000u + static_cast<std::uint32_t>(screen.pixelAt(x, y)) : 0xDEADBEEFu;
      EXPECT_EQ(got, expected) << "(" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace rw
