// The frame of the space shows, checked at pixels whose colour the geometry
// of the wrapped field, the wave formulas and the projections determine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/main_loop.h"
#include "app/state_dump.h"
#include "commands/display_positions.h"
#include "commands/show_commands.h"
#include "commands/start_up.h"
#include "kinematics/systems.h"
#include "render/space_show.h"
#include "test_support.h"
#include "waves/line_wave.h"
#include "waves/rounding.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// F4: the field is 1025 x 525 pixels, its centre (512, 262), the margins
// 0 and (525 - 392)/2 = 66; the default grid offset is the centre.
constexpr int Wf = 1025;
constexpr int Hf = 525;
constexpr int MarginY = 66;
constexpr int AnimHeight = 392;
// With two systems S0's slot lies 65 pixels above the centre and S1's 65
// below it: field rows 197 and 327.
constexpr int S0Row = 197;
constexpr int S1Row = 327;
constexpr int Shape = 3;

void enterShow(ProgramState& ps, int show, int subShow) {
  ps.demo.demoRunning = false;
  ps.show.showIndex = show;
  ps.show.subShow = subShow;
  ps.show.profileRow = profileRowFor(show, subShow);
  loadSubShowEntry(ps, showSubShowEntry(ps));
  refreshWaveSlots(ps);
  setShowGridAndProjection(ps);
}

// One frame as the main loop draws it.
void frame(ProgramState& ps) {
  ScreenResources& r = ps.screen;
  r.surfaces.animCanvas.resetClip();
  r.surfaces.animCanvas.clear(r.colours.backgroundColour);
  refreshFrameLengths(ps);
  computeWaveRadii(ps);
  advanceSpaceShowFrame(ps);
  drawSpaceShowFrame(ps, ps.screen.surfaces.animCanvas);
}

Colour at(const ProgramState& ps, int x, int y) {
  return ps.screen.surfaces.animCanvas.pixelAt(x, y);
}

// The canvas rows of one column drawn in the foreground colour.
std::set<int> litRows(const ProgramState& ps, int column) {
  std::set<int> rows;
  for (int y = 0; y < AnimHeight; ++y) {
    if (at(ps, column, y) == ps.screen.colours.foregroundColour) rows.insert(y);
  }
  return rows;
}

class SpaceShow : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  test::Harness h;
};

// The heaviest pictures, Show 7 with three systems, the colour frame and a
// clock laid, with central waves and with the plane wave: once the first
// frames are drawn, a turn allocates nothing.
TEST_F(SpaceShow, AFrameAllocatesNothing) {
  h.ps.demo.demoRunning = false;
  h.ps.demo.demoStepDue = false;
  test::send(h.ps, 'T');
  for (bool plane : {false, true}) {
    SCOPED_TRACE(plane ? "plane wave" : "central waves");
    enterShow(h.ps, 6, 0, plane);
    if (!h.ps.marks.colourFrameShown) test::send(h.ps, 'k', 2);
    for (int i = 0; i < 3; ++i) runTurn(h.ps);
    const long before = test::allocationCount();
    for (int i = 0; i < 5; ++i) runTurn(h.ps);
    EXPECT_EQ(test::allocationCount(), before);
  }
}

// Where a system's origin lies in the field, in pixels.
struct Source {
  int column;
  int row;
};

// The vertical displacement, in pixels (down positive), that the spherical
// waves of the given systems at rest give the field point (x, y) in show
// 3.0: for each system the copy of the plane nearest its origin (offsets
// within half a field), r from the grid offsets, r = 0.05 at the centre,
// nothing beyond the outer radius R, and e = (F(ct - r) - F(ct + r))/r A2.
// The built-in shapes have no companion, so no point moves sideways.
int displacementPx(const ProgramState& ps, int x, int y, const std::vector<Source>& sources,
                   double ct, double R, double A2) {
  const WaveFunction F = ps.wave.waveTable[Shape];
  double E = 0.0;
  for (const Source& s : sources) {
    int dx = x - s.column;
    if (dx > Wf / 2) dx -= Wf;
    if (dx <= Wf / 2 - Wf) dx += Wf;
    int dy = y - s.row;
    if (dy > Hf / 2) dy -= Hf;
    if (dy <= Hf / 2 - Hf) dy += Hf;
    const double X = dx / 25.0;
    const double Y = -dy / 25.0;
    double r = std::sqrt(X * X + Y * Y);
    if (r == 0) r = 0.05;
    if (r > R) continue;
    const double e = (F(profileContext(ps), ct - r) - F(profileContext(ps), ct + r)) / r * A2;
    E += -rha(25 * e);
  }
  return static_cast<int>(E);
}

