#include "platform/bmp_writer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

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

}  // namespace

bool saveScreenBmp(const std::string& fileName, const Surface& surface, const Palette& palette,
                   int x1, int y1, int x2, int y2, std::string& error) {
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
  if (width <= 0 || height <= 0) {
    error = "the picture is empty";
    return false;
  }
  const int storedWidth = (width + 3) / 4 * 4;

  // Everything is allocated before the file is touched, so that a failed
  // allocation leaves an existing file as it was.
  std::vector<std::uint8_t> bytes;
  try {
    bytes = headersAndPalette(static_cast<std::uint32_t>(storedWidth),
                              static_cast<std::uint32_t>(height), palette);
    bytes.reserve(bytes.size() +
                  static_cast<std::size_t>(storedWidth) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
  // Stored rows run from y1 + H down to y1 + 1; columns from x1 to x1 + W' - 1.
  for (int k = height; k >= 1; --k) {
    for (int j = 0; j < storedWidth; ++j) {
      bytes.push_back(static_cast<std::uint8_t>(surface.pixelAt(x1 + j, y1 + k)));
    }
  }
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return writeOutputFile(fileName, data, error);
}

}  // namespace rw
