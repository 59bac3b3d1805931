// The value fields and the description panel: their texts, formats and
// places on F4 and F5, read back from the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "drawn_text.h"
#include "state/button_ids.h"
#include "test_support.h"
#include "ui/info_panels.h"

namespace rw {
namespace {

// On F4 the panel cells are 100 x 50 pixels two apart from x = 0 and
// y = 392 + 12 = 404; the captions stand 28 pixels into the panel, and a
// field starts after its caption's 8-pixel characters.
constexpr int PanelTop = 404;
int cellX(int column) { return column * 102; }
int cellY(int row) { return PanelTop + row * 52; }

// The description's corner on F4: right of the S2 panel (x 714, 100 wide)
// by 12 pixels, 6 below its top; the hints start 10 pixels right of the
// velocity window (714 + 180) and 8 below the S2 panel's cell.
constexpr int DescriptionX = 826;
constexpr int DescriptionY = 410;
constexpr int HintX = 904;
constexpr int HintY = 462;
constexpr int Pitch = 9;

class InfoPanels : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  const Surface& screen() { return h.platform.screen(); }
  const ScreenColours& colours() const { return h.ps.screen.colours; }
  TextStyle style(FontId font, Colour foreground) const {
    TextStyle s = h.ps.screen.styles.infoText;
    s.font = font;
    s.foreground = foreground;
    return s;
  }
  bool shows(int x, int y, std::string_view utf8, const TextStyle& s) {
    return test::showsText(screen(), x, y, toCp437(utf8), s);
  }
  // A band of the screen holding nothing but the screen colour.
  bool blank(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (screen().pixelAt(x, y) != colours().screenColour) return false;
      }
    }
    return true;
  }
  test::Harness h;
};

TEST_F(InfoPanels, StartUpDescriptionAndHintsOfShowOne) {
  const TextStyle grey = style(FontId::Vga8x8, colours().grey);
  const char* lines[] = {"Show 1/7.", "Onde sur ligne.", "x(t) et y(t) sont ", "indépendants. ",
                         " "};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(shows(DescriptionX, DescriptionY + i * Pitch, lines[i], grey)) << lines[i];
  }
  const TextStyle brown = style(FontId::Small6x8, colours().brown);
  EXPECT_TRUE(shows(HintX, HintY, "Change show:F4", brown));
  EXPECT_TRUE(shows(HintX, HintY + Pitch, "Screen:F1-F3,F5", brown));
  EXPECT_TRUE(shows(HintX, HintY + 2 * Pitch, "Choose wave:0-b", brown));
  EXPECT_TRUE(blank(HintX, HintY + 3 * Pitch, 1023, HintY + 7 * Pitch + 2));
}

TEST_F(InfoPanels, RotatingSubShowLosesTheShapeHintAndShowsTheRedWarning) {
  h.ps.show.showIndex = ShowMovingGrid;
  h.ps.show.subShow = SubShowTwoPoles;
  showDescription(h.ps, h.ps.platform->screen(), 3);
  const TextStyle grey = style(FontId::Vga8x8, colours().grey);
  EXPECT_TRUE(shows(DescriptionX, DescriptionY, "3.1/7,onde en rotation", grey));
  EXPECT_TRUE(shows(DescriptionX, DescriptionY + 3 * Pitch, "x,X,y,Y. 0-b inactifs", grey));
  const TextStyle brown = style(FontId::Small6x8, colours().brown);
  EXPECT_TRUE(shows(HintX, HintY, "Change show:F4", brown));
  EXPECT_TRUE(shows(HintX, HintY + Pitch, "Change subshow:O,n", brown));
  EXPECT_TRUE(shows(HintX, HintY + 2 * Pitch, "Screen:F1-F3,F5", brown));
  // One blank line, then the warning on the next two.
  EXPECT_TRUE(blank(HintX, HintY + 3 * Pitch, 1023, HintY + 4 * Pitch - 1));
  const TextStyle red = style(FontId::Small6x8, colours().red);
  EXPECT_TRUE(shows(HintX, HintY + 4 * Pitch, "Rotating waves", red));
  EXPECT_TRUE(shows(HintX, HintY + 5 * Pitch, "are unknown.", red));

  // The spherical wave takes every shape: all four hints, no warning.
  h.ps.show.subShow = SubShowSpherical;
  showDescription(h.ps, h.ps.platform->screen(), 3);
  EXPECT_TRUE(shows(HintX, HintY + 3 * Pitch, "Choose wave:0-b", brown));
  EXPECT_TRUE(blank(HintX, HintY + 4 * Pitch, 1023, HintY + 7 * Pitch + 2));
}

