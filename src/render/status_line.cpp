/*
 * Draws the status band between the animation and the button panel. drawStatusLabels clears the
 * band and writes the title and the fixed labels. drawStatusCoordinates writes the changing values
 * at statusCoordX, which the screen setup must already have laid out. Both return at once on the
 * keys-only screen. Space shows give each system's grid position of the red cross; line shows give
 * the red unit's abscissa on each system's line.
 */
#include "render/status_line.h"

#include <array>
#include <cstdio>
#include <string>

#include "kinematics/systems.h"
#include "platform/i18n.h"
#include "render/screens.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"

namespace rw {

namespace {

// This is the same 30 characters the screen setup pads the title to.
constexpr int TitleLength = 30;

struct StatusLayout {
  Surface& screen;
  const ScreenResources& r;
  int y;   // sy, the text row
  int w;   // character width of statusText
  int x0;  // the "Coord." or "Absci." label
};

StatusLayout layoutOf(const ProgramState& ps, Surface& screen) {
  const ScreenResources& r = ps.screen;
  // The text row is two pixels below the animation, and the width of "0" serves as the character
  // width for every offset.
  return {screen, r, r.animHeight + 2, textWidth("0", r.styles.statusText), r.statusCoordLabelX};
}

void write(const StatusLayout& s, int x, std::string_view text, Colour colour) {
  TextStyle style = s.r.styles.statusText;
  style.foreground = colour;
  drawText(s.screen, x, s.y, text, style);
}

// The red tick that stands for the red unit of the line shows.
void redTick(const StatusLayout& s, int x) {
  // The tick runs down from the text row for 2 × markerHalfSize + 1 pixels.
  s.screen.vLine(x, s.y, s.y + 2 * s.r.markerHalfSize + 1, s.r.colours.red);
}

// S2 is counted only when activated, so its field stays blank otherwise.
int systemCount(const ProgramState& ps) { return ps.systems.s2Activated ? 3 : 2; }

}  // namespace

bool statusCoordinatesShown(const ProgramState& ps) {
  // Coordinates appear in space shows while the colour frame is laid, and in line shows while
  // there are line clocks.
  if (isSpaceShow(ps.show.showIndex)) return ps.marks.colourFrameShown;
  return ps.marks.lineClockCount > 0;
}

void drawStatusLabels(const ProgramState& ps, Surface& screen) {
  if (isKeysOnlyScreen(ps.show.screenIndex)) return;
  const StatusLayout s = layoutOf(ps, screen);
  const ScreenColours& c = s.r.colours;
  s.screen.setClip(0, s.y - 1, s.r.animWidth, s.r.buttonPanelTop - 1);
  s.screen.filledRect(0, s.y - 1, s.r.animWidth, s.r.buttonPanelTop - 1, c.screenColour);
  s.screen.resetClip();

  const bool coordinates = statusCoordinatesShown(ps);
  // On F4 the title is written even beside the coordinates.
  if (!coordinates || ps.show.screenIndex == ScreenF4) {
    std::string title = toCp437(tr(StatusTitle));
    if (title.size() < TitleLength) title.append(TitleLength - title.size(), ' ');
    write(s, 0, title, c.grey);
  }
  if (!coordinates) return;

  const bool spaceShow = isSpaceShow(ps.show.showIndex);
  const int w = s.w;
  if (spaceShow) {
    write(s, s.x0, toCp437(tr("Coord.")), c.grey);
    write(s, s.x0 + 6 * w, "+", c.orange);
    write(s, s.x0 + 7 * w, toCp437(tr("/grid:")), c.grey);
  } else {
    write(s, s.x0, toCp437(tr("Absci.")), c.grey);
    // The tick takes the slot where space shows write their orange "+".
    redTick(s, s.x0 + 6 * w + 4);
    write(s, s.x0 + 7 * w, toCp437(tr("/cord:")), c.grey);
  }
  static constexpr std::array<std::string_view, 3> names{"S0", "S1", "S2"};
  for (int i = 0; i < systemCount(ps); ++i) {
    const int x = s.r.statusCoordX[idx(i)];
    if (spaceShow) {
      write(s, x - 4 * w, "+", c.orange);
    } else {
      redTick(s, x - 4 * w + 4);
    }
    // Each field opens with the marker, the system's name in its colour and "(". The value written
    // later closes it with ")".
    write(s, x - 3 * w, names[idx(i)], c.systemColours[idx(i)]);
    write(s, x - w, "(", c.grey);
  }
}

void drawStatusCoordinates(const ProgramState& ps, Surface& screen) {
  if (isKeysOnlyScreen(ps.show.screenIndex)) return;
  const StatusLayout s = layoutOf(ps, screen);
  const Colour grey = s.r.colours.grey;
  // Wiping all three fields also clears S2's when it has just been inactivated.
  static constexpr std::string_view blanks = "                      ";  // 22
  for (int i = 0; i < 3; ++i) write(s, s.r.statusCoordX[idx(i)], blanks, grey);

  char text[64];
  const double t = ps.loop.simTime;
  for (int i = 0; i < systemCount(ps); ++i) {
    if (isSpaceShow(ps.show.showIndex)) {
      // Where system i's red cross is drawn on the grid.
      const RedCross& cross = ps.marks.redCross;
      const GridEvent g = toGridEvent(ps, i, cross.x, cross.y, t);
      const auto& shift = ps.display.systemShift[idx(i)];
      // Grid position plus the system's shift, to two decimals, giving for example "1.25;-3.20)".
      std::snprintf(text, sizeof text, "%.2f;%.2f)", g.x + shift[0], g.y + shift[1]);
    } else {
      const SystemLine& line = ps.line.systems[idx(i)];
      // The system's origin plus its contraction times the red unit's position.
      std::snprintf(text, sizeof text, "%.2f)",
                    line.origin + line.contraction * ps.marks.redUnitPosition);
    }
    write(s, s.r.statusCoordX[idx(i)], text, grey);
  }
}

}  // namespace rw
