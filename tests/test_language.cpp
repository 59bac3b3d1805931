// The language of the texts: the locale rules, --lang, every catalog and a
// whole run in another language.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "commands/start_up.h"
#include "platform/cp437.h"
#include "platform/i18n.h"
#include "platform/text.h"
#include "scenario_support.h"
#include "test_support.h"
#include "ui/help_text.h"
#include "ui/help_viewer.h"
#include "ui/info_panels.h"

namespace rw {
namespace {

TEST(Language, LocaleRulesCaseByCase) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  };
  const Language En = Language::English;
  const Language Fr = Language::French;
  const Language De = Language::German;
  const Language Es = Language::Spanish;
  const Language It = Language::Italian;
  const Case cases[] = {
      // Nothing set, C and POSIX: the French program stays the default.
      {nullptr, nullptr, nullptr, nullptr, Fr},
      {nullptr, "C", nullptr, nullptr, Fr},
      {nullptr, nullptr, nullptr, "POSIX", Fr},
      {nullptr, nullptr, nullptr, "C.UTF-8", Fr},
      // English locales in every spelling; a name that only starts with
      // the letters is another language.
      {nullptr, nullptr, nullptr, "en_US.UTF-8", En},
      {nullptr, nullptr, nullptr, "en", En},
      {nullptr, nullptr, nullptr, "en@quot", En},
      {nullptr, nullptr, nullptr, "fr_FR.UTF-8", Fr},
      // The other languages with a catalog, by their locales.
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", De},
      {nullptr, nullptr, nullptr, "de_AT@euro", De},
      {nullptr, "es_ES.UTF-8", nullptr, "fr_FR.UTF-8", Es},
      {nullptr, nullptr, "it_CH.UTF-8", nullptr, It},
      // A language without a catalog gets English, the international
      // fallback, whatever its letters: "eng", "frr", "deu" and "ita" are
      // not en, fr, de and it.
      {nullptr, nullptr, nullptr, "pt_BR.UTF-8", En},
      {nullptr, nullptr, nullptr, "eng", En},
      {nullptr, nullptr, nullptr, "frr_DE.UTF-8", En},
      {nullptr, nullptr, nullptr, "deu", En},
      {nullptr, "ita_IT", nullptr, "it_IT", En},
      {nullptr, nullptr, nullptr, "C.utf8", Fr},
      {nullptr, nullptr, nullptr, "POSIX.UTF-8", Fr},
      // The order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; empty means unset.
      {"en", "fr_FR.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", En},
      {"fr", "en_GB.UTF-8", nullptr, nullptr, Fr},
      {"", "en_GB.UTF-8", "fr_FR.UTF-8", nullptr, En},
      {nullptr, "fr_CA.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", Fr},
      {nullptr, "", "en_GB.UTF-8", "fr_FR.UTF-8", En},
      {nullptr, nullptr, "fr_BE", "en_US", Fr},
      {nullptr, nullptr, "", "en_US", En},
      // LANGUAGE is a list: its first entry with a catalog decides.
      {"pt:en_GB:fr", nullptr, nullptr, nullptr, En},
      {"pt:fr:en", nullptr, nullptr, "en_US.UTF-8", Fr},
      {"nl:it:de", nullptr, nullptr, "en_US.UTF-8", It},
      {"es_MX:en", nullptr, nullptr, nullptr, Es},
      // A list of languages without a catalog gets English; C alone in it
      // chooses no language, and the program's French stays.
      {"pt:ja", nullptr, nullptr, "fr_FR.UTF-8", En},
      {"C", nullptr, nullptr, "en_US.UTF-8", Fr},
      {"pt_BR:C", nullptr, nullptr, nullptr, En},
  };
  for (const Case& c : cases) {
    const LocaleVariables locale{c.language, c.lcAll, c.lcMessages, c.lang};
    EXPECT_EQ(languageOfLocale(locale), c.expected)
        << "LANGUAGE=" << (c.language ? c.language : "(unset)")
        << " LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
        << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
        << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
}

TEST(Language, LangOptionTakesTheCodesOfTheFiveLanguages) {
  Options o;
  std::string error;
  const char* english[] = {"relwaves", "--lang", "en"};
  ASSERT_TRUE(parseOptions(3, english, o, error)) << error;
  EXPECT_EQ(o.language, Language::English);
  const char* french[] = {"relwaves", "--lang=fr"};
  ASSERT_TRUE(parseOptions(2, french, o, error)) << error;
  EXPECT_EQ(o.language, Language::French);
  const struct {
    const char* code;
    Language language;
  } others[] = {{"de", Language::German}, {"es", Language::Spanish}, {"it", Language::Italian}};
  for (const auto& other : others) {
    const char* argv[] = {"relwaves", "--lang", other.code};
    ASSERT_TRUE(parseOptions(3, argv, o, error)) << error;
    EXPECT_EQ(o.language, other.language);
  }
  const char* none[] = {"relwaves"};
  ASSERT_TRUE(parseOptions(1, none, o, error)) << error;
  EXPECT_FALSE(o.language.has_value());
  for (const char* bad : {"pt", "EN", "english", "en_US", "deu", ""}) {
    const char* argv[] = {"relwaves", "--lang", bad};
    EXPECT_FALSE(parseOptions(3, argv, o, error)) << bad;
    EXPECT_EQ(error,
              "relwaves: --lang needs en (English), fr (French), de (German), es (Spanish) or it "
              "(Italian)")
        << bad;
  }
}

TEST(Language, UnknownLangIsRefusedWithStatus2) {
  test::Scenario s;
  EXPECT_EQ(s.run("--headless --frames 1 --lang xx"), 2);
  EXPECT_NE(s.read("stderr.txt").find("--lang needs en"), std::string::npos);
}

// One entry of a catalog: its source references, the French text and its
// translation.
struct CatalogEntry {
  std::string references;
  std::string french;
  std::string translated;
  bool fuzzy = false;
};

std::string unquoted(const std::string& line) {
  std::string text;
  const std::size_t first = line.find('"');
  const std::size_t last = line.rfind('"');
  for (std::size_t i = first + 1; i < last; ++i) {
    if (line[i] == '\\' && i + 1 < last) {
      ++i;
      text += line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i];
    } else {
      text += line[i];
    }
  }
  return text;
}

