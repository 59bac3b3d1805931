// What belongs to the current screen: its constants, window rectangles,
// colours, text styles, drawing surfaces and button records. Every change of
// screen rebuilds all of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/text.h"
#include "state/buttons.h"
#include "state/vocabulary.h"

namespace rw {

// One row per screen F1..F5: the screen's constants.
struct ScreenTableRow {
  int modeWidth;  // the whole screen
  int animWidth;
  int animHeight;
  int modeHeight;
  int cellWidth;
  int cellHeight;
  std::array<double, 2> amplitudeScale;
  double dtFactor;  // the time step scale: F4's step is dtFactor/3 of this screen's
  int markerHalfSize;
};

extern const std::array<ScreenTableRow, ScreenCount> ScreenTable;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ScreenColours {
  Colour black = 0;
  Colour white = 0;
  Colour darkBlue = 0;
  Colour screenColour = 0;
  Colour red = 0;
  Colour yellow = 0;
  Colour teal = 0;
  Colour green = 0;
  Colour grey = 0;
  Colour greyPink = 0;
  Colour darkGreen = 0;
  Colour brown = 0;
  Colour orange = 0;
  Colour nearWhite = 0;
  // The direction of the plane wave or of the dipole in the velocity window:
  // a colour no other mark uses, light enough for the legend's dark green.
  Colour violet = 0;

  Colour backgroundColour = 0;
  Colour backgroundBeforeSetUp = 0;
  Colour foregroundColour = 0;
  Colour secondColour = 0;
  Colour savedForegroundColour = 0;
  Colour savedSecondColour = 0;
  std::array<Colour, 3> systemColours{};
  std::array<Colour, 256> greyLevels{};
};

struct TextStyles {
  TextStyle panelText;
  TextStyle overlayText;
  TextStyle statusText;
  TextStyle upwardLabelText;
  TextStyle upwardGreyText;
  TextStyle waveTagText;
  TextStyle legendText;
  TextStyle infoText;
  TextStyle smallInfoText;
  TextStyle clockText;
  TextStyle rightAlignedText;
  TextStyle upwardCentredText;
  TextStyle upwardTopText;
};

struct ScreenSurfaces {
  Surface animCanvas;
  Surface s2PanelImage;
  Surface s2PanelBacking;
  Surface drawPanelImage;
  Surface drawPanelBacking;
  // Work areas: a drawing fills one and copies it to the screen at once, so
  // they carry nothing from one drawing to the next, and drawing from a
  // const state may use them.
  mutable Surface faceScratch;
  mutable Surface velocitySurface;
};

struct ScreenResources {
  int animWidth = 0;
  int animHeight = 0;
  int modeHeight = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  std::array<double, 2> amplitudeScale{};
  int markerHalfSize = 3;

  int buttonPanelTop = 0;  // y0 = animHeight + 12
  Rect statusBand;         // the status line's band under the animation
  Rect velocityWindow;     // F4 and F5 only
  Rect waveDrawingPanel;
  int statusCoordLabelX = 0;          // x of the "Coord." label
  std::array<int, 3> statusCoordX{};  // x of the coordinate fields of S0, S1, S2

  ScreenColours colours;
  TextStyles styles;
  ScreenSurfaces surfaces;
  std::vector<ButtonRecord> buttons;  // the panel's records, 95 once built
  // The dispersive medium's three lines in code page 437, kept for the
  // screen whose help area has no room for them: there every frame writes
  // them over the bottom of the picture.
  std::array<std::string, 3> mediumLines;
};

// What a state record holds of the screen: its size and constants, and the
// colours that commands change. The rectangles, styles, surfaces and button
// records follow from the screen's set-up. Not recorded: `buttonPanelTop`,
// `statusBand`, `velocityWindow`, `waveDrawingPanel`, `statusCoordLabelX`,
// `statusCoordX`, `styles`, `surfaces`, `buttons`, `mediumLines`.
template <typename V>
void visitFields(const ScreenResources& r, V& v) {
  v("animWidth", r.animWidth);
  v("animHeight", r.animHeight);
  v("modeHeight", r.modeHeight);
  v("cellWidth", r.cellWidth);
  v("cellHeight", r.cellHeight);
  v("amplitudeScale", r.amplitudeScale);
  v("markerHalfSize", r.markerHalfSize);
  const ScreenColours& c = r.colours;
  v.colour("backgroundColour", c.backgroundColour);
  v.colour("foregroundColour", c.foregroundColour);
  v.colour("secondColour", c.secondColour);
  v.colour("backgroundBeforeSetUp", c.backgroundBeforeSetUp);
  v.colour("savedForegroundColour", c.savedForegroundColour);
  v.colour("savedSecondColour", c.savedSecondColour);
  v.colours("systemColours", c.systemColours);
}

}  // namespace rw
