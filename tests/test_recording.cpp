// PNG captures and GIF recordings, read back with libpng and giflib: the
// pictures, colours and frame times must be those of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/run.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "picture_decoding.h"
#include "platform/png_writer.h"
#include "platform/recorder.h"
#include "platform/text.h"
#include "scenario_support.h"
#include "test_support.h"
#include "ui/recording.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own.
class Scratch {
 public:
  Scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("relwaves_rec_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

std::vector<Rgb> coloursOf(const Surface& s, const Palette& p, int width, int height) {
  std::vector<Rgb> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(p.rgbOf(s.pixelAt(x, y)));
  return out;
}

TEST(PngCapture, SizePaletteAndPixelsAreTheScreens) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  for (int i = 0; i < 30; ++i) runTurn(h.ps);
  Scratch dir;
  std::string error;
  // A .png name makes the capture a PNG of the whole screen, whatever case.
  ASSERT_TRUE(writeCaptureFile(dir.file("shot.PNG"), h.ps, error)) << error;
  const test::DecodedPng png = test::readPng(dir.file("shot.PNG"));
  ASSERT_TRUE(png.ok);
  const Surface& screen = h.platform.screen();
  EXPECT_EQ(png.width, screen.width());
  EXPECT_EQ(png.height, screen.height());
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(png.palette[i], h.platform.palette().rgbOf(i)) << i;
  EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), screen.pixels()));
}

TEST(PngCapture, AFileThatCannotBeWrittenGivesTheReason) {
  Surface s(4, 4);
  Palette p;
  std::string error;
  EXPECT_FALSE(writePngFile("/nonexistent-dir/x.png", s, p, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
}

// Pictures of a small window that differ turn by turn: the column of the
// turn lit.
void drawTurn(Surface& s, int turn) {
  s.clear(0);
  s.pixel(turn % s.width(), turn / s.width() % s.height(), 1 + turn % 3);
}

Palette twoColours() {
  Palette p;
  p.allocate(200, 0, 0);
  p.allocate(0, 200, 0);
  p.allocate(0, 0, 200);
  return p;
}

struct RecorderCase {
  const char* name;
  int turnsPerSecond;
  int turns;
  bool picturesChange;
  int frames;       // expected
  int firstDelays;  // the delay of every frame but the last
};

TEST(Recorder, FrameTimesFollowTheClockAtMostFiftyASecond) {
  // Turn k comes at k / rate seconds; the recording ends one turn after the
  // last, so n turns last n / rate seconds in all.
  const RecorderCase cases[] = {
      // 10 turns a second: each frame lasts its turn, 10 hundredths.
      {"slow", 10, 20, true, 20, 10},
      // 200 a second (half a hundredth each): four turns make one frame of
      // 2 hundredths, the fastest a GIF is played; 1 s gives 50 frames.
      {"fast", 200, 200, true, 50, 2},
      // Nothing changes: one frame lasting the whole 2 s.
      {"still", 50, 100, false, 1, 0},
  };
  for (const RecorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch dir;
    Surface screen(16, 8);
    const Palette palette = twoColours();
    AnimationRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.start(16, 8, palette, RecordingSizeLimit, error)) << error;
    const std::int64_t turn = TicksPerSecond / c.turnsPerSecond;
    for (int k = 0; k < c.turns; ++k) {
      drawTurn(screen, c.picturesChange ? k : 0);
      ASSERT_EQ(rec.capture(screen, palette, 1000 + k * turn), AnimationRecorder::Taken::Yes);
    }
    const std::int64_t end = 1000 + c.turns * turn;
    ASSERT_TRUE(rec.finish(screen, palette, end, 0, dir.file("r.gif"), error)) << error;
    const test::DecodedGif gif = test::readGif(dir.file("r.gif"));
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(static_cast<int>(gif.frames.size()), c.frames);
    EXPECT_EQ(gif.totalDelay(), c.turns * 100 / c.turnsPerSecond);
    EXPECT_EQ(rec.recordedHundredths(), gif.totalDelay());
    for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
      EXPECT_EQ(gif.frames[i].delay, c.firstDelays);
    }
    // Each frame is the picture of the turn it starts at: turn k at
    // k * 100 / rate hundredths.
    int start = 0;
    for (const test::GifFrame& f : gif.frames) {
      const int k = start * c.turnsPerSecond / 100;
      drawTurn(screen, c.picturesChange ? k : 0);
      EXPECT_EQ(f.picture, coloursOf(screen, palette, 16, 8)) << "frame at " << start;
      start += f.delay;
    }
  }
}

