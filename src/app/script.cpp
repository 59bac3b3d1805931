/*
 * Parses a script, one command per line, into ScriptCommand entries tagged with their line
 * numbers. parseLines splits the text into lines and skips blank and comment lines. It hands each
 * remaining line to a fresh LineParser, which dispatches on the first word and appends one or more
 * commands. The first bad line stops parsing; parseScript and loadScript then empty the output and
 * format the message, with or without the file name.
 */
#include "app/script.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "app/numbers.h"
#include "app/quoting.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace rw {
namespace {

// Inclusive upper bounds: a point's coordinate may be at most 4095, and a 0x key code at most
// 0xFFFF.
constexpr int MaxCoordinate = 4095;
constexpr int MaxKeyCode = 0xFFFF;

struct ParseError {
  int line = 0;
  std::string what;
};

struct NamedKey {
  std::string_view name;
  int code;
};

// Names a script may use for keys that have no printable character; the lookup is exact and
// case-sensitive, so "up" is refused.
constexpr NamedKey NamedKeys[] = {
    {"Up", key::Up},       {"Down", key::Down}, {"Left", key::Left},     {"Right", key::Right},
    {"PgUp", key::PgUp},   {"PgDn", key::PgDn}, {"Insert", key::Insert}, {"Escape", key::Escape},
    {"Space", key::Space}, {"F1", key::F1},     {"F2", key::F2},         {"F3", key::F3},
    {"F4", key::F4},       {"F5", key::F5},     {"F9", key::F9},         {"F12", key::F12},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

// Only spaces and tabs count as blanks here and in nextWord; any other byte belongs to a word.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next blank-separated word off the front of s.
std::string_view nextWord(std::string_view& s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  std::size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// Cuts a trailing comment: a '#' at the start of s or right after a blank.
std::string_view withoutComment(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A '#' inside a word is kept, so "shot#2.png" stays whole, while "shot.png #2" loses "#2".
    // The blank before the '#' remains for trimmed or words to drop.
    if (s[i] == '#' && (i == 0 || isBlank(s[i - 1]))) return s.substr(0, i);
  }
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> result;
  for (std::string_view w = nextWord(s); !w.empty(); w = nextWord(s)) result.push_back(w);
  return result;
}

std::optional<int> parseKey(std::string_view token) {
  // Tried in order: a single printable character stands for its own code ("a" gives 97), then a
  // name from NamedKeys, then 0x or 0X with hex digits that must all be consumed ("0x152" gives
  // 338).
  if (token.size() == 1 && isPrintable(token[0])) return static_cast<unsigned char>(token[0]);
  for (const NamedKey& named : NamedKeys) {
    if (token == named.name) return named.code;
  }
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    std::string_view hex = token.substr(2);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec == std::errc() && end == hex.data() + hex.size() && value <= MaxKeyCode) {
      return static_cast<int>(value);
    }
  }
  return std::nullopt;
}

// Parses one command line into out (appending); returns an error message or
// an empty string.
class LineParser {
 public:
  // Made afresh for each line. Every parse method checks all its arguments before its first add,
  // so a bad line appends nothing.
  LineParser(int lineNumber, std::vector<ScriptCommand>& out) : line_(lineNumber), out_(out) {}

  std::string parse(std::string_view command, std::string_view rest) {
    using Kind = ScriptCommand::Kind;
    if (command == "key") return parseKeyCommand(rest);
    if (command == "text") return parseText(rest);
    if (command == "move") return parsePoint(command, rest, {Kind::Move});
    if (command == "press") return parsePoint(command, rest, {Kind::Press});
    if (command == "release") return parsePoint(command, rest, {Kind::Release});
    if (command == "rclick") return parsePoint(command, rest, {Kind::RightPress});
    if (command == "click") return parsePoint(command, rest, {Kind::Press, Kind::Release});
    if (command == "turns") return parseTurns(rest);
    if (command == "wait") return parseWait(rest);
    if (command == "capture") return parsePath(Kind::Capture, command, rest);
    if (command == "state") return parsePath(Kind::State, command, rest);
    if (command == "record") return parseRecord(rest);
    if (command == "save-scene") return parsePath(Kind::SaveScene, command, rest);
    if (command == "load-scene") return parsePath(Kind::LoadScene, command, rest);
    return "unknown command " + quotedToken(command);
  }

 private:
  ScriptCommand& add(ScriptCommand::Kind kind) {
    ScriptCommand& c = out_.emplace_back();
    c.kind = kind;
    c.line = line_;
    return c;
  }

  void addKey(int code) { add(ScriptCommand::Kind::Key).key = code; }

  std::string parseKeyCommand(std::string_view rest) {
    // The key is read before comments are cut, so that `key #` is the '#' key.
    std::string_view token = nextWord(rest);
    if (token.empty())
      return "key needs a key: a character, a name such as Up, or a code such as 0x152";
    std::optional<int> code = parseKey(token);
    if (!code) return "unknown key " + quotedToken(token);
    std::vector<std::string_view> args = words(withoutComment(rest));
    long long repeat = 1;
    if (!args.empty()) {
      std::optional<long long> n;
      // A repeat is 'x' followed by a whole number, so "x3" gives 3. "x", "3" and "x0" all get the
      // bad-repeat message, and that check comes before the too-many-arguments check.
      if (args[0].size() > 1 && args[0][0] == 'x') n = parseWhole(args[0].substr(1));
      if (!n || *n < 1 || *n > MaxKeyRepeat) {
        return "bad repeat " + quotedToken(args[0]) + ": write xN with N from 1 to 100000";
      }
      repeat = *n;
    }
    if (args.size() > 1) return "too many arguments to key";
    for (long long i = 0; i < repeat; ++i) addKey(*code);
    return {};
  }

