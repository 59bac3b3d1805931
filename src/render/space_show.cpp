#include "render/space_show.h"

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "kinematics/systems.h"
#include "render/screens.h"
#include "render/space_show_marks.h"
#include "state/index.h"
#include "state/program_state.h"
#include "waves/double_double.h"
#include "waves/rounding.h"
#include "waves/space_fields.h"
#include "waves/units.h"

namespace rw {

namespace {

// Shows 3 and 4 (indices 2 and 3) move the grid within the plane; the
// others turn the displacement into a height.
constexpr int LastPlaneMovingShow = 3;
constexpr int LastRowsPassShow = 4;  // Show 5
constexpr int GreyImageShow = 6;     // Show 7
// Enough sample positions for the widest field (1025 pixels) at the
// finest step (5 pixels).
constexpr int MaxSamples = 512;

// Sample positions along one side of the field: from the first position
// not below 0 to the last not beyond `size`, `step` apart, in phase with
// the wrapped grid offset o.
struct Samples {
  std::array<double, MaxSamples> at{};
  int count = 0;
};

void fillSamples(Samples& s, double o, int size, int step) {
  const double first = o - std::floor(o / step) * step;
  const double last = o + std::floor((size - o) / step) * step;
  s.count = 0;
  for (double p = first; p <= last && s.count < MaxSamples; p += step) s.at[idx(s.count++)] = p;
}

// What one visible system needs at every point, computed once per frame.
struct SystemFrame {
  int system = 0;
  const PlaneMotion* motion = nullptr;
  // The copy of the plane nearest the system's origin: a field column q
  // stands for grid x (q + ax)/25, or (q + bx)/25 beyond tx; a field row q
  // for grid y -(q + ay)/25, or -(q + by)/25 beyond ty.
  double tx = 0.0, ax = 0.0, bx = 0.0;
  double ty = 0.0, ay = 0.0, by = 0.0;
  // A plane wave is cut to a band around the system's origin.
  bool banded = false;
  double xLow = 0.0, xHigh = 0.0, yLow = 0.0, yHigh = 0.0;
  // toSystem times (0, 0, t): the time's share of the forward transform.
  Vec3 timeTerm{};
};

// The grid coordinate of a field position, for one system, and whether it
// lies outside the system's plane-wave band.
struct Coordinate {
  double value = 0.0;
  bool outside = false;
};

Coordinate gridX(const SystemFrame& s, double q) {
  const double near = q + s.ax;
  const double x = near > s.tx ? (q + s.bx) / PxPerUnit : near / PxPerUnit;
  return {x, s.banded && (x < s.xLow || x > s.xHigh)};
}

Coordinate gridY(const SystemFrame& s, double q) {
  const double near = q + s.ay;
  const double y = near > s.ty ? -(q + s.by) / PxPerUnit : -near / PxPerUnit;
  return {y, s.banded && (y < s.yLow || y > s.yHigh)};
}

using Coordinates = std::array<Coordinate, 3>;

// The extended precision of the projection: x86's 80-bit long double (a
// 64-bit significand), a fast hardware type; elsewhere long double is
// either a double, too short, or a 128-bit type computed in software (on
// WebAssembly), several times slower than a pair of doubles.
using Wide =
    std::conditional_t<std::numeric_limits<long double>::digits == 64, long double, DoubleDouble>;
// Truncated toward zero; one of the two is unused on each machine.
[[maybe_unused]] int truncWide(long double v) { return static_cast<int>(v); }
[[maybe_unused]] int truncWide(DoubleDouble v) { return truncToInt(v); }

// Everything a point of this frame reads.
struct FrameContext {
  const SpaceField* field = nullptr;
  Surface* canvas = nullptr;
  int show = 0;
  double cPrime = 0.0;
  double fieldWidth = 0.0, fieldHeight = 0.0;
  double marginX = 0.0, marginY = 0.0;
  double centreX = 0.0, centreY = 0.0;  // of the perspective
  double viewCos = 0.0, viewSin = 0.0, viewScale = 0.0;
  Colour foreground = 0;
  const std::array<Colour, 256>* greyLevels = nullptr;
  std::array<SystemFrame, 3> systems{};
  int systemCount = 0;
};

// Before the field is drawn: the red cross of the followed (or else the selected) system is
// tracked every frame; in follow mode the grid offset moves by its change,
// so that this cross keeps its place on the screen.
void followRedCross(ProgramState& ps, double t) {
  const SystemsState& s = ps.systems;
  const int g = s.followedSystem >= 0 ? s.followedSystem : s.selectedSystem;
  if (g < 0) return;
  const RedCross& cross = ps.marks.redCross;
  const GridEvent e = toGridEvent(ps, g, cross.x, cross.y, t);
  const double w = PxPerUnit * e.x;
  const double v = PxPerUnit * e.y;
  DisplayPositions& d = ps.display;
  if (s.followOn && s.followedSystem >= 0) {
    d.gridOffset[0] -= w - d.followedCrossPx[0];
    d.gridOffset[1] += v - d.followedCrossPx[1];
  }
  d.followedCrossPx = {w, v};
}

SystemFrame systemFrame(const ProgramState& ps, int i, double t) {
  const DisplayPositions& d = ps.display;
  const double Wf = d.fieldWidth;
  const double Hf = d.fieldHeight;
  const double halfW = d.fieldWidth / 2;
  const double halfH = d.fieldHeight / 2;
  const double Ox = d.gridOffset[0];
  const double Oy = d.gridOffset[1];
  const double Sx = PxPerUnit * d.systemShift[idx(i)][0];
  const double Sy = PxPerUnit * d.systemShift[idx(i)][1];
  const double X0 = d.systemOrigin[idx(i)][0];
  const double Y0 = d.systemOrigin[idx(i)][1];

  SystemFrame s;
  s.system = i;
  s.motion = &ps.systems.planeMotion[idx(i)];
  s.tx = PxPerUnit * X0 + halfW;
  s.ax = std::floor((PxPerUnit * X0 + Ox + Sx + halfW) / Wf) * Wf - Ox - Sx;
  s.bx = std::floor((PxPerUnit * X0 + Ox + Sx - halfW) / Wf) * Wf - Ox - Sx;
  s.ty = halfH - PxPerUnit * Y0;
  s.ay = std::floor((Oy - PxPerUnit * Y0 - Sy + halfH) / Hf) * Hf - Oy + Sy;
  s.by = std::floor((Oy - PxPerUnit * Y0 - Sy - halfH) / Hf) * Hf - Oy + Sy;

  s.banded = ps.show.planeWave && !ps.systems.centralWave[idx(i)];
  s.xLow = X0 - d.planeBandHalfX;
  s.xHigh = X0 + d.planeBandHalfX;
  s.yLow = Y0 - d.planeBandHalfY;
  s.yHigh = Y0 + d.planeBandHalfY;

  const Mat3& N = s.motion->toSystem;
  s.timeTerm = {N[0][2] * t, N[1][2] * t, N[2][2] * t};
  return s;
}

// The perspective centre sits 1e-13 short of the field's middle so that
// lattice points never fall exactly on a pixel edge. A double keeps that
// offset only near the middle (one rounding step is already 1.1e-13 at
// 512), which left a one-pixel seam in the lattice of shows 6 and 7; the
// extended precision keeps it across the whole field.
//
// The projection's terms of a field column x alone and of a field row y
// alone, taken once per column or row rather than at every point.
struct ColumnTerm {
  Wide fromCentre{};  // x - xc
};
struct RowTerms {
  Wide depthCos{};     // (yc - y) viewCos
  Wide depthRaised{};  // (yc - y) viewSin viewScale
};

ColumnTerm columnTerm(const FrameContext& f, double x) { return {Wide{x} - f.centreX}; }

RowTerms rowTerms(const FrameContext& f, double y) {
  const Wide depth = Wide{f.centreY} - y;
  return {depth * f.viewCos, depth * f.viewSin * f.viewScale};
}

// One sample point at field position (x, y): the displacements of every
// visible system's wave added up, then plotted in the way of the show.
void plotPoint(const FrameContext& f, double x, double y, const Coordinates& X,
               const Coordinates& Y, const ColumnTerm& across, const RowTerms& down) {
  double a = x;
  double b = y;
  double z = 0.0;
  for (int k = 0; k < f.systemCount; ++k) {
    const SystemFrame& s = f.systems[idx(k)];
    const Coordinate& gx = X[idx(k)];
    const Coordinate& gy = Y[idx(k)];
    if (gx.outside || gy.outside) continue;
    // The forward transform toSystem * (X, Y, t) + shift, summed in that
    // order.
    const Mat3& N = s.motion->toSystem;
    const Vec3& O = s.motion->shift;
    const double xs = N[0][0] * gx.value + N[0][1] * gy.value + s.timeTerm[0] + O[0];
    const double ys = N[1][0] * gx.value + N[1][1] * gy.value + s.timeTerm[1] + O[1];
    const double ts = N[2][0] * gx.value + N[2][1] * gy.value + s.timeTerm[2] + O[2];
    const SpaceDisplacement v = spaceDisplacement(*f.field, s.system, xs, ys, f.cPrime * ts);
    // A positive e moves the point up the screen.
    const double D = rha(PxPerUnit * v.d);
    const double E = -rha(PxPerUnit * v.e);
    if (f.show <= LastPlaneMovingShow) {
      a += D;
      b += E;
    } else {
      z += D - E;
    }
  }

  Surface& canvas = *f.canvas;
  if (f.show <= LastPlaneMovingShow) {
    // A point moved past an edge of the field comes back at the other one.
    canvas.pixel(truncToInt(wrapFloored(a, f.fieldWidth) - f.marginX),
                 truncToInt(wrapFloored(b, f.fieldHeight) - f.marginY), f.foreground);
    return;
  }
  // X = ((x - xc) + (yc - y) viewCos) viewScale + xc - mx, in extended
  // precision.
  const Wide px = (across.fromCentre + down.depthCos) * f.viewScale + f.centreX - f.marginX;
  if (f.show == GreyImageShow) {
    const Wide py = f.centreY - down.depthRaised - f.marginY;
    canvas.pixel(truncWide(px), truncWide(py), (*f.greyLevels)[idx(greyLevelIndex(z))]);
    return;
  }
  const Wide py = f.centreY - (down.depthRaised + z) - f.marginY;
  canvas.pixel(truncWide(px), truncWide(py), f.foreground);
}

// Shows 3 to 5: along each row, its grid ordinate taken once per row.
void rowsPass(const FrameContext& f, const Samples& rows, const Samples& points) {
  Coordinates X{};
  Coordinates Y{};
  for (int r = 0; r < rows.count; ++r) {
    const double y = rows.at[idx(r)];
    for (int k = 0; k < f.systemCount; ++k) Y[idx(k)] = gridY(f.systems[idx(k)], y);
    const RowTerms down = rowTerms(f, y);
    for (int p = 0; p < points.count; ++p) {
      const double x = points.at[idx(p)];
      for (int k = 0; k < f.systemCount; ++k) X[idx(k)] = gridX(f.systems[idx(k)], x);
      plotPoint(f, x, y, X, Y, columnTerm(f, x), down);
    }
  }
}

// Every space show: down each column, its grid abscissa taken once per
// column; the projection's row terms of the points, the same in every
// column, once per frame.
void columnsPass(const FrameContext& f, const Samples& columns, const Samples& points) {
  Coordinates X{};
  Coordinates Y{};
  std::array<RowTerms, MaxSamples> down;
  for (int p = 0; p < points.count; ++p) down[idx(p)] = rowTerms(f, points.at[idx(p)]);
  for (int c = 0; c < columns.count; ++c) {
    const double x = columns.at[idx(c)];
    for (int k = 0; k < f.systemCount; ++k) X[idx(k)] = gridX(f.systems[idx(k)], x);
    const ColumnTerm across = columnTerm(f, x);
    for (int p = 0; p < points.count; ++p) {
      const double y = points.at[idx(p)];
      for (int k = 0; k < f.systemCount; ++k) Y[idx(k)] = gridY(f.systems[idx(k)], y);
      plotPoint(f, x, y, X, Y, across, down[idx(p)]);
    }
  }
}

}  // namespace

int greyLevelIndex(double z) {
  const double g = std::trunc(z) + 128;
  if (g < 0) return 0;
  if (g > 255) return 255;
  return static_cast<int>(g);
}

void advanceSpaceShowFrame(ProgramState& ps) {
  const double t = ps.loop.simTime;
  followRedCross(ps, t);
  for (int i = 0; i < 3; ++i) {
    const GridEvent origin = toGridEvent(ps, i, 0.0, 0.0, t);
    ps.display.systemOrigin[idx(i)] = {origin.x, origin.y};
  }
}

void drawSpaceShowFrame(const ProgramState& ps, Surface& canvas) {
  const double t = ps.loop.simTime;
  const DisplayPositions& d = ps.display;
  const int show = ps.show.showIndex;

  const double Wf = d.fieldWidth;
  const double Hf = d.fieldHeight;
  const double ox = wrapFloored(d.gridOffset[0], Wf);
  const double oy = wrapFloored(d.gridOffset[1], Hf);
  Samples columns;
  Samples pointsDown;
  Samples rows;
  Samples pointsAcross;
  fillSamples(columns, ox, d.fieldWidth, d.columnStep);
  fillSamples(pointsDown, oy, d.fieldHeight, d.pointStepY);
  fillSamples(rows, oy, d.fieldHeight, d.rowStep);
  fillSamples(pointsAcross, ox, d.fieldWidth, d.pointStepX);

  if (ps.marks.colourFrameShown) drawSpaceShowMarks(ps, canvas);

  const SpaceField field(ps, show);
  const ScreenResources& r = ps.screen;
  FrameContext f;
  f.field = &field;
  f.canvas = &canvas;
  f.show = show;
  f.cPrime = ps.medium.phaseSpeed;
  f.fieldWidth = Wf;
  f.fieldHeight = Hf;
  f.marginX = d.fieldMarginX;
  f.marginY = d.fieldMarginY;
  f.centreX = d.perspectiveCentreX;
  f.centreY = d.perspectiveCentreY;
  f.viewCos = d.viewCos;
  f.viewSin = d.viewSin;
  f.viewScale = d.viewScale;
  f.foreground = r.colours.foregroundColour;
  f.greyLevels = &r.colours.greyLevels;
  for (int i = 0; i < 3; ++i) {
    if (ps.systems.waveVisible[idx(i)]) f.systems[idx(f.systemCount++)] = systemFrame(ps, i, t);
  }

  if (show <= LastRowsPassShow) rowsPass(f, rows, pointsAcross);
  columnsPass(f, columns, pointsDown);
}

}  // namespace rw
