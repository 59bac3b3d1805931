/*
 * Encodes the surface and palette through libpng into a vector in memory, using a write callback
 * that appends bytes. Only after the encoding succeeds are the bytes handed to writeOutputFile, so
 * a failed encode never touches the target.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace rw {
namespace {

struct PngSink {
  std::vector<std::uint8_t>* bytes;
  const char* failure = nullptr;  // set by the callbacks before png_error
};

// libpng's write callback. An allocation failure becomes libpng's error path: the reason is kept
// in the sink for writePngFile to report, and png_error jumps back to the setjmp in encode.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    sink->failure = "out of memory";
    png_error(png, "out of memory");
  }
}

void noFlush(png_structp) {}

// libpng reports errors by a long jump back here: nothing with a destructor
// lives in this function, so the jump skips no clean-up.
bool encode(const Surface& surface, const png_color* colours, PngSink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when an error jumps back. Both structures are freed then, and also when
  // the info structure could not be made.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, appendBytes, noFlush);
  const auto width = static_cast<png_uint_32>(surface.width());
  const auto height = static_cast<png_uint_32>(surface.height());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, Palette::Size);
  png_write_info(png, info);
  const std::uint8_t* row = surface.pixels();
  // Each row is width bytes, one palette index a pixel, read straight from the surface's pixels.
  for (png_uint_32 y = 0; y < height; ++y, row += width) {
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePngFile(const std::string& path, const Surface& surface, const Palette& palette,
                  std::string& error) {
  if (surface.empty()) {
    error = "the picture is empty";
    return false;
  }
  // All 256 entries go into the PLTE chunk, free ones with whatever colour they hold, so any index
  // in the pixels has a colour.
  png_color colours[Palette::Size];
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = palette.rgbOf(i);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  std::vector<std::uint8_t> bytes;
  PngSink sink{&bytes};
  if (!encode(surface, colours, sink)) {
    error = sink.failure ? sink.failure : "the PNG encoder failed";
    return false;
  }
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return writeOutputFile(path, data, error);
}

}  // namespace rw
