// User input shown in a message: one line, of bounded length, and without
// raw bytes that a terminal could take for control codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

// The longest piece of a bad token quoted in a message, and of a file name.
inline constexpr std::size_t QuotedTokenLength = 40;
inline constexpr std::size_t ShownPathLength = 160;

// The first maxBytes bytes of text, "..." after them when text is longer;
// a byte outside printable ASCII shows as \xHH and a backslash as \\.
std::string escapedForMessage(std::string_view text, std::size_t maxBytes);

// A bad token in single quotes: 'abc', 'a\x00b', 'aaaa...'.
std::string quotedToken(std::string_view token);

// A file name as it appears in a message (not quoted, so that messages keep
// their "cannot write PATH: reason" form).
std::string displayedPath(std::string_view path);

}  // namespace rw
