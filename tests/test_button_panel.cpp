#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "commands/start_up.h"
#include "render/screens.h"
#include "scenario_support.h"
#include "state/button_ids.h"
#include "test_support.h"
#include "ui/button_panel.h"
#include "ui/button_table.h"
#include "ui/click_decoding.h"

namespace rw {
namespace {

using K = ButtonKind;

TEST(PanelGeometry, MatchesTheTableOfResultingValues) {
  struct Case {
    int cw, ch;
    int w1, h1, y1, y2;
    std::array<int, 3> bigX;
    int w2, h2;
    std::array<int, 3> smallX;
    std::array<int, 2> smallY;
    int eqW, eqX, hX, eqY;
    int pw, ph;
  };
  // F4; F2, F3 and F5; F1.
  // clang-format off
  const Case cases[] = {
      {100, 50, 22, 18, 4, 26, {2, 39, 76}, 20, 12, {28, 52, 76}, {3, 34}, 11, 86, 73, 17, 305, 155},
      {89, 42, 19, 16, 3, 22, {2, 35, 68}, 17, 10, {25, 46, 67}, {2, 30}, 10, 76, 64, 14, 272, 131},
      {35, 5, 9, 3, 0, 3, {2, 13, 24}, 7, 1, {15, 26, 37}, {-1, 7}, 5, 41, 34, 0, 110, 20},
  };
  // clang-format on
  for (const Case& c : cases) {
    const PanelGeometry g = panelGeometry(c.cw, c.ch);
    EXPECT_EQ(g.bigWidth, c.w1) << c.cw;
    EXPECT_EQ(g.bigHeight, c.h1) << c.cw;
    EXPECT_EQ(g.bigY, (std::array<int, 2>{c.y1, c.y2})) << c.cw;
    EXPECT_EQ(g.bigX, c.bigX) << c.cw;
    EXPECT_EQ(g.smallWidth, c.w2) << c.cw;
    EXPECT_EQ(g.smallHeight, c.h2) << c.cw;
    EXPECT_EQ(g.smallX, c.smallX) << c.cw;
    EXPECT_EQ(g.smallY, c.smallY) << c.cw;
    EXPECT_EQ(g.equalsWidth, c.eqW) << c.cw;
    EXPECT_EQ(g.equalsX, c.eqX) << c.cw;
    EXPECT_EQ(g.holdX, c.hX) << c.cw;
    EXPECT_EQ(g.equalsY, c.eqY) << c.cw;
    EXPECT_EQ(g.drawPanelWidth, c.pw) << c.cw;
    EXPECT_EQ(g.drawPanelHeight, c.ph) << c.cw;
  }
}

// A program on the headless platform with its panel built for one screen.
class Panel : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }

  void useScreen(int screen) {
    h.ps.show.screenIndex = screen;
    setUpScreen(h.ps, screen);
  }

  const ButtonRecord& rec(int i) const { return h.ps.screen.buttons[static_cast<std::size_t>(i)]; }
  int absX(int i) const { return buttonAbsoluteX(h.ps.screen.buttons, i); }
  int absY(int i) const { return buttonAbsoluteY(h.ps.screen.buttons, i); }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }
  Colour px(int x, int y) { return h.platform.screen().pixelAt(x, y); }
  const ScreenColours& colours() const { return h.ps.screen.colours; }

  int event(int flags, int x, int y, int buttons, int first, int last) {
    h.ps.loop.event = InputEvent{flags, x, y, buttons, key::None};
    return clickCode(h.ps, first, last);
  }
  // A full click: the code sent on press, or else the one sent on release.
  int click(int x, int y, int first = 0, int last = 70) {
    const int onPress = event(EventLeftPressed, x, y, 1, first, last);
    const int onRelease = event(EventLeftReleased, x, y, 0, first, last);
    return onPress >= 0 ? onPress : onRelease;
  }

  std::set<int> litButtons() const {
    std::set<int> out;
    for (int i = 0; i < ButtonCount; ++i)
      if (lit(i)) out.insert(i);
    return out;
  }

  test::Harness h;
};

