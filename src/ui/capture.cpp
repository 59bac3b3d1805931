#include "ui/capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <vector>

namespace rw {
namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteBytes = Palette::Size * 4;
constexpr int PixelDataOffset = FileHeaderSize + InfoHeaderSize + PaletteBytes;  // 1078

// Appends little-endian integers byte by byte, whatever the host's order.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::vector<std::uint8_t> headersAndPalette(std::uint32_t storedWidth, std::uint32_t height,
                                            const Palette& palette) {
  const std::uint32_t imageSize = storedWidth * height;
  std::vector<std::uint8_t> out;
  out.reserve(PixelDataOffset);
  // File header.
  out.push_back('B');
  out.push_back('M');
  put32(out, imageSize + PixelDataOffset);
  put16(out, 0);
  put16(out, 0);
  put32(out, PixelDataOffset);
  // Information header.
  put32(out, InfoHeaderSize);
  put32(out, storedWidth);
  put32(out, height);  // positive: the bottom row comes first
  put16(out, 1);       // planes
  put16(out, 8);       // bits per pixel
  put32(out, 0);       // no compression
  put32(out, imageSize);
  put32(out, 0);  // horizontal resolution
  put32(out, 0);  // vertical resolution
  put32(out, 0);  // colours used: all of them
  put32(out, 0);  // important colours: all of them
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = palette.rgbOf(i);
    out.push_back(rgb.b);
    out.push_back(rgb.g);
    out.push_back(rgb.r);
    out.push_back(0);
  }
  return out;
}

// Writes all of data, going on after partial writes; false on any error.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int saveScreenBmp(const std::string& fileName, const Surface& surface, const Palette& palette,
                  int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const ClipBox& clip = surface.clip();
  x1 = std::max(x1, clip.x1);
  y1 = std::max(y1, clip.y1);
  x2 = std::min(x2, clip.x2);
  y2 = std::min(y2, clip.y2);
  // The width and height are differences of the corners, with no + 1; the
  // width is rounded up to whole 4-byte groups so rows need no padding.
  const int width = x2 - x1;
  const int height = y2 - y1;
  if (width <= 0 || height <= 0) return 0;
  const int storedWidth = (width + 3) / 4 * 4;

  // Everything is allocated before the file is touched, so that a failed
  // allocation leaves an existing file as it was.
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> row;
  try {
    head = headersAndPalette(static_cast<std::uint32_t>(storedWidth),
                             static_cast<std::uint32_t>(height), palette);
    row.resize(static_cast<std::size_t>(storedWidth));
  } catch (const std::bad_alloc&) {
    return 0;
  }

  // 0644: a capture is a picture the user will want to open and share with
  // other programs; the user's umask still has the last word.
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;

  bool ok = writeAll(fd, head.data(), head.size());
  // Stored rows run from y1 + H down to y1 + 1; columns from x1 to x1 + W' - 1.
  for (int k = height; ok && k >= 1; --k) {
    for (int j = 0; j < storedWidth; ++j) {
      row[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(surface.pixelAt(x1 + j, y1 + k));
    }
    ok = writeAll(fd, row.data(), row.size());
  }

  // Only a regular file is removed after a failure: a device such as
  // /dev/full must stay where it is.
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    if (regular) ::unlink(fileName.c_str());
    return 0;
  }
  return 1;
}

std::string captureFileName(int saveCounter) {
  return "save" + std::to_string(saveCounter) + ".bmp";
}

}  // namespace rw
