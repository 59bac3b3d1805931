// The demonstration script and the standard set-up: the notation they are
// written in, landmarks of the tables, and how the main loop plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "app/state_dump.h"
#include "commands/demo_script.h"
#include "commands/demonstration.h"
#include "commands/start_up.h"
#include "commands/step_notation.h"
#include "scenario_support.h"
#include "test_support.h"
#include "ui/help_viewer.h"

namespace rw {
namespace {

TEST(StepNotation, ReadsEachKindOfEntryAndRejectsMalformedOnes) {
  struct Case {
    const char* entry;
    bool sound;
    int code;
    int count;
    int wait;
  };
  const Case cases[] = {
      {"p×1", true, 'p', 1, 0},
      {"0×1", true, '0', 1, 0},  // the digit key, not a number
      {"Right×0", true, key::Right, 0, 0},
      {"P×1/3", true, 'P', 1, 3},
      {"J×80/10", true, 'J', 80, 10},
      {"Up×51", true, key::Up, 51, 0},
      {"F4×1", true, key::F4, 1, 0},
      {"F5×1", true, key::F5, 1, 0},
      {"0x2A×1/5", true, '*', 1, 5},
      {"0x5f×1/7", true, '_', 1, 7},
      {"0x308×1", true, KeepBlackBackgroundCode, 1, 0},
      {"0x309×1", true, RestoreBackgroundCode, 1, 0},
      {"px1", false, 0, 0, 0},  // an x for the ×
      {"p\xC3"
       "1",
       false, 0, 0, 0},          // half of the ×
      {"×1", false, 0, 0, 0},    // no code
      {"p×", false, 0, 0, 0},    // no count
      {"p×1/", false, 0, 0, 0},  // no wait after the slash
      {"p×1/3s", false, 0, 0, 0},
      {"p×-1", false, 0, 0, 0},
      {"Down×1", false, 0, 0, 0},  // not a key name of the notation
      {"0x×1", false, 0, 0, 0},
      {"0x2G×1", false, 0, 0, 0},
      {"p×999999", false, 0, 0, 0},  // above the largest count
  };
  for (const Case& c : cases) {
    NotatedStep step{-7, -7, -7};
    EXPECT_EQ(readEntry(c.entry, step), c.sound) << c.entry;
    if (!c.sound) {
      EXPECT_EQ(step.code, -7) << c.entry;  // left alone
      continue;
    }
    EXPECT_EQ(step.code, c.code) << c.entry;
    EXPECT_EQ(step.count, c.count) << c.entry;
    EXPECT_EQ(step.waitSeconds, c.wait) << c.entry;
  }
}

TEST(StepNotation, AScriptIsSoundOnlyWithEveryEntryWellFormedAndTheRightNumberOfThem) {
  constexpr auto good = readScript<3>("a×1  Up×2/4\nb×0\n");
  static_assert(good.sound());
  EXPECT_EQ(good.steps[1].code, key::Up);
  EXPECT_EQ(good.steps[1].count, 2);
  EXPECT_EQ(good.steps[1].waitSeconds, 4);
  EXPECT_EQ(good.steps[2].code, 'b');

  const auto fewer = readScript<3>("a×1 b×1");
  EXPECT_FALSE(fewer.sound());
  EXPECT_EQ(fewer.entries, 2);
  const auto more = readScript<3>("a×1 b×1 c×1 d×1");
  EXPECT_FALSE(more.sound());
  EXPECT_EQ(more.entries, 4);
  const auto bad = readScript<3>("a×1 b1 c×");
  EXPECT_FALSE(bad.sound());
  EXPECT_EQ(bad.firstBadEntry, 1);
}

// Landmarks of the written demonstration, 20 steps to a row, stated here
// independently of the program's table.
TEST(DemoScript, HasTheWrittenLengthAndLandmarks) {
  EXPECT_EQ(DemoStepCount, 434);
  struct Landmark {
    int step;
    int code;
    int count;
    double wait;
  };
  const Landmark landmarks[] = {
      {0, 'p', 1, 0},  // the first entry of the first row
      {12, key::Right, 40, 0},
      {17, 'V', 200, 0},
      {18, 'P', 1, 3},
      {27, '*', 1, 5},
      {36, key::Right, 0, 0},  // passed over
      {61, key::Up, 200, 0},
      {142, 'j', 62, 5},
      {216, key::F5, 1, 0},  // the switch to the second half
      {217, KeepBlackBackgroundCode, 1, 0},
      {230, key::Right, 40, 0},  // step 12 again, on F5
      {342, '_', 1, 5},          // 5 s where the first half (step 122) waits 7
      {426, 'J', 80, 10},
      {432, key::F4, 1, 0},
      {433, RestoreBackgroundCode, 1, 0},
  };
  for (const Landmark& l : landmarks) {
    const DemoStep& s = demoScript[static_cast<std::size_t>(l.step)];
    EXPECT_EQ(s.code, l.code) << "step " << l.step;
    EXPECT_EQ(s.count, l.count) << "step " << l.step;
    EXPECT_EQ(s.waitSeconds, l.wait) << "step " << l.step;
  }
}

TEST(DemoScript, TheSetUpHasItsWrittenLengthAndLandmarksAndSends580Codes) {
  ASSERT_EQ(SetupStepCount, 35);
  // Written: p×1 I×1 N×1 ... Up×51 (step 11) ... V×200 (14) ... -×5 (23)
  // ... Q×1 J×30 V×200 P×1 (31 to 34).
  struct Landmark {
    int step;
    int code;
    int count;
  };
  const Landmark landmarks[] = {
      {0, 'p', 1},       {11, key::Up, 51}, {14, 'V', 200}, {23, '-', 5},
      {29, key::Up, 51}, {31, 'Q', 1},      {32, 'J', 30},  {34, 'P', 1},
  };
  for (const Landmark& l : landmarks) {
    const SetupStep& s = setupScript[static_cast<std::size_t>(l.step)];
    EXPECT_EQ(s.code, l.code) << "step " << l.step;
    EXPECT_EQ(s.count, l.count) << "step " << l.step;
  }
  int sends = 0;
  for (const SetupStep& s : setupScript) sends += s.count;
  EXPECT_EQ(sends, 580);
}

TEST(DemoScript, OnePassSendsAboutFourThousandCodesAndWaitsAboutSeventeenMinutes) {
  // Row by row, the written counts (steps with a count of at least 1) add
  // up to 319, 80, 219, 413, 18, 25, 20, 139, 139, 20, 735, 319, 279, 99,
  // 234, 18, 25, 20, 139, 139, 20 and 591: 4010 sends. The waits add up to
  // 4, 10, 18, 40, 30, 70, 55, 90, 52, 83, 76, 6, 8, 18, 40, 25, 68, 43, 90,
  // 52, 83 and 54: 1015 s, 16 min 55 s.
  int sends = 0;
  double waits = 0;
  for (const DemoStep& s : demoScript) {
    if (s.count < 1) continue;
    sends += s.count;
    waits += s.waitSeconds;
  }
  EXPECT_EQ(sends, 4010);
  EXPECT_EQ(waits, 1015.0);
  EXPECT_NEAR(sends, 4000, 100);
  EXPECT_NEAR(waits / 60, 17, 0.5);
}

// The main loop with the demonstration running, as after start-up.
class Demo : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void key(int code) { test::queueKey(h.platform, code); }
  // Puts the demonstration at `step`, due now.
  void dueAt(int step) {
    h.ps.demo.demoStep = step;
    h.ps.demo.demoRepeat = 0;
    h.ps.demo.demoStepDue = true;
  }
  int turn() {
    runTurn(h.ps);
    return h.ps.loop.commandCode;
  }
  test::Harness h;
  static constexpr std::int64_t Second = 1000000000;
};

TEST_F(Demo, StartsWithStepZeroDueAndItReplacesAKeyOfTheSameTurn) {
  EXPECT_EQ(h.ps.demo.demoRunning, 1);
  EXPECT_EQ(h.ps.demo.demoStepDue, 1);
  EXPECT_EQ(h.ps.demo.demoWait, 0.0);  // the wait of step 0
  key('W');
  EXPECT_EQ(turn(), 'p');
  EXPECT_EQ(h.ps.loop.extraDelay, 0);  // the W was lost
  EXPECT_EQ(h.platform.queuedEventCount(), 0);
  EXPECT_EQ(h.ps.demo.demoStep, 1);
  // Step 0 waits 0 s: step 1 (N) goes out on the very next turn.
  EXPECT_EQ(turn(), 'N');
}

TEST_F(Demo, OtherKeysActDuringAWaitAndTheDemonstrationGoesOn) {
  h.platform.advanceNs(Second / 2);
  dueAt(18);  // P, then 3 s of wait
  EXPECT_EQ(turn(), 'P');
  EXPECT_EQ(h.ps.demo.demoWait, 3.0);
  key('W');
  EXPECT_EQ(turn(), 'W');
  EXPECT_EQ(h.ps.loop.extraDelay, 1000);
  EXPECT_EQ(h.ps.loop.savedExtraDelay, 1000);
  EXPECT_EQ(h.ps.demo.demoRunning, 1);
  key('w');
  EXPECT_EQ(turn(), 'w');
  EXPECT_EQ(h.ps.loop.extraDelay, 0);

  // Sent at 0.5 s of a whole calendar second, the wait ends when the
  // calendar has moved on by 3, at 3.0 s: 2.5 s later.
  h.platform.advanceNs(3 * Second - 1000 - h.platform.nowNs());
  runTurn(h.ps);
  EXPECT_EQ(h.ps.demo.demoStep, 19);
  EXPECT_EQ(h.ps.demo.demoStepDue, 0);
  h.platform.advanceNs(1000);
  EXPECT_EQ(turn(), '3');
  EXPECT_EQ(h.ps.demo.demoStep, 20);
}

TEST_F(Demo, RepeatedSendsRunAtFullSpeedThenTheUsersSlowdownComesBack) {
  h.ps.loop.extraDelay = h.ps.loop.savedExtraDelay = 5000;
  dueAt(17);  // V x 200, then P
  const std::int64_t start = h.platform.nowNs();
  for (int i = 1; i <= 200; ++i) {
    ASSERT_EQ(turn(), 'V') << "send " << i;
    if (i < 200) {
      EXPECT_EQ(h.ps.loop.extraDelay, 0);
      EXPECT_EQ(h.ps.demo.demoRepeat, i);
    }
  }
  EXPECT_EQ(h.ps.loop.extraDelay, 5000);
  EXPECT_EQ(h.ps.demo.demoRepeat, 0);
  EXPECT_EQ(h.ps.demo.demoStep, 18);
  // Only the first turn, still slowed down when it began, waited its 20 ms.
  EXPECT_EQ(h.platform.nowNs() - start, 20000000);
  EXPECT_EQ(turn(), 'P');  // step 17 waits 0 s
}

TEST_F(Demo, StepsWithCountZeroArePassedOverWithoutWaiting) {
  // 35 '0' then 36 Right x 0 and 37 z; 83 L, 84..86 count 0, 87 K, 88 and 89
  // count 0, 90 K x 4.
  struct Case {
    int from;
    std::vector<int> codes;
    int stepAfter;
  };
  const Case cases[] = {
      {35, {'0', 'z'}, 38},
      {83, {'L', 'K', 'K'}, 90},
  };
  for (const Case& c : cases) {
    dueAt(c.from);
    const std::int64_t start = h.platform.nowNs();
    for (int code : c.codes) EXPECT_EQ(turn(), code) << "from step " << c.from;
    EXPECT_EQ(h.ps.demo.demoStep, c.stepAfter);
    EXPECT_EQ(h.platform.nowNs(), start);
  }
}

TEST_F(Demo, TheLastStepWrapsToTheFirst) {
  // Looked at before the dispatch, which turns the code into 'c'.
  dueAt(433);
  nextScriptedCode(h.ps);
  EXPECT_EQ(h.ps.loop.commandCode, RestoreBackgroundCode);
  EXPECT_EQ(h.ps.demo.demoStep, 0);
  EXPECT_EQ(turn(), 'p');
}

TEST_F(Demo, KeyARestartsFromStepZeroWhileRunningAndOnceStopped) {
  dueAt(205);  // Up x 90, then 12 s
  for (int i = 0; i < 90; ++i) turn();
  EXPECT_EQ(h.ps.demo.demoStep, 206);
  key('A');
  EXPECT_EQ(turn(), 'A');
  EXPECT_EQ(h.ps.demo.demoStep, 0);
  EXPECT_EQ(h.ps.demo.demoStepDue, 1);
  EXPECT_EQ(turn(), 'p');

  h.ps.demo.demoRunning = h.ps.demo.demoStepDue = false;  // as --skip-demo leaves it
  h.ps.demo.demoStep = 300;
  turn();
  key('A');
  turn();
  EXPECT_EQ(h.ps.demo.demoRunning, 1);
  EXPECT_EQ(turn(), 'p');
}

bool hasColour(const Surface& s, int x1, int y1, int x2, int y2, Colour c) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (s.pixelAt(x, y) == c) return true;
    }
  }
  return false;
}

