// The program's own manual, shown under the button panel and scrolled with
// PgUp and PgDn, and the banner that tells how to stop the demonstration.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

inline constexpr int HelpLineCount = 265;

// The widest a help line may be, in characters.
inline constexpr int HelpLineColumns = 80;

// The help text as written, in UTF-8, at most HelpLineColumns characters a
// line.
extern const std::array<std::string_view, HelpLineCount> helpTextUtf8;

// The same lines in the chosen language and in code page 437, converted once
// on first use.
const std::vector<std::string>& helpLines();

// The red first row of the help area while the demonstration runs, in code
// page 437: F4 (screen 3) suggests F5 to make the picture smaller, the other
// screens suggest F4 to make it larger.
const std::string& demoBanner(int screen);

}  // namespace rw
