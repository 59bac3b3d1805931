// A platform without a window: the screen lives in memory, events come from
// a queue that scenario scripts and tests fill, and time is a virtual clock
// that moves by one turn's length per turn and by every delay asked for, so
// that a run never sleeps and always goes the same way.
#pragma once

#include "platform/input_queue.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace rw {

class HeadlessPlatform : public Platform {
 public:
  // The calendar starts at a fixed date so that runs repeat exactly.
  static constexpr std::int64_t CalendarEpoch = 1767225600;  // 2026-01-01 00:00:00 UTC

  HeadlessPlatform();

  void setMode(int width, int height) override;
  Surface& screen() override { return screen_; }
  Palette& palette() override { return palette_; }
  void present() override {}

  bool readEvent(InputEvent& event) override;
  void queueEvent(const InputEvent& event) override { queue_.push(event); }
  int queuedEventCount() const override { return queue_.size(); }

  void setMouseLimits(int x1, int y1, int x2, int y2) override;
  // The pointer follows the events as they are read, so it stands where
  // the latest event read (or warp) put it.
  MousePosition mousePosition() override { return {pointer_.x, pointer_.y}; }
  void warpMouse(int x, int y) override;
  void showCursor(bool shown) override { cursorShown_ = shown; }
  void shutdownInput() override { inputShutDown_ = true; }

  std::int64_t ticks() override;
  void delayMs(int milliseconds) override;
  std::int64_t calendarSeconds() override;
  void endTurn(double turnsPerSecond) override;
  bool hasLiveInput() const override { return false; }
  bool closeRequested() const override { return false; }

  // Virtual time since the start, in nanoseconds.
  std::int64_t nowNs() const { return nowNs_; }
  void advanceNs(std::int64_t ns) { nowNs_ += ns; }

  int mouseX() const { return pointer_.x; }
  int mouseY() const { return pointer_.y; }
  bool cursorShown() const { return cursorShown_; }
  bool inputShutDown() const { return inputShutDown_; }

 private:
  Surface screen_;
  Palette palette_;
  InputQueue queue_;
  Pointer pointer_;
  std::int64_t nowNs_ = 0;
  bool cursorShown_ = false;
  bool inputShutDown_ = false;
};

}  // namespace rw
