/*
 * Parses the command line into Options in one pass. Each argument must be a long option: either a
 * flag that takes no value, or an option whose value follows after '=' or comes as the next
 * argument. The first fault stops the parse with one message that starts with the program's name.
 * Values are checked in applyValue, and after the loop a headless run must have a way to end.
 */
#include "app/options.h"

#include <optional>
#include <string_view>

#include "app/numbers.h"
#include "app/quoting.h"

namespace rw {
namespace {

// Bounds of --scale and --turn-rate; a turn rate of 0 is also accepted, outside these bounds.
constexpr int MaxScale = 16;
constexpr double MinTurnRate = 1.0;
constexpr double MaxTurnRate = 100000.0;

std::string fail(std::string_view what) { return "relwaves: " + std::string(what); }

// Stores the value of one option that takes a value; returns an empty string
// or the error message.
std::string applyValue(std::string_view name, std::string_view value, Options& out) {
  // Each option overwrites any earlier value, so when an option is repeated, the last one counts.
  if (name == "--scale") {
    auto n = parseWhole(value);
    // parseWhole accepts digits only, so "-2" and "2x" fail here, as do 0 and 17.
    if (!n || *n < 1 || *n > MaxScale) return fail("--scale needs a whole number from 1 to 16");
    out.scale = static_cast<int>(*n);
  } else if (name == "--turn-rate") {
    // Below one turn a second the shows would stand still, and a person
    // would not mean it: 0 (as fast as possible) or 1 to 100000.
    auto rate = parseDecimal(value);
    // Example: 0.5 fails because it is neither 0 nor at least 1; 0 passes and means unpaced;
    // 100000.5 fails.
    if (!rate || (*rate != 0.0 && *rate < MinTurnRate) || *rate > MaxTurnRate) {
      return fail(
          "--turn-rate needs 0 (as fast as possible) or a number of turns per second "
          "from 1 to 100000");
    }
    out.turnRate = *rate;
  } else if (name == "--scaling") {
    if (value == "integer") {
      out.integerScaling = true;
    } else if (value == "fill") {
      out.integerScaling = false;
    } else {
      return fail("--scaling needs integer (whole multiples) or fill (the whole display)");
    }
  } else if (name == "--lang") {
    // A name that languageNamed does not know leaves the option empty, and the parse fails.
    out.language = languageNamed(value);
    if (!out.language) {
      return fail(
          "--lang needs en (English), fr (French), de (German), es (Spanish) or "
          "it (Italian)");
    }
  } else if (name == "--frames") {
    auto n = parseWhole(value);
    if (!n || *n < 1) return fail("--frames needs a whole number of 1 or more");
    out.frames = *n;
  } else {
    // Every name reaching this branch is a path option listed by takesValue. The last branch
    // stores --capture, the only one left. An empty value such as --script= is refused.
    if (value.empty()) return fail(std::string(name) + " needs a file name");
    if (name == "--script") {
      out.scriptPath = value;
    } else if (name == "--dump-state") {
      out.dumpStatePath = value;
    } else if (name == "--record") {
      out.recordPath = value;
    } else if (name == "--scene") {
      out.scenePath = value;
    } else {
      out.capturePath = value;
    }
  }
  return {};
}

// Must list exactly the names that applyValue handles; a listed name that applyValue does not
// handle would be stored as the capture path.
bool takesValue(std::string_view name) {
  return name == "--scale" || name == "--scaling" || name == "--turn-rate" || name == "--frames" ||
         name == "--script" || name == "--dump-state" || name == "--capture" ||
         name == "--record" || name == "--scene" || name == "--lang";
}

// Returns the field a flag sets, or null when the name is not a flag; a flag given twice simply
// stays true.
bool* flagOf(std::string_view name, Options& out) {
  if (name == "--fullscreen") return &out.fullscreen;
  if (name == "--skip-demo") return &out.skipDemo;
  if (name == "--headless") return &out.headless;
  if (name == "--help") return &out.help;
  if (name == "--version") return &out.version;
  return nullptr;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  // Defaults come first, so a parse never keeps what an earlier call stored.
  out = Options{};
  error.clear();
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // One dash followed by anything but a second dash, such as -h, is an unknown short option. A
    // lone "-" falls through to the next check and is refused as an unexpected argument.
    if (!optionsEnded && arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      error = fail("unknown option " + escapedForMessage(arg, QuotedTokenLength) + " (try --help)");
      return false;
    }
    // After "--", every argument is refused as unexpected, even one that starts with "--".
    if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
      error = fail("unexpected argument " + quotedToken(arg) + " (try --help)");
      return false;
    }
    if (arg == "--") {
      // Conventional end of options; anything after it is a positional
      // argument, which this program does not take.
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Only the first '=' splits: --scene=a=b gives the name --scene and the value a=b.
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // Flags are tested before value options, so --headless=1 fails because the flag takes no
    // value.
    if (bool* flag = flagOf(name, out)) {
      if (value) {
        error = fail(std::string(name) + " takes no value");
        return false;
      }
      *flag = true;
      continue;
    }
    if (!takesValue(name)) {
      error =
          fail("unknown option " + escapedForMessage(name, QuotedTokenLength) + " (try --help)");
      return false;
    }
    if (!value) {
      // The next argument is the value, unless it is another option: a
      // forgotten value should not swallow the option that follows it.
      // A value that really starts with "--" can be given as --opt=value.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).substr(0, 2) == "--") {
        error = fail(std::string(name) + " needs a value");
        return false;
      }
      // ++i consumes the value, so with --scale 3 --fullscreen the loop goes on at --fullscreen.
      value = argv[++i];
    }
    if (std::string message = applyValue(name, *value, out); !message.empty()) {
      error = message;
      return false;
    }
  }
  // Checked after all arguments, since options may come in any order. A negative frames count
  // means --frames was not given. --help or --version lets a headless run through, because it ends
  // at once.
  if (out.headless && out.scriptPath.empty() && out.frames < 0 && !out.help && !out.version) {
    error = fail("--headless needs --script FILE or --frames N, or it would never end");
    return false;
  }
  return true;
}

// The --lang entry names the same five languages that the applyValue message lists.
std::string usageText() {
  return "Usage: relwaves [OPTION]...\n"
         "Teaches special relativity with waves.\n"
         "\n"
         "  --fullscreen        start full screen (F11 or Alt+Enter toggles it)\n"
         "  --scale N           show each pixel N times larger, N from 1 to 16\n"
         "  --scaling MODE      full screen scaling: fill (default) fills the display\n"
         "                      keeping the proportions; integer keeps whole multiples\n"
         "  --turn-rate N       run N turns per second in every show, N from 1 to 100000\n"
         "                      (0 = as fast as possible)\n"
         "  --skip-demo         start with the demonstration off (key A starts it)\n"
         "  --headless          run without a window (needs --script or --frames)\n"
         "  --script FILE       play the scenario script FILE\n"
         "  --frames N          end the run after N turns\n"
         "  --dump-state FILE   at the end, write the program state to FILE as JSON\n"
         "  --capture FILE      at the end, write a capture of the screen to FILE\n"
         "                      (FILE.png: a PNG; FILE.bmp: a BMP)\n"
         "  --record FILE.gif   record the animation of the whole run as an animated GIF\n"
         "  --scene FILE        start from the scene FILE (F9 saves one as sceneN.json)\n"
         "  --lang LANG         texts in LANG: en (English), fr (French), de (German),\n"
         "                      es (Spanish) or it (Italian); by default\n"
         "                      the locale's language, French where none fits\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n";
}

}  // namespace rw
