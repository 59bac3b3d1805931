// The web page's keys, pointer and address options, as the browser gives them.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/web/web_input.h"
#include "app/web/web_options.h"

namespace rw::web {
namespace {

TEST(WebInput, KeysComeFromTheCharacterTheLayoutGives) {
  const KeyModifiers none{};
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers alt{false, true, false};
  const KeyModifiers altGr{true, true, false};  // how some systems report AltGr
  const KeyModifiers meta{false, false, true};
  const struct {
    std::string key;
    KeyModifiers modifiers;
    int code;
  } cases[] = {
      // A French keyboard types these on its own keys; the code is the character.
      {"*", none, '*'}, {"(", none, '('}, {")", none, ')'}, {"!", none, '!'},
      {"_", none, '_'}, {":", none, ':'}, {";", none, ';'}, {",", none, ','},
      {" ", none, key::Space}, {"A", none, 'A'}, {"~", none, '~'},
      {"@", altGr, '@'},
      {"Escape", none, key::Escape}, {"F1", none, key::F1}, {"F5", none, key::F5},
      {"ArrowUp", none, key::Up}, {"ArrowDown", none, key::Down},
      {"ArrowLeft", none, key::Left}, {"ArrowRight", none, key::Right},
      {"PageUp", none, key::PgUp}, {"PageDown", none, key::PgDn},
      {"Insert", none, key::Insert}, {"Enter", none, 13},
      // Not the program's: characters beyond ASCII, dead keys, other keys,
      // and the browser's shortcuts.
      {"\xc3\xa9", none, key::None},  // é
      {"\xc2\xb2", none, key::None},  // ²
      {"Dead", none, key::None}, {"F6", none, key::None}, {"F11", none, key::None},
      {"Shift", none, key::None}, {"", none, key::None},
      {"r", ctrl, key::None}, {"ArrowLeft", alt, key::None}, {"c", meta, key::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandKeyCode(c.key, c.modifiers), c.code) << "'" << c.key << "'";
  }
  EXPECT_TRUE(isFullscreenKey("F11", {}));
  EXPECT_TRUE(isFullscreenKey("Enter", {false, true, false}));
  EXPECT_FALSE(isFullscreenKey("Enter", {}));
}

TEST(WebInput, PointerIsMappedThroughTheCssScale) {
  // A 1024-pixel canvas shown 2048 CSS pixels wide: each screen pixel is
  // two CSS pixels, so CSS offset 2p and 2p + 1.9 are both pixel p.
  EXPECT_EQ(canvasPixel(0.0, 2048.0, 1024), 0);
  EXPECT_EQ(canvasPixel(1251.9, 2048.0, 1024), 625);
  EXPECT_EQ(canvasPixel(2047.9, 2048.0, 1024), 1023);
  // Shrunk to half: every CSS pixel covers two screen pixels.
  EXPECT_EQ(canvasPixel(100.0, 512.0, 1024), 200);
  // Left of the canvas: negative, for the caller to clamp.
  EXPECT_LT(canvasPixel(-0.5, 2048.0, 1024), 0);
  EXPECT_EQ(canvasPixel(10.0, 0.0, 1024), 0);
}

TEST(WebInput, MouseEventButtonNumbersAreTheProgramsButtons) {
  // MouseEvent.button: 0 the main (left) button, 1 the middle, 2 the right,
  // 3 and 4 back and forward.
  const struct {
    int dom;
    MouseButton button;
  } cases[] = {
      {0, MouseButton::Left},  {1, MouseButton::Middle}, {2, MouseButton::Right},
      {3, MouseButton::Other}, {4, MouseButton::Other},  {-1, MouseButton::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(mouseButtonOf(c.dom), c.button) << c.dom;
}

TEST(WebOptions, AddressOptionsMirrorTheCommandLine) {
  const struct {
    std::string query;
    bool skipDemo;
    double turnRate;
    std::vector<std::string> messageParts;
  } cases[] = {
      {"", false, -1, {}},
      {"?skip-demo", true, -1, {}},
      {"?skip-demo=", true, -1, {}},
      {"?turn-rate=120&skip-demo", true, 120, {}},
      {"?turn-rate=62%2E5", false, 62.5, {}},
      {"?turn-rate=0", false, 0, {}},
      {"?turn-rate=fast", false, -1, {"'turn-rate=fast'", "turn-rate needs 0"}},
      {"?turn-rate", false, -1, {"'turn-rate'", "turn-rate needs a value"}},
      {"?turn-rate=100001", false, -1, {"from 1 to 100000"}},
      {"?skip-demo=yes", false, -1, {"'skip-demo=yes'", "takes no value"}},
      // The good options apply beside the bad ones; options with no meaning
      // in a page are unknown there.
      {"?colour=red&turn-rate=30&headless", false, 30, {"'colour=red'", "'headless'"}},
      {"?&&skip-demo&", true, -1, {}},
  };
  for (const auto& c : cases) {
    Options options;
    std::vector<std::string> messages;
    parseUrlOptions(c.query, options, messages);
    EXPECT_EQ(options.skipDemo, c.skipDemo) << c.query;
    EXPECT_EQ(options.turnRate, c.turnRate) << c.query;
    std::string all;
    for (const std::string& m : messages) all += m + "\n";
    for (const std::string& part : c.messageParts) {
      EXPECT_NE(all.find(part), std::string::npos) << c.query << ": " << all;
    }
    if (c.messageParts.empty()) {
      EXPECT_TRUE(messages.empty()) << c.query << ": " << all;
    }
  }
}

TEST(WebOptions, LangChoosesTheLanguageAsOnTheCommandLine) {
  const struct {
    std::string query;
    std::optional<Language> language;
    const char* messagePart;
  } cases[] = {
      {"?lang=en", Language::English, nullptr},
      {"?skip-demo&lang=fr", Language::French, nullptr},
      {"", std::nullopt, nullptr},
      {"?lang=de", std::nullopt, "lang needs en (English) or fr (French)"},
  };
  for (const auto& c : cases) {
    Options options;
    std::vector<std::string> messages;
    parseUrlOptions(c.query, options, messages);
    EXPECT_EQ(options.language, c.language) << c.query;
    EXPECT_EQ(messages.size(), c.messagePart ? 1u : 0u) << c.query;
    if (c.messagePart) {
      EXPECT_NE(messages[0].find(c.messagePart), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rw::web