TEST_F(Demo, SpaceStopsItAndTheSetUpPlaysItsCodesOnConsecutiveTurnsWithoutDrawing) {
  turn();
  Surface& screen = h.platform.screen();
  const ScreenColours& colours = h.ps.screen.colours;
  const int helpTop = helpAreaTop(h.ps);
  EXPECT_TRUE(hasColour(screen, 0, helpTop, 711, helpTop + 15, colours.red));  // the banner

  // Space, and two keys typed while the set-up plays.
  key(key::Space);
  key('W');
  key('x');
  std::vector<int> codes{turn()};
  EXPECT_EQ(h.ps.demo.demoRunning, 0);
  EXPECT_EQ(h.ps.demo.demoStepDue, 0);
  EXPECT_EQ(h.ps.demo.setupRunning, 1);
  EXPECT_FALSE(hasColour(screen, 0, helpTop, 711, helpTop + 15, colours.red));

  // The message, 38 characters of 8 pixels centred over the 1024 pixels of
  // the animation window: x = 512 - 152 = 360, in yellow.
  Surface expected(1024, 16);
  expected.clear(0);
  drawText(expected, 360, 0, SetupMessage, h.ps.screen.styles.overlayText);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 1024; ++x) {
      if (expected.pixelAt(x, y) == colours.yellow) {
        ASSERT_EQ(screen.pixelAt(x, y), colours.yellow) << x << "," << y;
      }
    }
  }

  // A pixel of the animation window that any frame would clear.
  screen.pixel(600, 300, colours.nearWhite);
  const std::int64_t clock = h.platform.nowNs();
  while (h.ps.demo.setupRunning) {
    codes.push_back(turn());
    ASSERT_EQ(h.platform.queuedEventCount(), 2);
    ASSERT_LE(codes.size(), 600u);
  }
  EXPECT_EQ(screen.pixelAt(600, 300), colours.nearWhite);
  EXPECT_EQ(h.platform.nowNs(), clock);

  std::vector<int> scripted;
  for (const SetupStep& step : setupScript) scripted.insert(scripted.end(), step.count, step.code);
  EXPECT_EQ(codes, scripted);
  EXPECT_EQ(codes.size(), 580u);

  // Control is back: the next turn draws and takes the first waiting key.
  EXPECT_EQ(turn(), 'W');
  EXPECT_NE(screen.pixelAt(600, 300), colours.nearWhite);
  EXPECT_EQ(h.ps.demo.setupRunning, 0);
  EXPECT_EQ(h.ps.demo.demoRunning, 0);
}

