// The recorder of the animation window: after every animation turn it is
// given the screen and the clock, and it builds an animated GIF whose frames
// last the time the animation spent on them, in hundredths of a second.
// Turns closer than MinFrameHundredths to the frame being shown are merged
// into it (at most 50 frames a second); an unchanged picture only makes its
// frame last longer; a frame holds just the rectangle that changed since the
// frame before it. After start, a turn copies and compares into buffers made
// at the start and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gif_writer.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {

inline constexpr int MinFrameHundredths = 2;
inline constexpr std::size_t RecordingSizeLimit = 100'000'000;  // bytes

// Whole hundredths of a second in a span of platform ticks, to the nearest.
std::int64_t ticksToHundredths(std::int64_t ticks);

class AnimationRecorder {
 public:
  // Starts recording the window (0, 0)-(width - 1, height - 1) of the
  // screen, the GIF holding at most limit bytes. False with the reason.
  bool start(int width, int height, const Palette& palette, std::size_t limit, std::string& error);

  enum class Taken { Yes, Full, Failed };
  // The window as it stands at ticks (the screen must hold the window).
  // Full: the size limit was reached; the recording must be finished, and
  // keeps the frames before this one.
  Taken capture(const Surface& screen, const Palette& palette, std::int64_t ticks);

  // Ends the recording and writes the GIF to path (whole or not at all).
  // The last frame lasts until endTicks, and at least lastTurnTicks after
  // the last capture (the length of the turn it was shown for). A recording
  // that took no frame takes the window as it stands. False with the reason;
  // the recording is over either way.
  bool finish(const Surface& screen, const Palette& palette, std::int64_t endTicks,
              std::int64_t lastTurnTicks, const std::string& path, std::string& error);
  // Ends the recording without writing anything.
  void abandon();

  bool running() const { return running_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool full() const { return full_; }
  // The frames written and their delays added up, so far.
  int frameCount() const { return gif_.frameCount(); }
  std::int64_t recordedHundredths() const { return recorded_; }

 private:
  void copyWindow(const Surface& screen, std::vector<std::uint8_t>& into) const;
  bool windowEquals(const Surface& screen, const std::vector<std::uint8_t>& picture) const;
  GifRect changedRect() const;
  GifEncoder::Added emitPending(std::int64_t delay);

  GifEncoder gif_;
  bool running_ = false;
  bool full_ = false;
  int width_ = 0;
  int height_ = 0;
  std::int64_t firstTicks_ = 0;  // the time of the first frame: hundredth 0
  std::int64_t lastTicks_ = 0;   // the last capture
  std::int64_t recorded_ = 0;    // hundredths in the frames written
  // The frame taken but not written yet (its delay is known only when the
  // next one comes), from hundredth pendingStart_; and the picture the GIF
  // shows before it, which a frame's rectangle is measured against.
  bool hasPending_ = false;
  bool hasShown_ = false;
  std::int64_t pendingStart_ = 0;
  std::vector<std::uint8_t> pending_;
  std::vector<std::uint8_t> shown_;
  GifColours globalColours_{};
  GifColours pendingColours_{};
  GifColours shownColours_{};
};

}  // namespace rw
