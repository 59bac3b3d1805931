#include "render/medium_text.h"

#include <array>
#include <string>

#include "platform/i18n.h"
#include "platform/text.h"
#include "render/formatted.h"
#include "render/wave_legend.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/help_viewer.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {

namespace {

constexpr double c = WaveSpeed;

// The top of the help area, two help lines high, where the dispersive
// medium writes its three lines.
TextStyle mediumLineStyle(const ProgramState& ps) {
  TextStyle style = ps.screen.styles.statusText;
  style.foreground = ps.screen.colours.yellow;
  return style;
}

int mediumLinePitch(const ProgramState& ps) {
  return fontFor(ps.screen.styles.statusText.font).height + 2;
}

// The three lines start one pixel under the top of their band.
int mediumLinesHeight(const ProgramState& ps) {
  return 1 + 2 * mediumLinePitch(ps) + fontFor(ps.screen.styles.statusText.font).height;
}

// F2's help area is a single pixel row under the button panel; the other
// screens have room there for the three lines.
bool mediumLinesFitInHelpArea(const ProgramState& ps) {
  return helpAreaTop(ps) + mediumLinesHeight(ps) <= ps.screen.modeHeight;
}

void writeMediumLines(const ProgramState& ps, Surface& screen, int top) {
  const TextStyle style = mediumLineStyle(ps);
  const int pitch = mediumLinePitch(ps);
  for (int i = 0; i < 3; ++i) {
    drawText(screen, 0, top + 1 + i * pitch, ps.screen.mediumLines[idx(i)], style);
  }
}

// The three lines of the dispersive medium, in code page 437.
std::array<std::string, 3> dispersiveLines(const ProgramState& ps) {
  const MediumState& m = ps.medium;
  const double speed = dispersivePhaseSpeed(m.dispersionCoefficient, m.angularFrequency);
  return {
      toCp437(tr("Milieu dispersif. Coef.dipersion=") + formatted("%.3f", m.dispersionCoefficient) +
              tr(". Fréquence du sytème au repos=") + formatted("%.3f", harmonicRestFrequency(ps))),
      toCp437(tr("Vitesse de phase du sytème au repos :  ") + formatted("%.3f", speed) + "."),
      toCp437(tr("Les touches ')' et '(' du clavier modifient le coef. de dispersion. ")),
  };
}

// The lines at the top of the help area, over its first two text rows.
void drawDispersiveLines(const ProgramState& ps, Surface& screen) {
  const ScreenResources& r = ps.screen;
  const int top = helpAreaTop(ps);
  const int right = helpAreaRight(ps) - 1;
  const int helpLine = fontFor(r.styles.panelText.font).height;
  screen.setClip(0, top, right, top + 2 * helpLine - 1);
  screen.filledRect(0, top, right, top + 2 * helpLine - 1, r.colours.screenColour);
  screen.resetClip();
  writeMediumLines(ps, screen, top);
}

// F4's two lines under the acceleration-kind label: written in the
// non-dispersive medium, cleared in the dispersive one, whose text stands
// in the help area.
void drawF4MediumPanel(const ProgramState& ps, Surface& screen) {
  const ScreenResources& r = ps.screen;
  const TextStyle& style = r.styles.infoText;
  const int pitch = fontFor(style.font).height + 1;
  const int x = r.velocityWindow.x;
  const int y = mediumPanelY(ps);
  const int right = r.animWidth - 1;
  screen.setClip(x, y, right, y + 2 * pitch - 1);
  screen.filledRect(x, y, right, y + 2 * pitch - 1, r.colours.screenColour);
  screen.resetClip();
  if (ps.medium.dispersive) return;

  // The shapes repeat after their period P, so a profile wave's rest
  // frequency is c/P; the central harmonic waves have their own.
  const bool profileWave =
      isLineShow(ps.show.showIndex) || ps.show.planeWave ||
      (ps.show.subShow == SubShowSpherical && ps.show.showIndex != ShowCompression);
  const double f0 =
      profileWave ? c / ps.wave.wavePeriods[idx(ps.wave.waveIndex)] : harmonicRestFrequency(ps);
  drawText(screen, x, y, toCp437(tr("Milieu non dispersif")), style);
  const std::string frequency = tr("Fréquence du système au repos= ") + formatted("%.3f", f0);
  drawText(screen, x, y + pitch, toCp437(frequency), style);
}

}  // namespace

int mediumPanelY(const ProgramState& ps) {
  // Under the acceleration-kind label's two lines and one blank line.
  return accelKindLabelTop(ps) + 3 * accelKindLabelPitch(ps);
}

void drawMediumText(ProgramState& ps) {
  const int screen = ps.show.screenIndex;
  if (isKeysOnlyScreen(screen)) return;
  if (ps.medium.dispersive) {
    ps.screen.mediumLines = dispersiveLines(ps);
    // Where the help area has no room, every frame writes them instead.
    if (mediumLinesFitInHelpArea(ps)) {
      drawDispersiveLines(ps, ps.platform->screen());
      ps.medium.mediumTextShown = true;
    }
  } else if (ps.medium.mediumTextShown) {
    ps.medium.mediumTextShown = false;
    showHelp(ps, screen, 0);
  }
  if (screen == ScreenF4) drawF4MediumPanel(ps, ps.platform->screen());
}

void drawMediumTextOverPicture(const ProgramState& ps, Surface& screen) {
  if (isKeysOnlyScreen(ps.show.screenIndex) || !ps.medium.dispersive ||
      mediumLinesFitInHelpArea(ps))
    return;
  writeMediumLines(ps, screen, ps.screen.animHeight - mediumLinesHeight(ps) - 1);
}

}  // namespace rw
