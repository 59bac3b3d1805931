// What a recording of the animation window holds while it runs, and the
// messages it leaves in the status line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/recorder.h"

namespace rw {

// Seconds a recording's message stays in the status line.
inline constexpr int RecordingMessageSeconds = 4;

// The files a run writes as the user asks, whose failures the status line
// says and a run without a window reports.
enum class WrittenFile { Recording, Capture, Scene };

struct RecordingState {
  AnimationRecorder recorder;
  std::string path;       // the file of the recording that runs
  bool scripted = false;  // started by a script or --record
  int counter = 0;        // N of F12's next recordN.gif, 0 to 999 as the captures
  std::size_t limit = RecordingSizeLimit;
  std::string message;  // in the status line until messageUntil (ticks)
  std::int64_t messageUntil = 0;
  // For a run without a window, or a recording of a script or --record: a
  // file that could not be written (the run then fails), and a recording
  // stopped at the size limit (said on standard error).
  WrittenFile failedFile = WrittenFile::Recording;
  std::string failedPath;
  std::string failure;
  std::string notice;
};

}  // namespace rw
