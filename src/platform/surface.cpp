/*
 * Keeps an 8-bit indexed picture and draws into it with clipping. Each primitive first clips
 * against the clip box, then records the rows it touches through markRowsDrawn, then writes
 * palette-index bytes. That record lets a presenter convert only the rows that changed. Lines,
 * rectangles and circles all end up in hLine, vLine or pixel, while blit copies a block between
 * surfaces and clips it to both the source bounds and the target's clip box.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace rw {

// Negative sizes become 0. Every row is marked drawn so that the first look at the surface covers
// all of it.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
  resetClip();
  markRowsDrawn(0, height_ - 1);
}

void Surface::setClip(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The corners are ordered first, then clamped. The low corner stays inside the surface, but the
  // high corner may reach -1. For example, setClip(-10, 0, -5, 9) gives x1 0 and x2 -1, which is a
  // box that takes no pixel.
  clip_.x1 = std::clamp(x1, 0, std::max(width_ - 1, 0));
  clip_.y1 = std::clamp(y1, 0, std::max(height_ - 1, 0));
  clip_.x2 = std::clamp(x2, -1, width_ - 1);
  clip_.y2 = std::clamp(y2, -1, height_ - 1);
}

// On a 0 by 0 surface this gives {0, 0, -1, -1}, which rejects every coordinate.
void Surface::resetClip() { clip_ = ClipBox{0, 0, width_ - 1, height_ - 1}; }

void Surface::clear(Colour colour) {
  markRowsDrawn(0, height_ - 1);
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(colour));
}

Colour Surface::pixelAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::hLine(int x1, int x2, int y, Colour colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y < clip_.y1 || y > clip_.y2) return;
  x1 = std::max(x1, clip_.x1);
  x2 = std::min(x2, clip_.x2);
  if (x1 > x2) return;
  markRowsDrawn(y, y);
  std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
  // The mask keeps the low byte of the colour, the same byte that the uint8_t casts elsewhere
  // store.
  std::memset(row + x1, colour & 0xFF, static_cast<std::size_t>(x2 - x1 + 1));
}

void Surface::vLine(int x, int y1, int y2, Colour colour) {
  if (y1 > y2) std::swap(y1, y2);
  if (x < clip_.x1 || x > clip_.x2) return;
  y1 = std::max(y1, clip_.y1);
  y2 = std::min(y2, clip_.y2);
  if (y1 > y2) return;
  markRowsDrawn(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(colour);
  }
}

// Bresenham's line, every pixel tested against the clip box so that a line
// partly outside the surface keeps exactly the pixels it would have had.
void Surface::line(int x1, int y1, int x2, int y2, Colour colour) {
  if (y1 == y2) return hLine(x1, x2, y1, colour);
  if (x1 == x2) return vLine(x1, y1, y2, colour);
  // Working in long keeps the difference of two extreme ints from overflowing. dy is held negative
  // so that one error term serves both axes.
  const long dx = std::labs(static_cast<long>(x2) - x1);
  const long dy = -std::labs(static_cast<long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    pixel(x, y, colour);
    if (x == x2 && y == y2) break;
    // Both tests can pass in one step, which moves diagonally.
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Surface::rect(int x1, int y1, int x2, int y2, Colour colour) {
  hLine(x1, x2, y1, colour);
  hLine(x1, x2, y2, colour);
  vLine(x1, y1, y2, colour);
  vLine(x2, y1, y2, colour);
}

void Surface::filledRect(int x1, int y1, int x2, int y2, Colour colour) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) hLine(x1, x2, y, colour);
}

// Midpoint circle: the eight symmetric points of each step.
void Surface::circle(int xc, int yc, int radius, Colour colour) {
  if (radius < 0) return;
  int x = radius;
  int y = 0;
  int err = 1 - radius;
  while (x >= y) {
    pixel(xc + x, yc + y, colour);
    pixel(xc - x, yc + y, colour);
    pixel(xc + x, yc - y, colour);
    pixel(xc - x, yc - y, colour);
    pixel(xc + y, yc + x, colour);
    pixel(xc - y, yc + x, colour);
    pixel(xc + y, yc - x, colour);
    pixel(xc - y, yc - x, colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Maps the user range linearly onto columns 0 to width-1, truncating. With a user range of 0 to
// 1000 on a 320-wide surface, 500 gives 500*319/1000 = 159. A zero span gives 0.
int Surface::userToX(long ux) const {
  const long span = user_.x2 - user_.x1;
  if (span == 0) return 0;
  return static_cast<int>((ux - user_.x1) * static_cast<long>(width_ - 1) / span);
}

int Surface::userToY(long uy) const {
  const long span = user_.y2 - user_.y1;
  if (span == 0) return 0;
  return static_cast<int>((uy - user_.y1) * static_cast<long>(height_ - 1) / span);
}

void Surface::userPlot(long ux, long uy, Colour colour) { pixel(userToX(ux), userToY(uy), colour); }

void blit(Surface& dst, int dx, int dy, const Surface& src, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clip the source rectangle to the source surface, moving the target with it.
  if (x1 < 0) {
    dx -= x1;
    x1 = 0;
  }
  if (y1 < 0) {
    dy -= y1;
    y1 = 0;
  }
  x2 = std::min(x2, src.width() - 1);
  y2 = std::min(y2, src.height() - 1);
  // Then clip the target to the destination's clip box.
  const ClipBox& c = dst.clip();
  if (dx < c.x1) {
    x1 += c.x1 - dx;
    dx = c.x1;
  }
  if (dy < c.y1) {
    y1 += c.y1 - dy;
    dy = c.y1;
  }
  // Limits the width so that the last target column is no further right than the clip box's x2.
  x2 = std::min(x2, x1 + (c.x2 - dx));
  y2 = std::min(y2, y1 + (c.y2 - dy));
  if (x1 > x2 || y1 > y2) return;
  dst.markRowsDrawn(dy, dy + (y2 - y1));
  const auto count = static_cast<std::size_t>(x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) {
    const std::uint8_t* from = src.pixels() + static_cast<std::size_t>(y) * src.width() + x1;
    std::uint8_t* to =
        dst.pixels_.data() + static_cast<std::size_t>(dy + y - y1) * dst.width() + dx;
    // memmove rather than memcpy, because src and dst may be the same surface with overlapping
    // rectangles.
    std::memmove(to, from, count);
  }
}

}  // namespace rw