std::vector<CatalogEntry> readCatalog(const std::string& path) {
  std::ifstream in(path);
  std::vector<CatalogEntry> entries;
  CatalogEntry current;
  std::string* field = nullptr;
  std::string line;
  auto finish = [&] {
    if (!current.french.empty()) entries.push_back(current);
    current = {};
    field = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.empty()) {
      finish();
    } else if (line.rfind("#:", 0) == 0) {
      current.references += line;
    } else if (line.rfind("#,", 0) == 0) {
      current.fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line.rfind("msgid ", 0) == 0) {
      field = &current.french;
      *field = unquoted(line);
    } else if (line.rfind("msgstr ", 0) == 0) {
      field = &current.translated;
      *field = unquoted(line);
    } else if (line[0] == '"' && field) {
      *field += unquoted(line);
    }
  }
  finish();
  return entries;
}

std::u32string codePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
      cp = cp << 6 | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
    }
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// A box of the screen that its texts have to themselves: the French texts
// drawn side by side in it, the characters of numbers written beside them,
// and its width in characters of its font (the fonts are fixed-width).
struct Box {
  std::vector<std::string> french;
  std::size_t extra;
  std::size_t columns;
};

std::vector<Box> textBoxes() {
  std::vector<Box> boxes;
  // The description panel: on F4 from 12 pixels right of the S2 panel
  // (714 + 100 + 12 = 826) to the screen's edge at 1024, 198 pixels of
  // 8-pixel letters, 24 columns; on F5 from 2 pixels right of it
  // (637 + 89 + 2 = 728) to the edge at 800, 72 pixels of 6-pixel letters,
  // 12 columns.
  for (int medium = 0; medium < 2; ++medium) {
    for (int variant = 0; variant < 2; ++variant) {
      for (int show = 0; show < 7; ++show) {
        for (int sub = 0; sub < (show <= 1 ? 1 : 5); ++sub) {
          for (std::string_view line : descriptionFor(medium, variant, show, sub)) {
            if (line != " ") boxes.push_back({{std::string(line)}, 0, variant == 0 ? 24u : 12u});
          }
        }
      }
    }
  }
  const Box others[] = {
      // F4's key hints, from 10 pixels right of the velocity window
      // (714 + 180 + 10 = 904) to 1024: 120 pixels, 20 columns of 6.
      {{"Change show:F4"}, 0, 20},
      {{"Change subshow:O,n"}, 0, 20},
      {{"Screen:F1-F3,F5"}, 0, 20},
      {{"Choose wave:0-b"}, 0, 20},
      {{"Rotating waves"}, 0, 20},
      {{"are unknown."}, 0, 20},
      // The velocity window's top and bottom lines, 5 pixels into it: on F5
      // the window is 162 pixels wide, (162 - 5) / 8 = 19 columns. The
      // prompt's orange end, or the selected system's name, follows it.
      {{"Line wave"}, 0, 19},
      {{"Cental w. on line"}, 0, 19},
      {{"Plane wave"}, 0, 19},
      {{"Norm. central wave"}, 0, 19},
      {{"Rot1. central wave"}, 0, 19},
      {{"Dip. central wave"}, 0, 19},
      {{"Rot2. central wave"}, 0, 19},
      {{"Automatic show"}, 0, 19},
      {{"j,J,angle pl.W."}, 0, 19},
      {{"j,J,angle dip.W."}, 0, 19},
      {{"j,J,angle grey ox"}, 0, 19},
      {{"j,J,angle of ", "or +"}, 0, 19},
      {{"j,J,angle dv/dt "}, 2, 19},
      // Under the window, after an angle of up to 7 characters ("-179.9°"):
      // on F5, 163 pixels from the window's left edge to the screen's, 27
      // columns of 6.
      {{" agl or/Si"}, 7, 27},
      {{" agl grey ox/Si"}, 7, 27},
      // F4's captions of the three angles, from 1 pixel right of the window
      // (895) to 1023: 129 pixels, 21 columns of 6.
      {{" agl acc./Si"}, 0, 21},
      {{" agl vit./Si"}, 0, 21},
      {{" agl vit./grille"}, 0, 21},
      // The kind of acceleration, as wide as the window: on F4 180 pixels of
      // 8-pixel letters, 22 columns (on F5 162 of 6, 27).
      {{"Accél. accélérée /Si"}, 0, 22},
      {{"Accél. constante /Si"}, 0, 22},
      {{"Taper G pour changer."}, 0, 22},
      // F4's medium panel, from the window's left edge (714) to 1024: 310
      // pixels, 38 columns of 8.
      {{"Milieu non dispersif"}, 0, 38},
      // The dispersive medium's first line, at the top of the help area: 79
      // columns on F5 (637 pixels of 8), with a coefficient of at most 7
      // characters ("-10.000") and a frequency below 10 ("5.600").
      {{"Milieu dispersif. Coef.dipersion=", ". Fréquence du sytème au repos="}, 12, 79},
      // The status line: the label takes the 6 columns before the red mark;
      // the text after the mark, from column 7, ends where S0's mark stands
      // 4 columns before its field, which starts 19 columns after the label
      // ("coord. +/grid:     "): 8 columns.
      {{"Coord."}, 0, 6},
      {{"Absci."}, 0, 6},
      {{"/grid:"}, 0, 8},
      {{"/cord:"}, 0, 8},
      // The wave-drawing panel's first column: each text starts 2 pixels
      // right of its button and ends at the second column's buttons, 115
      // pixels on F2, F3 and F5 (23 to 138): 14 columns of 8.
      {{"wave,draw 2°"}, 0, 14},
      {{"o x=y if y"}, 0, 14},
      {{"xit"}, 0, 14},
      {{"wave,draw 1°"}, 0, 14},
      {{"ick-up y w."}, 0, 14},
      {{"ick-up xy w."}, 0, 14},
  };
  boxes.insert(boxes.end(), std::begin(others), std::end(others));
  return boxes;
}

