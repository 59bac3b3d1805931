// Whole headless runs of the program, driven by the command line and scripts.
#include <cerrno>
#include <cstring>

#include "scenario_support.h"

namespace rw {
namespace {

using test::jsonNumber;
using test::le32;

TEST(Scenario, StartUpDefaults) {
  test::Scenario s;
  ASSERT_EQ(s.run("--headless --skip-demo --frames 1 --dump-state s.json"), 0);
  const std::string j = s.read("s.json");
  EXPECT_EQ(jsonNumber(j, "screenIndex"), 3);
  EXPECT_EQ(jsonNumber(j, "showIndex"), 0);
  EXPECT_EQ(jsonNumber(j, "waveIndex"), 3);
  EXPECT_EQ(jsonNumber(j, "componentMode"), 2);
  EXPECT_EQ(jsonNumber(j, "dt"), 0.0025);
  EXPECT_EQ(jsonNumber(j, "dtSpaceShows"), 0.0225);
  EXPECT_EQ(jsonNumber(j, "lastActiveButton"), 70);
  EXPECT_EQ(jsonNumber(j, "dispersive"), 0);
  EXPECT_EQ(jsonNumber(j, "s2Activated"), 0);
  EXPECT_EQ(jsonNumber(j, "selectedSystem"), -1);
  EXPECT_EQ(jsonNumber(j, "demoRunning"), 0);  // --skip-demo
  EXPECT_EQ(jsonNumber(j, "saveCounter"), 0);
  // One turn has passed: the time moved by one step.
  EXPECT_EQ(jsonNumber(j, "simTime"), 0.0025);
  EXPECT_NE(j.find("\"backgroundColour\": [0, 0, 140]"), std::string::npos);
}

TEST(Scenario, EscapeEndsOnlyAfterYes) {
  test::Scenario s;
  s.write("quit.txt",
          "key Escape\nkey n\nstate mid.json\n"
          "key Escape\nkey y\nstate after.json\n");
  EXPECT_EQ(s.run("--headless --skip-demo --script quit.txt --frames 100"), 0);
  EXPECT_TRUE(s.exists("mid.json"));     // the first question was answered no
  EXPECT_FALSE(s.exists("after.json"));  // the second one ended the run
}

TEST(Scenario, CaptureOnF4HasTheBitmapLayout) {
  test::Scenario s;
  ASSERT_EQ(s.run("--headless --skip-demo --frames 2 --capture c.bmp --dump-state s.json"), 0);
  const std::string b = s.read("c.bmp");
  ASSERT_EQ(b.size(), 786486u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(le32(b, 2), 786486u);
  EXPECT_EQ(le32(b, 10), 1078u);
  EXPECT_EQ(le32(b, 14), 40u);
  EXPECT_EQ(le32(b, 18), 1024u);
  EXPECT_EQ(le32(b, 22), 767u);

  // The palette holds the program's colours; find the screen colour and the
  // dark blue background and check where they are.
  auto paletteIndexOf = [&](int r, int g, int bl) {
    for (int i = 0; i < 256; ++i) {
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
      if (static_cast<std::uint8_t>(b[at]) == bl && static_cast<std::uint8_t>(b[at + 1]) == g &&
          static_cast<std::uint8_t>(b[at + 2]) == r && b[at + 3] == 0)
        return i;
    }
    return -1;
  };
  const int screenColour = paletteIndexOf(0, 0, 60);
  const int darkBlue = paletteIndexOf(0, 0, 140);
  const int grey = paletteIndexOf(128, 128, 128);
  ASSERT_GE(screenColour, 0);
  ASSERT_GE(darkBlue, 0);
  ASSERT_GE(grey, 0);
  // Rows are stored bottom-up from screen row 767 to screen row 1.
  auto pixel = [&](int x, int y) {
    return static_cast<std::uint8_t>(b[1078 + static_cast<std::size_t>(767 - y) * 1024 + x]);
  };
  EXPECT_EQ(pixel(600, 1), darkBlue);  // the animation window
  EXPECT_EQ(pixel(600, 391), darkBlue);
  EXPECT_EQ(pixel(600, 392), screenColour);  // the status band below it
  EXPECT_EQ(pixel(600, 403), screenColour);
  EXPECT_EQ(pixel(1023, 767), screenColour);
  // "inactivated" in grey at (714, 421), 8x8 cells: the 'i' stem is in the
  // first cell, and the status title's first letter at (0, 394).
  int greyInS2 = 0;
  int greyInTitle = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      greyInS2 += pixel(714 + x, 421 + y) == grey;
      greyInTitle += pixel(x, 394 + y) == grey;
    }
  EXPECT_GT(greyInS2, 3);
  EXPECT_GT(greyInTitle, 8);
}

TEST(Scenario, InsertSavesNumberedCaptures) {
  test::Scenario s;
  s.write("ins.txt", "key Insert x2\nturns 1\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script ins.txt --dump-state s.json"), 0);
  EXPECT_EQ(s.read("save0.bmp").size(), 786486u);
  EXPECT_EQ(s.read("save1.bmp").size(), 786486u);
  EXPECT_FALSE(s.exists("save2.bmp"));
  EXPECT_EQ(jsonNumber(s.read("s.json"), "saveCounter"), 2);
}

TEST(Scenario, BadInputGivesStatusTwoAndOneLine) {
  struct Case {
    const char* script;  // nullptr: no script file
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "--bogus", "--bogus"},
      {nullptr, "--headless --frames 1 --dump-state /nonexistent-dir/s.json",
       "/nonexistent-dir/s.json"},
      {nullptr, "--headless --script missing.txt", "missing.txt"},
      {"key Up\nfly 3 4\n", "--headless --script bad.txt", "bad.txt:2"},
      {"state /nonexistent-dir/x.json\n", "--headless --skip-demo --script bad.txt",
       "bad.txt:1: cannot write /nonexistent-dir/x.json: No such file or directory"},
      {"turns 1\ncapture .\n", "--headless --skip-demo --script bad.txt",
       "bad.txt:2: cannot write capture .: Is a directory"},
      {nullptr, "--headless --frames 1 --capture /proc/self/c.bmp",
       "cannot write /proc/self/c.bmp"},
      {nullptr, "--headless --frames 1 --dump-state .", "cannot write .: Is a directory"},
  };
  for (const Case& c : cases) {
    test::Scenario s;
    if (c.script) s.write("bad.txt", c.script);
    EXPECT_EQ(s.run(c.args), 2) << c.args;
    const std::string err = s.read("stderr.txt");
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// Without a window, --turn-rate 0 moves the virtual clock as the default
// pacing does (unpaced, it would not move and a wait would never end): the
// two runs leave the same state, with and without the demonstration, whose
// pauses are measured on that clock too.
TEST(Scenario, HeadlessTurnRateZeroRunsOnTheDefaultClock) {
  for (const char* demo : {"--skip-demo ", ""}) {
    SCOPED_TRACE(demo);
    test::Scenario s;
    // Ten seconds take the demonstration past its first pauses (step 19's
    // among them) to about step 26.
    s.write("wait.txt", "key F5\nwait 1\nkey F2\nwait 9\nstate s.json\n");
    ASSERT_EQ(s.run(std::string("--headless ") + demo + "--turn-rate 0 --script wait.txt"), 0);
    const std::string unpaced = s.read("s.json");
    ASSERT_EQ(s.run(std::string("--headless ") + demo + "--script wait.txt"), 0);
    EXPECT_EQ(unpaced, s.read("s.json"));
    EXPECT_GT(jsonNumber(unpaced, "simTime"), 0.0);
    if (*demo == '\0') {
      EXPECT_GT(jsonNumber(unpaced, "demoStep"), 19);
    }
  }
}

TEST(Scenario, OutputsAreCheckedBeforeTheFirstTurn) {
  // The bad capture comes after a state line: had the run started, the
  // state file would exist.
  test::Scenario s;
  s.write("late.txt", "turns 3\nstate early.json\nturns 3\ncapture no-dir/c.bmp\n");
  EXPECT_EQ(s.run("--headless --skip-demo --script late.txt"), 2);
  EXPECT_EQ(s.read("stderr.txt"),
            "relwaves: late.txt:4: cannot write capture no-dir/c.bmp: No such file or directory\n");
  EXPECT_FALSE(s.exists("early.json"));
}

TEST(Scenario, AFailedWriteKeepsTheOldFile) {
  // With a file size limit of 4 blocks (4 KiB) a state dump (larger) or a
  // capture (786 KB) fails part way, as on a full disk; SIGXFSZ is ignored
  // so the write reports EFBIG instead of ending the program.
  const struct {
    const char* script;
    const char* args;
    const char* target;
    const char* message;
  } cases[] = {
      {nullptr, "--headless --skip-demo --frames 1 --dump-state out", "out", "cannot write out: "},
      {nullptr, "--headless --skip-demo --frames 1 --capture out", "out",
       "cannot write capture out: "},
      {"state out\n", "--headless --skip-demo --script run.txt", "out", "cannot write out: "},
      {"capture out\n", "--headless --skip-demo --script run.txt", "out",
       "cannot write capture out: "},
      {"key Insert\nturns 1\n", "--headless --skip-demo --script run.txt", "save0.bmp",
       "cannot write capture save0.bmp: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args) + (c.script ? std::string(" with ") + c.script : ""));
    test::Scenario s;
    if (c.script) s.write("run.txt", c.script);
    s.write(c.target, "old content");
    const int status = s.run(c.args, "trap '' XFSZ; ulimit -f 4;");
    EXPECT_EQ(s.read(c.target), "old content");
    // Nothing but the files written above and the two output logs: no
    // temporary file is left.
    const std::string names = s.listing();
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), c.script ? 4 : 3) << names;
    EXPECT_EQ(status, 2);
    EXPECT_EQ(s.read("stderr.txt"),
              std::string("relwaves: ") + c.message + std::strerror(EFBIG) + "\n");
  }
}

TEST(Scenario, BadTokensAreQuotedShortAndEscaped) {
  test::Scenario s;
  s.write("long.txt", "key " + std::string(2000000, 'z') + "\n");
  s.write("raw.txt", std::string("turns 1\njump\0\x1b[2Jx\n", 20));
  EXPECT_EQ(s.run("--headless --script long.txt"), 2);
  EXPECT_EQ(s.read("stderr.txt"),
            "relwaves: long.txt:1: unknown key '" + std::string(40, 'z') + "...'\n");
  EXPECT_EQ(s.run("--headless --script raw.txt"), 2);
  EXPECT_EQ(s.read("stderr.txt"), "relwaves: raw.txt:2: unknown command 'jump\\x00\\x1b[2Jx'\n");
}

}  // namespace
}  // namespace rw