TEST_F(Demo, TheSetUpRunsWithoutSlowdownAndRestoresTheUsersOne) {
  h.ps.loop.extraDelay = h.ps.loop.savedExtraDelay = 7000;
  turn();
  key(key::Space);
  turn();
  EXPECT_EQ(h.ps.loop.extraDelay, 0);
  EXPECT_EQ(turnsPerSecond(h.ps, -1), 0.0);  // nothing drawn, nothing to pace
  while (h.ps.demo.setupRunning) turn();
  EXPECT_EQ(h.ps.loop.extraDelay, 7000);
  EXPECT_EQ(turnsPerSecond(h.ps, 25), 25.0);
}

// Whole headless runs of the program.

TEST(DemoScenario, OneWholePassRunsHeadless) {
  // At 2 turns a second (few turns, so that the run stays cheap) each send
  // takes 0.5 s: the 4010 sends take 2005 s. A wait of w s lasts between
  // w - 1 and w s of the whole-second calendar, plus at most one turn; the
  // 203 waits add up to 1015 s. One pass thus ends between
  // 2005 + 1015 - 203 = 2817 s and 2005 + 1015 + 101.5 = 3121.5 s.
  test::Scenario s;
  std::string script;
  constexpr int Every = 20;
  constexpr int Dumps = 160;  // up to 3200 s
  for (int i = 1; i <= Dumps; ++i) {
    script += "wait " + std::to_string(Every) + "\nstate s" + std::to_string(i) + ".json\n";
  }
  s.write("pass.txt", script);
  ASSERT_EQ(s.run("--headless --turn-rate 2 --script pass.txt"), 0);

  int previous = 0;
  int wraps = 0;
  for (int i = 1; i <= Dumps; ++i) {
    const std::string name = "s" + std::to_string(i) + ".json";
    ASSERT_TRUE(s.exists(name)) << name;
    const int step = static_cast<int>(test::jsonNumber(s.read(name), "demoStep"));
    if (step < previous) {
      ++wraps;
      // Steps 429 to 433 and the first ones of the next pass follow the
      // last wait at once.
      EXPECT_GE(previous, 420);
      EXPECT_LE(step, 30);
      EXPECT_GE(Every * i, 2817);
      EXPECT_LE(Every * (i - 1), 3122);
      std::cout << "one pass ended between " << Every * (i - 1) << " s and " << Every * i
                << " s of program time\n";
    }
    previous = step;
  }
  EXPECT_EQ(wraps, 1);
}