// Whether every place a catalog entry comes from ("#: file:line ...") is
// the web page's own code.
bool onlyThePagesOwn(const std::string& references) {
  std::size_t count = 0;
  std::size_t page = 0;
  for (std::size_t at = 0; (at = references.find("src/", at)) != std::string::npos; ++at) {
    ++count;
    page += references.compare(at, 12, "src/app/web/") == 0;
  }
  return count > 0 && page == count;
}

// The codes of the languages that have a catalog: all but the source's
// French.
std::vector<std::string> translatedLanguages() {
  std::vector<std::string> codes;
  for (Language language : AllLanguages) {
    if (language != Language::French) codes.push_back(languageCode(language));
  }
  return codes;
}

std::vector<CatalogEntry> catalogOf(const std::string& code) {
  return readCatalog(RELWAVES_SOURCE_DIR "/po/" + code + ".po");
}

// Each translated text must be drawable in the PC fonts and fit where it
// is drawn: a text with a box of its own fits the box, in whatever room the
// French one leaves or lacks; the others, written where the French one was,
// take no more room than it; the help lines hold 80 columns.
TEST(Language, EveryCatalogTranslatesEveryTextWithinItsRoom) {
  for (const std::string& code : translatedLanguages()) {
    SCOPED_TRACE("po/" + code + ".po");
    const std::vector<CatalogEntry> entries = catalogOf(code);
    ASSERT_FALSE(entries.empty());
    std::map<std::string, std::string> translated;
    for (const CatalogEntry& e : entries) translated[e.french] = e.translated;

    std::map<std::string, bool> boxed;
    for (const Box& box : textBoxes()) {
      std::string line;
      for (const std::string& french : box.french) {
        ASSERT_EQ(translated.count(french), 1u) << french;
        line += translated[french];
        boxed[french] = true;
      }
      EXPECT_LE(codePoints(line).size() + box.extra, box.columns) << line;
    }

    int helpLines = 0;
    for (const CatalogEntry& e : entries) {
      SCOPED_TRACE(e.french);
      EXPECT_FALSE(e.translated.empty());
      EXPECT_FALSE(e.fuzzy);
      // The page's own texts are drawn by the browser, in its fonts and its
      // boxes: neither the PC fonts nor the screen's room bound them.
      if (onlyThePagesOwn(e.references)) continue;
      const std::u32string text = codePoints(e.translated);
      for (char32_t cp : text) {
        EXPECT_GE(unicodeToCp437(cp), 0) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
      }
      const bool help = e.references.find("src/ui/help_text.cpp") != std::string::npos;
      helpLines += help;
      if (boxed.count(e.french)) continue;
      const std::size_t room = help ? 80 : codePoints(e.french).size();
      EXPECT_LE(text.size(), room) << e.translated;
    }
    // Every help line but the blank ones, and the two demonstration banners.
    int blank = 0;
    for (std::string_view line : helpTextUtf8) blank += line == " ";
    EXPECT_EQ(helpLines, HelpLineCount - blank + 2);
  }
}