struct TwoWavesCase {
  const char* name;
  double s0ShiftX;  // S0's display shift in x, length units
  int s1Visible;
  std::vector<Source> sources;
  std::vector<int> columns;  // grid columns (12 + 25k) to check
};

// Show 3.0, S0 and S1 at rest in their default slots: each system's
// spherical wave sits around its own origin, wraps around the field on its
// own and adds to the other where they overlap. The grid columns lie at
// 12 + 25k and the points along them at 2 + 5k; each column must hold
// exactly the points of that column, each moved by its displacement.
TEST(SpaceShowFrame, SphericalWavesOfTwoSystemsAtRestEachWrappedAroundItsOrigin) {
  const std::vector<TwoWavesCase> cases{
      // The two waves (radius 125 pixels, centres 130 apart) overlap on the
      // centre column.
      {"default slots", 0.0, 1, {{512, S0Row}, {512, S1Row}}, {512, 537, 462, 262}},
      // S0 moved 500 pixels left: its centre column is 12, and its wave
      // comes back at the right edge (column 987 is 50 pixels left of it).
      {"S0 at the left edge", -20.0, 1, {{12, S0Row}, {512, S1Row}}, {12, 37, 987, 512, 262}},
      // Hiding S1's wave leaves S0's alone.
      {"S1 hidden", 0.0, 0, {{512, S0Row}}, {512, 537}},
  };
  for (const TwoWavesCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    ProgramState& ps = h.ps;
    initProgramState(ps);
    enterShow(ps, 2, 0);
    ps.wave.halfPeriodsShown = 1;  // R = N p / 2 = 5 units with the period 10 of shape 3
    ps.display.systemShift[0][0] = c.s0ShiftX;
    ps.systems.waveVisible[1] = c.s1Visible;
    ps.loop.simTime = 0.5;
    frame(ps);
    ASSERT_EQ(ps.line.profileOuterRadius, 5.0);

    int moved = 0;
    for (int x : c.columns) {
      std::set<int> expected;
      for (int y = 2; y <= Hf; y += 5) {
        // A2 = 0.5, F4's scale times the table's 1.0.
        const int E = displacementPx(ps, x, y, c.sources, 5.0 * 0.5, 5.0, 0.5);
        moved += E != 0;
        const int row = truncToInt(wrapFloored(y + E, Hf) - MarginY);
        if (row >= 0 && row < AnimHeight) expected.insert(row);
      }
      EXPECT_EQ(litRows(ps, x), expected) << "column " << x;
    }
    EXPECT_GT(moved, 20);  // the waves do move the points checked
  }
}

// With no wave shown the grid stands still in the field: columns every 25
// pixels and rows every 25, in phase with the grid offset and covering the
// whole field, points every 5 along them.
TEST_F(SpaceShow, FlatGridFollowsTheGridOffset) {
  enterShow(h.ps, 2, 0);
  h.ps.systems.waveVisible = {0, 0, 0};
  h.ps.display.gridOffset = {530.0 + 2 * Wf, 250.0 - Hf};  // wraps to (530, 250)
  frame(h.ps);
  // Columns at 530 - 21*25 = 5, 30, ...; rows at 0, 25, ...; field row y is
  // canvas row y - 66.
  std::set<int> columnRows;
  std::set<int> gridRows;
  for (int y = 0; y <= Hf; y += 5) {
    if (y - MarginY >= 0 && y - MarginY < AnimHeight) columnRows.insert(y - MarginY);
    if (y % 25 == 0 && y - MarginY >= 0 && y - MarginY < AnimHeight) gridRows.insert(y - MarginY);
  }
  EXPECT_EQ(litRows(h.ps, 5), columnRows);
  EXPECT_EQ(litRows(h.ps, 1005), columnRows);
  EXPECT_EQ(litRows(h.ps, 10), gridRows);  // points of the rows only
  EXPECT_EQ(litRows(h.ps, 6), std::set<int>{});
  EXPECT_EQ(litRows(h.ps, 1024), std::set<int>{});  // the points lie on multiples of 5
}