TEST_F(Panel, AbsolutePositionsFollowTheCellsAndTheirPanels) {
  struct Case {
    int screen, index, x, y, w, h;
  };
  // Cells are (c (cw + 2), y0 + r (ch + 2)); children add their place in the
  // panel (table of resulting values). F4: y0 = 404, steps 102 and 52.
  // F2: y0 = 347, steps 91 and 44. F1: y0 = 177, steps 37 and 7.
  // clang-format off
  const Case cases[] = {
      {3, 0, 0, 404, 100, 50},     {3, 5, 102, 508, 100, 50},   {3, 11, 306, 508, 100, 50},
      {3, 12, 408, 404, 100, 50},  {3, 20, 612, 508, 100, 50},  {3, 71, 714, 404, 100, 50},
      {3, 80, 408, 404, 305, 155}, {3, 21, 410, 408, 22, 18},   {3, 22, 410, 430, 22, 18},
      {3, 40, 688, 482, 22, 18},   {3, 46, 688, 534, 22, 18},   {3, 47, 436, 459, 20, 12},
      {3, 52, 484, 490, 19, 12},   {3, 64, 484, 542, 19, 12},   {3, 70, 586, 490, 19, 12},
      {3, 72, 716, 408, 22, 18},   {3, 74, 800, 421, 11, 12},   {3, 75, 787, 421, 11, 12},
      {3, 81, 410, 408, 22, 18},   {3, 86, 410, 530, 22, 18},   {3, 87, 562, 408, 22, 18},
      {3, 90, 589, 458, 22, 18},   {3, 94, 589, 508, 22, 18},   {1, 3, 91, 347, 89, 42},
      {1, 21, 366, 350, 19, 16},   {1, 51, 431, 393, 16, 10},   {1, 75, 701, 361, 10, 10},
      {0, 4, 37, 184, 35, 5},      {0, 21, 150, 177, 9, 3},     {0, 46, 246, 194, 9, 3},
      {0, 47, 163, 183, 7, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    if (h.ps.show.screenIndex != c.screen) useScreen(c.screen);
    EXPECT_EQ(absX(c.index), c.x) << c.screen << " " << c.index;
    EXPECT_EQ(absY(c.index), c.y) << c.screen << " " << c.index;
    EXPECT_EQ(rec(c.index).width, c.w) << c.screen << " " << c.index;
    EXPECT_EQ(rec(c.index).height, c.h) << c.screen << " " << c.index;
  }
  // 76 to 79 have no button.
  for (int i = 76; i <= 79; ++i) {
    EXPECT_EQ(rec(i).width, 0);
    EXPECT_EQ(rec(i).code, -1);
  }
}

// Kind and code of every button that takes clicks, as the panel's table
// gives them.
struct Sent {
  int index;
  K kind;
  int code;
};
// clang-format off
const Sent SentCodes[] = {
    {0, K::OnPress, '0'},         {1, K::OnPress, '1'},         {2, K::OnPress, '2'},
    {3, K::OnPress, '3'},         {4, K::OnPress, '4'},         {5, K::OnPress, '5'},
    {6, K::OnPress, '6'},         {7, K::OnPress, '7'},         {8, K::OnPress, '8'},
    {9, K::OnPress, '9'},         {10, K::OnPress, 'a'},        {11, K::OnPress, 'b'},
    {21, K::Repeat, key::Up},     {22, K::Repeat, key::Down},   {23, K::Repeat, key::Right},
    {24, K::Repeat, key::Left},   {25, K::Repeat, 'D'},         {26, K::Repeat, 'd'},
    {27, K::OnRelease, '+'},      {28, K::OnRelease, '-'},      {29, K::Repeat, 'W'},
    {30, K::Repeat, 'w'},         {31, K::Repeat, 'p'},         {32, K::OnRelease, 'P'},
    {33, K::OnRelease, 'o'},      {34, K::OnRelease, 'i'},      {35, K::OnRelease, key::F1},
    {36, K::OnRelease, key::F2},  {37, K::OnRelease, key::F3},  {38, K::OnRelease, key::F4},
    {39, K::OnRelease, key::F5},  {40, K::OnRelease, 'T'},      {41, K::OnRelease, '>'},
    {42, K::OnRelease, '<'},      {43, K::OnRelease, '&'},      {44, K::OnRelease, 'f'},
    {45, K::OnRelease, 'F'},      {46, K::OnRelease, key::Escape},
    {47, K::OnRelease, 'k'},      {48, K::OnRelease, 'u'},      {49, K::OnRelease, 'K'},
    {50, K::OnRelease, 'z'},      {51, K::OnRelease, 'h'},      {52, K::OnRelease, 'g'},
    {53, K::Repeat, 'r'},         {54, K::Repeat, 'R'},         {55, K::Repeat, 'm'},
    {56, K::Repeat, 'M'},         {57, K::OnRelease, 's'},      {58, K::OnRelease, 'S'},
    {59, K::Repeat, 'x'},         {60, K::Repeat, 'X'},         {61, K::Repeat, 'y'},
    {62, K::Repeat, 'Y'},         {63, K::Repeat, 'O'},         {64, K::Repeat, '*'},
    {65, K::OnRelease, 'n'},      {66, K::OnRelease, 'E'},      {67, K::Repeat, 'j'},
    {68, K::OnRelease, 'q'},      {69, K::Repeat, 'J'},         {70, K::OnRelease, 'Q'},
    {72, K::Repeat, 'V'},         {73, K::Repeat, 'v'},         {74, K::OnRelease, '='},
    {75, K::OnRelease, 'H'},      {81, K::OnRelease, 'x'},      {82, K::OnRelease, 'd'},
    {83, K::OnRelease, 'e'},      {84, K::OnRelease, 'y'},      {85, K::OnRelease, 'p'},
    {86, K::OnRelease, 'P'},      {87, K::Repeat, 's'},         {88, K::OnRelease, 'c'},
    {89, K::Repeat, key::Right},  {90, K::Repeat, key::Left},   {91, K::OnRelease, 'Y'},
    {92, K::OnRelease, 'X'},      {93, K::OnRelease, 'o'},      {94, K::OnRelease, '&'},
};
// clang-format on

// The clicks a range of buttons takes: the main loop's 0..70, 0..75 with S2
// activated, and the wave-drawing mode's 80..94.
int lastOf(int index) { return index <= 70 ? 70 : index <= 75 ? 75 : 94; }
int firstOf(int index) { return index <= 75 ? 0 : 80; }

TEST_F(Panel, ClickingInsideEachButtonSendsItsCode) {
  const std::set<int> inert{12, 13, 14, 15, 16, 17, 18, 19, 20, 71, 80};
  for (int i = 0; i < ButtonCount; ++i) {
    if (i >= 76 && i <= 79) continue;
    if (inert.count(i)) {
      EXPECT_EQ(rec(i).kind, K::Inert) << i;
    }
  }
  for (const Sent& s : SentCodes) {
    EXPECT_EQ(rec(s.index).kind, s.kind) << s.index;
    const int x = absX(s.index) + rec(s.index).width / 2;
    const int y = absY(s.index) + rec(s.index).height / 2;
    EXPECT_EQ(click(x, y, firstOf(s.index), lastOf(s.index)), s.code) << s.index;
    EXPECT_EQ(h.ps.loop.pressedButton, -1);
  }
}

TEST_F(Panel, ClicksOnBordersSendNothing) {
  for (const Sent& s : SentCodes) {
    const ButtonRecord& b = rec(s.index);
    const int x = absX(s.index);
    const int y = absY(s.index);
    // The four outline lines, each at the middle of its side.
    const std::array<std::array<int, 2>, 4> borders{{{x, y + b.height / 2},
                                                     {x + b.width, y + b.height / 2},
                                                     {x + b.width / 2, y},
                                                     {x + b.width / 2, y + b.height}}};
    for (const auto& p : borders) {
      EXPECT_EQ(click(p[0], p[1], firstOf(s.index), lastOf(s.index)), -1)
          << s.index << " at " << p[0] << "," << p[1];
    }
  }
}

TEST_F(Panel, TheS2PanelTakesNoClicksWhileS2IsOff) {
  for (int i : {72, 73, 74, 75}) {
    const int x = absX(i) + rec(i).width / 2;
    const int y = absY(i) + rec(i).height / 2;
    EXPECT_EQ(click(x, y, 0, h.ps.loop.lastActiveButton), -1) << i;
  }
}

TEST_F(Panel, KeysOnlyScreenStripsStillTakeClicks) {
  useScreen(0);
  // Wave buttons and big buttons keep an inside one or three pixels high.
  for (const Sent& s : SentCodes) {
    if (s.index > 46) break;
    const int x = absX(s.index) + rec(s.index).width / 2;
    const int y = absY(s.index) + rec(s.index).height / 2;
    EXPECT_EQ(click(x, y), s.code) << s.index;
  }
  // The small buttons are one pixel high: no point lies strictly inside
  // them ('k' lies in the gap above panel 13, which belongs to no button).
  EXPECT_EQ(rec(button::LayClock).height, 1);
  EXPECT_EQ(click(absX(button::LayClock) + 3, absY(button::LayClock)), -1);
  // Nothing is drawn of them: their place keeps the screen colour.
  EXPECT_EQ(px(absX(button::LayClock) + 3, absY(button::LayClock)), colours().screenColour);
}

TEST_F(Panel, StartUpLightsTheSelectedShapeAndTheStateButtons) {
  // Shape 3, '&', and after the set-up: P (dt is not 0), F4, s and S (both
  // waves shown).
  EXPECT_EQ(litButtons(), (std::set<int>{3, 32, 38, 43, 57, 58}));
  const TextStyle& panelText = h.ps.screen.styles.panelText;
  EXPECT_EQ(panelText.background, colours().screenColour);
  EXPECT_EQ(panelText.foreground, colours().grey);
  EXPECT_EQ(panelText.font, FontId::Vga8x16);
}

TEST_F(Panel, SetUpLightsWhatTheStateShows) {
  struct Case {
    int screen;
    std::set<int> lit;
  };
  // Frozen, S0's button on, S0's wave hidden, the plane wave on, line clocks
  // laid with their coordinates and the clocks themselves hidden. F1 shows
  // none of u, h, s, S and n.
  const Case cases[] = {
      {4, {31, 39, 48, 51, 58, 65, 66}},
      {1, {31, 36, 48, 51, 58, 65, 66}},
      {0, {31, 35, 66}},
  };
  for (const Case& c : cases) {
    h.ps.loop.dt = 0;
    h.ps.systems.s0Button = true;
    h.ps.systems.waveVisible = {0, 1, 0};
    h.ps.show.planeWave = true;
    h.ps.marks.lineClockCount = 2;
    h.ps.marks.showClocks = false;
    h.ps.marks.showClockCoords = false;
    useScreen(c.screen);
    EXPECT_EQ(litButtons(), c.lit) << c.screen;
  }
  // Space clocks do not count in the line shows.
  h.ps.marks.lineClockCount = 0;
  h.ps.marks.spaceClockCount = 3;
  useScreen(3);
  EXPECT_FALSE(lit(button::ClockCoords));
  EXPECT_FALSE(lit(button::HideClocks));
}

TEST_F(Panel, CaptionsSitWhereTheTablesPutThem) {
  struct Caption {
    int panel;
    std::size_t k;
    const char* text;
    int x4, y4, x2, y2;
  };
  const Caption captions[] = {
      {12, 0, "v=", 28, 1, 25, 1},    {12, 1, "c=", 28, 16, 25, 13},
      {12, 2, "b=", 28, 31, 25, 25},  {71, 2, "b=", 28, 31, 25, 25},
      {13, 0, "o", 28, 17, 25, 13},   {14, 0, "dt=", 28, 17, 25, 13},
      {15, 0, "np=", 28, 17, 25, 13}, {16, 0, "dly=", 28, 17, 25, 13},
      {17, 0, "pause", 28, 5, 25, 4}, {17, 1, "move", 28, 27, 25, 23},
      {18, 0, " t=0", 28, 5, 25, 4},  {18, 1, "t=v=or=0", 28, 27, 25, 23},
  };
  for (int screen : {3, 1}) {
    useScreen(screen);
    for (const Caption& c : captions) {
      const auto& texts = rec(c.panel).texts;
      ASSERT_GT(texts.size(), c.k);
      EXPECT_EQ(texts[c.k].text, c.text);
      EXPECT_EQ(texts[c.k].x, screen == 3 ? c.x4 : c.x2) << c.panel << c.text;
      EXPECT_EQ(texts[c.k].y, screen == 3 ? c.y4 : c.y2) << c.panel << c.text;
    }
    EXPECT_TRUE(rec(19).texts.empty());
    EXPECT_TRUE(rec(20).texts.empty());
  }
}

TEST_F(Panel, WaveDrawingTextsFollowTheirButtons) {
  struct Text {
    const char* utf8;
    int x4, y4, x2, y2;
  };
  const Text texts[] = {
      {"wave,draw 2°", 26, 6, 23, 5},    {"o x=y if y", 26, 28, 23, 24},
      {"xit", 26, 56, 23, 47},           {"wave,draw 1°", 26, 78, 23, 66},
      {"ick-up y w.", 26, 106, 23, 89},  {"ick-up xy w.", 26, 128, 23, 108},
      {"moothing:", 178, 6, 159, 5},     {"ancel s.and r.", 178, 28, 159, 24},
      {"rotate w.", 205, 56, 183, 47},   {"worked w.", 205, 78, 183, 66},
      {"show xy w.", 205, 106, 183, 89}, {" Wave drawing", 152, 130, 136, 110},
  };
  for (int screen : {3, 4}) {
    useScreen(screen);
    const auto& stored = rec(button::DrawingPanel).texts;
    ASSERT_EQ(stored.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
      EXPECT_EQ(stored[k].text, toCp437(texts[k].utf8));
      EXPECT_EQ(stored[k].x, screen == 3 ? texts[k].x4 : texts[k].x2) << texts[k].utf8;
      EXPECT_EQ(stored[k].y, screen == 3 ? texts[k].y4 : texts[k].y2) << texts[k].utf8;
    }
  }
  // The degree sign is the code page's 0xF8.
  EXPECT_EQ(static_cast<unsigned char>(rec(button::DrawingPanel).texts[0].text.back()), 0xF8);
}

TEST_F(Panel, LabelsUseTheArrowGlyphs) {
  EXPECT_EQ(rec(button::VelocityUp).texts[0].text, "+\x1E");
  EXPECT_EQ(rec(button::VelocityDown).texts[0].text, "-\x1F");
  EXPECT_EQ(rec(button::Forward).texts[0].text, "+\x10");
  EXPECT_EQ(rec(button::Backward).texts[0].text, "-\x11");
  // So, S1 and S2 start at the left edge of the face, "=" and "H" one pixel in.
  EXPECT_EQ(rec(button::SystemS0).texts[0].x, 0);
  EXPECT_EQ(rec(button::CopyS1ToS2).texts[0].x, 1);
  EXPECT_EQ(rec(button::Pause).texts[0].x, 2);
}

TEST_F(Panel, FacesShowTheirLitStateAndToggleBack) {
  const int i = button::Pause;  // "p", unlit while the animation runs
  const int x = absX(i);
  const int y = absY(i);
  const ButtonRecord& b = rec(i);
  auto snapshot = [&] {
    std::vector<Colour> out;
    for (int yy = y; yy <= y + b.height; ++yy)
      for (int xx = x; xx <= x + b.width; ++xx) out.push_back(px(xx, yy));
    return out;
  };
  // Inside the face, right of the one-letter label (columns 2..9 of the face).
  const int faceX = x + b.width - 2;
  const int faceY = y + b.height - 2;
  const std::vector<Colour> before = snapshot();
  EXPECT_EQ(px(faceX, faceY), colours().darkBlue);
  EXPECT_EQ(px(x, y), colours().teal);
  EXPECT_EQ(px(x + b.width, y + b.height), colours().teal);

  toggleButton(h.ps, i);
  EXPECT_EQ(px(faceX, faceY), colours().grey);
  int labelInk = 0;
  for (int yy = y + 2; yy < y + 18; ++yy)
    for (int xx = x + 3; xx < x + 11; ++xx) labelInk += px(xx, yy) == colours().darkBlue;
  EXPECT_GT(labelInk, 5);               // the "p" in dark blue on grey
  EXPECT_EQ(px(x, y), colours().teal);  // the outline is left alone

  toggleButton(h.ps, i);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Panel, TheSelectedWaveButtonIsDrawnLit) {
  const ScreenColours& c = colours();
  auto count = [&](int button, int x1, int x2, int y1, int y2, Colour colour) {
    int n = 0;
    for (int y = absY(button) + y1; y <= absY(button) + y2; ++y)
      for (int x = absX(button) + x1; x <= absX(button) + x2; ++x) n += px(x, y) == colour;
    return n;
  };
  // Button 3 shows shape 3, lit: grey-pink face and a green number in the
  // 8x16 cell at (1, 1); button 4 is unlit: dark green face, grey number.
  EXPECT_EQ(px(absX(3) + 98, absY(3) + 48), c.greyPink);
  EXPECT_GT(count(3, 1, 8, 1, 16, c.green), 5);
  EXPECT_EQ(count(3, 1, 8, 1, 16, c.grey), 0);
  EXPECT_EQ(px(absX(4) + 98, absY(4) + 48), c.darkGreen);
  EXPECT_GT(count(4, 1, 8, 1, 16, c.grey), 5);
  EXPECT_EQ(px(absX(3), absY(3)), c.greyPink);  // the outline
  EXPECT_EQ(px(absX(3) + 100, absY(3) + 50), c.greyPink);

  toggleButton(h.ps, 3);
  EXPECT_EQ(px(absX(3) + 98, absY(3) + 48), c.darkGreen);
  EXPECT_GT(count(3, 1, 8, 1, 16, c.grey), 5);
  EXPECT_EQ(count(3, 1, 8, 1, 16, c.green), 0);
}

TEST_F(Panel, TheMarkedShapeCarriesAStar) {
  const ScreenColours& c = colours();
  // "*" in waveTagText (8x16, grey) at (width - 16, height - 16) = (84, 34)
  // of the button; shape 5's two periods end far left of it (x < 40).
  auto starInk = [&](int button) {
    int n = 0;
    for (int y = absY(button) + 34; y < absY(button) + 50; ++y)
      for (int x = absX(button) + 84; x < absX(button) + 92; ++x) n += px(x, y) == c.grey;
    return n;
  };
  EXPECT_EQ(starInk(5), 0);
  h.ps.wave.markedWave = 5;
  redrawWaveButtons(h.ps, h.ps.platform->screen());
  EXPECT_GT(starInk(5), 3);
  EXPECT_EQ(starInk(4), 0);
  // Marked while its drawn variant was live, the built-in shape shows no star.
  h.ps.wave.markedWaveDrawn = true;
  redrawWaveButtons(h.ps, h.ps.platform->screen());
  EXPECT_EQ(starInk(5), 0);
  // Redrawing keeps the selected shape's button lit.
  EXPECT_EQ(px(absX(3) + 98, absY(3) + 48), c.greyPink);
}

TEST_F(Panel, KeysOnlyWaveButtonsHaveNoNumber) {
  useScreen(0);
  // On F1 a wave button is 35x5; the number's cell (columns 1..8) stays the
  // face colour, the preview starts right of it.
  for (int b = 0; b < 12; ++b) {
    for (int y = absY(b) + 1; y < absY(b) + 5; ++y)
      for (int x = absX(b) + 1; x <= absX(b) + 8; ++x)
        EXPECT_EQ(px(x, y), colours().darkGreen) << b << " at " << x << "," << y;
  }
  int curve = 0;
  for (int y = absY(0) + 1; y < absY(0) + 5; ++y)
    for (int x = absX(0) + 9; x < absX(0) + 35; ++x) curve += px(x, y) == colours().grey;
  EXPECT_GT(curve, 0);
}

TEST_F(Panel, SmallButtonsOfTheThirdColumnAreOnePixelNarrower) {
  const ScreenColours& c = colours();
  // 'k' (first column) spans 436..456, 'h' (third column) 484..503, on the
  // rows 459..471 of panel 13.
  EXPECT_EQ(px(456, 465), c.teal);
  EXPECT_EQ(px(455, 465), c.darkBlue);
  EXPECT_EQ(px(503, 465), c.teal);
  EXPECT_EQ(px(502, 465), c.darkBlue);
  EXPECT_EQ(px(504, 465), c.screenColour);
}

TEST_F(Panel, S2PanelImageIsShownAndHiddenOverTheScreen) {
  const ScreenColours& c = colours();
  const Surface& image = h.ps.screen.surfaces.s2PanelImage;
  ASSERT_EQ(image.width(), 101);
  ASSERT_EQ(image.height(), 51);
  EXPECT_EQ(h.ps.screen.surfaces.s2PanelBacking.width(), 101);
  EXPECT_EQ(image.pixelAt(0, 0), c.teal);
  EXPECT_EQ(image.pixelAt(100, 50), c.teal);
  EXPECT_EQ(image.pixelAt(1, 48), c.screenColour);
  EXPECT_EQ(image.pixelAt(86, 17), c.teal);      // "=" outline
  EXPECT_EQ(image.pixelAt(96, 28), c.darkBlue);  // inside "=", right of its glyph

  Surface& screen = h.platform.screen();
  std::vector<Colour> before;
  for (int y = 404; y <= 454; ++y)
    for (int x = 714; x <= 814; ++x) before.push_back(screen.pixelAt(x, y));
  showS2Panel(h.ps);
  EXPECT_EQ(px(714, 404), c.teal);
  EXPECT_EQ(px(800, 421), c.teal);
  hideS2Panel(h.ps);
  std::vector<Colour> after;
  for (int y = 404; y <= 454; ++y)
    for (int x = 714; x <= 814; ++x) after.push_back(screen.pixelAt(x, y));
  EXPECT_EQ(after, before);
}

TEST_F(Panel, WaveDrawingPanelImageCoversTheControlPanels) {
  const ScreenColours& c = colours();
  const Surface& image = h.ps.screen.surfaces.drawPanelImage;
  ASSERT_EQ(image.width(), 305);
  ASSERT_EQ(image.height(), 155);
  EXPECT_EQ(image.pixelAt(304, 154), c.teal);
  EXPECT_EQ(image.pixelAt(2, 4), c.teal);  // button " x" outline
  showWaveDrawingPanel(h.ps);
  EXPECT_EQ(px(408 + 304, 404 + 154), c.teal);
  EXPECT_EQ(px(408 + 150, 404 + 50), c.screenColour);  // where panel 15's outline was
  hideWaveDrawingPanel(h.ps);
  EXPECT_EQ(px(408 + 150, 404 + 50), c.teal);
}

TEST_F(Panel, MouseIsKeptInThePanelArea) {
  struct Case {
    int screen, startX, startY, minY, maxX, maxY;
  };
  // Limits (0, H + 12) - (W - 1, modeHeight - 1), start (W/2, (H + modeHeight)/2).
  const Case cases[] = {{3, 512, 580, 404, 1023, 767}, {0, 159, 182, 177, 318, 199}};
  for (const Case& c : cases) {
    useScreen(c.screen);
    EXPECT_EQ(h.platform.mouseX(), c.startX);
    EXPECT_EQ(h.platform.mouseY(), c.startY);
    EXPECT_TRUE(h.platform.cursorShown());
    h.platform.warpMouse(-5, 0);
    EXPECT_EQ(h.platform.mouseX(), 0);
    EXPECT_EQ(h.platform.mouseY(), c.minY);
    h.platform.warpMouse(5000, 5000);
    EXPECT_EQ(h.platform.mouseX(), c.maxX);
    EXPECT_EQ(h.platform.mouseY(), c.maxY);
  }
}

// Two shapes whose previews are known in advance.
PreviewShape flatShape(double period) {
  return {[](double) { return 0.0; }, [](double) { return 0.0; }, period};
}

TEST(WavePreview, ExtentIsTheSpreadOfOnePeriodPlusOnePeriod) {
  // Without a companion u runs over 0, 0.025, ... below P: the spread is
  // P - 0.025, plus P.
  EXPECT_NEAR(previewExtent(flatShape(2.0), 0.5), 2 * 2.0 - 0.025, 1e-9);
  EXPECT_NEAR(previewExtent(flatShape(10.0), 0.5), 2 * 10.0 - 0.025, 1e-9);
  // With C(u) = u and sA = 0.5, u + C(-u) sA = u/2: spread (P - 0.025)/2.
  const PreviewShape leaning{[](double) { return 0.0; }, [](double u) { return u; }, 4.0};
  EXPECT_NEAR(previewExtent(leaning, 0.5), (4.0 - 0.025) / 2 + 4.0, 1e-9);
  // With C(u) = 3u, u + C(-u) sA = -u/2: the points run backwards and the
  // spread is the same.
  const PreviewShape back{[](double) { return 0.0; }, [](double u) { return 3.0 * u; }, 4.0};
  EXPECT_NEAR(previewExtent(back, 0.5), 0.5 * (4.0 - 0.025) + 4.0, 1e-9);
}

TEST(WavePreview, FlatShapeDrawsAHorizontalLineRightOfTheNumber) {
  Surface scratch(100, 50);
  scratch.clear(1);
  // The user window spans x -500..4450 over columns 0..99 (50 units a
  // column) and y 1250..-1250 over rows 0..49. With E = 20, m =
  // trunc(50*89/20) = 222 units per length unit; t runs from 0 (column
  // 500*99/4950 = 10) to 2*10*222 = 4440 (column 4940*99/4950 = 98).
  // y = 0 is row (0 - 1250)*49/(-2500) = 24 (24.5 truncated).
  drawWavePreview(scratch, flatShape(10.0), 20.0, {0.5, 0.5}, 7);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool onLine = y == 24 && x >= 10 && x <= 98;
      EXPECT_EQ(scratch.pixelAt(x, y), onLine ? 7 : 1) << x << "," << y;
    }
  }
}

