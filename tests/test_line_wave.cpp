// The standing wave set in motion: the evaluation form, the
// boost about the red unit, the snap to rest, the alignment, the copy, the
// red unit's steps and the amplitudes.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/start_up.h"
#include "render/screens.h"
#include "test_support.h"
#include "waves/line_wave.h"

namespace rw {
namespace {

constexpr double c = WaveSpeed;

class LineWave : public ::testing::Test {
 protected:
  void SetUp() override {
    initProgramState(h.ps);
    refreshFrameLengths(h.ps);
  }
  SystemLine& sys(int k) { return h.ps.line.systems[static_cast<std::size_t>(k)]; }
  // The red unit's grid position.
  double redUnit(int k) {
    const SystemLine& s = sys(k);
    return s.velocity * h.ps.loop.simTime + s.offset + s.contraction * h.ps.marks.redUnitPosition;
  }
  // a = c t' - x' and b = c t' + x' of system k at a grid event.
  std::pair<double, double> phases(int k, double x, double t) {
    const LineEvaluator e(h.ps, k, 0, h.ps.wave.waveSlots);
    return {c * e.tPrime(x, t) - e.xPrime(x, t), c * e.tPrime(x, t) + e.xPrime(x, t)};
  }
  void boost(int k, int sign) { boostAboutRedUnit(h.ps, k, lineStepKind0(), sign); }
  test::Harness h;
};

TEST_F(LineWave, ShapeThreeAtRestIsFlatAtTimeZero) {
  for (double x = -12; x <= 12; x += 0.173) {
    const LineDisplacement d = lineDisplacement(h.ps, 0, x, 0.0, 0, h.ps.wave.waveSlots);
    EXPECT_EQ(d.y, 0.0) << x;
    EXPECT_EQ(d.z, 0.0) << x;
  }
}

TEST_F(LineWave, AtRestTheWaveIsFOfCtMinusXMinusFOfCtPlusX) {
  selectWave(h.ps, 0);
  const double t = 0.37;
  for (double x = 0; x <= 5; x += 0.31) {
    const LineDisplacement d = lineDisplacement(h.ps, 1, x, t, 0, h.ps.wave.waveSlots);
    const double expected = 4 * std::sin(M_PI * (c * t - x)) - 4 * std::sin(M_PI * (c * t + x));
    EXPECT_NEAR(d.y, expected, 1e-12);
  }
}

// A system moving at v = 3 (b = 0.8) with zero phases: a = 2 (c t - x) and
// b = 0.5 (c t + x).
TEST_F(LineWave, TheLorentzFactorsMultiplyTheTwoArguments) {
  SystemLine& s = sys(0);
  s.velocity = 3;
  s.contraction = 0.8;
  s.factorMinus = 2;
  s.factorPlus = 0.5;
  selectWave(h.ps, 10);  // 3 sin u, companion 6 cos(u/2)
  const double t = 1.1;
  for (double x = -3; x <= 3; x += 0.7) {
    const LineDisplacement d = lineDisplacement(h.ps, 0, x, t, 0, h.ps.wave.waveSlots);
    const double a = 2 * (c * t - x);
    const double b = 0.5 * (c * t + x);
    EXPECT_NEAR(d.y, 3 * std::sin(a) - 3 * std::sin(b), 1e-12);
    EXPECT_NEAR(d.z, 6 * std::cos(a / 2) - 6 * std::cos(b / 2), 1e-12);
  }
  // x' = (x - v t)/b and t' = (t - v x/c^2)/b.
  const LineEvaluator e(h.ps, 0, 0, h.ps.wave.waveSlots);
  EXPECT_NEAR(e.xPrime(2, 1), (2 - 3.0) / 0.8, 1e-14);
  EXPECT_NEAR(e.tPrime(2, 1), (1 - 3.0 * 2 / 25) / 0.8, 1e-14);
}

TEST_F(LineWave, KindZeroStep) {
  const LineStep s = lineStepKind0();
  EXPECT_EQ(s.dv, 0.02);
  EXPECT_DOUBLE_EQ(s.bStep, std::sqrt(1 - 0.0004 / 25));
  EXPECT_DOUBLE_EQ(s.sStep, (1 + 0.004) / s.bStep);
  EXPECT_DOUBLE_EQ(s.rStep, (1 - 0.004) / s.bStep);
  const LineStep k1 = lineStepKind1(0.5);
  EXPECT_EQ(k1.dv, 0.01);
  EXPECT_DOUBLE_EQ(k1.bStep, std::sqrt(1 - 0.0001 / 25));
  for (const LineStep& st : h.ps.line.steps) EXPECT_EQ(st.dv, 0.02);
}

TEST_F(LineWave, BoostUpThenDownReturnsToRestWithTheRedUnitInPlace) {
  h.ps.marks.redUnitPosition = 1.75;
  h.ps.loop.simTime = 3.2;
  const double before = redUnit(0);
  boost(0, +1);
  EXPECT_NEAR(sys(0).velocity, 0.02, 1e-14);
  EXPECT_NEAR(redUnit(0), before, 1e-13);
  h.ps.loop.simTime = 4.05;  // time passes at the new speed
  const double moved = redUnit(0);
  EXPECT_NEAR(moved, before + 0.02 * 0.85, 1e-12);
  boost(0, -1);
  EXPECT_NEAR(sys(0).velocity, 0, 1e-14);
  EXPECT_NEAR(sys(0).contraction, 1, 1e-14);
  EXPECT_NEAR(redUnit(0), moved, 1e-13);
}

TEST_F(LineWave, BoostsComposeRelativistically) {
  for (int n = 1; n <= 250; ++n) boost(1, +1);
  const double expected = c * std::tanh(250 * std::atanh(0.02 / c));
  EXPECT_NEAR(sys(1).velocity, expected, 1e-12 * c);
  EXPECT_NEAR(sys(1).contraction, std::sqrt(1 - expected * expected / (c * c)), 1e-12);
}

// The wave is continuous at the red unit: a and b are the same there just
// before and just after the step, so is the displacement.
TEST_F(LineWave, TheWaveStaysContinuousAtTheRedUnit) {
  selectWave(h.ps, 10);
  h.ps.marks.redUnitPosition = 2.5;
  double t = 0.0;
  for (int i = 0; i < 40; ++i) {
    t += 0.173;
    h.ps.loop.simTime = t;
    const int sign = i % 7 == 6 ? -1 : +1;
    const double X = redUnit(2);
    const auto [a0, b0] = phases(2, X, t);
    updateOrigins(h.ps, t);
    const LineDisplacement d0 = lineDisplacement(h.ps, 2, X, t, 0, h.ps.wave.waveSlots);
    boost(2, sign);
    EXPECT_NEAR(redUnit(2), X, 1e-12 * (1 + std::fabs(X)));
    const auto [a1, b1] = phases(2, X, t);
    EXPECT_NEAR(a1, a0, 1e-12 * (1 + std::fabs(a0)));
    EXPECT_NEAR(b1, b0, 1e-12 * (1 + std::fabs(b0)));
    updateOrigins(h.ps, t);
    const LineDisplacement d1 = lineDisplacement(h.ps, 2, X, t, 0, h.ps.wave.waveSlots);
    EXPECT_NEAR(d1.y, d0.y, 1e-9);
    EXPECT_NEAR(d1.z, d0.z, 1e-9);
  }
  EXPECT_GT(sys(2).velocity, 0.5);
  // Away from the red unit the step does change the wave.
  const auto [a2, b2] = phases(2, redUnit(2) + 3, t);
  boost(2, +1);
  const auto [a3, b3] = phases(2, redUnit(2) + 3, t);
  EXPECT_GT(std::fabs(a3 - a2) + std::fabs(b3 - b2), 1e-4);
}

TEST_F(LineWave, SnapToRestKeepsTheRedUnitAndItsPhase) {
  h.ps.marks.redUnitPosition = -1.2;
  h.ps.loop.simTime = 2.0;
  for (int i = 0; i < 30; ++i) boost(0, +1);
  h.ps.line.steps[0] = lineStepKind1(sys(0).contraction);
  h.ps.loop.simTime = 5.5;
  const double X = redUnit(0);
  const auto [a0, b0] = phases(0, X, 5.5);
  snapToRest(h.ps, 0);
  EXPECT_EQ(sys(0).velocity, 0);
  EXPECT_EQ(sys(0).contraction, 1);
  EXPECT_EQ(sys(0).factorMinus, 1);
  EXPECT_EQ(sys(0).factorPlus, 1);
  EXPECT_NEAR(redUnit(0), X, 1e-12);
  const auto [a1, b1] = phases(0, X, 5.5);
  EXPECT_NEAR(a1, a0, 1e-11);
  EXPECT_NEAR(b1, b0, 1e-11);
  EXPECT_EQ(h.ps.line.steps[0].dv, 0.02);  // kind 1 at rest = kind 0
  EXPECT_DOUBLE_EQ(h.ps.line.steps[0].bStep, lineStepKind0().bStep);
}

// After 'o' every red unit is at grid position xr and reads t' = 0, x' = xr.
TEST_F(LineWave, AlignPutsEveryRedUnitAtXrWithTimeZero) {
  h.ps.marks.redUnitPosition = 1.3;
  h.ps.loop.simTime = 1.5;
  for (int i = 0; i < 40; ++i) boost(0, +1);
  h.ps.loop.simTime = 2.5;
  for (int i = 0; i < 90; ++i) boost(1, -1);
  h.ps.loop.simTime = 7.25;
  for (int i = 0; i < 150; ++i) boost(2, +1);
  alignSystems(h.ps);
  EXPECT_EQ(h.ps.loop.simTime, 0);
  for (int k = 0; k < 3; ++k) {
    const double X = redUnit(k);
    EXPECT_NEAR(X, 1.3, 1e-14);
    const LineEvaluator e(h.ps, k, 0, h.ps.wave.waveSlots);
    EXPECT_NEAR(e.tPrime(X, 0), 0, 1e-14) << k;
    EXPECT_NEAR(e.xPrime(X, 0), 1.3, 1e-13) << k;
  }
  EXPECT_GT(sys(2).velocity, 2);
  EXPECT_LT(sys(1).velocity, -1);
}

TEST_F(LineWave, CopyGivesS2TheMotionOfS1) {
  h.ps.loop.simTime = 0.7;
  for (int i = 0; i < 12; ++i) boost(1, +1);
  copySystem(h.ps, 1, 2);
  const SystemLine& a = sys(1);
  const SystemLine& b = sys(2);
  EXPECT_EQ(b.velocity, a.velocity);
  EXPECT_EQ(b.offset, a.offset);
  EXPECT_EQ(b.contraction, a.contraction);
  EXPECT_EQ(b.factorMinus, a.factorMinus);
  EXPECT_EQ(b.factorPlus, a.factorPlus);
  EXPECT_EQ(b.phaseMinus, a.phaseMinus);
  EXPECT_EQ(b.phasePlus, a.phasePlus);
}

// Show 2: the value at the centre is the value 0.05 units to its right
// divided by 0.05/b; the standing wave is the same on both sides.
TEST_F(LineWave, TheCentralWaveNeverDividesByZero) {
  SystemLine& s = sys(0);
  s.velocity = 3;
  s.contraction = 0.8;
  s.factorMinus = 2;
  s.factorPlus = 0.5;
  s.offset = 0.4;
  const double t = 0.61;
  updateOrigins(h.ps, t);
  const WaveSlots& slots = h.ps.wave.waveSlots;
  const double centre = s.origin;
  const LineDisplacement atCentre = lineDisplacement(h.ps, 0, centre, t, 1, slots);
  ASSERT_TRUE(std::isfinite(atCentre.y));
  ASSERT_TRUE(std::isfinite(atCentre.z));
  const LineDisplacement right = lineDisplacement(h.ps, 0, centre + 0.05, t, 0, slots);
  EXPECT_EQ(atCentre.y, right.y / (0.05 / 0.8));
  EXPECT_NE(atCentre.y, 0.0);
}

TEST_F(LineWave, TheCentralStandingWaveIsTheSameOnBothSides) {
  const double t = 0.83;
  updateOrigins(h.ps, t);
  const WaveSlots& slots = h.ps.wave.waveSlots;
  for (double r = 0.1; r < 10; r += 0.37) {
    const LineDisplacement right = lineDisplacement(h.ps, 1, r, t, 1, slots);
    const LineDisplacement left = lineDisplacement(h.ps, 1, -r, t, 1, slots);
    const double line = triangleWave(2 * (c * t - r) / c) - triangleWave(2 * (c * t + r) / c);
    EXPECT_NEAR(right.y, line / r, 1e-12);
    EXPECT_NEAR(left.y, right.y, 1e-12);
  }
}

// With one component the central wave leaves the centre on both sides:
// f(ct - |r|)/|r| on each side.
TEST_F(LineWave, OneComponentLeavesTheCentreOnBothSides) {
  setComponentMode(h.ps, 0);
  const double t = 0.4;
  updateOrigins(h.ps, t);
  const WaveSlots& slots = h.ps.wave.waveSlots;
  for (double r = 0.3; r < 8; r += 0.9) {
    const double outgoing = triangleWave(2 * (c * t - r) / c) / r;
    EXPECT_NEAR(lineDisplacement(h.ps, 0, r, t, 1, slots).y, outgoing, 1e-12);
    EXPECT_NEAR(lineDisplacement(h.ps, 0, -r, t, 1, slots).y, outgoing, 1e-12);
  }
}

TEST_F(LineWave, RedUnitStepsOnAGridOfAnEightiethPeriod) {
  double& xr = h.ps.marks.redUnitPosition;
  // Shape 3, P = 10, Show 1.
  moveRelativeOrigin(h.ps, +1);
  EXPECT_EQ(xr, 0.125);
  moveRelativeOrigin(h.ps, -1);
  EXPECT_EQ(xr, 0);
  moveRelativeOrigin(h.ps, -1);
  EXPECT_EQ(xr, 0);
  // Shape 0, P = 2.
  selectWave(h.ps, 0);
  moveRelativeOrigin(h.ps, +1);
  EXPECT_DOUBLE_EQ(xr, 0.025);
  xr = 0.024;
  moveRelativeOrigin(h.ps, +1);
  EXPECT_DOUBLE_EQ(xr, 0.05);
  // At the end of the string: L = N P / 2 = 10.
  xr = 9.99;
  moveRelativeOrigin(h.ps, +1);
  EXPECT_EQ(xr, 10);
  moveRelativeOrigin(h.ps, +1);
  EXPECT_EQ(xr, 10);
  // Show 2 goes below 0, down to -L.
  h.ps.show.showIndex = ShowCentralWaveOnLine;
  xr = 0;
  moveRelativeOrigin(h.ps, -1);
  EXPECT_DOUBLE_EQ(xr, -0.025);
  moveRelativeOrigin(h.ps, +1);
  EXPECT_EQ(xr, 0);
  xr = -9.99;
  moveRelativeOrigin(h.ps, -1);
  EXPECT_EQ(xr, -10);
}

TEST_F(LineWave, TheRedCrossFollowsTheRedUnit) {
  RedCross& cross = h.ps.marks.redCross;
  cross.cosAngle = 0.6;
  cross.sinAngle = 0.8;
  moveRelativeOrigin(h.ps, +1);
  moveRelativeOrigin(h.ps, +1);
  EXPECT_EQ(cross.radius, 0.25);
  EXPECT_DOUBLE_EQ(cross.x, 0.15);
  EXPECT_DOUBLE_EQ(cross.y, 0.2);
}

TEST_F(LineWave, FrameLengths) {
  EXPECT_EQ(h.ps.line.profileOuterRadius, 10);  // N = 2, P = 10
  EXPECT_EQ(h.ps.line.profileInnerRadius, 0);
  EXPECT_EQ(h.ps.medium.phaseSpeed, 5);
  selectWave(h.ps, 0);
  h.ps.wave.innerHalfPeriods = 3;
  refreshFrameLengths(h.ps);
  EXPECT_EQ(h.ps.line.profileOuterRadius, 10);  // N = 10, P = 2
  EXPECT_EQ(h.ps.line.profileInnerRadius, 3);
}

TEST_F(LineWave, AmplitudesComeFromTheTablesAndTheScreen) {
  LineShowState& l = h.ps.lineShow;
  EXPECT_EQ(l.yAmplitude, 0.5);  // F4: 0.5 * 1.0
  EXPECT_EQ(l.zAmplitude, 0.5);
  selectWave(h.ps, 0);
  EXPECT_DOUBLE_EQ(l.yAmplitude, 0.2);  // shape 0: 0.5 * 0.4
  const MediumState& m = h.ps.medium;
  EXPECT_EQ(m.amplitudeA1[1][3][5], 0.2);  // plane-wave entries
  EXPECT_EQ(m.amplitudeA2[0][6][0], 0.4);
  EXPECT_EQ(m.drawnAmplitudeA2[0][6][0], 1.0);

  stepAmplitudeComponent(h.ps, 1, +1);  // Y
  EXPECT_DOUBLE_EQ(l.yAmplitude, 0.5 * 0.4125);
  EXPECT_DOUBLE_EQ(l.zAmplitude, 0.2);
  for (int i = 0; i < 400; ++i) stepAmplitudeComponent(h.ps, 1, +1);
  EXPECT_EQ(m.amplitudeA2[0][0][0], 4.0);
  for (int i = 0; i < 400; ++i) stepAmplitudeComponent(h.ps, 0, -1);  // x
  EXPECT_EQ(m.amplitudeA1[0][0][0], 0.0);
  EXPECT_EQ(l.zAmplitude, 0.0);
  EXPECT_EQ(m.amplitudeA1[0][1][0], 0.4);  // other shows keep theirs

  setUpScreen(h.ps, ScreenF1);
  EXPECT_DOUBLE_EQ(l.yAmplitude, 0.33 * 4.0);
}

}  // namespace
}  // namespace rw
