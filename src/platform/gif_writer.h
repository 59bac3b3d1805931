// An animated GIF built frame by frame in memory with giflib: 8-bit indexed
// frames over one 256-colour palette, each frame a rectangle of the picture
// left in place under the next one, looping for ever. The bytes are kept in
// a buffer reserved at the start, so adding a frame allocates nothing (but
// for a frame that brings its own colour table, which giflib copies).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"

struct GifFileType;

namespace rw {

// The 256 colours of a frame.
using GifColours = std::array<Rgb, Palette::Size>;

// The colours of a palette as a GIF stores them.
inline GifColours gifColoursOf(const Palette& palette) {
  GifColours colours;
  for (int i = 0; i < Palette::Size; ++i) colours[static_cast<std::size_t>(i)] = palette.rgbOf(i);
  return colours;
}

struct GifRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class GifEncoder {
 public:
  GifEncoder() = default;
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // Starts a GIF of width x height whose global colour table is colours,
  // holding at most limit bytes. False with the reason in error.
  bool begin(int width, int height, const GifColours& colours, std::size_t limit,
             std::string& error);

  enum class Added { Yes, Full, Failed };
  // Adds the rectangle r of a picture of the GIF's size (rows of stride
  // bytes from pixels), shown for delay hundredths of a second; colours is
  // the frame's own colour table, or null for the global one. Full: the
  // frame would pass the limit, and nothing of it is kept.
  Added addFrame(const std::uint8_t* pixels, int stride, GifRect r, int delay,
                 const GifColours* colours);

  // Ends the GIF; its bytes are then in bytes(). False with the reason.
  bool end(std::string& error);
  // Drops the GIF, ended or not, and frees its bytes.
  void abandon();

  bool open() const { return gif_ != nullptr; }
  int frameCount() const { return frames_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  static int put(GifFileType* gif, const std::uint8_t* data, int length);

  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> row_;  // one row of a frame (giflib wants it writable)
  std::size_t limit_ = 0;
  bool closing_ = false;
  bool refused_ = false;  // a write was refused at the limit
  int frames_ = 0;
};

}  // namespace rw