TEST(Recorder, FramesHoldTheChangedRectangleAndTheirOwnColours) {
  Scratch dir;
  Surface screen(20, 10);
  Palette palette = twoColours();
  AnimationRecorder rec;
  std::string error;
  ASSERT_TRUE(rec.start(20, 10, palette, RecordingSizeLimit, error)) << error;
  const std::int64_t second = TicksPerSecond;
  screen.clear(0);
  rec.capture(screen, palette, 0);
  screen.filledRect(3, 2, 5, 6, 1);  // a 3 x 5 block changes
  rec.capture(screen, palette, second);
  Palette recoloured = palette;
  recoloured.releaseAll();
  recoloured.allocate(10, 20, 30);  // entry 1 takes another colour
  rec.capture(screen, recoloured, 2 * second);
  screen.pixel(19, 9, 2);  // back to the first colours, one pixel more
  rec.capture(screen, palette, 3 * second);
  ASSERT_TRUE(rec.finish(screen, palette, 4 * second, 0, dir.file("r.gif"), error)) << error;

  const test::DecodedGif gif = test::readGif(dir.file("r.gif"));
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), 4u);
  const struct {
    int x, y, width, height;
    bool ownColours;
  } expected[] = {
      {0, 0, 20, 10, false},  // the first frame: everything
      {3, 2, 3, 5, false},    // the block
      {0, 0, 20, 10, true},   // new colours repaint every pixel
      {0, 0, 20, 10, false},  // and so does the return to the first ones
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gif.frames[i].x, expected[i].x);
    EXPECT_EQ(gif.frames[i].y, expected[i].y);
    EXPECT_EQ(gif.frames[i].width, expected[i].width);
    EXPECT_EQ(gif.frames[i].height, expected[i].height);
    EXPECT_EQ(gif.frames[i].ownColours, expected[i].ownColours);
    EXPECT_EQ(gif.frames[i].delay, 100);
  }
  EXPECT_EQ(gif.frames[2].picture[2 * 20 + 3], (Rgb{10, 20, 30}));
  EXPECT_EQ(gif.frames[3].picture, coloursOf(screen, palette, 20, 10));
}

TEST(Recorder, StopsAtTheSizeLimitKeepingTheFramesBefore) {
  Scratch dir;
  Surface screen(64, 64);
  const Palette palette = twoColours();
  AnimationRecorder rec;
  std::string error;
  const std::size_t limit = 4000;
  ASSERT_TRUE(rec.start(64, 64, palette, limit, error)) << error;
  // Noise compresses badly: the limit comes after a few frames.
  unsigned seed = 1;
  AnimationRecorder::Taken taken = AnimationRecorder::Taken::Yes;
  int k = 0;
  for (; k < 100 && taken == AnimationRecorder::Taken::Yes; ++k) {
    for (int i = 0; i < 64 * 64; ++i) {
      seed = seed * 1103515245u + 12345u;
      screen.pixels()[i] = static_cast<std::uint8_t>(seed >> 24 & 3);
    }
    taken = rec.capture(screen, palette, k * TicksPerSecond / 10);
  }
  ASSERT_EQ(taken, AnimationRecorder::Taken::Full);
  ASSERT_TRUE(rec.full());
  ASSERT_TRUE(rec.finish(screen, palette, k * TicksPerSecond / 10, 0, dir.file("r.gif"), error));
  EXPECT_LE(fs::file_size(dir.file("r.gif")), limit + 1);
  const test::DecodedGif gif = test::readGif(dir.file("r.gif"));
  ASSERT_TRUE(gif.ok);
  EXPECT_GE(gif.frames.size(), 1u);
  EXPECT_EQ(static_cast<int>(gif.frames.size()), rec.frameCount());
  EXPECT_EQ(gif.totalDelay(), 10 * rec.frameCount());
}

// Runs the program in this process with a recording of the whole run,
// keeping the animation window and the clock after every turn.
struct RecordedRun {
  std::vector<std::vector<Rgb>> windows;
  std::vector<std::int64_t> ticks;
  int status = -1;
};

RecordedRun runRecorded(Options options) {
  HeadlessPlatform platform;
  RecordedRun out;
  ProgramRun run(options, platform, nullptr);
  bool more = true;
  while (more) {
    more = run.step();
    const ScreenResources& r = run.state().screen;
    out.windows.push_back(
        coloursOf(platform.screen(), platform.palette(), r.animWidth, r.animHeight));
    out.ticks.push_back(platform.ticks());
    if (more) platform.endTurn(run.turnRate());
  }
  out.status = run.finish();
  return out;
}

