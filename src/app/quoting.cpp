/*
 * Makes user input printable in a one-line message: escapedForMessage cuts and escapes it, and
 * quotedToken and displayedPath apply it with their own length limits.
 */
#include "app/quoting.h"

namespace rw {

std::string escapedForMessage(std::string_view text, std::size_t maxBytes) {
  static constexpr char Hex[] = "0123456789abcdef";
  // The limit counts input bytes, so the result can reach four times maxBytes plus the three dots.
  const bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  std::string out;
  out.reserve(text.size() + 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c <= 0x7E) {
      out += ch;
    } else {
      out += "\\x";
      out += Hex[c >> 4];
      out += Hex[c & 0xF];
    }
  }
  if (cut) out += "...";
  return out;
}

std::string quotedToken(std::string_view token) {
  return "'" + escapedForMessage(token, QuotedTokenLength) + "'";
}

std::string displayedPath(std::string_view path) {
  return escapedForMessage(path, ShownPathLength);
}

}  // namespace rw