// Shows 5 and 6 with no wave shown: a point with zero height lies exactly
// where the projection puts the flat field point, X = ((x - xc) + (yc - y)
// viewCos) viewScale + xc - mx and Y = yc - (yc - y) viewSin viewScale - my.
TEST(SpaceShowFrame, PointsWithoutHeightLieOnTheProjectedPlane) {
  for (int show : {4, 5}) {
    SCOPED_TRACE(show);
    test::Harness h;
    initProgramState(h.ps);
    enterShow(h.ps, show, 0);
    h.ps.systems.waveVisible = {0, 0, 0};
    frame(h.ps);
    const DisplayPositions& d = h.ps.display;
    const double xc = d.perspectiveCentreX;
    const double yc = d.perspectiveCentreY;
    for (int x : {12, 262, 512, 762, 1012}) {
      for (int y : {67, 137, 262, 387, 457}) {
        // Projected in extended precision, so that the centre's tiny offset
        // is kept whatever the distance from the middle.
        using Wide = long double;
        const Wide X = ((Wide{1} * x - xc) + (Wide{yc} - y) * d.viewCos) * d.viewScale + xc - 0;
        const Wide Y = yc - (Wide{yc} - y) * d.viewSin * d.viewScale - MarginY;
        EXPECT_EQ(at(h.ps, static_cast<int>(X), static_cast<int>(Y)),
                  h.ps.screen.colours.foregroundColour)
            << x << "," << y;
      }
    }
  }
}

TEST(GreyLevels, HeightTruncatedAndClampedToTheTable) {
  const struct {
    double z;
    int index;
  } cases[] = {{127.9, 255}, {-128.5, 0}, {0.0, 128},  {0.99, 128}, {-0.99, 128}, {127.0, 255},
               {128.0, 255}, {-128.0, 0}, {-129.0, 0}, {1e9, 255},  {-1e9, 0},    {-5.5, 123}};
  for (const auto& c : cases) EXPECT_EQ(greyLevelIndex(c.z), c.index) << c.z;
}

// Show 7.0 with S0 alone: each point of the 5-pixel lattice is drawn at its
// place on the flat small view, in the grey level of its height z = rha(25
// e), clamped at black and white. A large amplitude drives the heights
// near the centre beyond the table.
TEST_F(SpaceShow, GreyImageCodesTheHeightOfEveryLatticePoint) {
  ProgramState& ps = h.ps;
  enterShow(ps, 6, 0);
  ps.wave.halfPeriodsShown = 1;
  ps.medium.amplitudeA2[0][6][Shape] = 40.0;  // A2 = 20
  ps.systems.waveVisible = {1, 0, 0};
  ps.loop.simTime = 0.5;
  frame(ps);
  const DisplayPositions& d = ps.display;
  const auto& grey = ps.screen.colours.greyLevels;
  const double xc = d.perspectiveCentreX;
  const double yc = d.perspectiveCentreY;
  int clamped = 0;
  for (int x : {477, 512, 552}) {
    for (int y = 2; y <= Hf; y += 5) {
      const int E = displacementPx(ps, x, y, {{512, S0Row}}, 2.5, 5.0, 20.0);
      const double z = -E;  // z = D - E with D = 0
      clamped += std::fabs(z) > 128;
      const int X = truncToInt(((x - xc) + (yc - y) * 0.0) * 0.4 + xc);
      const int Y = truncToInt(yc - (yc - y) * 1.0 * 0.4 - MarginY);
      EXPECT_EQ(at(ps, X, Y), grey[ix(greyLevelIndex(z))]) << x << "," << y;
    }
  }
  EXPECT_GT(clamped, 0);
}

