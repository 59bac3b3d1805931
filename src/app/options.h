// The command line of relwaves: what the user asked for before anything is
// drawn.
#pragma once

#include <optional>
#include <string>

#include "platform/i18n.h"

namespace rw {

struct Options {
  bool fullscreen = false;
  int scale = 0;                // 0 = pick the largest factor that fits the desktop
  bool integerScaling = false;  // full screen at whole multiples only (--scaling integer)
  double turnRate = -1;         // turns per second; -1 = default pacing, 0 = unpaced
  bool skipDemo = false;
  bool headless = false;
  std::string scriptPath;
  long long frames = -1;  // -1 = no limit on the number of turns
  std::string dumpStatePath;
  std::string capturePath;
  std::string recordPath;            // a GIF of the animation over the whole run
  std::string scenePath;             // a scene to start from
  std::optional<Language> language;  // none: the locale decides
  bool help = false;
  bool version = false;
};

// Parses argv[1..argc-1] into out. Options take their value either as the
// next argument ("--scale 2") or after an equals sign ("--scale=2"); a
// repeated option keeps its last value. On failure returns false and sets
// error to one line (no trailing newline) starting with "relwaves: ".
// When --help or --version is given, the check that a headless run has an
// end is skipped, since nothing will run.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The text printed by --help: a usage line and one line per option, ending
// with a newline.
std::string usageText();

}  // namespace rw
