// Scenes: what is on the screen saved as a JSON file, and a run started
// from one. A scene holds the recorded fields of the state (the groups of
// the state dump) under a format name and version,
//   {"relwaves-scene": 1, "loop": {...}, "show": {...}, ...}
// without what is not the lesson's: the demonstration and the standard
// set-up (a scene starts with both off), the file counters, the last
// command's and input's bookkeeping, the constant tables that start-up
// builds, the screen's constants (they follow from its index) and the clock
// texts (written again from the clocks).
//
// A scene comes from anyone: every value is checked (type, finite number,
// range, list length, index) before anything changes, and a bad scene is
// refused with one line naming the field, "scene: PATH: what". Keys the
// program does not know are refused too, as are missing ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

struct ProgramState;

inline constexpr std::string_view SceneFormatName = "relwaves-scene";
inline constexpr int SceneFormatVersion = 1;
// The largest scene text read; a saved scene is far smaller.
inline constexpr std::size_t SceneSizeLimit = 1 << 20;

// The scene of the state, as JSON text.
std::string sceneToJson(const ProgramState& ps);

// Reads the scene text into the state, rebuilding the screen from it as the
// program's own set-up does. Empty when loaded; else the one-line reason,
// and the state is unchanged.
std::string loadScene(ProgramState& ps, std::string_view text);

// Checks the scene text without a state to load it into: the reason, or
// empty when it would load.
std::string checkScene(std::string_view text);

// The scene of the state start-up gives, before any screen is set up: the
// same text for every run of this version, so that a scene can travel as
// its differences from it (the page's links do).
std::string startUpSceneJson();

// Reads a scene file, at most SceneSizeLimit bytes: false with the reason.
bool readSceneFile(const std::string& path, std::string& text, std::string& reason);

// The file of F9: scene<N>.json, N from 0 to 999 as the captures.
std::string sceneFileName(int counter);

// F9: the scene written to sceneN.json in the current folder (on a platform
// that hands scenes to its page instead, handed over), N then moving on.
// The status line says so, as for a capture.
void saveSceneKey(ProgramState& ps);

}  // namespace rw