TEST(Recording, TwoSecondsOfAnimationMakeAGifOfTwoSeconds) {
  Scratch dir;
  Options options;
  options.headless = true;
  options.skipDemo = true;
  options.turnRate = 60;
  options.frames = 120;
  options.recordPath = dir.file("run.gif");
  const RecordedRun run = runRecorded(options);
  ASSERT_EQ(run.status, 0);
  const test::DecodedGif gif = test::readGif(options.recordPath);
  ASSERT_TRUE(gif.ok);
  // The F4 start-up screen's animation window, 1024 x 392.
  EXPECT_EQ(gif.width, 1024);
  EXPECT_EQ(gif.height, 392);
  // 120 turns at 60 a second.
  EXPECT_EQ(gif.totalDelay(), 200);
  // At 60 turns a second (1.67 hundredths each) no two turns make two
  // frames: at most 50 frames a second, so 100 at most in 2 s.
  EXPECT_LE(gif.frames.size(), 100u);
  EXPECT_GE(gif.frames.size(), 2u);
  bool smaller = false;
  std::int64_t start = 0;
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    const test::GifFrame& f = gif.frames[i];
    if (i + 1 < gif.frames.size()) {
      EXPECT_GE(f.delay, 2) << i;
    }
    smaller = smaller || f.width * f.height < gif.width * gif.height;
    // The frame is the window at the first turn of its time.
    std::size_t k = 0;
    while (k < run.ticks.size() && ticksToHundredths(run.ticks[k] - run.ticks[0]) < start) ++k;
    ASSERT_LT(k, run.windows.size());
    EXPECT_EQ(f.picture, run.windows[k]) << "frame " << i << " at " << start;
    start += f.delay;
  }
  EXPECT_TRUE(smaller) << "every frame held the whole window";
}

TEST(Recording, F12RecordsTheWindowAndMarksTheStatusLineOnly) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  Scratch dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.file(""));
  const ScreenResources& r = h.ps.screen;
  const Colour red = r.colours.red;
  // Red pixels at the right end of the status line, where the mark goes.
  auto redAtMark = [&] {
    int n = 0;
    for (int y = r.animHeight + 1; y < r.buttonPanelTop; ++y)
      for (int x = r.animWidth - 40; x < r.animWidth; ++x)
        n += h.platform.screen().pixelAt(x, y) == red;
    return n;
  };
  test::queueKey(h.platform, key::F12);
  for (int i = 0; i < 20; ++i) {
    runTurn(h.ps);
    if (h.ps.loop.mode == LoopMode::Animating) recordTurn(h.ps);
    h.platform.endTurn(50);
  }
  EXPECT_TRUE(h.ps.recording.recorder.running());
  EXPECT_GT(redAtMark(), 0);
  test::queueKey(h.platform, key::F12);
  runTurn(h.ps);
  EXPECT_FALSE(h.ps.recording.recorder.running());
  EXPECT_EQ(redAtMark(), 0);
  EXPECT_EQ(h.ps.recording.counter, 1);
  const test::DecodedGif gif = test::readGif(dir.file("record0.gif"));
  fs::current_path(before);
  ASSERT_TRUE(gif.ok);
  // The window only: the status line under it is not part of the picture.
  EXPECT_EQ(gif.width, r.animWidth);
  EXPECT_EQ(gif.height, r.animHeight);
  // 20 turns at 50 a second, the F12 that stopped it read at the 21st.
  EXPECT_EQ(gif.totalDelay(), 40);
}

// Insert into a name the program cannot write (a folder stands there): the
// status line says so, the run is told, and the number is not used up, so
// that the next Insert, once the way is free, writes save0.bmp.
TEST(Recording, AnInsertThatCannotWriteIsSaidAndKeepsItsNumber) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  Scratch dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.file(""));
  fs::create_directory("save0.bmp");
  test::send(h.ps, key::Insert);
  EXPECT_EQ(h.ps.show.saveCounter, 0);
  EXPECT_NE(h.ps.recording.message.find("save0.bmp : "), std::string::npos)
      << h.ps.recording.message;
  EXPECT_EQ(h.ps.recording.failedFile, WrittenFile::Capture);
  EXPECT_EQ(h.ps.recording.failedPath, "save0.bmp");
  EXPECT_FALSE(h.ps.recording.failure.empty());

  fs::remove("save0.bmp");
  test::send(h.ps, key::Insert);
  EXPECT_TRUE(fs::is_regular_file("save0.bmp"));
  EXPECT_EQ(h.ps.show.saveCounter, 1);

  // In a window a person reads the status line: the program goes on, even
  // after a recording that --record started and that has ended since.
  struct LivePlatform : HeadlessPlatform {
    bool hasLiveInput() const override { return true; }
  };
  LivePlatform live;
  ProgramState watched(live);
  test::initWithoutDemo(watched);
  std::string error;
  ASSERT_TRUE(startRecording(watched, "r.gif", true, error)) << error;
  ASSERT_TRUE(stopRecording(watched, 0, error)) << error;
  fs::remove("save0.bmp");  // the picture written above
  fs::create_directory("save0.bmp");
  test::send(watched, key::Insert);
  EXPECT_NE(watched.recording.message.find("save0.bmp : "), std::string::npos);
  EXPECT_TRUE(watched.recording.failure.empty()) << watched.recording.failure;
  fs::current_path(before);
}

