#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_writer.h"
#include "ui/picture_files.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// A pattern in which neighbouring pixels, rows and columns all differ, and
// which is never 0, so a pixel read from outside the surface (stored as 0)
// cannot pass for one read inside it.
Colour pattern(int x, int y) { return 1 + (x * 3 + y * 7) % 255; }

Surface patterned(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s.pixel(x, y, pattern(x, y));
  }
  return s;
}

std::uint32_t le16(const std::vector<std::uint8_t>& f, std::size_t at) {
  return f.at(at) | (std::uint32_t{f.at(at + 1)} << 8);
}
std::uint32_t le32(const std::vector<std::uint8_t>& f, std::size_t at) {
  return le16(f, at) | (le16(f, at + 2) << 16);
}

class Capture : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "relwaves_capture_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Known entries besides the library's black (0) and white (15).
    red_ = palette_.allocate(200, 10, 20);
    teal_ = palette_.allocate(0, 128, 129);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::vector<std::uint8_t> read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  Palette palette_;
  Colour red_ = 0;
  Colour teal_ = 0;
  std::string error;  // the reason of the last write that failed
};

struct Geometry {
  const char* name;
  int width, height;           // of the surface
  int cx1, cy1, cx2, cy2;      // clip box; cx2 < 0 keeps the whole surface
  int x1, y1, x2, y2;          // arguments
  std::uint32_t storedWidth;   // W'
  std::uint32_t storedHeight;  // H
  int left;                    // first stored column
  int firstRow;                // screen row of the first stored (bottom) row
};

// Expected values follow the algorithm: order and clamp the corners to the
// clip box, W = x2 - x1 rounded up to a multiple of 4, H = y2 - y1, rows
// y1 + H down to y1 + 1, columns x1 .. x1 + W' - 1.
const Geometry Geometries[] = {
    // The screen captures of Insert: x2 = the animation width, lowered to the
    // last column; file size W' * H + 1078 as in the table of screens.
    {"F4", 1024, 768, 0, 0, -1, -1, 0, 0, 1024, 767, 1024, 767, 0, 767},
    {"F1", 320, 200, 0, 0, -1, -1, 0, 0, 320, 199, 320, 199, 0, 199},
    {"F5", 800, 600, 0, 0, -1, -1, 0, 0, 800, 599, 800, 599, 0, 599},
    // Reversed corners: (10,20)-(15,25), W = 5 -> 8, H = 5.
    {"reversed", 100, 100, 0, 0, -1, -1, 15, 25, 10, 20, 8, 5, 10, 25},
    // W = 9 -> 12: columns 20..31 of a 30-wide surface, the last two outside.
    {"past the edge", 30, 10, 0, 0, -1, -1, 20, 0, 29, 9, 12, 9, 20, 9},
    // Clamped to the clip box (100,50)-(199,149): W = 99 -> 100, H = 99.
    {"clip box", 1024, 768, 100, 50, 199, 149, 0, 0, 1023, 767, 100, 99, 100, 149},
    // Negative corners are raised to the clip box's low corner.
    {"negative", 64, 64, 0, 0, -1, -1, -10, -10, 40, 30, 40, 30, 0, 30},
};

TEST_F(Capture, HeadersPaletteAndRows) {
  for (const Geometry& g : Geometries) {
    SCOPED_TRACE(g.name);
    Surface s = patterned(g.width, g.height);
    if (g.cx2 >= 0) s.setClip(g.cx1, g.cy1, g.cx2, g.cy2);
    const std::string file = path("shot.bmp");
    ASSERT_TRUE(saveScreenBmp(file, s, palette_, g.x1, g.y1, g.x2, g.y2, error));
    const std::vector<std::uint8_t> f = read(file);

    const std::uint32_t imageSize = g.storedWidth * g.storedHeight;
    ASSERT_EQ(f.size(), imageSize + 1078);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    const struct {
      std::size_t offset;
      bool wide;
      std::uint32_t value;
      // clang-format off
    } fields[] = {
        {2, true, imageSize + 1078}, {6, false, 0},  {8, false, 0},
        {10, true, 1078},            {14, true, 40}, {18, true, g.storedWidth},
        {22, true, g.storedHeight},  {26, false, 1}, {28, false, 8},
        {30, true, 0},               {34, true, imageSize}, {38, true, 0},
        {42, true, 0},               {46, true, 0},  {50, true, 0},
    };
    // clang-format on
    for (const auto& field : fields) {
      EXPECT_EQ(field.wide ? le32(f, field.offset) : le16(f, field.offset), field.value)
          << "field at offset " << field.offset;
    }

    // Palette: blue, green, red, 0 for every index.
    for (int i = 0; i < 256; ++i) {
      const Rgb rgb = palette_.rgbOf(i);
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
      ASSERT_EQ(f[at], rgb.b) << i;
      ASSERT_EQ(f[at + 1], rgb.g) << i;
      ASSERT_EQ(f[at + 2], rgb.r) << i;
      ASSERT_EQ(f[at + 3], 0) << i;
    }

    // Stored row r (0 = first in the file) is screen row firstRow - r.
    for (std::uint32_t r = 0; r < g.storedHeight; ++r) {
      const int y = g.firstRow - static_cast<int>(r);
      for (std::uint32_t j = 0; j < g.storedWidth; ++j) {
        const int x = g.left + static_cast<int>(j);
        const bool inside = x < g.width && y < g.height;
        ASSERT_EQ(f[1078 + r * g.storedWidth + j], inside ? pattern(x, y) : 0)
            << "stored row " << r << " column " << j;
      }
    }
  }
}

