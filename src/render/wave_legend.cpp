#include "render/wave_legend.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/i18n.h"
#include "platform/text.h"
#include "render/formatted.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/rounding.h"
#include "waves/units.h"

namespace rw {

namespace {

constexpr double c = WaveSpeed;
constexpr double DegreesPerRadian = 180 / Pi;
// Abscissae of the profile graph, in length units.
constexpr double GraphStep = 0.025;
constexpr double HarmonicGraphStart = 0.05;

// The window's scales: s pixels per length unit across, m the middle row,
// q pixels per unit of displacement, L the stroke of a unit direction or of
// a speed equal to c.
struct LegendGeometry {
  double W = 0.0;
  double H = 0.0;
  int w = 0;
  int h = 0;
  double s = 0.0;
  double m = 0.0;
  double q = 0.0;
  double L = 0.0;
};

LegendGeometry geometryOf(const Rect& window) {
  LegendGeometry g;
  g.W = window.width;
  g.H = window.height;
  g.w = truncToInt(g.W);
  g.h = truncToInt(g.H);
  g.s = g.W / 15;
  g.m = g.H / 2;
  g.q = g.H / 8;
  g.L = 3 * g.s;
  return g;
}

// "%.1f°" of an angle given in radians, read in (-180, 180]: -180 is the
// direction of 180, and an angle that rounds to zero is written without a
// sign (atan2 of a negative zero is a negative zero).
std::string degreesText(double radians) {
  std::string text = formatted("%.1f", radians * DegreesPerRadian);
  if (text == "-0.0" || text == "-180.0") text.erase(0, 1);
  return toCp437(text + "°");
}

TextStyle coloured(TextStyle style, Colour foreground) {
  style.foreground = foreground;
  return style;
}

int systemCount(const ProgramState& ps) { return ps.systems.s2Activated ? 3 : 2; }

const char* titleOf(const ProgramState& ps) {
  static constexpr const char* CentralTitles[] = {N_("Norm. central wave"),
                                                  N_("Rot1. central wave"), N_("Dip. central wave"),
                                                  N_("Rot2. central wave")};
  const ShowState& s = ps.show;
  if (s.showIndex == ShowLineWave) return N_("Line wave");
  if (s.showIndex == ShowCentralWaveOnLine) return N_("Cental w. on line");
  if (s.planeWave) return N_("Plane wave");
  return CentralTitles[idx(s.subShow)];
}

void drawBottomLine(const ProgramState& ps, Surface& surface, const LegendGeometry& g) {
  const ScreenResources& r = ps.screen;
  const int y = g.h - 10;
  if (ps.demo.demoRunning) {
    drawText(surface, 5, y, toCp437(tr("Automatic show")),
             coloured(r.styles.legendText, r.colours.red));
    return;
  }
  if (!isSpaceShow(ps.show.showIndex)) return;
  TextStyle style = r.styles.smallInfoText;
  style.background = r.colours.darkGreen;
  const int cw = fontFor(style.font).width;
  for (int i = 0; i < systemCount(ps); ++i) {
    const std::string label = formatted("S%d", i);
    const int end = truncToInt((i + 1) * g.W / 4) + (i + 4) * cw - cw / 2;
    drawText(surface, end - textWidth(label, style), y, label,
             coloured(style, r.colours.systemColours[idx(i)]));
  }
}

// What j and J turn next, as the dispatch routes them.
void drawPrompt(const ProgramState& ps, Surface& surface) {
  const ScreenResources& r = ps.screen;
  const SystemsState& s = ps.systems;
  const TextStyle& style = r.styles.legendText;
  const int x = 5;
  const int y = 10;
  if (s.selectedSystem < 0) {
    if (ps.show.planeWave) {
      drawText(surface, x, y, toCp437(tr("j,J,angle pl.W.")), style);
    } else if (ps.show.subShow == SubShowDipole) {
      drawText(surface, x, y, toCp437(tr("j,J,angle dip.W.")), style);
    }
    return;
  }
  if ((s.systemButtonsCode & 7) == 3 && ps.marks.colourFrameShown) {
    if (ps.marks.gridAngleMode) {
      drawText(surface, x, y, toCp437(tr("j,J,angle grey ox")), style);
      return;
    }
    const std::string lead = toCp437(tr("j,J,angle of "));
    drawText(surface, x, y, lead, style);
    drawText(surface, x + textWidth(lead, style), y, toCp437(tr("or +")),
             coloured(style, r.colours.orange));
    return;
  }
  const std::string lead = toCp437(tr("j,J,angle dv/dt "));
  drawText(surface, x, y, lead, style);
  drawText(surface, x + textWidth(lead, style), y, formatted("S%d", s.selectedSystem),
           coloured(style, r.colours.systemColours[idx(s.selectedSystem)]));
}

// The companion (a1) and main (a2) amplitudes the graph is scaled by.
struct GraphAmplitudes {
  double a1 = 0.0;
  double a2 = 0.0;
};

GraphAmplitudes graphAmplitudes(const ProgramState& ps) {
  const ShowState& s = ps.show;
  const MediumState& m = ps.medium;
  const auto& scale = ps.screen.amplitudeScale;  // companion, main
  const bool plane = isSpaceShow(ps.show.showIndex) && s.planeWave;
  GraphAmplitudes a;
  if (m.dispersive) {
    const double A = m.amplitudeCoefficient;
    const double k = m.angularFrequency;
    if (plane) {
      a = {A * k * k * scale[0], A * k * k * scale[1]};
    } else {
      const double y = s.showIndex == ShowLineWave ? A * k * k : A * k;
      a = {y, y};
    }
    // The central waves are divided by the distance: near the centre they
    // are k times larger than their profile.
    if (s.showIndex == ShowCentralWaveOnLine ||
        (isSpaceShow(ps.show.showIndex) && s.subShow == SubShowSpherical && !plane)) {
      a.a1 *= k;
      a.a2 *= k;
    }
    return a;
  }
  const std::size_t shape = idx(ps.wave.waveIndex);
  const bool drawn = ps.wave.waveTable[shape] != ps.wave.builtinWaveTable[shape];
  const AmplitudeTable& t1 = drawn ? m.drawnAmplitudeA1 : m.amplitudeA1;
  const AmplitudeTable& t2 = drawn ? m.drawnAmplitudeA2 : m.amplitudeA2;
  const std::size_t kind = plane ? 1 : 0;
  const std::size_t show = idx(s.showIndex);
  return {scale[0] * t1[kind][show][shape], scale[1] * t2[kind][show][shape]};
}

// The profile lying right of the origin at t = 0, f(-x); or, for the
// harmonic central waves, one curve that stands for all of them.
void drawProfileGraph(const ProgramState& ps, Surface& surface, const LegendGeometry& g) {
  const ScreenResources& r = ps.screen;
  const ShowState& s = ps.show;
  const MediumState& m = ps.medium;
  const Colour grey = r.colours.grey;
  const double xEnd = (g.W - 3) / g.s;

  if (isCentralHarmonic(s.showIndex, s.subShow, s.planeWave)) {
    const double k = m.angularFrequency;
    const double A = m.amplitudeCoefficient;
    for (double x = HarmonicGraphStart; x < xEnd; x += GraphStep) {
      const double gx = 3 * A * (std::sin(k * x) / x - k * std::cos(k * x)) / x;
      surface.pixel(truncToInt(x * g.s) + 3, truncToInt(g.m - gx * g.q), grey);
    }
    return;
  }

  int mainSlot = ps.wave.waveIndex;
  int companion = ps.wave.companionSlot[idx(mainSlot)];
  if (m.dispersive) {
    mainSlot = HarmonicCosineSlot;
    companion = s.showIndex == ShowMovingGrid ? HarmonicSineSlot : ZeroSlot;
  }
  const bool withCompanion = companion != ZeroSlot;
  const double f = isSpaceShow(ps.show.showIndex) && s.planeWave ? 3.0 : 1.0;
  const GraphAmplitudes a = graphAmplitudes(ps);
  for (double x = 0; x < xEnd; x += GraphStep) {
    const double ym = f * evaluateProfile(ps, mainSlot, -x) * a.a2;
    const double yc = f * evaluateProfile(ps, companion, -x) * a.a1;
    const int xp = truncToInt(x * g.s) + 3;
    surface.pixel(xp, truncToInt(g.m - ym * g.q), withCompanion ? r.colours.darkBlue : grey);
    if (withCompanion) surface.pixel(xp, truncToInt(g.m - yc * g.q), r.colours.brown);
    if (s.showIndex <= ShowMovingGrid) {
      // Shows 1 to 3 move the points sideways by the companion.
      if (withCompanion) {
        surface.pixel(truncToInt((x + yc) * g.s) + 3, truncToInt(g.m - ym * g.q), grey);
      }
    } else {
      surface.pixel(xp, truncToInt(g.m - (ym + yc) * g.q), grey);
    }
  }
}

bool directionShown(const ProgramState& ps) {
  return isSpaceShow(ps.show.showIndex) && (ps.show.planeWave || ps.show.subShow == SubShowDipole);
}

void drawDirectionStroke(const ProgramState& ps, Surface& surface, const LegendGeometry& g) {
  const MarksState& m = ps.marks;
  const double cosA = ps.show.planeWave ? m.planeWaveCos : m.dipoleCos;
  const double sinA = ps.show.planeWave ? m.planeWaveSin : m.dipoleSin;
  surface.line(4, truncToInt(g.m), truncToInt(3 * cosA * g.s) + 4, truncToInt(g.m - 3 * sinA * g.s),
               directionStrokeColour(ps));
}

void drawSystemStrokes(const ProgramState& ps, Surface& surface, const LegendGeometry& g) {
  const ScreenResources& r = ps.screen;
  const int m = truncToInt(g.m);
  const int q = truncToInt(g.q);
  // S0 and S2 below the axis, S1 above it.
  const int starts[3][2] = {
      {truncToInt(g.W / 4), m + q}, {truncToInt(g.W / 2), m - q}, {truncToInt(3 * g.W / 4), m + q}};
  for (int i = 0; i < systemCount(ps); ++i) {
    const PlaneMotion& p = ps.systems.planeMotion[idx(i)];
    const int x0 = starts[i][0];
    const int y0 = starts[i][1];
    const int e = i == 1 ? -q : q;
    const double theta = p.accelAngle;
    const auto& w = p.oppositeGridVelocity;
    const auto& u = p.velocityOnGrid;
    surface.line(x0, y0, x0 + truncToInt(g.L * std::cos(theta)),
                 truncToInt(g.m - g.L * std::sin(theta)) + e, r.colours.systemColours[idx(i)]);
    surface.line(x0, y0, x0 + truncToInt(g.L * w[0] / c), truncToInt(g.m - g.L * w[1] / c) + e,
                 gridVelocityStrokeColour(ps));
    surface.line(x0, y0, x0 + truncToInt(g.L * u[0] / c), truncToInt(g.m - g.L * u[1] / c) + e,
                 r.colours.red);
  }
}

// Under the window, on the screen: the direction's angle, the three angles
// of each system and the angle of the red cross or of the grey frame.
void drawAngleTexts(const ProgramState& ps, Surface& screen, const LegendGeometry& g) {
  const ScreenResources& r = ps.screen;
  const int xl = r.velocityWindow.x;
  const int yt = angleTextsTop(ps);
  const int lh = legendLineHeight(ps);
  screen.setClip(xl, yt, xl + g.w, yt + 4 * lh);
  screen.filledRect(xl, yt, xl + g.w, yt + 4 * lh, r.colours.screenColour);
  screen.resetClip();

  const TextStyle& style = r.styles.smallInfoText;
  const MarksState& m = ps.marks;
  if (isSpaceShow(ps.show.showIndex) && ps.show.planeWave) {
    const int degrees = static_cast<int>(rha(m.planeWaveAngle * DegreesPerRadian));
    drawText(screen, xl, yt, toCp437(formatted("%d", degrees) + "°"),
             coloured(style, directionStrokeColour(ps)));
  } else if (isSpaceShow(ps.show.showIndex) && ps.show.subShow == SubShowDipole) {
    drawText(screen, xl, yt, toCp437(formatted("%d", static_cast<int>(m.dipoleAngle)) + "°"),
             coloured(style, directionStrokeColour(ps)));
  }
  if (!isSpaceShow(ps.show.showIndex)) return;

  const int cw = fontFor(style.font).width;
  for (int i = 0; i < systemCount(ps); ++i) {
    const PlaneMotion& p = ps.systems.planeMotion[idx(i)];
    const int end = xl + truncToInt((i + 1) * g.W / 4) + (5 + i) * cw;
    const std::string texts[3] = {degreesText(p.accelAngle), degreesText(p.oppositeGridAngle),
                                  degreesText(p.velocityAngle)};
    const Colour colours[3] = {r.colours.systemColours[idx(i)], gridVelocityStrokeColour(ps),
                               r.colours.red};
    for (int k = 0; k < 3; ++k) {
      drawText(screen, end - textWidth(texts[k], style), yt + k * lh, texts[k],
               coloured(style, colours[k]));
    }
  }
  if (!m.colourFrameShown) return;
  if (!m.gridAngleMode) {
    drawText(screen, xl, yt + 3 * lh, degreesText(m.redCross.angle) + toCp437(tr(" agl or/Si")),
             coloured(style, r.colours.orange));
  } else {
    drawText(screen, xl, yt + 3 * lh,
             degreesText(m.greyFrameAngle) + toCp437(tr(" agl grey ox/Si")),
             coloured(style, r.colours.grey));
  }
}

// F4 has room right of the window for what the three lines of angles are:
// the acceleration, the grid's velocity seen from the system, the system's
// velocity on the grid. Shows 1 and 2 have no angles, so no captions.
void drawAngleCaptions(const ProgramState& ps, Surface& screen, const LegendGeometry& g) {
  static constexpr const char* Captions[] = {N_(" agl acc./Si"), N_(" agl vit./Si"),
                                             N_(" agl vit./grille")};
  const ScreenResources& r = ps.screen;
  const int x = r.velocityWindow.x + g.w + 1;
  const int yt = angleTextsTop(ps);
  const int lh = legendLineHeight(ps);
  const int right = r.animWidth - 1;
  screen.setClip(x, yt, right, yt + 3 * lh - 1);
  screen.filledRect(x, yt, right, yt + 3 * lh - 1, r.colours.screenColour);
  screen.resetClip();
  if (!isSpaceShow(ps.show.showIndex)) return;
  for (int k = 0; k < 3; ++k) {
    drawText(screen, x, yt + k * lh, toCp437(tr(Captions[k])), r.styles.smallInfoText);
  }
}

}  // namespace

Colour directionStrokeColour(const ProgramState& ps) { return ps.screen.colours.violet; }

Colour gridVelocityStrokeColour(const ProgramState& ps) {
  // White where the palette had no room for the grey ramp.
  return ps.screen.colours.greyLevels[200];
}

int legendLineHeight(const ProgramState& ps) {
  return fontFor(ps.screen.styles.infoText.font).height + 2;
}

int angleTextsTop(const ProgramState& ps) {
  const Rect& v = ps.screen.velocityWindow;
  return v.y + truncToInt(static_cast<double>(v.height)) + 1;
}

void drawWaveLegend(const ProgramState& ps, Surface& target, int screen) {
  if (screen < ScreenF4) return;
  const ScreenResources& r = ps.screen;
  Surface& surface = r.surfaces.velocitySurface;
  if (surface.empty()) return;
  const LegendGeometry g = geometryOf(r.velocityWindow);

  surface.resetClip();
  surface.clear(r.colours.darkGreen);
  surface.rect(0, 0, g.w - 1, g.h - 1, r.colours.greyPink);
  drawText(surface, 5, 2, toCp437(tr(titleOf(ps))), r.styles.legendText);
  drawBottomLine(ps, surface, g);
  if (isSpaceShow(ps.show.showIndex)) drawPrompt(ps, surface);

  surface.hLine(3, g.w - 3, truncToInt(g.m), r.colours.grey);
  surface.vLine(3, 3, g.h - 3, r.colours.grey);
  drawProfileGraph(ps, surface, g);
  if (directionShown(ps)) drawDirectionStroke(ps, surface, g);
  if (isSpaceShow(ps.show.showIndex)) drawSystemStrokes(ps, surface, g);

  blit(target, r.velocityWindow.x, r.velocityWindow.y, surface, 0, 0, g.w - 1, g.h - 1);
  drawAngleTexts(ps, target, g);
  if (screen == ScreenF4) drawAngleCaptions(ps, target, g);
}

const TextStyle& accelKindLabelStyle(const ProgramState& ps) {
  // F5's narrower window takes the small font, as its other texts do.
  const TextStyles& styles = ps.screen.styles;
  return ps.show.screenIndex == ScreenF4 ? styles.infoText : styles.smallInfoText;
}

int accelKindLabelPitch(const ProgramState& ps) {
  return fontFor(accelKindLabelStyle(ps).font).height + 1;
}

int accelKindLabelTop(const ProgramState& ps) {
  // The fourth line of angle texts (the red cross's or the grey frame's
  // angle, in the small font) ends its glyphs here; one blank line of the
  // label's pitch keeps the two blocks apart. On F5 the label's second line
  // then ends on the screen's last row.
  const int fourthLineEnd = angleTextsTop(ps) + 3 * legendLineHeight(ps) +
                            fontFor(ps.screen.styles.smallInfoText.font).height;
  return fourthLineEnd + accelKindLabelPitch(ps);
}

void drawAccelKindLabel(const ProgramState& ps, Surface& target, int screen) {
  if (screen != ScreenF4 && screen != ScreenF5) return;
  const ScreenResources& r = ps.screen;
  const TextStyle& style = accelKindLabelStyle(ps);
  const int lineHeight = accelKindLabelPitch(ps);
  const Rect& v = r.velocityWindow;
  const int x = v.x;
  const int y = accelKindLabelTop(ps);
  target.setClip(x, y, x + v.width - 1, y + 2 * lineHeight - 1);
  target.filledRect(x, y, x + v.width - 1, y + 2 * lineHeight - 1, r.colours.screenColour);
  const char* kind =
      ps.systems.accelKind == 0 ? N_("Accél. accélérée /Si") : N_("Accél. constante /Si");
  drawText(target, x, y, toCp437(tr(kind)), style);
  drawText(target, x, y + lineHeight, toCp437(tr("Taper G pour changer.")), style);
  target.resetClip();
}

}  // namespace rw
