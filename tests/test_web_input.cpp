// The web page's keys, pointer and address options, as the browser gives them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/web/page_texts.h"
#include "app/web/web_options.h"
#include "platform/i18n.h"
#include "platform/platform.h"
#include "platform/web/web_input.h"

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
    // clang-format off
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
      {"Shift", none, key::None}, {"", none, key::None}, {"Tab", none, key::None},
      {"r", ctrl, key::None}, {"ArrowLeft", alt, key::None}, {"c", meta, key::None},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(commandKeyCode(c.key, c.modifiers), c.code) << "'" << c.key << "'";
  }
  EXPECT_TRUE(isFullscreenKey("F11", {}));
  EXPECT_TRUE(isFullscreenKey("Enter", {false, true, false}));
  EXPECT_FALSE(isFullscreenKey("Enter", {}));
}

// Whether the browser's action is prevented: only for the keys the program
// takes, and F11 and Alt+Enter, which put the page full screen. The keys
// that move about the browser (Tab, F6, Ctrl+L), reload it (Ctrl+R, Ctrl+F5)
// or open its tools (Ctrl+Shift+I) stay its own. F5 and F12 are the
// program's: the fifth screen, and the recording.
TEST(WebInput, OnlyTheProgramsKeysAreTakenFromTheBrowser) {
  const KeyModifiers none{};
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers alt{false, true, false};
  const KeyModifiers meta{false, false, true};
  const struct {
    const char* key;
    KeyModifiers modifiers;
    KeyDecision decision;
    // clang-format off
  } cases[] = {
      {" ", none, {key::Space, true}},         {"PageDown", none, {key::PgDn, true}},
      {"Escape", none, {key::Escape, true}},   {"y", none, {'y', true}},
      {"F5", none, {key::F5, true}},           {"F12", none, {key::F12, true}},
      {"Enter", none, {13, true}},
      {"F11", none, {key::None, true}},        {"Enter", alt, {key::None, true}},
      {"Tab", none, {key::None, false}},       {"F6", none, {key::None, false}},
      {"r", ctrl, {key::None, false}},         {"l", ctrl, {key::None, false}},
      {"F5", ctrl, {key::None, false}},        {"I", {true, false, false}, {key::None, false}},
      {"ArrowLeft", alt, {key::None, false}},  {"r", meta, {key::None, false}},
      {"Shift", none, {key::None, false}},     {"Unidentified", none, {key::None, false}},
  };
  // clang-format on
  for (const auto& c : cases) {
    const KeyDecision d = decideKey(c.key, c.modifiers);
    EXPECT_EQ(d.code, c.decision.code) << "'" << c.key << "'";
    EXPECT_EQ(d.prevent, c.decision.prevent) << "'" << c.key << "'";
  }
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

// PointerEvent.buttons is a set of bits, 1 main, 2 right, 4 middle, 8 back,
// 16 forward, 32 eraser; PointerEvent.button numbers them 0 main, 1 middle,
// 2 right, 3, 4, 5: middle and right are crossed over.
TEST(WebInput, TheButtonAPointerEventNamesIsFoundInItsButtons) {
  const struct {
    int button;
    int buttons;
    bool held;
  } cases[] = {
      {0, 1, true},  {0, 0, false}, {0, 2, false}, {2, 2, true}, {2, 4, false},  {1, 4, true},
      {1, 2, false}, {5, 32, true}, {5, 1, false}, {0, 7, true}, {-1, 1, false},  // a plain move
                                                                                  // names no button
  };
  for (const auto& c : cases) {
    EXPECT_EQ(domButtonHeld(c.button, c.buttons), c.held) << c.button << " in " << c.buttons;
  }
}

// A finger or a pen: a left press once lifted (a tap) or moved past 8 CSS
// pixels (a drag), a right click once held still 500 ms; until then nothing
// is known. A mouse, and a press on a place that does something while held
// (a repeating button, the pen), is a left press at once.
TEST(WebInput, ALongStillPressOfAFingerOrAPenIsARightClick) {
  using K = PointerKind;
  using M = PressMeaning;
  const struct {
    K kind;
    bool holdSpot;
    double ms;
    double moved;
    bool lifted;
    M meaning;
  } cases[] = {
      {K::Touch, false, 0, 0, false, M::Undecided},
      {K::Touch, false, 499.9, 8.0, false, M::Undecided},  // still, not yet long
      {K::Touch, false, 500, 0, false, M::Right},
      {K::Touch, false, 500, 8.0, false, M::Right},  // 8 px is still still
      {K::Pen, false, 750, 3, false, M::Right},
      {K::Touch, false, 120, 0, true, M::Left},  // a tap
      {K::Pen, false, 499, 2, true, M::Left},
      {K::Touch, false, 600, 0, true, M::Right},    // lifted after the long press
      {K::Touch, false, 50, 8.5, false, M::Left},   // a drag
      {K::Touch, false, 900, 8.5, false, M::Left},  // moved: never a long press
      {K::Mouse, false, 0, 0, false, M::Left},      // the mouse has its right button
      {K::Mouse, false, 2000, 0, false, M::Left},
      {K::Touch, true, 0, 0, false, M::Left},   // held on a repeating button
      {K::Pen, true, 2000, 0, false, M::Left},  // the pen drawing a flat line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pressMeaning(c.kind, c.holdSpot, c.ms, c.moved, c.lifted), c.meaning)
        << static_cast<int>(c.kind) << " hold " << c.holdSpot << " " << c.ms << " ms " << c.moved
        << " px lifted " << c.lifted;
  }
}

// Wheel events in a row on one WheelSteps: a mouse notch is 100 pixels
// (Chromium) or 3 lines (Firefox), one step each; a touchpad's small pixel
// deltas add up; turning back starts afresh; one event gives at most 10.
TEST(WebInput, WheelNotchesAreHelpPages) {
  const struct {
    double deltaY;
    int mode;
    int steps;
  } events[] = {
      {100, 0, 1},   {-100, 0, -1}, {3, 1, 1},
      {-6, 1, -2},   {1, 2, 1},     {-0.5, 2, -1},  // a page delta is one step whatever its size
      {40, 0, 0},    {40, 0, 0},    {40, 0, 1},     // 0.4 + 0.4 + 0.4: one, 0.2 left
      {-40, 0, 0},                                  // back: the 0.2 down is dropped, 0.4 up left
      {-70, 0, -1},                                 // 0.4 + 0.7 = 1.1 up
      {5000, 0, 10}, {0, 0, 0},
  };
  WheelSteps steps;
  int i = 0;
  for (const auto& e : events) {
    EXPECT_EQ(wheelSteps(steps, e.deltaY, e.mode), e.steps) << "event " << i;
    ++i;
  }
}

// The messages of the address options, read in English (the page of a
// browser that prefers English); the French ones are the catalog's keys.
std::vector<std::string> englishMessages(const std::vector<UrlOptionProblem>& problems) {
  std::string reason;
  EXPECT_TRUE(useLanguage(Language::English, RELWAVES_CATALOG_DIR, reason)) << reason;
  std::vector<std::string> messages;
  for (const UrlOptionProblem& p : problems) messages.push_back(describe(p));
  EXPECT_TRUE(useLanguage(Language::French, "", reason));
  return messages;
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
      // A missing value is told by what the option needs.
      {"?turn-rate", false, -1, {"'turn-rate'", "turn-rate needs 0"}},
      {"?turn-rate=100001", false, -1, {"from 1 to 100000"}},
      {"?skip-demo=yes", false, -1, {"'skip-demo=yes'", "takes no value"}},
      // The good options apply beside the bad ones; options with no meaning
      // in a page are unknown there.
      {"?colour=red&turn-rate=30&headless", false, 30, {"'colour=red'", "'headless'"}},
      {"?&&skip-demo&", true, -1, {}},
      // The page's own scaling option is known and left to the page; only a
      // bad value is told.
      {"?scaling=integer&skip-demo", true, -1, {}},
      {"?scaling=fill", false, -1, {}},
      {"?scaling=huge", false, -1, {"'scaling=huge'", "scaling needs integer"}},
  };
  for (const auto& c : cases) {
    Options options;
    std::vector<UrlOptionProblem> problems;
    parseUrlOptions(c.query, options, problems);
    const std::vector<std::string> messages = englishMessages(problems);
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
      {"?lang=de", Language::German, nullptr},
      {"?lang=it&lang=es", Language::Spanish, nullptr},
      {"?lang=pt", std::nullopt,
       "lang needs en (English), fr (French), de (German), es (Spanish) or it (Italian)"},
  };
  for (const auto& c : cases) {
    Options options;
    std::vector<UrlOptionProblem> problems;
    parseUrlOptions(c.query, options, problems);
    const std::vector<std::string> messages = englishMessages(problems);
    EXPECT_EQ(options.language, c.language) << c.query;
    EXPECT_EQ(messages.size(), c.messagePart ? 1u : 0u) << c.query;
    if (c.messagePart) {
      EXPECT_NE(messages[0].find(c.messagePart), std::string::npos);
    }
  }
}

