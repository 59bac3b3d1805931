/*
 * Encodes an animated GIF into a memory buffer through giflib, which writes every chunk through
 * the static put callback into bytes_. begin must come first: it opens the encoder and writes the
 * screen descriptor with the global colours and the looping extension. Each addFrame call then
 * appends a graphics control block, an image descriptor and the rows, and end closes the stream
 * and checks that its trailer arrived. A write that would pass the size limit is refused in put
 * and flagged in refused_, which begin turns into an error and addFrame into Full. abandon
 * releases the encoder and both buffers, and the destructor calls it.
 */
#include "platform/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <new>

namespace rw {
namespace {

// Byte that ends every GIF.
constexpr std::uint8_t GifTrailer = 0x3B;

// Copies all 256 entries; each map passed here comes from GifMakeMapObject with Palette::Size
// colours, so the indices stay in range.
void fillColours(ColorMapObject& map, const GifColours& colours) {
  for (int i = 0; i < Palette::Size; ++i) {
    const Rgb rgb = colours[static_cast<std::size_t>(i)];
    map.Colors[i] = {rgb.r, rgb.g, rgb.b};
  }
}

// When GifErrorString gives no text for the code, a generic reason stands in.
std::string gifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "the GIF encoder failed";
}

}  // namespace

GifEncoder::~GifEncoder() { abandon(); }

// giflib treats a return shorter than length as a failed write. The capacity check keeps bytes_
// from ever reallocating: with limit 1000 the reserve is 1001, so before closing at most 1000
// bytes are taken, and only the trailer may take the last one.
int GifEncoder::put(GifFileType* gif, const std::uint8_t* data, int length) {
  auto* self = static_cast<GifEncoder*>(gif->UserData);
  const auto n = static_cast<std::size_t>(length);
  // The trailer always fits: one byte is reserved past the limit for it.
  if ((!self->closing_ && self->bytes_.size() + n > self->limit_) ||
      self->bytes_.size() + n > self->bytes_.capacity()) {
    self->refused_ = true;
    return 0;
  }
  self->bytes_.insert(self->bytes_.end(), data, data + n);
  return length;
}

bool GifEncoder::begin(int width, int height, const GifColours& colours, std::size_t limit,
                       std::string& error) {
  abandon();
  // GIF stores the width and height in 16 bits, hence the 0xFFFF cap.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
    error = "the picture is empty or too large for a GIF";
    return false;
  }
  try {
    bytes_.clear();
    bytes_.reserve(limit + 1);
    row_.assign(static_cast<std::size_t>(width), 0);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
  limit_ = limit;
  closing_ = false;
  refused_ = false;
  frames_ = 0;
  int code = 0;
  gif_ = EGifOpen(this, put, &code);
  if (!gif_) {
    error = gifError(code);
    return false;
  }
  ColorMapObject* global = GifMakeMapObject(Palette::Size, nullptr);
  if (!global) {
    abandon();
    error = "out of memory";
    return false;
  }
  fillColours(*global, colours);
  // Asks for GIF89, which the extensions written below need.
  EGifSetGifVersion(gif_, true);
  bool ok = EGifPutScreenDesc(gif_, width, height, 8, 0, global) == GIF_OK;
  // EGifPutScreenDesc keeps its own copy of the map, so this one is freed at once.
  GifFreeMapObject(global);
  // Loop for ever: the application extension that players read for it.
  static const GifByteType netscape[] = "NETSCAPE2.0";
  // Sub-block 1 followed by a loop count of 0 as a little-endian 16-bit number, which players read
  // as endless looping.
  static const GifByteType loopForever[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif_, 11, netscape) == GIF_OK &&
       EGifPutExtensionBlock(gif_, 3, loopForever) == GIF_OK &&
       EGifPutExtensionTrailer(gif_) == GIF_OK;
  if (!ok) {
    error = refused_ ? "the size limit is too small" : gifError(gif_->Error);
    abandon();
    return false;
  }
  return true;
}

GifEncoder::Added GifEncoder::addFrame(const std::uint8_t* pixels, int stride, GifRect r, int delay,
                                       const GifColours* colours) {
  if (!gif_) return Added::Failed;
  // Where this frame's bytes begin, so that a refused frame can be cut back to it.
  const std::size_t start = bytes_.size();
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  // The delay is a 16-bit field of the graphics control block.
  control.DelayTime = std::clamp(delay, 0, 0xFFFF);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  bool ok =
      EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
  ColorMapObject* local = nullptr;
  if (ok && colours) {
    local = GifMakeMapObject(Palette::Size, nullptr);
    if (local) fillColours(*local, *colours);
    ok = local != nullptr;
  }
  // giflib keeps a copy of the previous frame's own colour table and, given
  // none for this frame, forgets it without freeing it: free it here.
  if (!local && gif_->Image.ColorMap) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  ok = ok && EGifPutImageDesc(gif_, r.x, r.y, r.width, r.height, false, local) == GIF_OK;
  if (local) GifFreeMapObject(local);
  for (int y = 0; ok && y < r.height; ++y) {
    // Row r.y + y of the source picture, starting at column r.x.
    const std::uint8_t* source = pixels + static_cast<std::ptrdiff_t>(r.y + y) * stride + r.x;
    std::copy(source, source + r.width, row_.begin());
    ok = EGifPutLine(gif_, row_.data(), r.width) == GIF_OK;
  }
  if (ok) {
    ++frames_;
    return Added::Yes;
  }
  // A write refused at the limit: the frame's bytes are taken back, and the
  // GIF can still be ended after the frames before it.
  if (refused_) {
    refused_ = false;
    bytes_.resize(start);
    return Added::Full;
  }
  return Added::Failed;
}

bool GifEncoder::end(std::string& error) {
  if (!gif_) {
    error = "no GIF is open";
    return false;
  }
  // Lets put take the trailer byte past the limit.
  closing_ = true;
  int code = 0;
  const bool ok = EGifCloseFile(gif_, &code) == GIF_OK;
  gif_ = nullptr;
  // A close that reports success still fails here if the trailer byte is not the last byte in the
  // buffer.
  if (!ok || bytes_.empty() || bytes_.back() != GifTrailer) {
    error = ok ? "the GIF was not ended" : gifError(code);
    return false;
  }
  return true;
}

void GifEncoder::abandon() {
  if (gif_) {
    closing_ = true;
    EGifCloseFile(gif_, nullptr);
    gif_ = nullptr;
  }
  // Swapping with empty vectors frees their memory, which clear() would keep reserved.
  std::vector<std::uint8_t>().swap(bytes_);
  std::vector<std::uint8_t>().swap(row_);
}

}  // namespace rw