TEST(WavePreview, HeightFollowsTheProfileAtTheCommonScale) {
  Surface scratch(100, 50);
  scratch.clear(1);
  // f = 4 everywhere with sB = 0.5 and m = 222: y = trunc(4*0.5*222) = 444
  // user units, row (444 - 1250)*49/(-2500) = 15 (15.79 truncated).
  const PreviewShape high{[](double) { return 4.0; }, [](double) { return 0.0; }, 10.0};
  drawWavePreview(scratch, high, 20.0, {0.5, 0.5}, 7);
  EXPECT_EQ(scratch.pixelAt(50, 15), 7);
  EXPECT_EQ(scratch.pixelAt(50, 24), 1);
  // A larger common extent shrinks the curve: E = 40 gives m = 111 and the
  // line ends at column (2*10*111 + 500)*99/4950 = 54.
  scratch.clear(1);
  drawWavePreview(scratch, flatShape(10.0), 40.0, {0.5, 0.5}, 7);
  EXPECT_EQ(scratch.pixelAt(54, 24), 7);
  EXPECT_EQ(scratch.pixelAt(55, 24), 1);
}

TEST(PanelPicture, F4CaptureShowsTheLitButtons) {
  test::Scenario s;
  ASSERT_EQ(s.run("--headless --skip-demo --frames 1 --capture x.bmp"), 0);
  const std::string b = s.read("x.bmp");
  ASSERT_EQ(b.size(), 786486u);
  auto rgb = [&](int x, int y) {
    // Rows are stored bottom-up from screen row 767; each entry of the
    // palette is blue, green, red, 0.
    const auto index = static_cast<std::uint8_t>(
        b[1078 + static_cast<std::size_t>(767 - y) * 1024 + static_cast<std::size_t>(x)]);
    const std::size_t at = 54 + 4 * std::size_t{index};
    return Rgb{static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
               static_cast<std::uint8_t>(b[at])};
  };
  const Rgb greyPink{120, 100, 100};
  const Rgb green{0, 200, 0};
  const Rgb grey{128, 128, 128};
  const Rgb darkBlue{0, 0, 140};
  const Rgb darkGreen{0, 50, 20};
  const Rgb teal{0, 150, 150};
  const Rgb screenColour{0, 0, 60};

  // Wave button 3 at (102, 404): lit face and a green "3" at (103..110,
  // 405..420); wave button 0 at (0, 404) unlit.
  EXPECT_EQ(rgb(200, 452), greyPink);
  int greenInk = 0;
  for (int y = 405; y <= 420; ++y)
    for (int x = 103; x <= 110; ++x) greenInk += rgb(x, y) == green;
  EXPECT_GT(greenInk, 5);
  // Its preview, right of the number, is green too; wave button 0's is grey.
  int greenCurve = 0;
  int greyCurve = 0;
  for (int y = 405; y <= 453; ++y)
    for (int x = 112; x <= 200; ++x) {
      greenCurve += rgb(x, y) == green;
      greyCurve += rgb(x - 102, y) == grey;
    }
  EXPECT_GT(greenCurve, 20);
  EXPECT_GT(greyCurve, 20);
  EXPECT_EQ(rgb(98, 452), darkGreen);

  // '&' at (651, 512) and 'P' at (512, 534), 22x18: grey faces right of
  // their one-letter labels; 'p' above 'P' stays dark blue.
  EXPECT_EQ(rgb(670, 527), grey);
  EXPECT_EQ(rgb(531, 549), grey);
  EXPECT_EQ(rgb(531, 527), darkBlue);
  EXPECT_EQ(rgb(670, 549), darkBlue);  // 'f' under '&'

  // The third small column is one pixel narrower: 'h' ends at 503, 'k' of
  // the first column at 456 (both 12 pixels high from row 459).
  EXPECT_EQ(rgb(456, 465), teal);
  EXPECT_EQ(rgb(503, 465), teal);
  EXPECT_EQ(rgb(502, 465), darkBlue);
  EXPECT_EQ(rgb(504, 465), screenColour);
}

}  // namespace
}  // namespace rw