// The names of keys, files and options in a help line: F2, F12, saveN.bmp,
// --capture, .png... ("F1..F5" and a lone "--" are no names).
std::vector<std::string> namesIn(std::string_view line) {
  std::vector<std::string> names;
  std::string word;
  auto take = [&] {
    while (!word.empty() && word.back() == '.') word.pop_back();
    const bool fKey = word.size() >= 2 && word[0] == 'F' &&
                      word.find_first_not_of("0123456789", 1) == std::string::npos;
    const bool file = word.find("N.") != std::string::npos;
    const bool option = word.size() > 2 && word.rfind("--", 0) == 0;
    const bool extension = word == ".png" || word == ".bmp" || word == ".gif";
    if (fKey || file || option || extension) names.push_back(word);
    word.clear();
  };
  for (char ch : line) {
    if (std::string_view(" ,;:()").find(ch) != std::string_view::npos) {
      take();
    } else {
      word += ch;
    }
  }
  take();
  return names;
}

// Each help is looked up line by line, so it keeps the line count and the
// sections' places; each line holds at most 80 columns of the fonts'
// characters.
TEST(Language, EveryHelpKeepsItsShape) {
  for (const std::string& code : translatedLanguages()) {
    SCOPED_TRACE("po/" + code + ".po");
    std::map<std::string, std::string> translated;
    for (const CatalogEntry& e : catalogOf(code)) translated[e.french] = e.translated;
    for (std::string_view french : helpTextUtf8) {
      if (french == " ") continue;
      ASSERT_EQ(translated.count(std::string(french)), 1u) << french;
      const std::string line = translated[std::string(french)];
      EXPECT_LE(codePoints(line).size(), 80u) << line;
      EXPECT_EQ(toCp437(line).find('?'), line.find('?')) << line;
      // Each line names the keys, files and options of its French line, so
      // that none is lost or moved to another line.
      EXPECT_EQ(namesIn(line), namesIn(french)) << line;
    }
    // The sections keep their places: the heading of the keys' section is
    // the 30th line, indented by 20 columns, in every language.
    ASSERT_EQ(helpTextUtf8[29].find("Rôle des touches"), 20u);
    const std::string heading = translated[std::string(helpTextUtf8[29])];
    EXPECT_EQ(heading.find_first_not_of(' '), 20u) << heading;
  }
}

