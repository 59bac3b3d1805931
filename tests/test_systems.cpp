// The motion of the reference systems: the line step with its limit and its
// snap to rest, and the plane step with its rotations of the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "drawn_text.h"
#include "kinematics/systems.h"
#include "platform/text.h"
#include "render/screens.h"
#include "test_support.h"

namespace rw {
namespace {

constexpr double c = 5.0;
constexpr double a0 = 0.02;
constexpr double kPi = 3.141592653589793;
// Rapidity of one kind-0 step: each step adds it, so n steps from rest give
// v = c tanh(n eta) along a line.
const double eta = std::atanh(a0 / c);

// A state with every system at rest, the clock and the red marks away from
// zero so that the pivots are not trivial.
class Systems : public ::testing::Test {
 protected:
  Systems() {
    putLineSystemsAtRest(ps);
    putPlaneSystemsAtRest(ps);
    ps.loop.simTime = 2.5;
    ps.marks.redUnitPosition = 1.25;
    ps.marks.redCross.x = 1.5;
    ps.marks.redCross.y = -0.75;
  }

  void spaceShow() { ps.show.showIndex = ShowMovingGrid; }
  const SystemLine& line(int k) const { return ps.line.systems[static_cast<std::size_t>(k)]; }
  const PlaneMotion& plane(int k) const {
    return ps.systems.planeMotion[static_cast<std::size_t>(k)];
  }

  // Grid position of system k's red unit.
  double redUnitOnGrid(int k) const {
    const SystemLine& s = line(k);
    return s.velocity * ps.loop.simTime + s.offset + s.contraction * ps.marks.redUnitPosition;
  }

  test::Harness h;
  ProgramState& ps = h.ps;
};

// ---- Along the line ----

class LineSteps : public Systems, public ::testing::WithParamInterface<int> {};

TEST_P(LineSteps, KindZeroStepsAddEqualRapidities) {
  const int n = GetParam();
  for (int i = 0; i < n; ++i) accelerate(ps, 1, +1);
  const double expected = c * std::tanh(n * eta);
  EXPECT_NEAR(line(1).velocity, expected, 1e-12 * expected);
  EXPECT_EQ(line(0).velocity, 0.0);  // only the target moves
}

INSTANTIATE_TEST_SUITE_P(Presses, LineSteps, ::testing::Values(1, 10, 250, 1000));

TEST_F(Systems, TwoHundredFiftyPressesReachAbout0_7616c) {
  for (int i = 0; i < 250; ++i) accelerate(ps, 1, +1);
  EXPECT_NEAR(line(1).velocity / c, 0.7616, 5e-5);
}

TEST_F(Systems, LineStepIsRefusedFromTheSpeedLimitOn) {
  for (int sign : {+1, -1}) {
    putLineSystemsAtRest(ps);
    ps.systems.lineRestLatch[0] = true;  // at rest as at start-up
    int presses = 0;
    double before = 0.0;
    while (sign * line(0).velocity / c < 0.99999 && presses < 3000) {
      before = line(0).velocity;
      accelerate(ps, 0, sign);
      ++presses;
    }
    // The last step accepted started below the limit; the limit is reached
    // near artanh(0.99999)/eta = 1525.7 steps.
    EXPECT_EQ(presses, 1526) << sign;
    EXPECT_LT(sign * before / c, 0.99999);

    const SystemLine at = line(0);
    accelerate(ps, 0, sign);
    EXPECT_EQ(line(0).velocity, at.velocity);
    EXPECT_EQ(line(0).offset, at.offset);
    EXPECT_EQ(line(0).phaseMinus, at.phaseMinus);
    EXPECT_EQ(line(0).factorPlus, at.factorPlus);

    accelerate(ps, 0, -sign);  // the way back is open
    EXPECT_LT(sign * line(0).velocity / c, 0.99999);
  }
}

TEST_F(Systems, UpThenDownStopsExactlyWithTheRedUnitInPlace) {
  const double red = redUnitOnGrid(1);
  accelerate(ps, 1, +1);
  EXPECT_NEAR(redUnitOnGrid(1), red, 1e-13);
  accelerate(ps, 1, -1);
  EXPECT_EQ(line(1).velocity, 0.0);
  EXPECT_EQ(line(1).contraction, 1.0);
  EXPECT_NEAR(redUnitOnGrid(1), red, 1e-13);
  EXPECT_EQ(ps.systems.lineRestLatch[1], 1);

  // The next step starts from rest again, in either direction.
  accelerate(ps, 1, -1);
  EXPECT_NEAR(line(1).velocity, -c * std::tanh(eta), 1e-15);
}

TEST_F(Systems, ConstantKindStepsShrinkWithTheContraction) {
  setAccelKind(ps);
  ASSERT_EQ(ps.systems.accelKind, 1);
  for (int i = 0; i < 100; ++i) accelerate(ps, 1, +1);
  const LineStep& step = ps.line.steps[1];
  EXPECT_EQ(step.dv, line(1).contraction * a0);
  EXPECT_EQ(step.bStep, std::sqrt(1 - step.dv * step.dv / (c * c)));

  // Back to kind 0: every step a0 again, on the line and in the plane.
  setPlaneStep(ps.systems.planeMotion[2], 0.01);
  setAccelKind(ps);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ps.line.steps[static_cast<std::size_t>(k)].dv, a0);
    EXPECT_EQ(plane(k).planeStep, a0);
  }
  EXPECT_EQ(plane(2).boostPlus[0][2], -a0 / std::sqrt(1 - a0 * a0 / (c * c)));
}

