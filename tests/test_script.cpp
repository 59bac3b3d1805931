/*
 * Tests the script parser and loader: parseScript turns text into ScriptCommand values, each
 * holding a kind, a key code, coordinates, a count, seconds or a path, and the source line.
 * loadScript reads a file and reports errors as "relwaves: path:line: message". parseOk and
 * parseError wrap parseScript and also check the pairing it must keep: success leaves the error
 * empty, and failure leaves the command list empty. The ScriptFile fixture gives each file test a
 * fresh temporary folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/script.h"

namespace rw {
namespace {

using Kind = ScriptCommand::Kind;

// For text that must parse. A failure is recorded as a test failure, but the commands are still
// returned, so the caller's size checks fail visibly instead of the test stopping here.
std::vector<ScriptCommand> parseOk(std::string_view text) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_TRUE(parseScript(text, out, error)) << error;
  EXPECT_TRUE(error.empty());
  return out;
}

// For text that must be refused. It returns the message and checks that nothing was kept, since a
// rejected script yields no commands at all.
std::string parseError(std::string_view text) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_FALSE(parseScript(text, out, error)) << text;
  EXPECT_TRUE(out.empty());
  return error;
}

TEST(Script, KeyNamesCharactersAndCodes) {
  // Codes of the named keys: Escape and Space are their ASCII codes, the
  // others 0x100 plus the PC scan code.
  const struct {
    const char* token;
    int code;
  } cases[] = {
      {"Up", 0x148},      {"Down", 0x150},   {"Left", 0x14B},  {"Right", 0x14D}, {"PgUp", 0x149},
      {"PgDn", 0x151},    {"Insert", 0x152}, {"Escape", 0x1B}, {"Space", 0x20},  {"F1", 0x13B},
      {"F2", 0x13C},      {"F3", 0x13D},     {"F4", 0x13E},    {"F5", 0x13F},    {"a", 'a'},
      {"A", 'A'},         {"*", '*'},        {"(", '('},       {"_", '_'},       {"0", '0'},
      {"x", 'x'},         {"~", '~'},        {"0x308", 0x308}, {"0x23", '#'},    {"0x0", 0},
      {"0xFFFF", 0xFFFF}, {"0Xab", 0xAB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    auto cmds = parseOk(std::string("key ") + c.token);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, Kind::Key);
    EXPECT_EQ(cmds[0].key, c.code);
    EXPECT_EQ(cmds[0].line, 1);
  }
}

TEST(Script, HashKeyAndComments) {
  auto cmds = parseOk(
      "# a comment line\n"
      "   # an indented comment\n"
      "\n"
      "key #\n"
      "key # x3   # three hashes\n"
      "key q # quit\n"
      "\t\n");
  ASSERT_EQ(cmds.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cmds[i].key, '#');
    EXPECT_EQ(cmds[i].line, i == 0 ? 4 : 5);
  }
  EXPECT_EQ(cmds[4].key, 'q');
  EXPECT_EQ(cmds[4].line, 6);
}

TEST(Script, RepeatExpands) {
  auto cmds = parseOk("key Up x4\nkey x x2");
  ASSERT_EQ(cmds.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cmds[i].key, 0x148);
  EXPECT_EQ(cmds[4].key, 'x');
  EXPECT_EQ(cmds[5].key, 'x');
  EXPECT_EQ(cmds[5].line, 2);
}

TEST(Script, TextTypesTheRestOfTheLine) {
  // One separating space; what follows, spaces and '#' included, is typed.
  auto cmds = parseOk("text  a# b\r\n");
  // After the one separating space, " a# b" is typed: the trailing \r of the CRLF ending is
  // dropped, and '#' is typed rather than starting a comment.
  const std::string typed = " a# b";
  ASSERT_EQ(cmds.size(), typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(cmds[i].kind, Kind::Key);
    EXPECT_EQ(cmds[i].key, typed[i]);
  }
}

TEST(Script, MouseCommands) {
  auto cmds = parseOk(
      "move 10 20\n"
      "press 0 0\n"
      "release 4095 4095\n"
      "rclick 7 8 # right button\n"
      "click 100 200\n");
  // The five lines give six commands, because click becomes a Press and then a Release at the same
  // point and on the same line. rclick becomes a single RightPress. Coordinates 0 and 4095 are
  // accepted; 4096 is refused in the bad-line cases.
  const struct {
    Kind kind;
    int x, y, line;
  } expected[] = {
      {Kind::Move, 10, 20, 1},     {Kind::Press, 0, 0, 2},     {Kind::Release, 4095, 4095, 3},
      {Kind::RightPress, 7, 8, 4}, {Kind::Press, 100, 200, 5}, {Kind::Release, 100, 200, 5},
  };
  ASSERT_EQ(cmds.size(), std::size(expected));
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cmds[i].kind, expected[i].kind);
    EXPECT_EQ(cmds[i].x, expected[i].x);
    EXPECT_EQ(cmds[i].y, expected[i].y);
    EXPECT_EQ(cmds[i].line, expected[i].line);
  }
}

TEST(Script, TurnsWaitCaptureState) {
  auto cmds = parseOk(
      "turns 0\n"
      "turns 250\n"
      "wait 1.5\n"
      "wait 0\n"
      "capture   shots/first shot.bmp   # after the keys\n"
      "state out.json\n");
  ASSERT_EQ(cmds.size(), 6u);
  EXPECT_EQ(cmds[0].kind, Kind::Turns);
  EXPECT_EQ(cmds[0].count, 0);
  EXPECT_EQ(cmds[1].count, 250);
  EXPECT_EQ(cmds[2].kind, Kind::Wait);
  EXPECT_EQ(cmds[2].seconds, 1.5);
  EXPECT_EQ(cmds[3].seconds, 0.0);
  EXPECT_EQ(cmds[4].kind, Kind::Capture);
  // The path keeps its inner space but loses the surrounding spaces and the trailing comment.
  EXPECT_EQ(cmds[4].path, "shots/first shot.bmp");
  EXPECT_EQ(cmds[5].kind, Kind::State);
  EXPECT_EQ(cmds[5].path, "out.json");
  EXPECT_EQ(cmds[5].line, 6);
}

TEST(Script, BadLinesAreErrorsWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 1", "line 1: unknown command 'jump'"},
      {"key a\n\nKey a", "line 3: unknown command 'Key'"},
      {"key", "line 1: key needs a key"},
      {"key up", "line 1: unknown key 'up'"},
      {"key ab", "line 1: unknown key 'ab'"},
      {"key #comment", "line 1: unknown key '#comment'"},
      {"key 0x", "line 1: unknown key '0x'"},
      {"key 0x10000", "line 1: unknown key '0x10000'"},
      {"key 0xg", "line 1: unknown key '0xg'"},
      {"key a x0", "line 1: bad repeat 'x0'"},
      {"key a 3", "line 1: bad repeat '3'"},
      {"key a x100001", "line 1: bad repeat 'x100001'"},
      {"key a x2 x3", "line 1: too many arguments to key"},
      {"text", "line 1: text needs"},
      {"text ", "line 1: text needs"},
      {"text caf\xc3\xa9", "line 1: text can only type printable ASCII characters (character 4"},
      {"text a\tb", "line 1: text can only type printable ASCII characters (character 2"},
      {"move 1", "line 1: move needs X and Y"},
      {"click", "line 1: click needs X and Y"},
      {"press 1 2 3", "line 1: too many arguments to press"},
      {"release 4096 0", "line 1: bad coordinate '4096'"},
      {"rclick -1 0", "line 1: bad coordinate '-1'"},
      {"move 1 2#3", "line 1: bad coordinate '2#3'"},
      {"move 1.5 2", "line 1: bad coordinate '1.5'"},
      {"turns", "line 1: turns needs"},
      {"turns -1", "line 1: bad number of turns '-1'"},
      {"turns 1 2", "line 1: too many arguments to turns"},
      {"turns 99999999999999999999", "line 1: bad number of turns"},
      {"wait", "line 1: wait needs"},
      {"wait -0.5", "line 1: bad number of seconds '-0.5'"},
      {"wait 1e3", "line 1: bad number of seconds '1e3'"},
      {"wait nan", "line 1: bad number of seconds 'nan'"},
      {"capture", "line 1: capture needs a file name"},
      {"capture   # nothing", "line 1: capture needs a file name"},
      {"state", "line 1: state needs a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string error = parseError(c.text);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Script, AnErrorAfterGoodLinesKeepsNothing) {
  std::vector<ScriptCommand> out;
  std::string error;
  // The bad third line throws away the two good commands before it.
  EXPECT_FALSE(parseScript("key a\nturns 3\nwait x\n", out, error));
  EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
  EXPECT_TRUE(out.empty());
}

class ScriptFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in pattern's own buffer, so pattern then names the real folder.
    // The ASSERT stops the test if no folder could be made.
    std::string pattern = testing::TempDir() + "relwaves_script_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(ScriptFile, LoadsAFile) {
  // CRLF endings parse like LF. F4 is 0x100 plus scan code 0x3E, which gives 0x13E.
  const std::string path = write("ok.txt", "key F4\r\nturns 2\r\n");
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(loadScript(path, out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, 0x13E);
  EXPECT_EQ(out[1].kind, Kind::Turns);
  EXPECT_EQ(out[1].count, 2);
}

TEST_F(ScriptFile, ParseErrorNamesFileAndLine) {
  const std::string path = write("bad.txt", "key a\n\nmove 1\n");
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_FALSE(loadScript(path, out, error));
  EXPECT_EQ(error, "relwaves: " + path + ":3: move needs X and Y");
  EXPECT_TRUE(out.empty());
}

TEST_F(ScriptFile, UnreadableFileGivesTheReason) {
  std::vector<ScriptCommand> out;
  std::string error;
  // The reason is the strerror text of the failure, here ENOENT for a file that does not exist.
  const std::string missing = (dir_ / "missing.txt").string();
  EXPECT_FALSE(loadScript(missing, out, error));
  EXPECT_EQ(error, "relwaves: cannot read script " + missing + ": " + std::strerror(ENOENT));

  // A directory opens but cannot be read as a file.
  EXPECT_FALSE(loadScript(dir_.string(), out, error));
  EXPECT_EQ(error, "relwaves: cannot read script " + dir_.string() + ": " + std::strerror(EISDIR));
}

}  // namespace
}  // namespace rw
