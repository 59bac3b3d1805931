// libFuzzer target for the two parsers of user input: scenario scripts and
// the command line. The first byte chooses the parser (even: script, odd:
// command line, whose arguments are the rest split at NUL bytes). Beyond
// the sanitizers' checks, it stops on any result the parsers promise never
// to give: a message that is not one short line, or accepted values out of
// their documented ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace {

// Longest accepted message: the fixed words, a script path and a quoted
// token are each bounded.
constexpr std::size_t MaxMessage = 400;

void require(bool condition, const char* what, const std::string& detail) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s: %s\n", what, detail.c_str());
  std::abort();
}

void checkMessage(const std::string& error) {
  require(!error.empty(), "a failure without a message", error);
  require(error.size() <= MaxMessage, "a message longer than its bound", error.substr(0, 200));
  for (char c : error) {
    const auto b = static_cast<unsigned char>(c);
    require(b >= 0x20 && b <= 0x7E, "a message with a raw byte", error);
  }
}

void fuzzScript(std::string_view text) {
  std::vector<rw::ScriptCommand> commands;
  std::string error;
  if (!rw::parseScript(text, commands, error)) {
    checkMessage(error);
    require(error.rfind("line ", 0) == 0, "a script message without its line", error);
    require(commands.empty(), "commands kept after an error", error);
    return;
  }
  using Kind = rw::ScriptCommand::Kind;
  for (const rw::ScriptCommand& c : commands) {
    require(c.line >= 1, "a command without its line", std::to_string(c.line));
    switch (c.kind) {
      case Kind::Key:
        require(c.key >= 0 && c.key <= 0xFFFF, "a key code out of range", std::to_string(c.key));
        break;
      case Kind::Move:
      case Kind::Press:
      case Kind::Release:
      case Kind::RightPress:
        require(c.x >= 0 && c.x <= 4095 && c.y >= 0 && c.y <= 4095, "a point out of range",
                std::to_string(c.x) + "," + std::to_string(c.y));
        break;
      case Kind::Turns:
        require(c.count >= 0, "a negative number of turns", std::to_string(c.count));
        break;
      case Kind::Wait:
        require(c.seconds >= 0 && c.seconds <= 1e300, "a bad wait", std::to_string(c.seconds));
        break;
      case Kind::Capture:
      case Kind::State:
      case Kind::Record:
      case Kind::SaveScene:
      case Kind::LoadScene: require(!c.path.empty(), "an empty file path", ""); break;
      case Kind::RecordStop: break;
    }
  }
}

void fuzzCommandLine(std::string_view rest) {
  std::vector<std::string> args{"relwaves"};
  for (;;) {
    const std::size_t nul = rest.find('\0');
    args.emplace_back(rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  rw::Options options;
  std::string error;
  if (!rw::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) {
    checkMessage(error);
    require(error.rfind("relwaves: ", 0) == 0, "a message without the program's name", error);
    return;
  }
  require(options.scale >= 0 && options.scale <= 16, "a scale out of range",
          std::to_string(options.scale));
  const double r = options.turnRate;
  require(r == -1 || r == 0 || (r >= 1 && r <= 100000), "a turn rate out of range",
          std::to_string(r));
  require(options.frames == -1 || options.frames >= 1, "a bad number of frames",
          std::to_string(options.frames));
  require(!options.headless || options.help || options.version || options.frames > 0 ||
              !options.scriptPath.empty(),
          "a headless run without an end", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    fuzzScript(rest);
  } else {
    fuzzCommandLine(rest);
  }
  return 0;
}