// ---- In the plane ----

double maxDeviationFromIdentity(const Mat3& m) {
  double worst = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      worst = std::fmax(worst, std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)));
    }
  }
  return worst;
}

// The Thomas-Wigner rotation of two perpendicular boosts of Lorentz factors
// g1 and g2.
double wignerCos(double g1, double g2) { return (g1 + g2) / (1 + g1 * g2); }

struct TwoBoosts {
  int n;
  int m;
};

class PlaneTurns : public Systems, public ::testing::WithParamInterface<TwoBoosts> {
 protected:
  // n steps along the system's x axis, the direction turned by +90 degrees,
  // m steps along it.
  void boostTwice() {
    spaceShow();
    for (int i = 0; i < GetParam().n; ++i) accelerate(ps, 1, +1);
    for (int i = 0; i < 90; ++i) turnAccelDirection(ps, 1, +1);
    for (int i = 0; i < GetParam().m; ++i) accelerate(ps, 1, +1);
  }
  double expectedCos() const {
    return wignerCos(std::cosh(GetParam().n * eta), std::cosh(GetParam().m * eta));
  }
};

TEST_P(PlaneTurns, AxesTurnByTheThomasWignerAngle) {
  boostTwice();
  const PlaneMotion& m = plane(1);
  EXPECT_EQ(m.accelAngleIndex, 90);
  // Perpendicular boosts compose to gamma = g1 g2.
  const double g = std::cosh(GetParam().n * eta) * std::cosh(GetParam().m * eta);
  EXPECT_NEAR(1 / m.planeContraction, g, 1e-9 * g);
  EXPECT_NEAR(std::cos(m.oppositeGridAngle - m.velocityAngle), expectedCos(), 1e-9);
}

