// The 95 button records of the panel under the animation window: where each
// button sits on a screen of a given cell size, what it says and what it sends.
#pragma once

#include <array>
#include <vector>

#include "platform/i18n.h"
#include "state/buttons.h"

namespace rw {

// The wave-drawing panel's text after the S button (whose label gives the
// first letter); the smoothing count is written after it. Looked up with tr().
inline constexpr const char* SmoothingCaption = N_("moothing:");

// Sizes and offsets of the buttons inside one panel cell, all derived from
// the cell size cw x ch with integer divisions.
struct PanelGeometry {
  int cellWidth = 0;
  int cellHeight = 0;
  // The big buttons: two rows of three.
  int bigWidth = 0;
  int bigHeight = 0;
  std::array<int, 3> bigX{};
  std::array<int, 2> bigY{};
  // The small buttons between them; those of the third column are one pixel
  // narrower so that they stay inside the cell.
  int smallWidth = 0;
  int smallHeight = 0;
  std::array<int, 3> smallX{};
  std::array<int, 2> smallY{};
  // The one-character buttons "=" and "H" of the S2 panel.
  int equalsWidth = 0;
  int equalsX = 0;
  int holdX = 0;  // "H"
  int equalsY = 0;
  // The wave-drawing panel over the nine control panels.
  int drawPanelWidth = 0;
  int drawPanelHeight = 0;
  // Where a panel's captions start, right of its big buttons.
  int captionX = 0;
};

PanelGeometry panelGeometry(int cellWidth, int cellHeight);

// Top-left corner of cell (column, row) of the panel, on the screen.
int cellX(const PanelGeometry& g, int column);
int cellY(const PanelGeometry& g, int panelTop, int row);

// Fills all 95 records for a screen whose panel starts at row `panelTop`.
// Indices 76 to 79 stay empty with code -1.
std::vector<ButtonRecord> makeButtonRecords(const PanelGeometry& g, int panelTop, Colour teal,
                                            Colour greyPink);

// The label font of a button face: 8x16 for the big buttons, 8x8 for the
// small ones and for "=" and "H".
bool hasSmallLabel(int index);

}  // namespace rw