// What the status line says of the files the user asks for: whole French
// sentences (the system's English words left out), fitted to the status
// line of every screen, from "impossible d'écrire FILE : REASON" down to
// "FILE non écrit" where the line is short; a written capture is said as a
// written recording is; an F12 that cannot start keeps its number; a new
// recording's mark does not stand beside an older file's message.
TEST(Recording, TheStatusLineSaysWhatBecameOfEachFileInWholeSentencesThatFit) {
  struct Case {
    int screenKey;
    const char* blocked;  // what Insert says when a folder takes the name
  };
  // F1's line holds 39 characters of 8 pixels, the others 79 and more.
  const Case cases[] = {{key::F1, "save0.bmp non écrit : c'est un dossier"},
                        {key::F2, "impossible d'écrire save0.bmp : c'est un dossier"},
                        {key::F3, "impossible d'écrire save0.bmp : c'est un dossier"},
                        {key::F4, "impossible d'écrire save0.bmp : c'est un dossier"},
                        {key::F5, "impossible d'écrire save0.bmp : c'est un dossier"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenKey);
    test::Harness h;
    test::initWithoutDemo(h.ps);
    Scratch dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.file(""));
    test::send(h.ps, c.screenKey);
    const RecordingState& rec = h.ps.recording;
    const auto fits = [&h] {
      const int width = textWidth(h.ps.recording.message, h.ps.screen.styles.statusText);
      return width <= h.ps.screen.animWidth;
    };

    fs::create_directory("save0.bmp");
    test::send(h.ps, key::Insert);
    EXPECT_EQ(rec.message, toCp437(c.blocked));
    EXPECT_TRUE(fits());
    fs::remove("save0.bmp");
    test::send(h.ps, key::Insert);
    EXPECT_EQ(rec.message, toCp437("save0.bmp enregistré"));

    fs::create_directory("record0.gif");
    test::send(h.ps, key::F12);
    EXPECT_FALSE(rec.recorder.running());
    EXPECT_EQ(rec.counter, 0);  // the number stays for the next F12
    EXPECT_NE(rec.message.find("record0.gif"), std::string::npos);
    EXPECT_EQ(rec.message.find("directory"), std::string::npos) << rec.message;
    EXPECT_TRUE(fits());
    fs::remove("record0.gif");
    test::send(h.ps, key::F12);
    EXPECT_TRUE(rec.recorder.running());
    EXPECT_EQ(rec.counter, 1);
    test::send(h.ps, key::F12);
    EXPECT_EQ(rec.message, toCp437("record0.gif enregistré"));
    test::send(h.ps, key::F12);  // record1.gif: the old message goes at once
    EXPECT_TRUE(rec.recorder.running());
    EXPECT_TRUE(rec.message.empty()) << rec.message;
    std::string error;
    EXPECT_TRUE(stopRecording(h.ps, 0, error)) << error;
    fs::current_path(before);
  }
}

TEST(Recording, TheSizeLimitEndsTheRecordingWithAMessage) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  Scratch dir;
  h.ps.recording.limit = 60000;  // the first frame fits, not many more
  std::string error;
  ASSERT_TRUE(startRecording(h.ps, dir.file("r.gif"), true, error)) << error;
  for (int i = 0; i < 2000 && h.ps.recording.recorder.running(); ++i) {
    runTurn(h.ps);
    recordTurn(h.ps);
    h.platform.endTurn(50);
  }
  EXPECT_FALSE(h.ps.recording.recorder.running());
  // The status line speaks the program's language (French here), standard
  // error English, as the other messages of a run.
  EXPECT_NE(h.ps.recording.message.find("limite de taille de 0 Mo"), std::string::npos)
      << h.ps.recording.message;
  EXPECT_NE(h.ps.recording.notice.find("size limit"), std::string::npos);
  EXPECT_TRUE(h.ps.recording.failure.empty());
  EXPECT_TRUE(test::readGif(dir.file("r.gif")).ok);
}