// The address is read before the language is chosen (it may choose it): its
// messages are told afterwards, in the chosen language.
TEST(WebOptions, MessagesAreToldInTheChosenLanguage) {
  Options options;
  std::vector<UrlOptionProblem> problems;
  parseUrlOptions("?lang=en&turn-rate=fast&colour=red", options, problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(options.language, Language::English);
  const std::vector<std::string> english = englishMessages(problems);
  EXPECT_EQ(english[0],
            "Option 'turn-rate=fast' in the address ignored: turn-rate needs 0 (as "
            "fast as possible) or a number of turns per second from 1 to 100000.");
  EXPECT_EQ(describe(problems[0]),
            "Option 'turn-rate=fast' ignorée dans l'adresse : turn-rate demande 0 (aussi vite que "
            "possible) ou un nombre de tours par seconde de 1 à 100000.");
  EXPECT_NE(english[1].find("Unknown option 'colour=red'"), std::string::npos) << english[1];
}

// The page's texts: <html lang> and every text in the language chosen, from
// the catalog (a text the catalog lacks would stay French in an English page).
TEST(PageTexts, FollowTheProgramsLanguage) {
  std::string reason;
  ASSERT_TRUE(useLanguage(Language::English, RELWAVES_CATALOG_DIR, reason)) << reason;
  const std::string english = pageTextsJson(Language::English);
  ASSERT_TRUE(useLanguage(Language::French, "", reason));
  const std::string french = pageTextsJson(Language::French);
  EXPECT_NE(english.find("\"lang\": \"en\""), std::string::npos) << english;
  EXPECT_NE(french.find("\"lang\": \"fr\""), std::string::npos) << french;
  for (const char* t : {"\"Start again\"", "\"Space: stop the demo\"", "\"Quit relwaves?\""}) {
    EXPECT_NE(english.find(t), std::string::npos) << t;
  }
  EXPECT_NE(french.find("\"Recommencer\""), std::string::npos);
  // No French text is left in the English page: the accented letters and
  // the French words of the table would show.
  for (const char* t : {"é", "è", "Espace", "Touches", "Recommencer"}) {
    EXPECT_EQ(english.find(t), std::string::npos) << t;
  }
}

}  // namespace
}  // namespace rw::web
