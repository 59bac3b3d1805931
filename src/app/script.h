// Scenario scripts: a text file of commands (keys, mouse, waits, captures,
// state dumps) that drives the program as a user would.
//
// Syntax, one command a line:
//   key K [xN]       K: one printable ASCII character, a key name (Up Down
//                    Left Right PgUp PgDn Insert Escape Space F1..F5 F9 F12, case
//                    sensitive) or a hex code 0x0..0xFFFF; xN repeats it N
//                    times (1 to 100000)
//   text STRING      every character after the single separating space is
//                    one key; the rest of the line is taken as it stands
//   move X Y, press X Y, release X Y, rclick X Y, click X Y
//                    mouse at (X, Y), each 0 to 4095; click = press + release
//   turns N          N >= 0 turns with no new event
//   wait S           S >= 0 seconds (decimal) with no new event
//   capture FILE, state FILE, record FILE
//                    FILE is the rest of the line with surrounding blanks
//                    removed; a capture is a BMP or, named .png, a PNG
//   record stop      ends the recording that `record FILE` started
//   save-scene FILE  writes the scene (what F9 saves) to FILE
//   load-scene FILE  goes on from the scene in FILE; a file that exists is
//                    checked before the script starts, and every one is
//                    read at its turn (a bad one then ends the run, the
//                    state unchanged)
//
// Comments: a line whose first non-blank character is '#' is a comment, and
// on a command line a '#' that follows a blank starts a trailing comment.
// Two exceptions keep '#' typeable: the key argument of `key` is taken before
// comments are looked for (so `key #` and `key # x3` queue the '#' key), and
// `text` takes the whole rest of its line, '#' included. `key 0x23` is the
// '#' key too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rw {

struct ScriptCommand {
  enum class Kind {
    Key,
    Move,
    Press,
    Release,
    RightPress,
    Turns,
    Wait,
    Capture,
    State,
    Record,
    RecordStop,
    SaveScene,
    LoadScene
  };
  Kind kind = Kind::Key;
  int key = -1;         // Key: the command code
  int x = 0, y = 0;     // Move, Press, Release, RightPress
  long long count = 0;  // Turns
  double seconds = 0;   // Wait
  std::string path;     // Capture, State, Record, SaveScene, LoadScene
  int line = 0;         // 1-based line of the script it came from
};

// The largest N accepted by `key K xN`, so that a typo cannot make a script
// queue billions of events.
inline constexpr long long MaxKeyRepeat = 100000;

// Parses a whole script. `key K xN`, `text` and `click` expand into one
// command per event. On failure returns false and sets error to
// "line N: <what>".
bool parseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);

// Reads and parses the script file at path. Errors:
// "relwaves: cannot read script PATH: <reason>" or
// "relwaves: PATH:N: <what>".
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace rw
