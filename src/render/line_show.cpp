/*
 * Draws the line shows: each visible system is a horizontal string carrying its wave, with its
 * label, its end ticks, its red unit and the clocks laid on it, all wrapped around the animation
 * window's width. advanceLineShowFrame runs first: it moves the systems' origins to the loop's
 * time, keeps each red unit's column in ps.lineShow.redPx and, in follow mode, scrolls
 * ps.display.currentLineOrigin. drawLineShowFrame then reads that origin, recomputes every visible
 * system's span with computeLineSpan, and draws all labels and clocks before all strings.
 */
#include "render/line_show.h"

#include <array>
#include <cstdio>

#include "state/index.h"
#include "state/program_state.h"
#include "waves/line_wave.h"
#include "waves/rounding.h"
#include "waves/units.h"

namespace rw {

namespace {

// The wave speed, used by lineClockTime to divide the velocity term and the phases.
constexpr double c = WaveSpeed;

// S2's line is drawn only while S2 is activated.
bool systemVisible(const ProgramState& ps, int k) {
  // k is 0 to 2; S0 and S1 need only their visibility flag.
  return ps.systems.waveVisible[idx(k)] && (k != 2 || ps.systems.s2Activated);
}

// What the drawing of every system shares in one frame.
struct FrameContext {
  const ProgramState& ps;
  Surface& canvas;
  double width;
  double t;
  double lineOrigin;
};

// Each clock sits at the red unit's column plus its distance from the red unit scaled by the
// contraction b, wrapped into the window.
void drawLabelAndClocks(const FrameContext& f, int k, const LineSpan& sp) {
  const ProgramState& ps = f.ps;
  const ScreenResources& r = ps.screen;
  const SystemLine& s = ps.line.systems[idx(k)];
  const int baseline = ps.display.lineBaseline[idx(k)];
  const double tick = ps.lineShow.tickHalfHeight;
  const double b = s.contraction;
  const double xr = ps.marks.redUnitPosition;

  static constexpr std::array<const char*, 3> labels{"S0", "S1", "S2"};
  TextStyle label = r.styles.upwardGreyText;
  label.foreground = r.colours.systemColours[idx(k)];
  drawText(f.canvas, 0, baseline - 18, labels[idx(k)], label);

  char text[32];
  for (int i = 0; i < ps.marks.lineClockCount; ++i) {
    const double xi = ps.marks.lineClocks[idx(i)];
    const double clockTime = lineClockTime(s, xi, f.t);
    // For example, with xi two units right of xr and b = 0.5, the tick lands rha(PxPerUnit)
    // columns right of the red unit's column.
    const double px =
        wrapTruncated(rha((xi - xr) * b * PxPerUnit) + sp.redPx + f.lineOrigin, f.width);
    const int column = truncToInt(px);
    f.canvas.vLine(column, truncToInt(baseline - tick), truncToInt(baseline + tick),
                   r.colours.grey);
    // 3 centres the 8-pixel rotated glyphs on the tick.
    if (ps.marks.showClocks) {
      std::snprintf(text, sizeof text, "%.4f", clockTime);
      drawText(f.canvas, column - 3, baseline - 15, text, r.styles.upwardLabelText);
    }
    if (ps.marks.showClockCoords) {
      std::snprintf(text, sizeof text, "%.2f", xi - ps.marks.greyOrigin);
      drawText(f.canvas, column - 3, baseline + 10, text, r.styles.upwardGreyText);
    }
  }
}

// Plots one pixel per column from start to end: the wave's y lifts it and its z shifts it
// sideways. Then it draws the bare axis, the end ticks and the red unit.
void drawString(const FrameContext& f, int k, const LineSpan& sp) {
  const ProgramState& ps = f.ps;
  const ScreenColours& colours = ps.screen.colours;
  const int baseline = ps.display.lineBaseline[idx(k)];
  const double tick = ps.lineShow.tickHalfHeight;
  const double yAmplitude = ps.lineShow.yAmplitude;
  const double zAmplitude = ps.lineShow.zAmplitude;
  const LineEvaluator wave(ps, k, ps.show.showIndex, ps.wave.waveSlots);

  // The companion displacement moves the point sideways.
  for (double p = sp.start; p <= sp.end; p += 1) {
    const LineDisplacement d = wave.at(p / PxPerUnit, f.t);
    const double dy = rha(d.y * yAmplitude * PxPerUnit);
    const double dx = rha(d.z * zAmplitude * PxPerUnit);
    f.canvas.pixel(truncToInt(wrapTruncated(dx + p + f.lineOrigin, f.width)),
                   truncToInt(baseline - dy), colours.secondColour);
  }

  // The axis on the part of the window the string leaves uncovered.
  const double xs = wrapTruncated(sp.start0 + f.lineOrigin, f.width);
  const double xe = wrapTruncated(sp.end0 + f.lineOrigin, f.width);
  // xe < xs means the string wraps past the right edge, so the uncovered axis is the gap between
  // its ends; otherwise the axis shows on both sides of the string.
  if (xe < xs) {
    f.canvas.hLine(truncToInt(xe), truncToInt(xs), baseline, colours.secondColour);
  } else {
    f.canvas.hLine(0, truncToInt(xs), baseline, colours.secondColour);
    f.canvas.hLine(truncToInt(xe), truncToInt(f.width), baseline, colours.secondColour);
  }

  const int tickTop = truncToInt(baseline - tick);
  const int tickBottom = truncToInt(baseline + tick);
  f.canvas.vLine(truncToInt(xs), tickBottom, tickTop, colours.foregroundColour);
  f.canvas.vLine(truncToInt(xe), tickBottom, tickTop, colours.foregroundColour);

  f.canvas.vLine(truncToInt(wrapTruncated(sp.redPx + f.lineOrigin, f.width)), tickBottom, tickTop,
                 colours.red);
  // The red dot follows the wave's displacement at the red unit, like the string's pixels.
  const LineDisplacement d = wave.at(sp.red, f.t);
  const double cx =
      wrapTruncated(rha(d.z * zAmplitude * PxPerUnit) + sp.redPx + f.lineOrigin, f.width);
  f.canvas.circle(truncToInt(cx), truncToInt(baseline - rha(d.y * yAmplitude * PxPerUnit)), 2,
                  colours.red);
}

}  // namespace

// Both ends are offsets from the red unit's column, so they move with it by the same rounded
// amount. With b = 0.5, L = 4 and xr = 2: Lb = 2 and red = origin + 1, so start = redPx −
// rha(PxPerUnit) and end = redPx + rha(PxPerUnit).
LineSpan computeLineSpan(const SystemLine& system, double t, double L, double xr, int show) {
  LineSpan sp;
  const double b = system.contraction;
  sp.origin = system.velocity * t + system.offset;
  const double Lb = b * L;
  sp.red = sp.origin + b * xr;
  sp.redPx = rha(PxPerUnit * sp.red);
  sp.start = sp.redPx - rha(b * xr * PxPerUnit);
  sp.end = sp.redPx + rha((Lb - b * xr) * PxPerUnit);
  sp.start0 = sp.start;
  sp.end0 = sp.end;
  // The string is plotted strictly inside (origin, origin + Lb).
  if (PxPerUnit * sp.origin >= sp.start) sp.start += 1;
  if (PxPerUnit * (Lb + sp.origin) <= sp.end) sp.end -= 1;
  // Mirrors the start about the old start: start0 = 100 and end0 = 160 give 40. This also drops
  // the inward step on start.
  if (show == ShowCentralWaveOnLine) sp.start = sp.start0 = 2 * sp.start0 - sp.end0;
  return sp;
}

double lineClockTime(const SystemLine& system, double xi, double t) {
  const double b = system.contraction;
  // X is the clock's grid position at time t; the result is (t − X·v/c²)/b plus half the sum of
  // the two phases over c.
  const double X = b * xi + (system.velocity * t + system.offset);
  return (t - X * system.velocity / (c * c)) / b + (system.phaseMinus + system.phasePlus) / (2 * c);
}

void advanceLineShowFrame(ProgramState& ps) {
  const double t = ps.loop.simTime;
  updateOrigins(ps, t);
  // Each red unit's column, and the follow mode's scrolling, so that every
  // system is drawn with the frame's final line origin.
  const bool clocksLaid = ps.marks.lineClockCount > 0;
  for (int k = 0; k < 3; ++k) {
    if (!systemVisible(ps, k) && !clocksLaid) continue;
    const LineSpan sp = computeLineSpan(ps.line.systems[idx(k)], t, ps.line.profileOuterRadius,
                                        ps.marks.redUnitPosition, ps.show.showIndex);
    double& previous = ps.lineShow.redPx[idx(k)];
    if (ps.systems.followOn && ps.systems.followedSystem == k) {
      // Scrolls the line back by the whole pixels the followed red unit moved, so it stays in
      // place: a move from 300 to 305.6 takes 5 from the origin.
      ps.display.currentLineOrigin -= truncToInt(sp.redPx - previous);
    }
    // Stored on every frame, so following a system scrolls only by its moves made after following
    // begins.
    previous = sp.redPx;
  }
}

void drawLineShowFrame(const ProgramState& ps, Surface& canvas) {
  const double t = ps.loop.simTime;
  std::array<LineSpan, 3> spans{};
  std::array<bool, 3> visible{};
  for (int k = 0; k < 3; ++k) {
    visible[idx(k)] = systemVisible(ps, k);
    if (!visible[idx(k)]) continue;
    spans[idx(k)] = computeLineSpan(ps.line.systems[idx(k)], t, ps.line.profileOuterRadius,
                                    ps.marks.redUnitPosition, ps.show.showIndex);
  }

  // Built after advanceLineShowFrame, so every system uses the frame's final line origin.
  const FrameContext f{ps, canvas, static_cast<double>(ps.screen.animWidth), t,
                       static_cast<double>(ps.display.currentLineOrigin)};
  // The labels and clocks of every visible system, then their strings, S2
  // first so that S0 ends on top.
  for (int k = 2; k >= 0; --k) {
    if (visible[idx(k)]) drawLabelAndClocks(f, k, spans[idx(k)]);
  }
  for (int k = 2; k >= 0; --k) {
    if (visible[idx(k)]) drawString(f, k, spans[idx(k)]);
  }
}

}  // namespace rw
