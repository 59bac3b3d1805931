// The browser edition has neither libpng nor giflib: PNG captures and GIF
// recordings are refused there with a message that says so, and BMP
// captures (Insert) stay available as downloads.
#include <string>

#include "platform/gif_writer.h"
#include "platform/png_writer.h"

namespace rw {

namespace {
const char* const Unavailable = "PNG and GIF files are not written in the browser edition";
}  // namespace

bool writePngFile(const std::string&, const Surface&, const Palette&, std::string& error) {
  error = Unavailable;
  return false;
}

GifEncoder::~GifEncoder() = default;

int GifEncoder::put(GifFileType*, const std::uint8_t*, int) { return 0; }

bool GifEncoder::begin(int, int, const GifColours&, std::size_t, std::string& error) {
  error = Unavailable;
  return false;
}

GifEncoder::Added GifEncoder::addFrame(const std::uint8_t*, int, GifRect, int, const GifColours*) {
  return Added::Failed;
}

bool GifEncoder::end(std::string& error) {
  error = Unavailable;
  return false;
}

void GifEncoder::abandon() {
  limit_ = 0;
  closing_ = false;
  refused_ = false;
  frames_ = 0;
}

}  // namespace rw
