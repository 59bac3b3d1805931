// A seeded random-event soak of the whole program, headless: for each seed a
// random scenario script (keys, extended codes, clicks and drags anywhere,
// every screen, the help, the drawing mode, captures, recordings and state
// dumps) is played through the same run as `relwaves --headless --script`.
// After every turn the state must hold only finite numbers and no list past its
// capacity; built with the sanitizers, any memory or undefined-behaviour
// fault ends the run too. A failing seed prints the script that reproduces
// it.
//
//   relwaves_soak [--seeds FIRST-LAST] [--events N] [--check-every N]
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "platform/headless/headless_platform.h"
#include "state/program_state.h"

namespace {

namespace fs = std::filesystem;

class ScriptMaker {
 public:
  explicit ScriptMaker(std::uint64_t seed) : rng_(seed) {}

  std::string make(long long events) {
    std::string s;
    for (long long i = 0; i < events; ++i) s += event();
    return s;
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  std::string number(int n) { return std::to_string(below(n)); }
  std::string point() { return number(1024) + " " + number(768) + "\n"; }

  std::string event() {
    const int roll = below(1000);
    if (roll < 300) {
      // Any printable key: most are commands on some screen. Escape is
      // answered no, since yes would end the run.
      const char c = static_cast<char>(0x21 + below(0x7E - 0x21 + 1));
      return std::string("key ") + c + "\n";
    }
    if (roll < 330) return "key f\n";  // the drawing mode
    if (roll < 430) {
      static const char* const Screens[] = {"F1", "F2", "F3", "F4", "F5"};
      return std::string("key ") + Screens[below(5)] + "\n";
    }
    if (roll < 530) {
      static const char* const Named[] = {"Up", "Down", "Left", "Right", "PgUp", "PgDn", "Space"};
      return std::string("key ") + Named[below(7)] + " x" + std::to_string(1 + below(4)) + "\n";
    }
    if (roll < 545) return "key Escape\nkey n\n";
    if (roll < 565) {
      // Extended codes: the demonstration's background codes, the range of
      // function and cursor keys, and anything at all.
      static const int Codes[] = {0x308, 0x309};
      const int pick = below(3);
      const int code = pick < 2 ? Codes[pick] : (below(2) ? 0x100 + below(0x100) : below(0x10000));
      char text[16];
      std::snprintf(text, sizeof text, "0x%X", code);
      return std::string("key ") + text + "\n";
    }
    if (roll < 745) return "click " + point();
    if (roll < 800) return "rclick " + point();
    if (roll < 880) {
      std::string drag = "press " + point();
      for (int n = 1 + below(8); n > 0; --n) drag += "move " + point();
      return drag + "release " + point();
    }
    if (roll < 895) return "move " + point();
    if (roll < 985) return "turns " + std::to_string(1 + below(30)) + "\n";
    if (roll < 990) return "wait 0." + number(10) + "\n";
    if (roll < 992) return "key Insert\n";
    if (roll < 993) return "key F12\n";
    if (roll < 994) return below(2) ? "record soak.gif\n" : "record stop\n";
    if (roll < 997) return below(2) ? "capture soak.bmp\n" : "capture soak.png\n";
    return "state soak.json\n";
  }

  std::mt19937_64 rng_;
};

// The state after a turn: only finite numbers (the dump writes any other
// as null) and every mark list within its capacity.
bool stateIsSound(const rw::ProgramState& ps, std::string& error) {
  const rw::MarksState& m = ps.marks;
  const struct {
    const char* name;
    int count;
  } lists[] = {{"frameMarkCount", m.frameMarkCount},
               {"lineClockCount", m.lineClockCount},
               {"spaceClockCount", m.spaceClockCount}};
  for (const auto& list : lists) {
    if (list.count < 0 || list.count > rw::MarkListCapacity) {
      error = std::string("soak: ") + list.name + " is " + std::to_string(list.count);
      return false;
    }
  }
  const std::string json = rw::stateToJson(ps);
  if (const std::size_t at = json.find("null"); at != std::string::npos) {
    const std::size_t from = json.rfind('"', json.rfind('"', at) - 1);
    error =
        "soak: a number that is not finite in the state near " + json.substr(from, at - from + 4);
    return false;
  }
  return true;
}

bool parseRange(const std::string& text, long long& first, long long& last) {
  const std::size_t dash = text.find('-');
  try {
    first = std::stoll(text.substr(0, dash));
    last = dash == std::string::npos ? first : std::stoll(text.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return first <= last;
}

}  // namespace

int main(int argc, char** argv) {
  long long firstSeed = 1;
  long long lastSeed = 4;
  long long events = 2000;
  long long checkEvery = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    bool ok = true;
    if (name == "--seeds") {
      ok = parseRange(value, firstSeed, lastSeed);
    } else if (name == "--events") {
      ok = parseRange(value, events, events) && events > 0;
    } else if (name == "--check-every") {
      ok = parseRange(value, checkEvery, checkEvery) && checkEvery > 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "usage: relwaves_soak [--seeds FIRST-LAST] [--events N] [--check-every N]\n";
      return 2;
    }
  }

  // Captures of the Insert key land in the working folder: use a scratch one.
  std::string scratch = (fs::temp_directory_path() / "relwaves_soak_XXXXXX").string();
  if (!mkdtemp(scratch.data()) || ::chdir(scratch.c_str()) != 0) {
    std::cerr << "soak: cannot make a scratch folder\n";
    return 2;
  }

  long long failures = 0;
  for (long long seed = firstSeed; seed <= lastSeed; ++seed) {
    const std::string text = ScriptMaker(static_cast<std::uint64_t>(seed)).make(events);
    std::vector<rw::ScriptCommand> script;
    std::string error;
    if (!rw::parseScript(text, script, error)) {
      std::cerr << "soak: seed " << seed << " made a bad script: " << error << '\n';
      return 2;
    }
    rw::Options options;
    options.headless = true;
    options.skipDemo = seed % 2 == 0;  // odd seeds start with the demonstration running
    options.scriptPath = "soak.txt";
    options.frames = events * 100;  // an end even if the run were caught in a loop
    rw::HeadlessPlatform platform;
    long long turns = 0;
    const rw::TurnCheck check = [&](const rw::ProgramState& ps, std::string& message) {
      return ++turns % checkEvery != 0 || stateIsSound(ps, message);
    };
    const int status = rw::runProgram(options, platform, &script, check);
    std::cout << "soak: seed " << seed << ": " << events << " events, " << turns << " turns, "
              << (status == 0 ? "sound" : "FAILED") << std::endl;
    if (status != 0) {
      ++failures;
      std::cout
          << "soak: to reproduce, save the script between the lines below as soak.txt and run\n"
          << "  relwaves --headless" << (options.skipDemo ? " --skip-demo" : "")
          << " --script soak.txt\n----- soak.txt -----\n"
          << text << "----- end -----" << std::endl;
    }
  }
  ::chdir("/");
  fs::remove_all(scratch);
  std::cout << (lastSeed - firstSeed + 1 - failures) << " passed, " << failures << " failed"
            << std::endl;
  return failures == 0 ? 0 : 1;
}
