// Reads back the PNG and GIF files the program writes, with the same
// libraries that wrote them, for the tests.
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/palette.h"

namespace rw::test {

struct DecodedPng {
  bool ok = false;
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;  // one index a pixel, rows top down
};

inline DecodedPng readPng(const std::string& path) {
  DecodedPng out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any read error after this point; the handler frees both structures,
  // closes the file and returns with ok false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    out.ok = false;
    return out;
  }
  png_init_io(png, file);
  // The identity transform reads the whole image as stored (no expansion of bit depth or palette),
  // and keeps the rows in `info` for png_get_rows below.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // Only a file with a PLTE chunk fills the palette; any other leaves it empty.
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    for (int i = 0; i < count; ++i)
      out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < out.height; ++y) {
    // Each row gives `width` bytes, which is one index a pixel when the file is 8-bit palette
    // data.
    out.pixels.insert(out.pixels.end(), rows[y], rows[y] + out.width);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  out.ok = true;
  return out;
}

// One frame of an animated GIF as a viewer shows it: the frame's rectangle
// drawn over the picture before it (every frame is left in place), in
// colours.
struct GifFrame {
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle the frame holds
  int delay = 0;                            // hundredths of a second
  bool ownColours = false;
  std::vector<Rgb> picture;  // the whole screen after it
};

struct DecodedGif {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<Rgb> globalColours;
  std::vector<GifFrame> frames;
  // The sum is in hundredths of a second, like each frame's delay.
  int totalDelay() const {
    int sum = 0;
    for (const GifFrame& f : frames) sum += f.delay;
    return sum;
  }
};

inline DecodedGif readGif(const std::string& path) {
  DecodedGif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  // A file without a global colour map is taken as unreadable, since frames without their own map
  // fall back to it.
  if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    out.globalColours.push_back({c.Red, c.Green, c.Blue});
  }
  // The canvas lives across all frames, so each frame is drawn over what the ones before it left;
  // before the first frame it holds zeroed colours.
  std::vector<Rgb> canvas(static_cast<std::size_t>(out.width * out.height));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GifFrame frame;
    frame.x = image.ImageDesc.Left;
    frame.y = image.ImageDesc.Top;
    frame.width = image.ImageDesc.Width;
    frame.height = image.ImageDesc.Height;
    GraphicsControlBlock control{};
    // A frame without a graphics control block keeps delay 0.
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) frame.delay = control.DelayTime;
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    frame.ownColours = image.ImageDesc.ColorMap != nullptr;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * frame.width + x]];
        // Frame pixels are placed at the frame's offset: pixel (2, 1) of a frame at (10, 5) on a
        // 100-wide screen lands at (5 + 1) * 100 + 10 + 2 = 612.
        canvas[static_cast<std::size_t>((frame.y + y) * out.width + frame.x + x)] = {c.Red, c.Green,
                                                                                     c.Blue};
      }
    }
    // A copy, so later frames drawn on the canvas leave this frame's picture as it was.
    frame.picture = canvas;
    out.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

}  // namespace rw::test