// The value of "name": in a dump, as written (an array stays one line).
std::string jsonText(const std::string& json, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + name + "\": ([^\n]*?),?\n"))) return "";
  return m[1];
}

TEST(DemoScenario, EveryPassRunsOnTheDefaultBackground) {
  // Three passes at 2 turns a second (at most 3122 s each, see above). At
  // steps 100 and 300 of every pass (F4 and F5) the background must be the
  // one the program starts with: dark blue, (0, 0, 140).
  test::Scenario s;
  std::string script;
  constexpr int Every = 20;
  constexpr int Dumps = 480;
  for (int i = 1; i <= Dumps; ++i) {
    script += "wait " + std::to_string(Every) + "\nstate s" + std::to_string(i) + ".json\n";
  }
  s.write("passes.txt", script);
  ASSERT_EQ(s.run("--headless --turn-rate 2 --script passes.txt"), 0);

  const int checkedSteps[] = {100, 300};
  std::vector<std::string> seen;  // "pass p, step n, screen f: background"
  int pass = 0;
  int previous = 0;
  std::size_t nextCheck = 0;
  for (int i = 1; i <= Dumps && pass < 3; ++i) {
    const std::string json = s.read("s" + std::to_string(i) + ".json");
    const int step = static_cast<int>(test::jsonNumber(json, "demoStep"));
    if (step < previous) {
      ++pass;
      nextCheck = 0;
    }
    previous = step;
    if (pass < 3 && nextCheck < std::size(checkedSteps) && step >= checkedSteps[nextCheck]) {
      const std::string background = jsonText(json, "backgroundColour");
      const int screen = static_cast<int>(test::jsonNumber(json, "screenIndex"));
      EXPECT_EQ(background, "[0, 0, 140]") << "pass " << pass + 1 << ", step " << step;
      EXPECT_EQ(screen, nextCheck == 0 ? 3 : 4) << "pass " << pass + 1 << ", step " << step;
      seen.push_back(std::to_string(pass) + ":" + std::to_string(nextCheck));
      ++nextCheck;
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0:0", "0:1", "1:0", "1:1", "2:0", "2:1"}));
}

// The dump without the demonstration's own record of where it stood.
std::string withoutDemoBookkeeping(const std::string& json) {
  static const std::regex demoField("\n *\"(demoStep|demoRepeat|demoStepStart|demoWait)\": [^\n]*");
  return std::regex_replace(json, demoField, "");
}

// The lines of two dumps that differ, a few at most.
std::string differingLines(const std::string& a, const std::string& b) {
  std::istringstream as(a);
  std::istringstream bs(b);
  std::string la;
  std::string lb;
  std::string out;
  int shown = 0;
  bool moreA = true;
  bool moreB = true;
  while (shown < 8 && (moreA || moreB)) {
    la.clear();
    lb.clear();
    moreA = static_cast<bool>(std::getline(as, la));
    moreB = static_cast<bool>(std::getline(bs, lb));
    if (la != lb) {
      out += "- " + la + "\n+ " + lb + "\n";
      ++shown;
    }
  }
  return out;
}

TEST(DemoScenario, SpaceAtDifferentStepsLeavesTheSameStandardState) {
  // Whole runs of the program, stopped at 5 turns a second; the set-up
  // takes 580 turns. The key p typed with the space bar waits for the end of
  // the set-up and then stops the clock, so that every run is seen at the
  // same time after it. Two stops come after the user turned the background
  // black with c, or switched on the S1 button. Stops further into the
  // pass are the next test's, which reaches them without the waits.
  //
  // The standard state must be one state: equal in every recorded field but
  // the demonstration's bookkeeping, right after the set-up and after each
  // probe. The probes show values the set-up itself never sets, which a
  // stop late in a pass once left behind: the plane wave's direction (n),
  // the half periods of shape 3 (3), the line clocks of Show 2 (I, L), the
  // follow reference of the line shows (g), and the periods of Show 7's
  // sub-shows (L x4, O x3).
  struct Stop {
    int seconds;
    int screen;        // where the demonstration stands when stopped
    std::string keys;  // typed just before the space bar
  };
  const Stop stops[] = {{3, 3, ""}, {119, 3, ""}, {61, 3, "key c\n"}, {300, 3, "key q\n"}};
  const char* const probes[] = {
      "", "key n\n", "key 3\n", "key I\nkey L\n", "key g\n", "key L x4\nkey O x3\n"};
  std::vector<std::string> first;
  std::vector<int> stoppedAt;
  for (const Stop& stop : stops) {
    const int seconds = stop.seconds;
    test::Scenario s;
    std::string script = "wait " + std::to_string(seconds) + "\n" + stop.keys +
                         "turns 1\nstate before.json\nkey Space\nkey p\nturns 600\n";
    for (std::size_t i = 0; i < std::size(probes); ++i) {
      script += std::string(probes[i]) + "turns 3\nstate after" + std::to_string(i) + ".json\n";
    }
    s.write("stop.txt", script);
    ASSERT_EQ(s.run("--headless --turn-rate 5 --script stop.txt"), 0);
    const std::string before = s.read("before.json");
    stoppedAt.push_back(static_cast<int>(test::jsonNumber(before, "demoStep")));
    EXPECT_EQ(test::jsonNumber(before, "screenIndex"), stop.screen) << "at " << seconds << " s";
    if (stop.keys == "key c\n") {
      EXPECT_EQ(jsonText(before, "backgroundColour"), "[0, 0, 0]");
    } else if (stop.keys == "key q\n") {
      EXPECT_EQ(test::jsonNumber(before, "s1Button"), 1);
    } else if (stop.keys == "key E\n") {
      EXPECT_EQ(test::jsonNumber(before, "s0Button"), 1);
    }
    const std::string after = s.read("after0.json");
    EXPECT_EQ(test::jsonNumber(after, "setupRunning"), 0);
    EXPECT_EQ(test::jsonNumber(after, "demoRunning"), 0);
    EXPECT_EQ(test::jsonNumber(after, "screenIndex"), 3) << "stopped at " << seconds << " s";
    EXPECT_EQ(jsonText(after, "backgroundColour"), "[0, 0, 140]") << "stopped at " << seconds;
    for (std::size_t i = 0; i < std::size(probes); ++i) {
      const std::string state =
          withoutDemoBookkeeping(s.read("after" + std::to_string(i) + ".json"));
      if (first.size() <= i) {
        first.push_back(state);
        continue;
      }
      const std::string differences = differingLines(first[i], state);
      EXPECT_TRUE(differences.empty())
          << "stopped at " << seconds << " s, step " << stoppedAt.back() << ", after the probe \""
          << probes[i] << "\":\n"
          << differences;
    }
  }
  // The stops without keys, listed first in time order, reached later and
  // later steps.
  for (std::size_t i = 1; i < std::size(stops) && stops[i].keys.empty(); ++i) {
    EXPECT_GT(stoppedAt[i], stoppedAt[i - 1]);
  }
}

// The same claim at every part of a pass, F4's and F5's: the
// demonstration's codes up to a step are sent straight to the dispatch (its
// waits would cost a whole run each), a few frames drawn, then the space bar
// stops it and the set-up plays turn by turn. After the set-up and after
// each probe, the state is one and the same whatever step was reached. The
// stops include the steps where a run once left another plane-wave
// direction (146 vs 177), other periods in Show 7 (about 190), another N of
// shape 3 (about 130) and other line clocks (about 70).
TEST(DemoStop, SpaceAfterAnyStepOfThePassLeavesTheSameStandardState) {
  const int stopSteps[] = {0,   12,  27,  45,  70,  100, 130, 146, 160, 177,
                           190, 216, 217, 260, 300, 342, 380, 426, 433};
  const int probes[][4] = {{'p', 0, 0, 0},    {'n', 0, 0, 0}, {'3', 0, 0, 0},
                           {'I', 'L', 0, 0},  {'g', 0, 0, 0}, {'L', 'L', 'L', 'L'},
                           {'O', 'O', 'O', 0}};
  const auto frames = [](test::Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
      runTurn(h.ps);
      h.platform.endTurn(60);
    }
  };
  std::vector<std::string> first;
  for (int stop : stopSteps) {
    SCOPED_TRACE(::testing::Message() << "stopped at step " << stop);
    test::Harness h;
    initProgramState(h.ps);
    for (int step = 0; step < stop; ++step) {
      test::send(h.ps, demoScript[idx(step)].code, demoScript[idx(step)].count);
    }
    // The demonstration stands at the stop, waiting.
    DemoState& d = h.ps.demo;
    d.demoStep = stop;
    d.demoStepDue = false;
    d.demoWait = 1e9;
    frames(h, 5);
    test::queueKey(h.platform, key::Space);
    for (int turn = 0; turn < 700 && (d.setupRunning || d.demoRunning); ++turn) frames(h, 1);
    ASSERT_FALSE(d.setupRunning);
    ASSERT_FALSE(d.demoRunning);
    for (std::size_t i = 0; i < std::size(probes); ++i) {
      for (int code : probes[i]) {
        if (code) test::send(h.ps, code);
      }
      frames(h, 3);
      const std::string state = withoutDemoBookkeeping(stateToJson(h.ps));
      if (first.size() <= i) {
        first.push_back(state);
        continue;
      }
      const std::string differences = differingLines(first[i], state);
      EXPECT_TRUE(differences.empty()) << "after probe " << i << ":\n" << differences;
    }
  }
}

}  // namespace
}  // namespace rw
