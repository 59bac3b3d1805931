// The help text and its viewer under the button panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "render/screens.h"
#include "test_support.h"
#include "ui/help_text.h"
#include "ui/help_viewer.h"

namespace rw {
namespace {

TEST(HelpText, FirstLineHeadingsAndSeparatorsStandWhereTheyBelong) {
  // 256 lines, and nine in the other keys' section for F11, F12 (three
  // lines), the PNG captures (two) and the scenes (three): 265; the
  // sections after it move down by nine.
  ASSERT_EQ(helpLines().size(), 265u);
  EXPECT_EQ(helpTextUtf8[0],
            "Version 11.7.1. Utiliser les touches pg-up,pg-down pour faire défiler ce texte.");
  struct Heading {
    int line;
    std::string_view text;
  };
  const Heading headings[] = {
      {29, "                    Rôle des touches, généralités."},
      {48, "                       Détails des actions. "},
      {49, "                 Choix écran, show et milieu."},
      {54, "                 Choix d'une onde (milieu non dispersif)."},
      {60, "                  Accélérations."},
      {95, "               Actions des touches k,K ."},
      {130, "     Déplacement croix rouge et unité rouge."},
      {148, "     Actions du bouton z ."},
      {157, "     Rôles des autres touches."},
      {218, "      Un bref aperçu de mes travaux."},
  };
  for (const Heading& h : headings) {
    EXPECT_EQ(helpTextUtf8[static_cast<std::size_t>(h.line)], h.text) << "line " << h.line;
  }
  const int separators[] = {28, 47, 59, 94, 129, 147, 156, 217, 233, 239, 250, 253};
  for (int i = 0; i < HelpLineCount; ++i) {
    const std::string_view line = helpTextUtf8[static_cast<std::size_t>(i)];
    const bool separator =
        std::find(std::begin(separators), std::end(separators), i) != std::end(separators);
    if (separator) {
      EXPECT_EQ(line, " ") << "line " << i;
    } else {
      EXPECT_NE(line.find_first_not_of(' '), std::string_view::npos) << "line " << i;
    }
  }
}

// The keys and options that have no button are told among the other keys:
// full screen, the animated GIF recording and the PNG captures, beside
// Insert's BMP ones.
TEST(HelpText, TheOtherKeysSectionTellsFullScreenRecordingAndPngCaptures) {
  // From the section's heading (line 157) to the separator after it (217).
  std::string section;
  for (std::size_t i = 157; i < 217; ++i) section += std::string(helpTextUtf8[i]) + "\n";
  for (const char* name : {"Insert", "saveN.bmp", "F11", "Alt+Entrée", "F12", "recordN.gif", "REC",
                           "--capture FICHIER", "ligne capture FICHIER", ".png", "F9",
                           "sceneN.json", "--scene FICHIER", "load-scene"}) {
    EXPECT_NE(section.find(name), std::string::npos) << name;
  }
}

TEST(HelpText, EveryLineFitsEightyColumnsAndLosesNoCharacter) {
  // Converting gives '?' for a character the code page lacks, so a line
  // keeps every character when it holds as many '?' after as before.
  for (int i = 0; i < HelpLineCount; ++i) {
    const std::string_view utf8 = helpTextUtf8[static_cast<std::size_t>(i)];
    const std::string& cp437 = helpLines()[static_cast<std::size_t>(i)];
    EXPECT_LE(cp437.size(), 80u) << "line " << i;
    EXPECT_EQ(std::count(cp437.begin(), cp437.end(), '?'),
              std::count(utf8.begin(), utf8.end(), '?'))
        << "line " << i;
  }
  // é is 0x82 and Θ 0xE9 in code page 437.
  EXPECT_NE(helpLines()[0].find('\x82'), std::string::npos);
  EXPECT_TRUE(std::any_of(helpLines().begin(), helpLines().end(), [](const std::string& l) {
    return l.find('\xE9') != std::string::npos;
  }));
}

TEST(HelpText, TheBannerTellsF4ToGoSmallerAndTheOthersToGoLarger) {
  EXPECT_EQ(
      demoBanner(3),
      toCp437("Stopper la démo.: barre ESPACE. Accélérer, ralentir, diminuer ...: w,W,F5 ..."));
  for (int screen : {0, 1, 2, 4}) {
    EXPECT_EQ(
        demoBanner(screen),
        toCp437("Stopper la démo.: barre ESPACE. Accélérer, ralentir, agrandir ...: w,W,F4 ..."))
        << screen;
  }
  EXPECT_TRUE(demoBanner(3).ends_with("w,W,F5 ..."));
  EXPECT_TRUE(demoBanner(4).ends_with("w,W,F4 ..."));
}

class HelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    initProgramState(h.ps);
    h.ps.demo.demoRunning = h.ps.demo.demoStepDue = false;
  }
  void send(int code) { test::send(h.ps, code); }
  // The help area as it must look: `rows` lines of 16 pixels from `top`,
  // the banner first when the demonstration runs, then lines from `first`.
  Surface expectedArea(int top, int right, int bottom, int first, bool banner, int screen) {
    Surface s(right, bottom);
    const ScreenResources& r = h.ps.screen;
    s.clear(r.colours.screenColour);
    int y = top;
    if (banner) {
      TextStyle red = r.styles.panelText;
      red.foreground = r.colours.red;
      drawText(s, 0, y, demoBanner(screen), red);
      y += 16;
    }
    for (int i = first; y < bottom && i < HelpLineCount; ++i, y += 16) {
      drawText(s, 0, y, helpLines()[static_cast<std::size_t>(i)], r.styles.panelText);
    }
    return s;
  }
  void expectArea(int first, bool banner) {
    const int top = helpAreaTop(h.ps);
    const int right = helpAreaRight(h.ps);
    const int bottom = h.ps.screen.modeHeight;
    const Surface want = expectedArea(top, right, bottom, first, banner, h.ps.show.screenIndex);
    const Surface& screen = h.platform.screen();
    int wrong = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < right; ++x) wrong += screen.pixelAt(x, y) != want.pixelAt(x, y);
    }
    EXPECT_EQ(wrong, 0) << "first line " << first;
  }
  test::Harness h;
};

