// The parts of the window backend that need no window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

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
      {1024, 768, 1280, 1024, 0, {1024, 768}},   // 2x would not fit
      {320, 200, 1920, 1050, 0, {1600, 1000}},   // 5x: 6x is 1200 high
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

TEST(SdlHelpers, TypedTextGivesEachPrintableCharacterOnce) {
  // What an AZERTY keyboard types for the program's punctuation keys.
  EXPECT_EQ(sdl_detail::typedCharacterCodes("*()!_:;, "),
            (std::vector<int>{'*', '(', ')', '!', '_', ':', ';', ',', ' '}));
  EXPECT_TRUE(sdl_detail::typedCharacterCodes("é\t").empty());
}

TEST(SdlHelpers, TicksRunAtThePcTimerRate) {
  EXPECT_EQ(sdl_detail::ticksFromNanoseconds(1000000000), TicksPerSecond);
  // A year of running does not overflow.
  const std::int64_t year = 365LL * 24 * 3600 * 1000000000;
  EXPECT_EQ(sdl_detail::ticksFromNanoseconds(year), 365LL * 24 * 3600 * TicksPerSecond);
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
      {SDL_PIXELFORMAT_RGB888, 4, SDL_PIXELFORMAT_RGB888},      // X11 at depth 24
      {SDL_PIXELFORMAT_ABGR8888, 4, SDL_PIXELFORMAT_ABGR8888},
      {SDL_PIXELFORMAT_RGB888, 2, SDL_PIXELFORMAT_ARGB8888},    // the renderer lacks it
      {SDL_PIXELFORMAT_RGB565, 4, SDL_PIXELFORMAT_ARGB8888},    // two bytes a pixel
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
      {{0, 5}, {1, 4}},  // first and last changed row; row 2..3 between go along
      {{2, 3}, {}},      // drawn, but as shown: nothing to convert
      {{0, 2}, {1, 1}},
      {{4, 9}, {4, 4}},  // a band past the bottom is cut to the screen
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
