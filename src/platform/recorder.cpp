/*
 * Turns successive screens into an animated GIF through GifEncoder. pending_ holds the frame taken
 * but not yet written, and shown_ holds the last frame written. capture times each turn in
 * hundredths from the first capture, and merges or skips turns. It writes the pending frame only
 * when a differing one arrives, since only then is its delay known. finish writes the last frame
 * and the file.
 */
#include "platform/recorder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/output_file.h"
#include "platform/platform.h"

namespace rw {
namespace {

// The palette's colours equal these, entry by entry.
bool samePalette(const Palette& palette, const GifColours& colours) {
  for (int i = 0; i < Palette::Size; ++i) {
    if (!(palette.rgbOf(i) == colours[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

}  // namespace

std::int64_t ticksToHundredths(std::int64_t ticks) {
  if (ticks <= 0) return 0;
  // ticks * 100 / TicksPerSecond rounded, without overflow for any run.
  const std::int64_t seconds = ticks / TicksPerSecond;
  const std::int64_t rest = ticks % TicksPerSecond;
  // For 3.5 s, ticks = 4176130: seconds 3, rest 596590, and (59659000 + 596590) / 1193180 = 50,
  // giving 350.
  return seconds * 100 + (rest * 100 + TicksPerSecond / 2) / TicksPerSecond;
}

bool AnimationRecorder::start(int width, int height, const Palette& palette, std::size_t limit,
                              std::string& error) {
  abandon();
  const auto size =
      static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  try {
    pending_.assign(size, 0);
    shown_.assign(size, 0);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
  globalColours_ = gifColoursOf(palette);
  // If begin fails, running_ stays false from abandon, so capture and finish refuse.
  if (!gif_.begin(width, height, globalColours_, limit, error)) return false;
  width_ = width;
  height_ = height;
  running_ = true;
  full_ = false;
  hasPending_ = false;
  hasShown_ = false;
  recorded_ = 0;
  return true;
}

void AnimationRecorder::copyWindow(const Surface& screen, std::vector<std::uint8_t>& into) const {
  const auto w = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    // The screen may be wider than the window: rows are read at the screen's stride and only their
    // first width_ bytes are kept.
    const std::uint8_t* row = screen.pixels() + static_cast<std::size_t>(y) * screen.width();
    std::memcpy(into.data() + static_cast<std::size_t>(y) * w, row, w);
  }
}

bool AnimationRecorder::windowEquals(const Surface& screen,
                                     const std::vector<std::uint8_t>& picture) const {
  const auto w = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = screen.pixels() + static_cast<std::size_t>(y) * screen.width();
    if (std::memcmp(picture.data() + static_cast<std::size_t>(y) * w, row, w) != 0) return false;
  }
  return true;
}

// The smallest rectangle holding every pixel of the pending frame that
// differs from the picture shown; the whole window for the first frame and
// after a change of colours, which repaints every pixel.
GifRect AnimationRecorder::changedRect() const {
  const GifRect whole{0, 0, width_, height_};
  if (!hasShown_ || pendingColours_ != shownColours_) return whole;
  // Bounds start empty (x1 past the right edge, x2 before the left) so the first differing row
  // sets them.
  int x1 = width_, x2 = -1, y1 = height_, y2 = -1;
  const auto w = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* a = pending_.data() + static_cast<std::size_t>(y) * w;
    const std::uint8_t* b = shown_.data() + static_cast<std::size_t>(y) * w;
    if (std::memcmp(a, b, w) == 0) continue;
    y1 = std::min(y1, y);
    y2 = y;
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = width_ - 1;
    while (a[right] == b[right]) --right;
    x1 = std::min(x1, left);
    x2 = std::max(x2, right);
  }
  // Only the colours changed back: one pixel stands for the frame.
  if (x2 < 0) return {0, 0, 1, 1};
  return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

GifEncoder::Added AnimationRecorder::emitPending(std::int64_t delay) {
  // A frame gets its own colour table only when its colours differ from the ones given at start.
  const bool ownColours = pendingColours_ != globalColours_;
  const GifEncoder::Added added =
      gif_.addFrame(pending_.data(), width_, changedRect(), static_cast<int>(delay),
                    ownColours ? &pendingColours_ : nullptr);
  // On Full or Failed nothing moves: the pending frame and the picture shown stay as they were.
  if (added != GifEncoder::Added::Yes) return added;
  recorded_ += delay;
  // The frame written becomes the picture shown. The old shown buffer is reused for the next
  // pending frame, so nothing is allocated.
  pending_.swap(shown_);
  shownColours_ = pendingColours_;
  hasShown_ = true;
  hasPending_ = false;
  return added;
}

AnimationRecorder::Taken AnimationRecorder::capture(const Surface& screen, const Palette& palette,
                                                    std::int64_t ticks) {
  if (!running_ || full_) return Taken::Failed;
  if (screen.width() < width_ || screen.height() < height_) return Taken::Failed;
  // The first capture fixes time zero and becomes the pending frame. Nothing is written until a
  // later capture fixes its delay.
  if (!hasPending_ && !hasShown_) {
    firstTicks_ = ticks;
    lastTicks_ = ticks;
    copyWindow(screen, pending_);
    pendingColours_ = gifColoursOf(palette);
    pendingStart_ = 0;
    hasPending_ = true;
    return Taken::Yes;
  }
  lastTicks_ = std::max(lastTicks_, ticks);
  const std::int64_t now = ticksToHundredths(lastTicks_ - firstTicks_);
  // Too soon after the frame shown: the turn is merged into it.
  if (now - pendingStart_ < MinFrameHundredths) return Taken::Yes;
  // The same picture: the frame shown lasts on.
  if (windowEquals(screen, pending_) && samePalette(palette, pendingColours_)) return Taken::Yes;
  // A pending frame from hundredth 10 absorbs captures at 10 and 11. A differing capture at 12
  // writes it with delay 2.
  switch (emitPending(now - pendingStart_)) {
    case GifEncoder::Added::Yes: break;
    case GifEncoder::Added::Full: full_ = true; return Taken::Full;
    case GifEncoder::Added::Failed: return Taken::Failed;
  }
  copyWindow(screen, pending_);
  pendingColours_ = gifColoursOf(palette);
  pendingStart_ = now;
  hasPending_ = true;
  return Taken::Yes;
}

bool AnimationRecorder::finish(const Surface& screen, const Palette& palette, std::int64_t endTicks,
                               std::int64_t lastTurnTicks, const std::string& path,
                               std::string& error) {
  if (!running_) {
    error = "no recording runs";
    return false;
  }
  if (!full_ && !hasPending_ && !hasShown_) capture(screen, palette, endTicks);
  if (!full_ && hasPending_) {
    // The last frame lasts to endTicks or to one turn past the last capture, whichever is later.
    // With the first capture at 0, the last at 1193180 and a turn of 59659, end is 1252839, 105
    // hundredths, so a frame pending from 100 lasts 5.
    const std::int64_t end =
        std::max(endTicks, lastTicks_ + std::max<std::int64_t>(lastTurnTicks, 0));
    const std::int64_t delay =
        std::max<std::int64_t>(ticksToHundredths(end - firstTicks_) - pendingStart_, 0);
    // At the limit the last frame is left out; the ones before it are kept.
    if (emitPending(delay) == GifEncoder::Added::Failed) {
      abandon();
      error = "the GIF encoder failed";
      return false;
    }
  }
  bool ok = gif_.end(error);
  if (ok) {
    const std::vector<std::uint8_t>& bytes = gif_.bytes();
    ok = writeOutputFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
  }
  // full_ outlives the abandon below, so full() still tells after finish that the limit was
  // reached; start clears it.
  const bool wasFull = full_;
  abandon();
  full_ = wasFull;
  return ok;
}

void AnimationRecorder::abandon() {
  gif_.abandon();
  running_ = false;
  hasPending_ = false;
  hasShown_ = false;
  // Swapping with an empty vector frees the buffers' memory, which clear alone would keep.
  std::vector<std::uint8_t>().swap(pending_);
  std::vector<std::uint8_t>().swap(shown_);
}

}  // namespace rw
