// 8-bit indexed drawing surfaces: one byte per pixel holding a palette index,
// with a clip box that every drawing operation respects.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace rw {

// A palette index, or NoColour where a text background is left transparent.
using Colour = int;
inline constexpr Colour NoColour = -1;

struct ClipBox {
  int x1 = 0;
  int y1 = 0;
  int x2 = -1;  // inclusive
  int y2 = -1;  // inclusive
};

// A band of rows, top and bottom inclusive; empty when top > bottom.
struct RowRange {
  int top = 0;
  int bottom = -1;
  bool empty() const { return top > bottom; }
  bool operator==(const RowRange&) const = default;
};

// Maps a rectangle of "user" coordinates onto the whole surface, the way the
// wave-button previews plot their curves: user x1..x2 spans columns
// 0..width-1 and user y1..y2 spans rows 0..height-1 (y1 may be above y2).
struct UserWindow {
  long x1 = 0;
  long y1 = 0;
  long x2 = 1;
  long y2 = 1;
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  // Raw write access counts as a change of every row.
  std::uint8_t* pixels() {
    markRowsDrawn(0, height_ - 1);
    return pixels_.data();
  }

  // The rows drawn on since the last forgetDrawnRows(): every drawing
  // operation extends the band by the rows it may have written, so a window
  // only needs to look again at these rows. A new surface is drawn all over.
  RowRange drawnRows() const {
    return drawnTop_ <= drawnBottom_ ? RowRange{drawnTop_, drawnBottom_} : RowRange{};
  }
  void forgetDrawnRows() {
    drawnTop_ = INT_MAX;
    drawnBottom_ = -1;
  }
  // Extends the band by rows y1..y2 (clamped to the surface; none when
  // y1 > y2).
  void markRowsDrawn(int y1, int y2) {
    if (y1 > y2) return;
    drawnTop_ = std::min(drawnTop_, std::max(y1, 0));
    drawnBottom_ = std::max(drawnBottom_, std::min(y2, height_ - 1));
  }

  // Clip box, corners inclusive, always kept inside the surface.
  void setClip(int x1, int y1, int x2, int y2);
  void resetClip();
  const ClipBox& clip() const { return clip_; }

  // Fills the whole surface, whatever the clip box.
  void clear(Colour colour);

  // Inline with well-predicted branches: text and curves are drawn a pixel
  // at a time, so this is the hottest path of the drawing.
  void pixel(int x, int y, Colour colour) {
    if (x < clip_.x1 || x > clip_.x2 || y < clip_.y1 || y > clip_.y2) return;
    if (y < drawnTop_) drawnTop_ = y;
    if (y > drawnBottom_) drawnBottom_ = y;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(colour);
  }
  // The colour index at (x, y); 0 outside the surface.
  Colour pixelAt(int x, int y) const;

  void hLine(int x1, int x2, int y, Colour colour);
  void vLine(int x, int y1, int y2, Colour colour);
  void line(int x1, int y1, int x2, int y2, Colour colour);
  // Outline rectangle, corners inclusive.
  void rect(int x1, int y1, int x2, int y2, Colour colour);
  void filledRect(int x1, int y1, int x2, int y2, Colour colour);
  void circle(int xc, int yc, int radius, Colour colour);

  void setUserWindow(const UserWindow& window) { user_ = window; }
  int userToX(long ux) const;
  int userToY(long uy) const;
  void userPlot(long ux, long uy, Colour colour);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  ClipBox clip_;
  UserWindow user_;
  // The drawn band; nothing drawn while top > bottom. Kept as two plain
  // numbers so that marking a row is two comparisons.
  int drawnTop_ = INT_MAX;
  int drawnBottom_ = -1;

  friend void blit(Surface& dst, int dx, int dy, const Surface& src, int x1, int y1, int x2,
                   int y2);
};

// Copies the rectangle (x1, y1)-(x2, y2) of src (corners inclusive, clipped to
// src) to dst with its top-left corner at (dx, dy), clipped by dst's clip box.
void blit(Surface& dst, int dx, int dy, const Surface& src, int x1, int y1, int x2, int y2);

}  // namespace rw