TEST_P(PlaneTurns, DeceleratingAlongTheSnappedGreyStrokeLeavesTheAxesTurned) {
  // Snapped onto the grey stroke the system slows with Down; snapped onto
  // its opposite, with Up.
  for (int sign : {-1, +1}) {
    putPlaneSystemsAtRest(ps);
    boostTwice();
    const double wigner = expectedCos();
    PlaneMotion& m = ps.systems.planeMotion[1];
    auto snapped = [&] { return m.accelAngle != m.accelAngleIndex * kPi / 180; };
    auto onTarget = [&] {
      return std::fabs(std::cos(m.accelAngle - m.oppositeGridAngle) + sign) < 1e-12;
    };
    for (int i = 0; i < 360 && !(snapped() && onTarget()); ++i) turnAccelDirection(ps, 1, +1);
    ASSERT_TRUE(snapped() && onTarget()) << sign;

    for (int i = 0; i < 3000 && m.speed > 0; ++i) accelerate(ps, 1, sign);
    ASSERT_EQ(m.speed, 0.0) << sign;
    EXPECT_EQ(ps.systems.planeRestLatch[1], 1);
    EXPECT_EQ(m.planeContraction, 1.0);

    // At rest, its axes stay turned: N is the turn by d = theta_w - theta_u,
    // the Thomas-Wigner angle.
    const double d = m.oppositeGridAngle - m.velocityAngle;
    EXPECT_NEAR(std::cos(d), wigner, 1e-9) << sign;
    const Mat3 turn{{{std::cos(d), -std::sin(d), 0}, {std::sin(d), std::cos(d), 0}, {0, 0, 1}}};
    EXPECT_EQ(m.toSystem, turn);
    EXPECT_LT(maxDeviationFromIdentity(multiply(m.toSystem, m.toGrid)), 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, PlaneTurns,
                         ::testing::Values(TwoBoosts{100, 100}, TwoBoosts{250, 150},
                                           TwoBoosts{400, 60}),
                         [](const ::testing::TestParamInfo<TwoBoosts>& p) {
                           return "n" + std::to_string(p.param.n) + "_m" +
                                  std::to_string(p.param.m);
                         });

TEST_F(Systems, TransformAndInverseStayInverseOverThousandsOfSteps) {
  spaceShow();
  // Blocks of steps in changing directions, mostly forward, with turns of
  // 37 degrees between them: speeds up to a few tenths of c, the axes
  // turning all the while.
  int steps = 0;
  for (int block = 0; block < 80; ++block) {
    for (int i = 0; i < 37; ++i) turnAccelDirection(ps, 1, +1);
    const int sign = block % 4 == 3 ? -1 : +1;
    for (int i = 0; i < 50; ++i, ++steps) {
      const GridEvent before = toGridEvent(ps, 1, ps.marks.redCross.x, ps.marks.redCross.y, 2.5);
      accelerate(ps, 1, sign);
      // The red cross keeps its place on the grid and its system time.
      const GridEvent after = toGridEvent(ps, 1, ps.marks.redCross.x, ps.marks.redCross.y, 2.5);
      ASSERT_NEAR(after.x, before.x, 1e-11);
      ASSERT_NEAR(after.y, before.y, 1e-11);
      ASSERT_NEAR(after.t, before.t, 1e-11);
    }
  }
  ASSERT_EQ(steps, 4000);
  const PlaneMotion& m = plane(1);
  EXPECT_GT(m.speed, 0.1 * c);
  EXPECT_LT(maxDeviationFromIdentity(multiply(m.toSystem, m.toGrid)), 1e-12);
  EXPECT_LT(maxDeviationFromIdentity(multiply(m.toGrid, m.toSystem)), 1e-12);
}

TEST_F(Systems, PlaneStepBeyondTheLimitIsUndoneAtOnce) {
  spaceShow();
  PlaneMotion& m = ps.systems.planeMotion[0];
  // Each accepted step adds eta to the rapidity; a step that is undone
  // leaves it where it was.
  int presses = 0;
  double rapidity = 0.0;
  double previous = 0.0;
  while (presses < 3000) {
    previous = rapidity;
    accelerate(ps, 0, +1);
    ++presses;
    rapidity = std::atanh(m.speed / c);
    if (rapidity < previous + eta / 2) break;
  }
  // The 1526th step would pass 0.99999 c, as on the line.
  EXPECT_EQ(presses, 1526);
  EXPECT_LE(m.speed / c, 0.99999);
  EXPECT_NEAR(rapidity, previous, 1e-9);
  EXPECT_EQ(ps.systems.undoing, 0);
  accelerate(ps, 0, -1);
  EXPECT_NEAR(std::atanh(m.speed / c), previous - eta, 1e-9);
}

TEST_F(Systems, StopInThePlaneKeepsTheCrossAndTurnsNothingAfterOneBoost) {
  spaceShow();
  for (int i = 0; i < 40; ++i) accelerate(ps, 2, +1);
  const GridEvent before = toGridEvent(ps, 2, ps.marks.redCross.x, ps.marks.redCross.y, 2.5);
  stopSystem(ps, 2);
  const PlaneMotion& m = plane(2);
  EXPECT_EQ(m.speed, 0.0);
  // One boost alone turns no axes.
  EXPECT_EQ(m.toSystem, Identity3);
  const GridEvent after = toGridEvent(ps, 2, ps.marks.redCross.x, ps.marks.redCross.y, 2.5);
  EXPECT_NEAR(after.x, before.x, 1e-12);
  EXPECT_NEAR(after.y, before.y, 1e-12);
  EXPECT_NEAR(after.t, before.t, 1e-12);

  // Stopped once, a second stop does nothing.
  const Vec3 shift = m.shift;
  stopSystem(ps, 2);
  EXPECT_EQ(m.shift, shift);
}

TEST_F(Systems, AlignGivesTheCrossTheSameCoordinatesEverywhere) {
  spaceShow();
  for (int i = 0; i < 120; ++i) accelerate(ps, 0, +1);
  for (int i = 0; i < 30; ++i) turnAccelDirection(ps, 1, -1);
  for (int i = 0; i < 200; ++i) accelerate(ps, 1, +1);
  ps.loop.simTime = 0;
  alignPlaneSystems(ps);
  const RedCross& cross = ps.marks.redCross;
  for (int k = 0; k < 3; ++k) {
    const GridEvent g = toGridEvent(ps, k, cross.x, cross.y, 0.0);
    EXPECT_NEAR(g.x, cross.x, 1e-12) << k;
    EXPECT_NEAR(g.y, cross.y, 1e-12) << k;
    EXPECT_NEAR(g.t, 0.0, 1e-12) << k;
  }

  copyPlaneSystem(ps, 1, 2);
  EXPECT_EQ(plane(2).toSystem, plane(1).toSystem);
  EXPECT_EQ(plane(2).accelAngleIndex, -30);
  EXPECT_EQ(plane(2).accelMinus, plane(1).accelMinus);
}

struct Wrap {
  int from;
  int direction;
  int to;
};

class DirectionWrap : public Systems, public ::testing::WithParamInterface<Wrap> {};

TEST_P(DirectionWrap, IndexRunsFromMinus180To180) {
  PlaneMotion& m = ps.systems.planeMotion[1];
  m.accelAngleIndex = GetParam().from;
  turnAccelDirection(ps, 1, GetParam().direction);
  EXPECT_EQ(m.accelAngleIndex, GetParam().to);
  EXPECT_EQ(m.accelAngle, GetParam().to * kPi / 180);
  EXPECT_EQ(m.rotation[0][1], std::sin(m.accelAngle));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DirectionWrap,
    ::testing::Values(Wrap{180, +1, -179}, Wrap{-180, -1, 179}, Wrap{179, +1, 180},
                      Wrap{-179, -1, -180}, Wrap{0, +1, 1}, Wrap{0, -1, -1}),
    [](const ::testing::TestParamInfo<Wrap>& p) {
      auto name = [](int i) { return (i < 0 ? "minus" : "") + std::to_string(std::abs(i)); };
      return name(p.param.from) + (p.param.direction > 0 ? "_J_" : "_j_") + name(p.param.to);
    });

// ---- Start-up, label and dump ----

TEST(SystemsStartUp, EverySystemAtRestWithStepsOfA0) {
  test::Harness h;
  initProgramState(h.ps);
  const double bs = std::sqrt(1 - a0 * a0 / (c * c));
  for (const PlaneMotion& m : h.ps.systems.planeMotion) {
    EXPECT_EQ(m.toSystem, Identity3);
    EXPECT_EQ(m.toGrid, Identity3);
    EXPECT_EQ(m.planeStep, a0);
    EXPECT_EQ(m.planeStepContraction, bs);
    EXPECT_EQ(m.accelPlus[2][0], -a0 / (c * c * bs));
    EXPECT_EQ(m.accelMinus[0][2], a0 / bs);
  }
  EXPECT_EQ(h.ps.systems.planeRestLatch, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(h.ps.systems.lineRestLatch, (std::array<bool, 3>{true, true, true}));

  // Each system's plane motion is in the dump, matrices as rows.
  const std::string json = stateToJson(h.ps);
  EXPECT_NE(json.find("\"planeMotion\": ["), std::string::npos);
  EXPECT_NE(json.find("\"toGrid\": [\n          [1, 0, 0],"), std::string::npos);
  EXPECT_NE(json.find("\"planeStep\": 0.02,"), std::string::npos);
}

// The label under the velocity window on F4 and F5, and nowhere on the
// smaller screens.
TEST(SystemsLabel, KeyGRewritesTheLabelOnF4Only) {
  test::Harness h;
  initProgramState(h.ps);
  Surface& screen = h.platform.screen();
  const std::vector<std::uint8_t> kind0(screen.pixels(),
                                        screen.pixels() + screen.width() * screen.height());
  const Rect& v = h.ps.screen.velocityWindow;
  const int top = v.y + v.height + 42;
  int grey = 0;
  for (int x = v.x; x < v.x + v.width; ++x) {
    for (int y = top; y < top + 18; ++y) grey += screen.pixelAt(x, y) == h.ps.screen.colours.grey;
  }
  EXPECT_GT(grey, 100);

  test::send(h.ps, 'G');  // the kind changes and its label is redrawn
  const std::vector<std::uint8_t> kind1(screen.pixels(),
                                        screen.pixels() + screen.width() * screen.height());
  EXPECT_NE(kind0, kind1);

  h.ps.show.screenIndex = ScreenF2;
  setUpScreen(h.ps, ScreenF2);
  const std::vector<std::uint8_t> f2(screen.pixels(),
                                     screen.pixels() + screen.width() * screen.height());
  test::send(h.ps, 'G');  // the kind changes and its label is redrawn
  EXPECT_EQ(std::vector<std::uint8_t>(screen.pixels(),
                                      screen.pixels() + screen.width() * screen.height()),
            f2);
}

// Under the velocity window, the fourth line of angle texts (the red
// cross's angle in orange, 8-pixel small font, 10-pixel lines from one row
// under the window) and the acceleration-kind label are kept one blank
// label line apart, and the label stays on the screen.
// F4: window 456 + 103, texts from 560, the orange line's glyphs on rows
// 590-597; the label (8x8, pitch 9) then starts at 598 + 9 = 607, its
// second line at 616, and F4's medium panel follows after one more blank
// line at 607 + 27 = 634. F5: window 448 + 87, texts from 536, orange on
// 566-573, the label (6x8, pitch 9) at 583 and 592: its last glyph row is
// 599, the screen's last.
TEST(SystemsLabel, OneBlankLineUnderTheAngleTextsAndOnTheScreen) {
  struct Case {
    int screen;
    int textsTop;
    int labelTop;
  };
  const Case cases[] = {{3, 560, 607}, {4, 536, 583}};
  for (const Case& cs : cases) {
    test::Harness h;
    test::initWithoutDemo(h.ps);
    h.ps.show.showIndex = ShowMovingGrid;
    h.ps.marks.colourFrameShown = true;
    h.ps.show.screenIndex = cs.screen;
    setUpScreen(h.ps, cs.screen);
    const ScreenResources& r = h.ps.screen;
    const Surface& screen = h.platform.screen();
    const Rect& v = r.velocityWindow;
    const TextStyle& label = cs.screen == 3 ? r.styles.infoText : r.styles.smallInfoText;
    TextStyle orange = r.styles.smallInfoText;
    orange.foreground = r.colours.orange;

    EXPECT_TRUE(test::showsText(screen, v.x, cs.textsTop + 30, toCp437("0.0° agl or/Si"), orange))
        << cs.screen;
    EXPECT_TRUE(test::showsText(screen, v.x, cs.labelTop, toCp437("Accél. accélérée /Si"), label))
        << cs.screen;
    EXPECT_TRUE(
        test::showsText(screen, v.x, cs.labelTop + 9, toCp437("Taper G pour changer."), label))
        << cs.screen;
    for (int y = cs.textsTop + 38; y < cs.labelTop; ++y) {
      for (int x = v.x; x < v.x + v.width; ++x) {
        ASSERT_EQ(screen.pixelAt(x, y), r.colours.screenColour)
            << cs.screen << " " << x << " " << y;
      }
    }
    EXPECT_LE(cs.labelTop + 9 + 8, screen.height()) << cs.screen;
    if (cs.screen == 3) {
      const int panel = cs.labelTop + 27;
      EXPECT_TRUE(test::showsText(screen, v.x, panel, toCp437("Milieu non dispersif"), label));
      EXPECT_LE(panel + 9 + 8, screen.height());
    }
  }
}

}  // namespace
}  // namespace rw