TEST(RecordingScenario, ScriptLinesAndTheEndOfTheRunFinishTheirRecordings) {
  const struct {
    const char* script;
    const char* args;
    const char* file;
  } cases[] = {
      {"record a.gif\nturns 30\nrecord stop\nturns 5\n", "--script s.txt", "a.gif"},
      // Still running at the end of the script, after Escape-y, at --frames.
      {"record b.gif\nturns 30\n", "--script s.txt", "b.gif"},
      {"record c.gif\nturns 10\nkey Escape\nkey y\n", "--script s.txt", "c.gif"},
      {nullptr, "--frames 25 --record d.gif", "d.gif"},
      {"key F12\nturns 10\nkey F12\n", "--script s.txt", "record0.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    test::Scenario s;
    if (c.script) s.write("s.txt", c.script);
    ASSERT_EQ(s.run(std::string("--headless --skip-demo ") + c.args), 0) << s.read("stderr.txt");
    const test::DecodedGif gif = test::readGif(s.path(c.file).string());
    ASSERT_TRUE(gif.ok);
    EXPECT_GE(gif.frames.size(), 1u);
    EXPECT_EQ(s.read("stderr.txt"), "");
  }
}

TEST(RecordingScenario, BadNamesAndFilesAreRefusedWithOneLine) {
  const struct {
    const char* script;
    const char* args;
    const char* message;
  } cases[] = {
      {nullptr, "--frames 5 --record out.mp4",
       "relwaves: cannot write record out.mp4: a recording is a .gif file\n"},
      {nullptr, "--frames 5 --capture shot.jpg",
       "relwaves: cannot write shot.jpg: a capture is a .png or a .bmp file\n"},
      {"turns 1\nrecord clip.avi\n", "--script s.txt",
       "relwaves: s.txt:2: cannot write record clip.avi: a recording is a .gif file\n"},
      {"capture x.tiff\n", "--script s.txt",
       "relwaves: s.txt:1: cannot write capture x.tiff: a capture is a .png or a .bmp file\n"},
      {"record no-dir/a.gif\n", "--script s.txt",
       "relwaves: s.txt:1: cannot write record no-dir/a.gif: No such file or directory\n"},
      {"record\n", "--script s.txt",
       "relwaves: s.txt:1: record needs a file name ending in .gif, or stop\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    test::Scenario s;
    if (c.script) s.write("s.txt", c.script);
    EXPECT_EQ(s.run(std::string("--headless --skip-demo ") + c.args), 2);
    EXPECT_EQ(s.read("stderr.txt"), c.message);
  }
}

TEST(RecordingScenario, AFailedWriteKeepsTheOldFileAndSaysSo) {
  // With a file size limit of 4 KiB the recording's GIF cannot be written
  // (see AFailedWriteKeepsTheOldFile for the captures).
  const struct {
    const char* script;
    const char* args;
    const char* target;
  } cases[] = {
      {nullptr, "--frames 20 --record out.gif", "out.gif"},
      {"record out.gif\nturns 20\nrecord stop\n", "--script s.txt", "out.gif"},
      {"key F12\nturns 20\nkey F12\n", "--script s.txt", "record0.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    test::Scenario s;
    if (c.script) s.write("s.txt", c.script);
    s.write(c.target, "old content");
    EXPECT_EQ(s.run(std::string("--headless --skip-demo ") + c.args, "trap '' XFSZ; ulimit -f 4;"),
              2);
    EXPECT_EQ(s.read(c.target), "old content");
    EXPECT_EQ(s.read("stderr.txt"), std::string("relwaves: cannot write record ") + c.target +
                                        ": " + std::strerror(EFBIG) + "\n");
    const std::string names = s.listing();
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), c.script ? 4 : 3) << names;
  }
}

TEST(RecordingScript, RecordLinesParse) {
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(parseScript("record  my clip.gif  # a comment\nrecord stop\nkey F12\n", out, error))
      << error;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, ScriptCommand::Kind::Record);
  EXPECT_EQ(out[0].path, "my clip.gif");
  EXPECT_EQ(out[1].kind, ScriptCommand::Kind::RecordStop);
  EXPECT_EQ(out[2].key, 0x186);  // 0x100 + the PC scan code of F12
}

}  // namespace
}  // namespace rw