TEST_F(InfoPanels, HintListsFollowMediumSubShowAndPlaneWave) {
  struct Case {
    int show, subShow, planeWave, dispersive, hints;
    bool warning;
  };
  // Line shows drop the shape hint in the dispersive medium; space shows
  // drop it there and in the sub-shows .1 to .3, and warn for .1 and .3.
  const Case cases[] = {
      {0, 0, 0, 0, 3, false}, {1, 0, 0, 1, 2, false}, {2, 0, 0, 0, 4, false},
      {2, 1, 0, 0, 3, true},  {4, 2, 0, 0, 3, false}, {6, 3, 0, 0, 3, true},
      {3, 3, 1, 0, 4, false}, {5, 0, 0, 1, 3, false}, {2, 1, 0, 1, 3, true},
  };
  for (const Case& c : cases) {
    h.ps.show.showIndex = c.show;
    h.ps.show.subShow = c.subShow;
    h.ps.show.planeWave = c.planeWave;
    h.ps.medium.dispersive = c.dispersive;
    const KeyHints k = keyHintsFor(h.ps);
    EXPECT_EQ(k.hintCount, c.hints) << c.show << "." << c.subShow;
    EXPECT_EQ(k.warning, c.warning) << c.show << "." << c.subShow;
  }
}

TEST_F(InfoPanels, PlaneWaveShowsSubShowFourWhateverTheCounter) {
  h.ps.show.showIndex = ShowObliqueView;
  h.ps.show.subShow = SubShowDipole;
  h.ps.show.planeWave = true;
  showDescription(h.ps, h.ps.platform->screen(), 3);
  const TextStyle grey = style(FontId::Vga8x8, colours().grey);
  EXPECT_TRUE(shows(DescriptionX, DescriptionY, "5.4/7,onde plane.", grey));
  EXPECT_TRUE(shows(DescriptionX, DescriptionY + Pitch, "z(t)=x(t)+y(t).", grey));
}

TEST_F(InfoPanels, F5UsesTheShortTextsInSmallBrownLettersWithoutHints) {
  send(key::F5);
  ASSERT_EQ(h.ps.screen.animWidth, 799);
  // F5: right of the S2 panel (x 637, 89 wide) by 2, at its top.
  const TextStyle brown = style(FontId::Small6x8, colours().brown);
  const int show = h.ps.show.showIndex;
  const DescriptionLines& lines = descriptionFor(0, 1, show, 0);
  for (std::size_t i = 0; i < 5; ++i) {
    const int y = 404 + static_cast<int>(i) * Pitch;
    EXPECT_TRUE(test::showsText(screen(), 728, y, toCp437(lines[i]), brown)) << i;
  }
}

TEST_F(InfoPanels, EveryDescriptionTextHasItsFiveLinesInTheCodePage) {
  for (int medium = 0; medium < 2; ++medium) {
    for (int variant = 0; variant < 2; ++variant) {
      for (int show = 0; show < 7; ++show) {
        for (int sub = 0; sub < (show <= 1 ? 1 : 5); ++sub) {
          const DescriptionLines& lines = descriptionFor(medium, variant, show, sub);
          // Each starts with its show number ("Show 1/7", "2/7", "3.1/7"...).
          std::string number = std::to_string(show + 1) + "." + std::to_string(sub) + "/7";
          if (show == 0) number = "Show 1/7";
          if (show == 1) number = "2/7,";
          EXPECT_EQ(lines[0].substr(0, number.size()), number) << medium << variant << show << sub;
          for (std::string_view line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(toCp437(line).find('?'), std::string::npos) << line;
          }
        }
      }
    }
  }
  // A few rows that differ between the tables.
  EXPECT_EQ(descriptionFor(1, 0, 0, 0)[2], "Milieu dispersif");
  EXPECT_EQ(descriptionFor(1, 1, 5, 0)[3], "-b inactifs.");
  EXPECT_EQ(descriptionFor(0, 1, 2, 4)[1], "plane .");
  EXPECT_EQ(descriptionFor(1, 0, 3, 2)[1], "dipôlaire pulsante. ");
}

TEST_F(InfoPanels, TimeStepFieldDropsTheLeadingZero) {
  struct Case {
    double dt;
    const char* text;
  };
  const Case cases[] = {{0.0025, ".0025"}, {1.0, "1.0000"}, {0.0001, ".0001"}, {0.0225, ".0225"}};
  for (const Case& c : cases) EXPECT_EQ(timeStepText(c.dt), c.text) << c.dt;

  // dt= of panel 14 (cell 4, 2), after its three-character caption at x 28.
  const TextStyle field = h.ps.screen.styles.panelText;
  const int x = cellX(4) + 28 + 24;
  const int y = cellY(2) + 17;
  EXPECT_TRUE(shows(x, y, ".0025", field));
  h.ps.loop.dtSetting = 1.0;
  showTimeStepField(h.ps, h.ps.platform->screen());
  EXPECT_TRUE(shows(x, y, "1.0000", field));
  send('D');  // 1.0001
  EXPECT_TRUE(shows(x, y, "1.0001", field));
}