// The red cross of system i is drawn at u = 25 X + Ox + Sx and
// v = Oy - 25 Y - Sy, wrapped into the field, (X, Y) its grid position now.
std::array<double, 2> crossPixel(const ProgramState& ps, int system) {
  const DisplayPositions& d = ps.display;
  const RedCross& c = ps.marks.redCross;
  const GridEvent g = toGridEvent(ps, system, c.x, c.y, ps.loop.simTime);
  const double u = 25 * g.x + d.gridOffset[0] + 25 * d.systemShift[ix(system)][0];
  const double v = d.gridOffset[1] - 25 * g.y - 25 * d.systemShift[ix(system)][1];
  return {wrapFloored(u, Wf), wrapFloored(v, Hf)};
}

// The followed system's red cross keeps its pixel while the system moves
// and the grid slides under it; the other system drifts the other way.
// Tracking runs while following is off, so turning it on causes no jump.
TEST_F(SpaceShow, FollowModeKeepsTheFollowedRedCrossInPlace) {
  ProgramState& ps = h.ps;
  enterShow(ps, 2, 0);
  for (int i = 0; i < 50; ++i) accelerateInPlane(ps, 1, +1);
  turnAccelDirection(ps, 1, +1);
  for (int i = 0; i < 30; ++i) accelerateInPlane(ps, 1, +1);
  ps.marks.redCross.x = 1.5;
  ps.marks.redCross.y = -0.5;
  ps.systems.selectedSystem = 1;
  ps.loop.simTime = 2.0;
  frame(ps);  // tracking only
  EXPECT_EQ(ps.display.gridOffset, (std::array<double, 2>{512, 262}));
  const GridEvent first = toGridEvent(ps, 1, 1.5, -0.5, 2.0);
  EXPECT_EQ(ps.display.followedCrossPx, (std::array<double, 2>{25 * first.x, 25 * first.y}));

  ps.systems.followOn = true;
  ps.systems.followedSystem = 1;
  const std::array<double, 2> cross = crossPixel(ps, 1);
  const std::array<double, 2> other = crossPixel(ps, 0);
  for (int f = 0; f < 40; ++f) {
    ps.loop.simTime += 0.0225 * 5;
    frame(ps);
    const std::array<double, 2> now = crossPixel(ps, 1);
    EXPECT_NEAR(now[0], cross[0], 1e-9);
    EXPECT_NEAR(now[1], cross[1], 1e-9);
  }
  // S1 runs at about 0.3 c for 4.5 time units: some 170 pixels of drift.
  const std::array<double, 2> otherNow = crossPixel(ps, 0);
  EXPECT_GT(std::fabs(otherNow[0] - other[0]), 50);

  // Every frame also leaves the origins of the systems on the grid.
  const GridEvent origin = toGridEvent(ps, 1, 0, 0, ps.loop.simTime);
  EXPECT_EQ(ps.display.systemOrigin[1], (std::array<double, 2>{origin.x, origin.y}));
  const std::string json = stateToJson(ps);
  EXPECT_NE(json.find("\"systemOrigin\""), std::string::npos);
  EXPECT_NE(json.find("\"followedCrossPx\""), std::string::npos);
}

