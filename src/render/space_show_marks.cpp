/*
 * Draws the marks laid in the plane of the space shows onto a canvas, once for each system whose
 * wave is visible. Each mark is placed through systemPointToPixel for that system. drawMarker is
 * the shared glyph, at most five pixels across. drawSpaceShowMarks runs the clock, frame-mark and
 * red-cross passes in that order, so each later pass paints over the earlier ones.
 */
#include "render/space_show_marks.h"

#include <cstdio>

#include "kinematics/clocks_frames.h"
#include "platform/text.h"
#include "state/index.h"
#include "state/program_state.h"

namespace rw {

namespace {

bool systemShown(const ProgramState& ps, int i) { return ps.systems.waveVisible[idx(i)]; }

}  // namespace

// The centre pixel plus two steps out in each arm. Plus and XMark set 8 more pixels; YMark sets 6,
// two upper arms and a stem below, since screen y grows downward.
void drawMarker(Surface& surface, int x, int y, MarkerShape shape, Colour colour) {
  surface.pixel(x, y, colour);
  for (int i = 1; i <= 2; ++i) {
    switch (shape) {
      case MarkerShape::Plus:
        surface.pixel(x + i, y, colour);
        surface.pixel(x - i, y, colour);
        surface.pixel(x, y + i, colour);
        surface.pixel(x, y - i, colour);
        break;
      case MarkerShape::XMark:
        surface.pixel(x + i, y + i, colour);
        surface.pixel(x - i, y - i, colour);
        surface.pixel(x + i, y - i, colour);
        surface.pixel(x - i, y + i, colour);
        break;
      case MarkerShape::YMark:
        surface.pixel(x + i, y - i, colour);
        surface.pixel(x - i, y - i, colour);
        surface.pixel(x, y + i, colour);
        break;
    }
  }
}

void drawFrameMarks(const ProgramState& ps, Surface& canvas) {
  const MarksState& m = ps.marks;
  for (int i = 0; i < 3; ++i) {
    if (!systemShown(ps, i)) continue;
    const Colour colour = ps.screen.colours.systemColours[idx(i)];
    // Each frame mark is drawn once per visible system in that system's colour, so the same mark
    // can appear up to three times.
    for (int k = 0; k < m.frameMarkCount; ++k) {
      const FrameMark& mark = m.frameMarks[idx(k)];
      const MarkPixel p = systemPointToPixel(ps, i, mark.x, mark.y);
      drawMarker(canvas, p.x, p.y, mark.shape, colour);
    }
  }
}

void drawRedCrosses(const ProgramState& ps, Surface& canvas) {
  const RedCross& cross = ps.marks.redCross;
  for (int i = 0; i < 3; ++i) {
    if (!systemShown(ps, i)) continue;
    const MarkPixel p = systemPointToPixel(ps, i, cross.x, cross.y);
    // Red crosses are drawn in orange, the colour of the "+" in the status line.
    drawMarker(canvas, p.x, p.y, MarkerShape::Plus, ps.screen.colours.orange);
  }
}

void drawSpaceClocks(const ProgramState& ps, Surface& canvas) {
  const TextStyles& styles = ps.screen.styles;
  const MarksState& m = ps.marks;
  char time[32];
  for (int i = 0; i < 3; ++i) {
    if (!ps.systems.waveVisible[idx(i)]) continue;
    for (int k = 0; k < m.spaceClockCount; ++k) {
      const SpaceClock& clock = m.spaceClocks[idx(k)];
      const MarkPixel p = systemPointToPixel(ps, i, clock.x, clock.y);
      // The grey crosses are drawn whatever h and u say.
      drawMarker(canvas, p.x, p.y, clock.shape, ps.screen.colours.grey);
      // Axis clocks whose texts are hidden keep just the marker, except the grey origin, which
      // keeps its texts.
      if (clock.onGreyAxis && clock.axisTextsHidden && !clock.isGreyOrigin) continue;
      // The 8 pixels keep the texts clear of the marker.
      if (m.showClockCoords) {
        if (clock.upward) {
          drawText(canvas, p.x, p.y + 8, clock.text.data(), styles.upwardTopText);
        } else {
          drawText(canvas, p.x - 8, p.y, clock.text.data(), styles.rightAlignedText);
        }
      }
      if (m.showClocks) {
        // The clock reads the time of this point in system i, with four decimals.
        std::snprintf(time, sizeof time, "%.4f", p.t);
        if (clock.upward) {
          drawText(canvas, p.x, p.y - 8, time, styles.upwardCentredText);
        } else {
          drawText(canvas, p.x + 8, p.y, time, styles.clockText);
        }
      }
    }
  }
}

// The clocks first, then the colour frame's marks, then the red crosses on
// top of them.
void drawSpaceShowMarks(const ProgramState& ps, Surface& canvas) {
  if (ps.marks.spaceClockCount > 0) drawSpaceClocks(ps, canvas);
  drawFrameMarks(ps, canvas);
  drawRedCrosses(ps, canvas);
}

}  // namespace rw