TEST_F(InfoPanels, VelocityFieldsAreCutToSixCharacters) {
  EXPECT_EQ(velocityText(0.866025), "0.8660");
  EXPECT_EQ(velocityText(-0.5), "-0.500");
  EXPECT_EQ(velocityText(0.0), "0.0000");
  EXPECT_EQ(velocityText(1.0), "1.0000");

  // v= and b= of panel 12 for S1 (no system selected): v = 0.866025 gives
  // b = sqrt(1 - 0.866025^2/25) = 0.984885..., cut rather than rounded.
  h.ps.line.systems[1].velocity = 0.866025;
  showVelocityFields(h.ps, h.ps.platform->screen());
  const TextStyle field = h.ps.screen.styles.panelText;
  EXPECT_TRUE(shows(cellX(4) + 28 + 16, cellY(0) + 1, "0.8660", field));
  EXPECT_TRUE(shows(cellX(4) + 28 + 16, cellY(0) + 31, "0.9848", field));
}

TEST_F(InfoPanels, SpeedMarkNamesTheSystemWhoseVelocityIsShown) {
  // "5" in 8x8 at the caption's y + 4, the mark 7 pixels further right.
  const int x = cellX(4) + 28 + 16;
  const int y = cellY(0) + 16 + 4;
  TextStyle small = h.ps.screen.styles.panelText;
  small.font = FontId::Vga8x8;
  send('E');  // S0 alone
  EXPECT_TRUE(shows(x, y, "5", small));
  small.foreground = colours().teal;
  EXPECT_TRUE(shows(x + 7, y, " V:S0", small));
  send('q');  // S0 and S1: S1 drives
  small.foreground = colours().yellow;
  EXPECT_TRUE(shows(x + 7, y, " V:S1", small));
}

TEST_F(InfoPanels, PeriodCrossAndDelayFormats) {
  WaveSelection& w = h.ps.wave;
  EXPECT_EQ(periodText(h.ps), std::to_string(w.halfPeriodsShown) + "    ");
  h.ps.show.showIndex = ShowCompression;  // show 4 without plane wave: the two central counts
  h.ps.medium.centralPeriodCount = 3;
  h.ps.medium.centralInnerCount = 1;
  for (int sub = 0; sub < 4; ++sub) {
    h.ps.show.subShow = sub;
    EXPECT_EQ(periodText(h.ps), "3-1  ");
  }
  h.ps.show.showIndex = ShowMovingGrid;  // spherical wave of show 3: N and N0
  h.ps.show.subShow = SubShowSpherical;
  w.halfPeriodsShown = 12;
  w.innerHalfPeriods = 4;
  EXPECT_EQ(periodText(h.ps), "12-4 ");
  h.ps.show.planeWave = true;
  EXPECT_EQ(periodText(h.ps), "12   ");

  h.ps.show.showIndex = ShowLineWave;
  h.ps.marks.redUnitPosition = -1.25;
  EXPECT_EQ(crossText(h.ps), "r=-1.25");
  h.ps.show.showIndex = ShowMovingGrid;
  h.ps.marks.redCross.x = 0.5;
  h.ps.systems.crossMoveMode = 1;
  EXPECT_EQ(crossText(h.ps), "x=0.500");

  send('W', 12);
  EXPECT_EQ(delayText(h.ps), "12  ");
  // dly= of panel 16 (cell 5, 1), after its four characters.
  EXPECT_TRUE(shows(cellX(5) + 28 + 32, cellY(1) + 17, "12  ", h.ps.screen.styles.panelText));
}

TEST_F(InfoPanels, NothingIsWrittenOnF1) {
  send(key::F1);
  ASSERT_EQ(h.ps.show.screenIndex, ScreenF1);
  const Surface before = screen();
  showValueFields(h.ps, h.ps.platform->screen());
  showDescription(h.ps, h.ps.platform->screen(), 0);
  showS2Fields(h.ps, h.ps.platform->screen(), 0);
  send('W');
  const auto size = static_cast<std::size_t>(before.width() * before.height());
  EXPECT_TRUE(std::equal(before.pixels(), before.pixels() + size, screen().pixels()));
}

}  // namespace
}  // namespace rw