// Rows y0..y1 (exclusive) of an 8-bit capture, top row first.
std::string captureRows(const std::string& bmp, int y0, int y1) {
  const std::uint32_t offset = test::le32(bmp, 10);
  const auto width = static_cast<int>(test::le32(bmp, 18));
  const auto height = static_cast<int>(test::le32(bmp, 22));
  const int stride = (width + 3) / 4 * 4;
  std::string rows;
  for (int y = y0; y < y1 && y < height; ++y) {
    rows += bmp.substr(offset + static_cast<std::size_t>((height - 1 - y) * stride),
                       static_cast<std::size_t>(width));
  }
  return rows;
}

// The English catalog answers in the program; French gives the source's
// texts back.
TEST(Language, TheEnglishCatalogLoads) {
  std::string reason;
  ASSERT_TRUE(useLanguage(Language::English, RELWAVES_CATALOG_DIR, reason)) << reason;
  EXPECT_STREQ(tr(helpTextUtf8[0].data()),
               "Version 11.7.1. Use the pg-up and pg-down keys to scroll this text.");
  ASSERT_TRUE(useLanguage(Language::French, "", reason));
  EXPECT_EQ(std::string_view(tr(helpTextUtf8[0].data())), helpTextUtf8[0]);
}

// Each language's compiled catalog is built beside the program and a run
// in that language loads it: no warning that the texts stay French, and a
// help area of its own, unlike every other language's. (The language is
// chosen once a run, so each is a run of its own.)
TEST(Language, EveryLanguageRunsInItsCatalog) {
  test::Scenario s;
  test::Harness h;
  initProgramState(h.ps);
  const int helpTop = helpAreaTop(h.ps);
  std::map<std::string, std::string> helpAreas;
  for (Language language : AllLanguages) {
    const std::string code = languageCode(language);
    SCOPED_TRACE(code);
    ASSERT_EQ(
        s.run("--headless --skip-demo --frames 1 --lang " + code + " --capture " + code + ".bmp"),
        0);
    EXPECT_EQ(s.read("stderr.txt"), "");
    helpAreas[code] = captureRows(s.read(code + ".bmp"), helpTop, helpTop + 64);
  }
  for (const auto& [code, area] : helpAreas) {
    for (const auto& [other, otherArea] : helpAreas) {
      if (code < other) {
        EXPECT_NE(area, otherArea) << code << " and " << other;
      }
    }
  }
}

