#include "platform/frame_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace rw {

namespace {

// Eight bytes at a time: the rows compared are mostly equal.
std::uint64_t eightAt(const std::uint8_t* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The first index where a and b differ, or n.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int n) {
  int i = 0;
  while (i + 8 <= n && eightAt(a + i) == eightAt(b + i)) i += 8;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The last index where a and b differ, or -1.
int lastDifference(const std::uint8_t* a, const std::uint8_t* b, int n) {
  int i = n;
  while (i >= 8 && eightAt(a + i - 8) == eightAt(b + i - 8)) i -= 8;
  while (i > 0 && a[i - 1] == b[i - 1]) --i;
  return i - 1;
}

}  // namespace

PixelRect changedRect(const Surface& screen, RowRange rows, const std::uint8_t* shown) {
  const int width = screen.width();
  const int top = std::max(rows.top, 0);
  const int bottom = std::min(rows.bottom, screen.height() - 1);
  int left = width;
  int right = -1;
  int first = -1;
  int last = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const std::uint8_t* now = screen.pixels() + at;
    const std::uint8_t* before = shown + at;
    const int x1 = firstDifference(now, before, width);
    if (x1 == width) continue;
    if (first < 0) first = y;
    last = y;
    left = std::min(left, x1);
    right = std::max(right, lastDifference(now, before, width));
  }
  if (first < 0) return {};
  return {left, first, right - left + 1, last - first + 1};
}

std::array<std::uint32_t, Palette::Size> paletteWords(const Palette& palette, int redShift,
                                                      int greenShift, int blueShift) {
  std::array<std::uint32_t, Palette::Size> words{};
  std::uint32_t opaque = 0xFFFFFFFFu;
  for (const int shift : {redShift, greenShift, blueShift}) opaque &= ~(0xFFu << shift);
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = palette.rgbOf(i);
    words[static_cast<std::size_t>(i)] = opaque | (std::uint32_t{rgb.r} << redShift) |
                                         (std::uint32_t{rgb.g} << greenShift) |
                                         (std::uint32_t{rgb.b} << blueShift);
  }
  return words;
}

void showRect(const Surface& screen, PixelRect rect,
              const std::array<std::uint32_t, Palette::Size>& words, std::uint32_t* target,
              std::uint8_t* shown) {
  if (rect.empty()) return;
  const auto width = static_cast<std::size_t>(screen.width());
  const auto count = static_cast<std::size_t>(rect.width);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(rect.x);
    const std::uint8_t* in = screen.pixels() + at;
    std::uint32_t* out = target + at;
    std::uint8_t* copy = shown + at;
    // One loop for both: a copy of its own would be a call to memcpy for
    // each row, which costs more than it copies in a web page's program.
    for (std::size_t x = 0; x < count; ++x) {
      const std::uint8_t index = in[x];
      out[x] = words[index];
      copy[x] = index;
    }
  }
}

}  // namespace rw