  std::string parseText(std::string_view rest) {
    // One separating blank; everything after it is typed as it stands.
    if (rest.size() < 2) return "text needs the characters to type";
    // rest still starts with the blank that ended the word text, and exactly that one character is
    // dropped. So "text  hi" types a space, h and i, and a '#' is typed rather than starting a
    // comment.
    std::string_view typed = rest.substr(1);
    for (std::size_t i = 0; i < typed.size(); ++i) {
      if (!isPrintable(typed[i])) {
        return "text can only type printable ASCII characters (character " + std::to_string(i + 1) +
               " is not one)";
      }
    }
    for (char c : typed) addKey(static_cast<unsigned char>(c));
    return {};
  }

  std::string parsePoint(std::string_view command, std::string_view rest,
                         std::initializer_list<ScriptCommand::Kind> kinds) {
    std::vector<std::string_view> args = words(withoutComment(rest));
    if (args.size() < 2) return std::string(command) + " needs X and Y";
    if (args.size() > 2) return "too many arguments to " + std::string(command);
    int xy[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      std::optional<long long> n = parseWhole(args[i]);
      // A value above 4095 is refused here; anything parseWhole refuses gets the same message.
      if (!n || *n > MaxCoordinate) {
        return "bad coordinate " + quotedToken(args[i]) + ": write a whole number from 0 to 4095";
      }
      xy[i] = static_cast<int>(*n);
    }
    for (ScriptCommand::Kind kind : kinds) {
      ScriptCommand& c = add(kind);
      c.x = xy[0];
      c.y = xy[1];
    }
    return {};
  }

  std::string parseTurns(std::string_view rest) {
    std::vector<std::string_view> args = words(withoutComment(rest));
    if (args.empty()) return "turns needs a number of turns";
    if (args.size() > 1) return "too many arguments to turns";
    std::optional<long long> n = parseWhole(args[0]);
    if (!n)
      return "bad number of turns " + quotedToken(args[0]) + ": write a whole number of 0 or more";
    add(ScriptCommand::Kind::Turns).count = *n;
    return {};
  }

  std::string parseWait(std::string_view rest) {
    std::vector<std::string_view> args = words(withoutComment(rest));
    if (args.empty()) return "wait needs a number of seconds";
    if (args.size() > 1) return "too many arguments to wait";
    std::optional<double> s = parseDecimal(args[0]);
    if (!s)
      return "bad number of seconds " + quotedToken(args[0]) + ": write a number of 0 or more";
    add(ScriptCommand::Kind::Wait).seconds = *s;
    return {};
  }

  std::string parsePath(ScriptCommand::Kind kind, std::string_view command, std::string_view rest) {
    // The file name is the rest of the line after the comment and the outer blanks are cut. Inner
    // blanks stay, so "capture my shot.png" names "my shot.png".
    std::string_view path = trimmed(withoutComment(rest));
    if (path.empty()) return std::string(command) + " needs a file name";
    add(kind).path = path;
    return {};
  }

  // `record FILE` starts recording to FILE, `record stop` stops.
  std::string parseRecord(std::string_view rest) {
    // Only the exact word stop, comments and outer blanks aside, stops recording. The .gif ending
    // of a file name is not checked here; checkOutputs checks it before the run.
    if (trimmed(withoutComment(rest)) == "stop") {
      add(ScriptCommand::Kind::RecordStop);
      return {};
    }
    const std::string error = parsePath(ScriptCommand::Kind::Record, "record", rest);
    // parsePath fails only on an empty name, and its message is replaced by one that also offers
    // stop.
    return error.empty() ? error : "record needs a file name ending in .gif, or stop";
  }

  int line_;
  std::vector<ScriptCommand>& out_;
};

std::optional<ParseError> parseLines(std::string_view text, std::vector<ScriptCommand>& out) {
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline is taken whole. A trailing newline ends the loop without
    // counting an extra empty line.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Lines ending in CRLF lose the carriage return, which isBlank does not count as a blank.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view rest = line;
    std::string_view command = nextWord(rest);
    // Blank lines and lines whose first word starts with '#' are skipped but still counted, so
    // reported numbers match the file.
    if (command.empty() || command.front() == '#') continue;
    std::string what = LineParser(lineNumber, out).parse(command, rest);
    if (!what.empty()) return ParseError{lineNumber, std::move(what)};
  }
  return std::nullopt;
}

}  // namespace

bool parseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
  // The output is cleared first and again on failure, so the caller never keeps commands from an
  // earlier script or a partial parse.
  out.clear();
  error.clear();
  if (std::optional<ParseError> e = parseLines(text, out)) {
    out.clear();
    error = "line " + std::to_string(e->line) + ": " + e->what;
    return false;
  }
  return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  error.clear();
  std::string text;
  std::string reason;
  if (!readTextFile(path, std::string::npos, text, reason)) {
    error = "relwaves: cannot read script " + displayedPath(path) + ": " + reason;
    return false;
  }
  if (std::optional<ParseError> e = parseLines(text, out)) {
    out.clear();
    // Formatted as "relwaves: PATH:N: what", the same form checkScenes and checkOutputs use for a
    // script line.
    error = "relwaves: " + displayedPath(path) + ":" + std::to_string(e->line) + ": " + e->what;
    return false;
  }
  return true;
}

}  // namespace rw