TEST_F(Capture, PaletteEntriesAreBlueGreenRedZero) {
  Surface s = patterned(320, 200);
  const std::string file = path("pal.bmp");
  ASSERT_TRUE(saveScreenBmp(file, s, palette_, 0, 0, 320, 199, error));
  const std::vector<std::uint8_t> f = read(file);
  ASSERT_EQ(f.size(), 64758u);
  auto entry = [&](Colour i) {
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
    return std::vector<int>{f[at], f[at + 1], f[at + 2], f[at + 3]};
  };
  EXPECT_EQ(entry(Palette::Black), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(entry(Palette::White), (std::vector<int>{255, 255, 255, 0}));
  EXPECT_EQ(entry(red_), (std::vector<int>{20, 10, 200, 0}));
  EXPECT_EQ(entry(teal_), (std::vector<int>{129, 128, 0, 0}));
}

TEST_F(Capture, F4FirstAndLastStoredRows) {
  // Screen row 767 comes first, screen row 1 last; row 0 is not stored.
  Surface s(1024, 768);
  s.hLine(0, 1023, 767, red_);
  s.hLine(0, 1023, 1, teal_);
  s.hLine(0, 1023, 0, Palette::White);
  const std::string file = path("save0.bmp");
  ASSERT_TRUE(saveScreenBmp(file, s, palette_, 0, 0, 1024, 767, error));
  const std::vector<std::uint8_t> f = read(file);
  ASSERT_EQ(f.size(), 786486u);
  const std::size_t last = 1078 + 766u * 1024u;
  for (std::size_t j = 0; j < 1024; ++j) {
    ASSERT_EQ(f[1078 + j], red_) << j;
    ASSERT_EQ(f[last + j], teal_) << j;
  }
  for (std::size_t i = 1078 + 1024; i < last; ++i) ASSERT_EQ(f[i], 0) << i;
}

TEST_F(Capture, ExistingLongerFileIsTruncated) {
  const std::string file = path("save1.bmp");
  std::ofstream(file, std::ios::binary) << std::string(1 << 20, 'x');
  Surface s = patterned(320, 200);
  ASSERT_TRUE(saveScreenBmp(file, s, palette_, 0, 0, 320, 199, error));
  EXPECT_EQ(fs::file_size(file), 64758u);
}

TEST_F(Capture, UnopenableFileGivesZeroAndNoFile) {
  const fs::path missingDir = dir_ / "no-such-dir";
  Surface s = patterned(320, 200);
  EXPECT_FALSE(
      saveScreenBmp((missingDir / "save0.bmp").string(), s, palette_, 0, 0, 320, 199, error));
  EXPECT_FALSE(fs::exists(missingDir));
  EXPECT_FALSE(saveScreenBmp("", s, palette_, 0, 0, 320, 199, error));
}

TEST_F(Capture, NothingToStoreGivesZeroAndNoFile) {
  Surface s = patterned(100, 100);
  const struct {
    int x1, y1, x2, y2;
  } cases[] = {
      {5, 5, 5, 90},      // W = 0
      {5, 5, 90, 5},      // H = 0
      {200, 0, 300, 50},  // wholly right of the clip box: W < 0
      {0, -50, 50, -10},  // wholly above it: H < 0
  };
  for (const auto& c : cases) {
    const std::string file = path("empty.bmp");
    EXPECT_FALSE(saveScreenBmp(file, s, palette_, c.x1, c.y1, c.x2, c.y2, error));
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(Capture, WriteErrorIsDetected) {
  // Writes to /dev/full fail with "no space left"; the device must survive.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Surface s = patterned(320, 200);
  EXPECT_FALSE(saveScreenBmp("/dev/full", s, palette_, 0, 0, 320, 199, error));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(Capture, PartialFileIsRemovedAfterAWriteError) {
  // A file size limit of 2000 bytes makes the pixel rows fail with EFBIG
  // after the 1078 bytes of headers and palette went through (with SIGXFSZ
  // ignored, the write reports the error instead of ending the process).
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 2000;
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Surface s = patterned(320, 200);
  const std::string file = path("save2.bmp");
  const int result = saveScreenBmp(file, s, palette_, 0, 0, 320, 199, error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(file));
}

TEST(CaptureFileName, FormatsTheCounter) {
  EXPECT_EQ(captureFileName(0), "save0.bmp");
  EXPECT_EQ(captureFileName(7), "save7.bmp");
  EXPECT_EQ(captureFileName(999), "save999.bmp");
}

}  // namespace
}  // namespace rw
