// Input quoted in messages stays one short, readable line.
#include <gtest/gtest.h>

#include <string>

#include "app/quoting.h"

namespace rw {
namespace {

// Tokens keep at most 40 characters inside the quotes, and longer ones gain "..." before the
// closing quote, so 41 'a's show as 40 and "...". Control bytes, 0x7f and non-ASCII bytes become
// \x with two lowercase hex digits, and a backslash is doubled.
TEST(Quoting, TokensAreCutAndEscaped) {
  const struct {
    std::string token;
    std::string shown;
  } cases[] = {
      {"jump", "'jump'"},
      {"", "''"},
      {std::string(40, 'a'), "'" + std::string(40, 'a') + "'"},
      {std::string(41, 'a'), "'" + std::string(40, 'a') + "...'"},
      {std::string(2000000, 'b'), "'" + std::string(40, 'b') + "...'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x1b[2J", "'\\x1b[2J'"},
      {"line\nbreak\r", "'line\\x0abreak\\x0d'"},
      {"caf\xc3\xa9", "'caf\\xc3\\xa9'"},
      {"\x7f", "'\\x7f'"},
      {"back\\slash", "'back\\\\slash'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quotedToken(c.token), c.shown);
  }
}

TEST(Quoting, PathsAreEscapedAndBounded) {
  // Paths have no quotes, unlike tokens.
  EXPECT_EQ(displayedPath("out/s.json"), "out/s.json");
  EXPECT_EQ(displayedPath("a\tb"), "a\\x09b");
  // A 100000-character path keeps only ShownPathLength characters, then "...".
  const std::string shown = displayedPath(std::string(100000, 'p'));
  EXPECT_EQ(shown, std::string(ShownPathLength, 'p') + "...");
}

}  // namespace
}  // namespace rw