TEST_F(SpaceShow, ResetDisplayPositionsBringsBackTheLayoutOfTheScreen) {
  ProgramState& ps = h.ps;
  DisplayPositions& d = ps.display;
  ps.systems.followOn = true;
  ps.systems.followedSystem = 1;
  d.gridOffset = {100.5, -3.25};
  d.systemShift[0] = {4.0, 4.0};
  d.lineBaseline = {1, 2, 3};

  resetDisplayPositions(ps);
  EXPECT_EQ(ps.systems.followOn, 0);
  EXPECT_EQ(ps.systems.followedSystem, -1);
  EXPECT_EQ(d.gridOffset, (std::array<double, 2>{512, 262}));
  // Two systems: S0 65 pixels above the centre, S1 65 below (H = 392).
  EXPECT_EQ(d.systemShift[0], (std::array<double, 2>{0.0, 65 / 25.0}));
  EXPECT_EQ(d.systemShift[1], (std::array<double, 2>{0.0, -65 / 25.0}));
  EXPECT_EQ(d.lineBaseline[0], 196 - 65);
  EXPECT_EQ(d.lineBaseline[1], 196 + 65);

  // Three systems: S0 at the centre row, S1 98 below, S2 98 above; the
  // line shows take the three-system rows.
  ps.systems.s2Activated = true;
  resetDisplayPositions(ps);
  EXPECT_EQ(d.systemShift[0], (std::array<double, 2>{0.0, (262 - 66 - 196) / 25.0}));
  EXPECT_EQ(d.systemShift[1], (std::array<double, 2>{0.0, (262 - 66 - 294) / 25.0}));
  EXPECT_EQ(d.systemShift[2], (std::array<double, 2>{0.0, (262 - 66 - 98) / 25.0}));
  EXPECT_EQ(d.lineBaseline, (std::array<int, 3>{196, 294, 98}));
}

TEST_F(SpaceShow, EachShowTakesItsGridStepsAndProjection) {
  const struct {
    int show;
    int lineStep;
    double viewCos, viewSin, viewScale;
  } cases[] = {
      {0, 25, std::cos(1.0471975511965976), std::sin(1.0471975511965976), 0.8},
      {2, 25, std::cos(1.0471975511965976), std::sin(1.0471975511965976), 0.8},
      {4, 25, std::cos(1.0471975511965976), std::sin(1.0471975511965976), 0.8},
      {5, 5, 0.0, 1.0, 0.4},
      {6, 5, 0.0, 1.0, 0.4},
  };
  const DisplayPositions& d = h.ps.display;
  for (const auto& c : cases) {
    h.ps.show.showIndex = c.show;
    setShowGridAndProjection(h.ps);
    EXPECT_EQ(d.columnStep, c.lineStep) << c.show;
    EXPECT_EQ(d.rowStep, c.lineStep) << c.show;
    EXPECT_EQ(d.pointStepX, 5) << c.show;
    EXPECT_EQ(d.pointStepY, 5) << c.show;
    EXPECT_EQ(d.viewCos, c.viewCos) << c.show;
    EXPECT_EQ(d.viewSin, c.viewSin) << c.show;
    EXPECT_EQ(d.viewScale, c.viewScale) << c.show;
  }
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// The small views shrink the 5-pixel lattice to 2 pixels: a flat plane
// drawn in show 6 must keep that spacing across the whole picture, with no
// column lost to rounding far from the middle.
TEST(SpaceShowFrame, SmallViewLatticeIsEvenlySpaced) {
  test::Harness h;
  initProgramState(h.ps);
  enterShow(h.ps, 5, 0);
  h.ps.systems.waveVisible = {0, 0, 0};
  frame(h.ps);
  const Surface& canvas = h.ps.screen.surfaces.animCanvas;
  const Colour fg = h.ps.screen.colours.foregroundColour;
  int bestRow = 0;
  int bestCount = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    int n = 0;
    for (int x = 0; x < canvas.width(); ++x) n += canvas.pixelAt(x, y) == fg;
    if (n > bestCount) {
      bestCount = n;
      bestRow = y;
    }
  }
  ASSERT_GT(bestCount, 100);
  int previous = -1;
  for (int x = 0; x < canvas.width(); ++x) {
    if (canvas.pixelAt(x, bestRow) != fg) continue;
    if (previous >= 0) {
      EXPECT_EQ(x - previous, 2) << "after column " << previous;
    }
    previous = x;
  }
}

}  // namespace
}  // namespace rw
