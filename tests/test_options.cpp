/*
 * Checks the command-line reader parseOptions and the usage text against the options a run can
 * take. The helper parse puts a program name in front of the given arguments, as a real argv has,
 * and gathers the return value, the filled Options and the error message into one Parsed value.
 * The tests cover the defaults, both the separate and the "=" spellings, the limits of each
 * number, repeats where the last one wins, and the rule that a headless run needs an end. They
 * also check that every refusal is one line that starts with the program name and names the faulty
 * option.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/options.h"

namespace rw {
namespace {

// Holds what one parseOptions call gave: ok is its return value, and options and error are the
// outputs it filled, default-constructed before the call.
struct Parsed {
  bool ok = false;
  Options options;
  std::string error;
};

// argv[0] is "relwaves", so the options start at index 1. The vector holds only pointers to string
// literals, which live for the whole run, so argv.data() stays valid through the call.
Parsed parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"relwaves"};
  argv.insert(argv.end(), args.begin(), args.end());
  Parsed p;
  p.ok = parseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
  return p;
}

TEST(Options, NoArgumentsGiveTheDefaults) {
  Parsed p = parse({});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.options.fullscreen);
  EXPECT_EQ(p.options.scale, 0);
  EXPECT_FALSE(p.options.integerScaling);  // fill
  // The defaults of -1 for the turn rate and the frame count lie outside what the parser accepts
  // for them (rates from 0, frames from 1), so they cannot be confused with a given value.
  EXPECT_EQ(p.options.turnRate, -1.0);
  EXPECT_FALSE(p.options.skipDemo);
  EXPECT_FALSE(p.options.headless);
  EXPECT_TRUE(p.options.scriptPath.empty());
  EXPECT_EQ(p.options.frames, -1);
  EXPECT_TRUE(p.options.dumpStatePath.empty());
  EXPECT_TRUE(p.options.capturePath.empty());
  EXPECT_FALSE(p.options.help);
  EXPECT_FALSE(p.options.version);
  EXPECT_TRUE(p.error.empty());
}

TEST(Options, EveryOptionInBothSpellings) {
  // The same run written with separate values and with "=" values.
  for (bool withEquals : {false, true}) {
    SCOPED_TRACE(withEquals ? "--opt=value" : "--opt value");
    // The value "a b.txt" holds a space, so the test shows a value is taken whole as one argument
    // and not split.
    Parsed p = withEquals ? parse({"--fullscreen", "--scale=3", "--turn-rate=62.5", "--skip-demo",
                                   "--headless", "--script=a b.txt", "--frames=1000",
                                   "--dump-state=out.json", "--capture=shot.bmp"})
                          : parse({"--fullscreen", "--scale", "3", "--turn-rate", "62.5",
                                   "--skip-demo", "--headless", "--script", "a b.txt", "--frames",
                                   "1000", "--dump-state", "out.json", "--capture", "shot.bmp"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.options.scale, 3);
    EXPECT_EQ(p.options.turnRate, 62.5);
    EXPECT_TRUE(p.options.skipDemo);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.scriptPath, "a b.txt");
    EXPECT_EQ(p.options.frames, 1000);
    EXPECT_EQ(p.options.dumpStatePath, "out.json");
    EXPECT_EQ(p.options.capturePath, "shot.bmp");
  }
}

// Scale 1 and 16 and turn rate 0 are the accepted bounds. The later parse shows 100000 is still a
// valid rate and that 9000000000 frames, beyond 2^32, fits.
TEST(Options, NumbersAtTheLimitsAndRepeatsLastWins) {
  Parsed p = parse({"--scale", "1", "--scale=16", "--turn-rate=0", "--frames", "1"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.scale, 16);
  EXPECT_EQ(p.options.turnRate, 0.0);
  EXPECT_EQ(p.options.frames, 1);

  p = parse({"--turn-rate", "100000", "--frames", "9000000000"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.turnRate, 100000.0);
  EXPECT_EQ(p.options.frames, 9000000000LL);

  // A repeat overrides an earlier value even when the later one is 0.0. The next parse shows that
  // 1 alone is taken, the smallest rate above 0.
  p = parse({"--turn-rate", "1", "--turn-rate=0.0"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.turnRate, 0.0);
  p = parse({"--turn-rate", "1"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.turnRate, 1.0);
}

TEST(Options, ScalingTakesIntegerOrFill) {
  Parsed p = parse({"--scaling", "integer"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.integerScaling);
  p = parse({"--scaling=fill"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.options.integerScaling);
  // The last one given wins, as for every option.
  p = parse({"--scaling=integer", "--scaling", "fill"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.options.integerScaling);

  p = parse({"--scaling", "stretch"});
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.error,
            "relwaves: --scaling needs integer (whole multiples) or fill (the whole display)");
}

// Only --frames or --script gives a headless run an end.
TEST(Options, HeadlessNeedsAnEnd) {
  EXPECT_TRUE(parse({"--headless", "--frames", "5"}).ok);
  EXPECT_TRUE(parse({"--headless", "--script", "s.txt"}).ok);
  // Nothing runs with --help or --version, so a missing end does not matter.
  EXPECT_TRUE(parse({"--headless", "--help"}).ok);
  EXPECT_TRUE(parse({"--version", "--headless"}).ok);

  // --headless alone is refused, and the message names the option.
  Parsed p = parse({"--headless"});
  EXPECT_FALSE(p.ok);
  EXPECT_NE(p.error.find("--headless"), std::string::npos) << p.error;
}

// One refused command line, without the program name.
struct BadCase {
  std::vector<const char*> args;
  const char* mentions;  // the message must name what is wrong
};

// Each case must fail, and its message must start with "relwaves: ", have no newline and contain
// the mentioned text.
TEST(Options, ErrorsAreOneClearLine) {
  const std::vector<BadCase> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--bogus=1"}, "--bogus"},
      {{"-h"}, "-h"},
      {{"save.txt"}, "save.txt"},
      {{"--", "extra"}, "extra"},
      {{"--scale"}, "--scale"},
      {{"--scale", "--fullscreen"}, "--scale"},
      {{"--script"}, "--script"},
      // A forgotten value must not swallow the option after it.
      {{"--script", "--headless"}, "--script"},
      {{"--script="}, "--script"},
      {{"--capture="}, "--capture"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "17"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--scale", "-2"}, "--scale"},
      {{"--scale", "2.0"}, "--scale"},
      {{"--scale="}, "--scale"},
      {{"--turn-rate", "-1"}, "--turn-rate"},
      {{"--turn-rate", "100000.5"}, "--turn-rate"},
      {{"--turn-rate", "1e3"}, "--turn-rate"},
      {{"--turn-rate", "inf"}, "--turn-rate"},
      {{"--turn-rate", "nan"}, "--turn-rate"},
      {{"--turn-rate", "."}, "--turn-rate"},
      {{"--turn-rate", "1.2.3"}, "--turn-rate"},
      // Below one turn a second the window would answer keys once a turn.
      {{"--turn-rate", "0.0000001"}, "--turn-rate"},
      {{"--turn-rate", "0.5"}, "--turn-rate"},
      {{"--turn-rate", "0.999"}, "--turn-rate"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--fullscreen=yes"}, "--fullscreen"},
      {{"--scaling"}, "--scaling"},
      {{"--scaling="}, "--scaling"},
      {{"--scaling", "Integer"}, "--scaling"},  // the names are lower case
      {{"--scaling", "2"}, "--scaling"},
  };
  for (const BadCase& c : cases) {
    std::vector<const char*> argv{"relwaves"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options options;
    std::string error;
    SCOPED_TRACE(c.args.front());
    EXPECT_FALSE(parseOptions(static_cast<int>(argv.size()), argv.data(), options, error));
    // rfind with a start of 0 can only match at position 0, so this is a starts-with test.
    EXPECT_EQ(error.rfind("relwaves: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// A value that is not a number at all still gets the message that states the whole range, word for
// word.
TEST(Options, ScaleMessageStatesTheRange) {
  Parsed p = parse({"--scale=abc"});
  EXPECT_EQ(p.error, "relwaves: --scale needs a whole number from 1 to 16");
}

TEST(Options, UsageListsEveryOption) {
  const std::string usage = usageText();
  for (const char* name :
       {"--fullscreen", "--scale", "--scaling", "--turn-rate", "--skip-demo", "--headless",
        "--script", "--frames", "--dump-state", "--capture", "--help", "--version"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  // The usage text ends with a newline, so it can be printed as it is.
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace rw