// The same scenario in both languages: the same animation and state, and
// another text in the help area.
TEST(Language, EnglishRunDrawsTheSameAnimationWithEnglishHelp) {
  test::Scenario s;
  s.write("s.txt", "turns 40\nkey 1\nkey 3\nturns 40\nkey F4\nturns 40\n");
  for (const char* lang : {"en", "fr"}) {
    ASSERT_EQ(s.run(std::string("--headless --skip-demo --lang ") + lang +
                    " --script s.txt --dump-state " + lang + ".json --capture " + lang + ".bmp"),
              0)
        << s.read("stderr.txt");
  }
  EXPECT_EQ(s.read("en.json"), s.read("fr.json"));
  const std::string en = s.read("en.bmp");
  const std::string fr = s.read("fr.bmp");
  ASSERT_EQ(en.size(), fr.size());
  test::Harness h;
  initProgramState(h.ps);
  const int animHeight = h.ps.screen.animHeight;
  const int helpTop = helpAreaTop(h.ps);
  EXPECT_EQ(captureRows(en, 0, animHeight), captureRows(fr, 0, animHeight));
  EXPECT_NE(captureRows(en, helpTop, helpTop + 16), captureRows(fr, helpTop, helpTop + 16));
}

// Without --lang the locale decides; a French or unknown locale keeps the
// French program.
TEST(Language, LocaleChoosesTheLanguageOfARun) {
  test::Scenario s;
  s.write("s.txt", "turns 5\n");
  const std::string run = "--headless --skip-demo --script s.txt --capture ";
  ASSERT_EQ(s.run(run + "fr.bmp --lang fr"), 0) << s.read("stderr.txt");
  ASSERT_EQ(s.run(run + "en.bmp --lang en"), 0) << s.read("stderr.txt");
  ASSERT_EQ(s.run(run + "c.bmp", "LANGUAGE= LC_ALL=C"), 0);
  ASSERT_EQ(s.run(run + "us.bmp", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8"), 0);
  ASSERT_EQ(s.run(run + "pt.bmp", "LANGUAGE=pt LANG=en_US.UTF-8"), 0);
  ASSERT_EQ(s.run(run + "de.bmp --lang de"), 0) << s.read("stderr.txt");
  ASSERT_EQ(s.run(run + "at.bmp", "LANGUAGE= LC_ALL=de_AT.UTF-8"), 0);
  ASSERT_EQ(s.run(run + "over.bmp --lang fr", "LANGUAGE=en"), 0);
  EXPECT_EQ(s.read("c.bmp"), s.read("fr.bmp"));
  EXPECT_EQ(s.read("us.bmp"), s.read("en.bmp"));
  // Portuguese has no catalog: English, the international fallback.
  EXPECT_TRUE(s.read("pt.bmp") == s.read("en.bmp"));
  EXPECT_TRUE(s.read("at.bmp") == s.read("de.bmp"));
  EXPECT_TRUE(s.read("de.bmp") != s.read("en.bmp"));
  EXPECT_EQ(s.read("over.bmp"), s.read("fr.bmp"));
  EXPECT_NE(s.read("en.bmp"), s.read("fr.bmp"));
}

}  // namespace
}  // namespace rw
