/*
 * Builds the per-button records of the panel from a fixed table. panelGeometry derives every size
 * and offset from one cell size. makeButtonRecords walks Buttons, placing each entry with
 * placeButton and copying its kind, parent, key code, outline colour and label. Top-level cells
 * get absolute positions below panelTop, while buttons inside a panel get positions relative to
 * that panel's top-left corner. After the loop the wave-drawing panel is enlarged and caption
 * texts are attached to the panel records.
 */
#include "ui/button_table.h"

#include <string_view>

#include "platform/i18n.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "state/button_ids.h"
#include "state/index.h"

namespace rw {

namespace {

using K = ButtonKind;

// Where a button sits inside its parent: a cell of the panel, a big or small
// button place of a control panel, the two special places of the S2 panel,
// or a place of the wave-drawing panel (three columns, six rows).
enum class Slot { Cell, Big, Small, Equals, Hold, Drawing };

// One row of the button table, with index as the slot in the record vector. parent is -1 for a
// top-level cell, and column and row pick a place among those of the slot kind.
struct ButtonSpec {
  int index;
  const char* label;  // code page 437; \x1E \x1F \x10 \x11 are the arrows
  // Horizontal offset of the label inside the button; the label's vertical offset is always 1.
  int labelX;
  int parent;
  Slot slot;
  int column;
  int row;
  K kind;
  // Key code copied into the record, -1 for the inert panels; it need not match the label, as So,
  // S1 and S2 carry 'E', 'q' and 'Q'.
  int code;
};

// The panel, top-level cells first, then the buttons inside each panel. Big
// and small places are numbered from 0 here: column 0..2, row 0..1.
constexpr ButtonSpec Buttons[] = {
    // The twelve wave shapes: button i in column i/3, row i mod 3.
    {0, "0", 1, -1, Slot::Cell, 0, 0, K::OnPress, '0'},
    {1, "1", 1, -1, Slot::Cell, 0, 1, K::OnPress, '1'},
    {2, "2", 1, -1, Slot::Cell, 0, 2, K::OnPress, '2'},
    {3, "3", 1, -1, Slot::Cell, 1, 0, K::OnPress, '3'},
    {4, "4", 1, -1, Slot::Cell, 1, 1, K::OnPress, '4'},
    {5, "5", 1, -1, Slot::Cell, 1, 2, K::OnPress, '5'},
    {6, "6", 1, -1, Slot::Cell, 2, 0, K::OnPress, '6'},
    {7, "7", 1, -1, Slot::Cell, 2, 1, K::OnPress, '7'},
    {8, "8", 1, -1, Slot::Cell, 2, 2, K::OnPress, '8'},
    {9, "9", 1, -1, Slot::Cell, 3, 0, K::OnPress, '9'},
    {10, "a", 1, -1, Slot::Cell, 3, 1, K::OnPress, 'a'},
    {11, "b", 1, -1, Slot::Cell, 3, 2, K::OnPress, 'b'},
    // The nine control panels and the S2 panel.
    {button::VelocityPanel, "", 0, -1, Slot::Cell, 4, 0, K::Inert, -1},
    {button::PositionPanel, "", 0, -1, Slot::Cell, 4, 1, K::Inert, -1},
    {button::TimeStepPanel, "", 0, -1, Slot::Cell, 4, 2, K::Inert, -1},
    {button::PeriodsPanel, "", 0, -1, Slot::Cell, 5, 0, K::Inert, -1},
    {button::DelayPanel, "", 0, -1, Slot::Cell, 5, 1, K::Inert, -1},
    {button::PausePanel, "", 0, -1, Slot::Cell, 5, 2, K::Inert, -1},
    {button::TimeZeroPanel, "", 0, -1, Slot::Cell, 6, 0, K::Inert, -1},
    {button::ScreensPanel, "", 0, -1, Slot::Cell, 6, 1, K::Inert, -1},
    {button::ComponentsPanel, "", 0, -1, Slot::Cell, 6, 2, K::Inert, -1},
    {button::S2Panel, "", 0, -1, Slot::Cell, 7, 0, K::Inert, -1},
    // Big buttons of the control panels.
    {21, "+\x1E", 2, button::VelocityPanel, Slot::Big, 0, 0, K::Repeat, key::Up},
    {22, "-\x1F", 2, button::VelocityPanel, Slot::Big, 0, 1, K::Repeat, key::Down},
    {23, "+\x10", 2, button::PositionPanel, Slot::Big, 0, 0, K::Repeat, key::Right},
    {24, "-\x11", 2, button::PositionPanel, Slot::Big, 0, 1, K::Repeat, key::Left},
    {25, "+D", 2, button::TimeStepPanel, Slot::Big, 0, 0, K::Repeat, 'D'},
    {26, "-d", 2, button::TimeStepPanel, Slot::Big, 0, 1, K::Repeat, 'd'},
    {27, "++", 2, button::PeriodsPanel, Slot::Big, 0, 0, K::OnRelease, '+'},
    {28, "--", 2, button::PeriodsPanel, Slot::Big, 0, 1, K::OnRelease, '-'},
    {29, "+W", 2, button::DelayPanel, Slot::Big, 0, 0, K::Repeat, 'W'},
    {30, "-w", 2, button::DelayPanel, Slot::Big, 0, 1, K::Repeat, 'w'},
    {31, "p", 2, button::PausePanel, Slot::Big, 0, 0, K::Repeat, 'p'},
    {32, "P", 2, button::PausePanel, Slot::Big, 0, 1, K::OnRelease, 'P'},
    {33, "o", 2, button::TimeZeroPanel, Slot::Big, 0, 0, K::OnRelease, 'o'},
    {34, "i", 2, button::TimeZeroPanel, Slot::Big, 0, 1, K::OnRelease, 'i'},
    {35, "F1", 2, button::ScreensPanel, Slot::Big, 0, 0, K::OnRelease, key::F1},
    {36, "F2", 2, button::ScreensPanel, Slot::Big, 0, 1, K::OnRelease, key::F2},
    {37, "F3", 2, button::ScreensPanel, Slot::Big, 1, 0, K::OnRelease, key::F3},
    {38, "F4", 2, button::ScreensPanel, Slot::Big, 1, 1, K::OnRelease, key::F4},
    {39, "F5", 2, button::ScreensPanel, Slot::Big, 2, 0, K::OnRelease, key::F5},
    {40, "T", 2, button::ScreensPanel, Slot::Big, 2, 1, K::OnRelease, 'T'},
    {41, " >", 2, button::ComponentsPanel, Slot::Big, 0, 0, K::OnRelease, '>'},
    {42, "< ", 2, button::ComponentsPanel, Slot::Big, 0, 1, K::OnRelease, '<'},
    {43, "&", 2, button::ComponentsPanel, Slot::Big, 1, 0, K::OnRelease, '&'},
    {44, "f", 2, button::ComponentsPanel, Slot::Big, 1, 1, K::OnRelease, 'f'},
    {45, "F", 2, button::ComponentsPanel, Slot::Big, 2, 0, K::OnRelease, 'F'},
    {46, "x", 2, button::ComponentsPanel, Slot::Big, 2, 1, K::OnRelease, key::Escape},
    // Small buttons of the control panels.
    {47, "k", 2, button::PositionPanel, Slot::Small, 0, 0, K::OnRelease, 'k'},
    {48, "u", 2, button::PositionPanel, Slot::Small, 0, 1, K::OnRelease, 'u'},
    {49, "K", 2, button::PositionPanel, Slot::Small, 1, 0, K::OnRelease, 'K'},
    {50, "z", 2, button::PositionPanel, Slot::Small, 1, 1, K::OnRelease, 'z'},
    {51, "h", 2, button::PositionPanel, Slot::Small, 2, 0, K::OnRelease, 'h'},
    {52, "g", 2, button::PositionPanel, Slot::Small, 2, 1, K::OnRelease, 'g'},
    {53, "r", 2, button::PeriodsPanel, Slot::Small, 0, 0, K::Repeat, 'r'},
    {54, "R", 2, button::PeriodsPanel, Slot::Small, 0, 1, K::Repeat, 'R'},
    {55, "m", 2, button::PeriodsPanel, Slot::Small, 1, 0, K::Repeat, 'm'},
    {56, "M", 2, button::PeriodsPanel, Slot::Small, 1, 1, K::Repeat, 'M'},
    {57, "s", 2, button::PeriodsPanel, Slot::Small, 2, 0, K::OnRelease, 's'},
    {58, "S", 2, button::PeriodsPanel, Slot::Small, 2, 1, K::OnRelease, 'S'},
    {59, "x", 2, button::TimeStepPanel, Slot::Small, 0, 0, K::Repeat, 'x'},
    {60, "X", 2, button::TimeStepPanel, Slot::Small, 0, 1, K::Repeat, 'X'},
    {61, "y", 2, button::TimeStepPanel, Slot::Small, 1, 0, K::Repeat, 'y'},
    {62, "Y", 2, button::TimeStepPanel, Slot::Small, 1, 1, K::Repeat, 'Y'},
    {63, "O", 2, button::TimeStepPanel, Slot::Small, 2, 0, K::Repeat, 'O'},
    {64, "*", 2, button::TimeStepPanel, Slot::Small, 2, 1, K::Repeat, '*'},
    {65, "n", 2, button::DelayPanel, Slot::Small, 0, 0, K::OnRelease, 'n'},
    {66, "So", 0, button::DelayPanel, Slot::Small, 0, 1, K::OnRelease, 'E'},
    {67, "j", 2, button::DelayPanel, Slot::Small, 1, 0, K::Repeat, 'j'},
    {68, "S1", 0, button::DelayPanel, Slot::Small, 1, 1, K::OnRelease, 'q'},
    {69, "J", 2, button::DelayPanel, Slot::Small, 2, 0, K::Repeat, 'J'},
    {70, "S2", 0, button::DelayPanel, Slot::Small, 2, 1, K::OnRelease, 'Q'},
    // The S2 panel.
    {72, "+\x1E", 2, button::S2Panel, Slot::Big, 0, 0, K::Repeat, 'V'},
    {73, "-\x1F", 2, button::S2Panel, Slot::Big, 0, 1, K::Repeat, 'v'},
    {74, "=", 1, button::S2Panel, Slot::Equals, 0, 0, K::OnRelease, '='},
    {75, "H", 1, button::S2Panel, Slot::Hold, 0, 0, K::OnRelease, 'H'},
    // The wave-drawing panel, laid over the control panels while a wave is
    // drawn with the mouse.
    {button::DrawingPanel, "", 0, -1, Slot::Cell, 4, 0, K::Inert, -1},
    {81, " x", 2, button::DrawingPanel, Slot::Drawing, 0, 0, K::OnRelease, 'x'},
    {82, " d", 2, button::DrawingPanel, Slot::Drawing, 0, 1, K::OnRelease, 'd'},
    {83, " E", 2, button::DrawingPanel, Slot::Drawing, 0, 2, K::OnRelease, 'e'},
    {84, " y", 2, button::DrawingPanel, Slot::Drawing, 0, 3, K::OnRelease, 'y'},
    {85, " p", 2, button::DrawingPanel, Slot::Drawing, 0, 4, K::OnRelease, 'p'},
    {86, " P", 2, button::DrawingPanel, Slot::Drawing, 0, 5, K::OnRelease, 'P'},
    {87, " s", 2, button::DrawingPanel, Slot::Drawing, 1, 0, K::Repeat, 's'},
    {88, " c", 2, button::DrawingPanel, Slot::Drawing, 1, 1, K::OnRelease, 'c'},
    {89, "+\x10", 2, button::DrawingPanel, Slot::Drawing, 1, 2, K::Repeat, key::Right},
    {90, "-\x11", 2, button::DrawingPanel, Slot::Drawing, 2, 2, K::Repeat, key::Left},
    {91, " y", 2, button::DrawingPanel, Slot::Drawing, 1, 3, K::OnRelease, 'Y'},
    {92, " x", 2, button::DrawingPanel, Slot::Drawing, 2, 3, K::OnRelease, 'X'},
    {93, "Ok", 2, button::DrawingPanel, Slot::Drawing, 1, 4, K::OnRelease, 'o'},
    {94, "xy", 2, button::DrawingPanel, Slot::Drawing, 2, 4, K::OnRelease, '&'},
};

// Captions printed inside the panels; the value fields follow them.
enum class CaptionLayout { Single, Pair, Triple };

struct PanelCaptions {
  int panel;
  CaptionLayout layout;
  std::array<const char*, 3> texts;
};

// Which panels get captions and how they are laid out; a null entry ends a panel's list, and the
// velocity and S2 panels share the same three captions.
constexpr PanelCaptions Captions[] = {
    {button::VelocityPanel, CaptionLayout::Triple, {"v=", "c=", "b="}},
    {button::PositionPanel, CaptionLayout::Single, {"o", nullptr, nullptr}},
    {button::TimeStepPanel, CaptionLayout::Single, {"dt=", nullptr, nullptr}},
    {button::PeriodsPanel, CaptionLayout::Single, {"np=", nullptr, nullptr}},
    {button::DelayPanel, CaptionLayout::Single, {"dly=", nullptr, nullptr}},
    {button::PausePanel, CaptionLayout::Pair, {N_("pause"), N_("move"), nullptr}},
    {button::TimeZeroPanel, CaptionLayout::Pair, {" t=0", N_("t=v=or=0"), nullptr}},
    {button::S2Panel, CaptionLayout::Triple, {"v=", "c=", "b="}},
};

// The wave-drawing panel's texts, each continuing the label of its button
// (which supplies the first letter where the word needs one).
struct DrawingText {
  int button;
  const char* utf8;
};

// Buttons 89, 91 and 93 have no entry: the text after 90, 92 and 94, in the column to their right,
// follows both buttons of that row.
constexpr DrawingText DrawingTexts[] = {
    {81, N_("wave,draw 2°")}, {82, N_("o x=y if y")},     {83, N_("xit")},
    {84, N_("wave,draw 1°")}, {85, N_("ick-up y w.")},    {86, N_("ick-up xy w.")},
    {87, SmoothingCaption},   {88, N_("ancel s.and r.")}, {90, N_("rotate w.")},
    {92, N_("worked w.")},    {94, N_("show xy w.")},
};
constexpr const char* DrawingTitle = N_(" Wave drawing");

// Position of a button inside its parent.
void placeButton(ButtonRecord& b, const ButtonSpec& s, const PanelGeometry& g, int panelTop) {
  // Only the Drawing slot uses ch, to step down by whole cells.
  const int ch = g.cellHeight;
  switch (s.slot) {
    case Slot::Cell:
      b.x = cellX(g, s.column);
      b.y = cellY(g, panelTop, s.row);
      b.width = g.cellWidth;
      b.height = g.cellHeight;
      break;
    case Slot::Big:
      b.x = g.bigX[idx(s.column)];
      b.y = g.bigY[idx(s.row)];
      b.width = g.bigWidth;
      b.height = g.bigHeight;
      break;
    case Slot::Small:
      b.x = g.smallX[idx(s.column)];
      b.y = g.smallY[idx(s.row)];
      // The third small column is one pixel narrower; the = and H places below are computed from
      // the same narrower width.
      b.width = s.column == 2 ? g.smallWidth - 1 : g.smallWidth;
      b.height = g.smallHeight;
      break;
    case Slot::Equals:
    case Slot::Hold:
      // The = and H buttons share one row of the S2 panel and differ only in x.
      b.x = s.slot == Slot::Equals ? g.equalsX : g.holdX;
      b.y = g.equalsY;
      b.width = g.equalsWidth;
      b.height = g.smallHeight;
      break;
    case Slot::Drawing: {
      // Column 0 starts at the panel's left edge, and columns 1 and 2 sit in its right half, 5
      // pixels apart. Rows go in pairs, each pair a cell height lower and reusing the two big
      // rows. With cw=100, ch=60 (bigWidth 22, bigY 5 and 32), x is 2, 154 or 181, and rows 0..5
      // get y 5, 32, 65, 92, 125, 152.
      const int half = g.drawPanelWidth / 2;
      const std::array<int, 3> xs{2, half + 2, half + 2 + g.bigWidth + 5};
      b.x = xs[idx(s.column)];
      b.y = (s.row / 2) * ch + g.bigY[idx(s.row % 2)];
      b.width = g.bigWidth;
      b.height = g.bigHeight;
      break;
    }
  }
}

// Replaces the texts of each panel listed in Captions with its translated captions, all starting
// at captionX; only y depends on the layout.
void addCaptions(std::vector<ButtonRecord>& records, const PanelGeometry& g) {
  const int ch = g.cellHeight;
  for (const PanelCaptions& c : Captions) {
    auto& texts = records[idx(c.panel)].texts;
    texts.clear();
    // Stops at the first null text, so a Single layout yields one caption and a Pair two.
    for (int k = 0; k < 3 && c.texts[idx(k)]; ++k) {
      int y = 0;
      switch (c.layout) {
        // Centres a 16-pixel-high line in the cell: ch=60 gives y=22.
        case CaptionLayout::Single: y = (ch - 16) / 2; break;
        // Each caption sits one pixel below the top of a big-button row; only k=0 and k=1 reach
        // here.
        case CaptionLayout::Pair: y = g.bigY[idx(k)] + 1; break;
        // Splits the cell height less 4 into thirds: ch=60 gives y 1, 19 and 37.
        case CaptionLayout::Triple: y = 1 + k * ((ch - 4) / 3); break;
      }
      // tr translates the marked text, which is then converted to code page 437, the encoding the
      // labels in Buttons use.
      texts.push_back({toCp437(tr(c.texts[idx(k)])), g.captionX, y});
    }
  }
}

// Gives the drawing panel one text per DrawingTexts entry, then the title. Texts are placed from
// their buttons' positions, so this must run after those buttons are placed.
void addDrawingTexts(std::vector<ButtonRecord>& records, const PanelGeometry& g) {
  auto& texts = records[idx(button::DrawingPanel)].texts;
  texts.clear();
  for (const DrawingText& t : DrawingTexts) {
    const ButtonRecord& b = records[idx(t.button)];
    // Each text starts 2 pixels right of its button and 2 pixels below the button's top.
    texts.push_back({toCp437(tr(t.utf8)), b.x + b.width + 2, b.y + 2});
  }
  // The title starts at half the panel width, half a cell above the panel's bottom: with cw=100,
  // ch=60 at (152, 155).
  texts.push_back(
      {toCp437(tr(DrawingTitle)), g.drawPanelWidth / 2, g.drawPanelHeight - g.cellHeight / 2});
}

}  // namespace

// Derives every size and offset from one cell's width and height, in pixels relative to a cell's
// top-left corner. The integer divisions truncate, so remainders end up in the margins.
PanelGeometry panelGeometry(int cw, int ch) {
  PanelGeometry g;
  g.cellWidth = cw;
  g.cellHeight = ch;
  // Two big rows and three big columns. The spare height is split into three equal gaps, and the
  // spare width, after 2-pixel margins, into two. With cw=100, ch=60: bigWidth and bigHeight are
  // 22, bigY is {5, 32} and bigX is {2, 39, 76}.
  g.bigWidth = cw / 5 + 2;
  g.bigHeight = ch / 3 + 2;
  const int rowGap = (ch - 2 * g.bigHeight) / 3;
  g.bigY = {rowGap, rowGap + g.bigHeight + rowGap};
  const int columnGap = (cw - 4 - 3 * g.bigWidth) / 2;
  for (int c = 0; c < 3; ++c) g.bigX[idx(c)] = 2 + c * (g.bigWidth + columnGap);

  // Small places start 6 pixels right of the first big column, 4 pixels apart. With cw=100, ch=60:
  // smallWidth 20, smallHeight 15, smallX {28, 52, 76} and smallY {4, 41}.
  g.smallWidth = cw / 5;
  g.smallHeight = ch / 4;
  for (int c = 0; c < 3; ++c) g.smallX[idx(c)] = g.bigWidth + 6 + c * (g.smallWidth + 4);
  // The lower small row ends 2 pixels below the lower big button.
  g.smallY = {g.bigY[0] - 1, g.bigY[1] + g.bigHeight - g.smallHeight + 2};

  // The = button is half the narrower third small column plus 2 wide and starts just past that
  // column's middle, with H 2 pixels to its left. With cw=100, ch=60: equalsWidth 11, equalsX 86,
  // holdX 73, equalsY 20.
  const int narrowWidth = g.smallWidth - 1;
  g.equalsWidth = narrowWidth / 2 + 2;
  g.equalsX = g.smallX[2] + narrowWidth / 2 + 1;
  g.holdX = g.equalsX - g.equalsWidth - 2;
  g.equalsY = (ch - g.smallHeight) / 2 - 2;

  // Three cells wide and three cells tall, each plus 5 pixels.
  g.drawPanelWidth = 3 * cw + 5;
  g.drawPanelHeight = 3 * ch + 5;
  // Captions start where the first small column does, just right of the first big column.
  g.captionX = g.bigWidth + 6;
  return g;
}

// Cells are separated by 2-pixel gaps, so column 4 with cw=100 starts at x=408.
int cellX(const PanelGeometry& g, int column) { return column * (g.cellWidth + 2); }

// Rows likewise step by the cell height plus 2, starting at panelTop.
int cellY(const PanelGeometry& g, int panelTop, int row) {
  return panelTop + row * (g.cellHeight + 2);
}

// Returns ButtonCount records indexed by button number. Outlines are greyPink for buttons up to
// button::LastWave and teal for all others.
std::vector<ButtonRecord> makeButtonRecords(const PanelGeometry& g, int panelTop, Colour teal,
                                            Colour greyPink) {
  // Indices without a table entry keep their default-constructed records.
  std::vector<ButtonRecord> records(ButtonCount);
  for (const ButtonSpec& s : Buttons) {
    ButtonRecord& b = records[idx(s.index)];
    placeButton(b, s, g, panelTop);
    b.kind = s.kind;
    b.parent = s.parent;
    b.code = s.code;
    b.outline = s.index <= button::LastWave ? greyPink : teal;
    b.texts.clear();
    // An empty label, as on the panels, adds no text; any other label is placed at (labelX, 1).
    if (*s.label) b.texts.push_back({s.label, s.labelX, 1});
  }
  // The wave-drawing panel is larger than a cell: it covers all nine control
  // panels and the gaps between them.
  ButtonRecord& drawing = records[idx(button::DrawingPanel)];
  // Overrides the cell size placeButton gave this record; its position stays that of column 4, row
  // 0.
  drawing.width = g.drawPanelWidth;
  drawing.height = g.drawPanelHeight;
  // Captions go to the panel records only after the loop, which cleared each record's texts.
  addCaptions(records, g);
  addDrawingTexts(records, g);
  return records;
}

// True for the indices button::isSmall accepts, and also for CopyS1ToS2 and WaveS2.
bool hasSmallLabel(int index) {
  return button::isSmall(index) || index == button::CopyS1ToS2 || index == button::WaveS2;
}

}  // namespace rw