TEST_F(HelpViewer, AreaStartsUnderTheButtonPanelOnEveryScreen) {
  // 3 ch + animHeight + 18, and the right edge of control panel column 6,
  // 7 cw + 12, or further where a full line of 80 characters (640 pixels)
  // is wider: up to the screen's right edge on F1 (320), F2 and F3 (640),
  // up to the velocity window on F5 (7 (cw + 2) = 637).
  struct Case {
    int screen, top, right;
  };
  const Case cases[] = {{0, 198, 320}, {1, 479, 640}, {2, 432, 640}, {3, 560, 712}, {4, 536, 637}};
  for (const Case& c : cases) {
    setUpScreen(h.ps, c.screen);
    EXPECT_EQ(helpAreaTop(h.ps), c.top) << c.screen;
    EXPECT_EQ(helpAreaRight(h.ps), c.right) << c.screen;
  }
}

TEST_F(HelpViewer, PgUpAndPgDnMoveOneLineAndStopAtBothEnds) {
  struct Case {
    int from, code, to;
  };
  // The last of the 265 lines is 264.
  const Case cases[] = {{0, key::PgUp, 0},     {0, key::PgDn, 1},     {7, key::PgUp, 6},
                        {263, key::PgDn, 264}, {264, key::PgDn, 264}, {264, key::PgUp, 263}};
  for (const Case& c : cases) {
    h.ps.help.helpTop = c.from;
    send(c.code);
    EXPECT_EQ(h.ps.help.helpTop, c.to) << c.from << " " << c.code;
    expectArea(c.to, false);
  }
  EXPECT_EQ(h.ps.help.helpLastLine, 264);
}

TEST_F(HelpViewer, OnF4ThirteenLinesFromRow560WithTheBannerFirstDuringTheDemonstration) {
  // (768 - 560) / 16 = 13 rows.
  send(key::PgUp);
  expectArea(0, false);
  const Surface& screen = h.platform.screen();
  const Colour grey = h.ps.screen.colours.grey;
  for (int row = 0; row < 13; ++row) {
    bool drawn = false;
    for (int y = 560 + 16 * row; y < 576 + 16 * row; ++y) {
      for (int x = 0; x < 640 && !drawn; ++x) drawn = screen.pixelAt(x, y) == grey;
    }
    EXPECT_TRUE(drawn) << "row " << row;
  }

  // The e of "défiler" and the é before it differ only by the accent, drawn
  // above the letter: some pixel of the upper part of the cells differs.
  const std::string& first = helpLines()[0];
  const int accented = static_cast<int>(first.find('\x82'));
  const int plain = static_cast<int>(first.find('e', static_cast<std::size_t>(accented)));
  int differing = 0;
  for (int y = 560; y < 576; ++y) {
    for (int dx = 0; dx < 8; ++dx) {
      differing += screen.pixelAt(8 * accented + dx, y) != screen.pixelAt(8 * plain + dx, y);
    }
  }
  EXPECT_GT(differing, 0);

  h.ps.demo.demoRunning = true;
  showHelp(h.ps, 3, 0);
  expectArea(0, true);
}

TEST_F(HelpViewer, TheLastLineAloneAtTheTopLeavesTheRestCleared) {
  h.ps.help.helpTop = 264;
  showHelp(h.ps, 3, 0);
  expectArea(264, false);
  const Surface& screen = h.platform.screen();
  for (int y = 576; y < 768; ++y) {
    for (int x = 0; x < 712; ++x) {
      ASSERT_EQ(screen.pixelAt(x, y), h.ps.screen.colours.screenColour) << x << "," << y;
    }
  }
}

TEST_F(HelpViewer, AChangeOfScreenRedrawsTheHelpAtTheSameLine) {
  h.ps.help.helpTop = 40;
  setUpScreen(h.ps, 4);  // F5: 4 lines from row 536
  EXPECT_EQ(h.ps.help.helpTop, 40);
  expectArea(40, false);
  h.ps.demo.demoRunning = true;
  setUpScreen(h.ps, 3);
  expectArea(40, true);
}

// Paging must leave the same picture as the help drawn afresh at that
// line: on the screens where a full line is wider than the panels above,
// the 80th column once stayed behind and piled up over the F5 labels.
TEST_F(HelpViewer, PagingLeavesThePictureOfTheHelpDrawnAfresh) {
  for (int screen : {1, 2, 4}) {
    for (int pages : {175, 200, 264}) {
      SCOPED_TRACE(::testing::Message() << "screen " << screen << ", " << pages << " pages");
      h.ps.help.helpTop = 0;
      setUpScreen(h.ps, screen);
      for (int i = 0; i < pages; ++i) send(key::PgDn);
      const Surface paged = h.platform.screen();
      setUpScreen(h.ps, screen);
      const Surface& fresh = h.platform.screen();
      int differing = 0;
      for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x)
          differing += paged.pixelAt(x, y) != fresh.pixelAt(x, y);
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

}  // namespace
}  // namespace rw
