// The wave profile library: profile values, stored periods,
// WaveSlots and the half-period counts.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/start_up.h"
#include "render/screens.h"
#include "test_support.h"
#include "waves/wave_profiles.h"

namespace rw {
namespace {

constexpr double Pi = 3.141592653589793;

// Each TEST_F starts from `initProgramState`, so it sees the start-up tables checked in
// TablesAtStartUp. Its `f` evaluates through the program state, while the free `f` below reads
// `BuiltinProfiles` directly.
class WaveProfiles : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  double f(int slot, double u) const { return evaluateProfile(h.ps, slot, u); }
  test::Harness h;
};

// The values show a triangle of period 4 that is even about 0 and linear between its corners: -4
// at 0, 0 at 1, 4 at 2, and -2 halfway up at 0.5.
TEST(Triangle, EdgeValues) {
  EXPECT_EQ(triangleWave(0), -4);
  EXPECT_EQ(triangleWave(1), 0);
  EXPECT_EQ(triangleWave(2), 4);
  EXPECT_EQ(triangleWave(3), 0);
  EXPECT_EQ(triangleWave(-1), 0);
  EXPECT_EQ(triangleWave(4), -4);
  EXPECT_EQ(triangleWave(-2), 4);  // even
  EXPECT_EQ(triangleWave(0.5), -2);
}

// The built-in profiles need no program, only the context the harmonic
// slots read.
double f(int slot, double u, const ProfileContext& context = {}) {
  // The default context is value-initialized, which the checks below treat as enough for every
  // slot except the two harmonic ones.
  return BuiltinProfiles[static_cast<std::size_t>(slot)](context, u);
}

// With c = 5, u = 5 gives 2u/c = 2, so T(2) = 4, and u = 2.5 gives T(1) = 0.
TEST(Profiles, ShapeThreeIsTheTriangleOfTwoUOverC) {
  EXPECT_EQ(f(3, 5), 4);  // T(2)
  EXPECT_EQ(f(3, 0), -4);
  EXPECT_EQ(f(3, 2.5), 0);  // T(1)
  EXPECT_EQ(f(2, 3), 0);
}

// The expected values rise from 0 at u = 0 to 4 at u = 1, stay at 4 up to 5, fall back to 0 at 6
// and stay 0 up to 8. The period is 8, which the reduced a of -3 and 11 shows.
TEST(Profiles, TrapezoidAtItsEdges) {
  EXPECT_EQ(f(8, 0), 0);
  EXPECT_EQ(f(8, 0.5), 2);
  EXPECT_EQ(f(8, 1), 4);
  EXPECT_EQ(f(8, 4.99), 4);
  EXPECT_EQ(f(8, 5), 4);
  EXPECT_EQ(f(8, 5.5), 2);
  EXPECT_EQ(f(8, 6), 0);
  EXPECT_EQ(f(8, 9.9), 0);
  EXPECT_EQ(f(8, -3), 0);  // a = 7
  EXPECT_EQ(f(8, 11), 4);  // a = 1
}

// The values match 4 sin(3a) below pi/3 and 0 beyond it, with a = u reduced to [0, 8). At u = 8.5,
// a = 0.5, giving 4 sin(1.5). At pi/6 it gives 4 sin(pi/2) = 4.
TEST(Profiles, PulseAtItsEdges) {
  // The literal is pi/3 as a double, so the check lands exactly on the edge of the pulse.
  const double third = 1.0471975511965976;  // pi/3
  EXPECT_EQ(f(9, 0), 0);
  EXPECT_DOUBLE_EQ(f(9, Pi / 6), 4);
  EXPECT_EQ(f(9, third), 0);  // the test a < pi/3 fails from pi/3 on
  EXPECT_EQ(f(9, 2), 0);
  EXPECT_EQ(f(9, 7.9), 0);
  EXPECT_EQ(f(9, -1), 0);  // a = 7
  EXPECT_DOUBLE_EQ(f(9, 8.5), 4 * std::sin(1.5));
}

TEST(Profiles, SomeValuesOfTheTable) {
  EXPECT_DOUBLE_EQ(f(0, 0.5), 4);
  EXPECT_DOUBLE_EQ(f(1, 0), 4);
  EXPECT_DOUBLE_EQ(f(4, 0), 6);
  EXPECT_DOUBLE_EQ(f(5, 0), 3 * std::cos(-4.0));
  EXPECT_DOUBLE_EQ(f(6, 0), std::exp(2.0));
  EXPECT_DOUBLE_EQ(f(7, 0), 4);
  EXPECT_DOUBLE_EQ(f(12, 0), 3);
  EXPECT_DOUBLE_EQ(f(17, 0), -3);
  EXPECT_DOUBLE_EQ(f(25, 0), 6);     // companion of 10
  EXPECT_DOUBLE_EQ(f(29, 2.5), -4);  // -4 sin(pi/2)
  // The zero slot must give 0 for negative, fractional and large u alike.
  for (double u : {-3.0, 0.0, 1.7, 100.0}) EXPECT_EQ(f(ZeroSlot, u), 0);
}

// The harmonic slots evaluate cos or sin of k·u + phase. With k = 0.5 and u = 2 the argument is
// 1.0, and adding the phase pi/4 shifts it to 1 + pi/4.
TEST(Profiles, HarmonicSlotsReadKAndThePhaseOfTheContext) {
  ProfileContext context;
  context.k = 0.5;
  EXPECT_DOUBLE_EQ(f(HarmonicCosineSlot, 2, context), std::cos(1.0));
  EXPECT_DOUBLE_EQ(f(HarmonicSineSlot, 2, context), std::sin(1.0));
  context.phase = Pi / 4;
  EXPECT_DOUBLE_EQ(f(HarmonicCosineSlot, 2, context), std::cos(1.0 + Pi / 4));
}

// The stored period P of each shape is a period of the shape and of its
// companion: f(u + nP) = f(u) over several periods.
TEST(Profiles, EveryStoredPeriodIsATruePeriod) {
  for (int s = 0; s < ShapeCount; ++s) {
    const double P = BuiltinWavePeriods[s];
    for (int slot : {s, BuiltinCompanionSlots[s]}) {
      double worst = 0;
      for (int i = 0; i < 400; ++i) {
        // The 400 samples run from -2.3P to about 4.63P, since 399 × 0.01737 ≈ 6.93. Each sample
        // is then compared one to three periods either way.
        const double u = -2.3 * P + i * P * 0.01737;
        const double base = f(slot, u);
        for (int n = 1; n <= 3; ++n) {
          worst = std::max(worst, std::fabs(f(slot, u + n * P) - base));
          worst = std::max(worst, std::fabs(f(slot, u - n * P) - base));
        }
      }
      // The message names the shape, the slot and P, so a failure points at one entry of the
      // period table.
      EXPECT_LT(worst, 1e-9) << "shape " << s << " slot " << slot << " period " << P;
    }
  }
}

// Half the stored period is not a period of every shape (the counts N are
// halves of the stored period): a check that the test above can fail.
TEST(Profiles, HalfTheStoredPeriodIsNotAPeriodOfShapeTen) {
  // P is 4pi here (see `wavePeriods[10]` below), so u = 1 is compared with u = 1 + 2pi on the
  // companion slot 25.
  const double P = BuiltinWavePeriods[10];
  EXPECT_GT(std::fabs(f(25, 1.0 + P / 2) - f(25, 1.0)), 1);
}

TEST_F(WaveProfiles, TablesAtStartUp) {
  const WaveSelection& w = h.ps.wave;
  EXPECT_EQ(w.wavePeriods[1], 10);   // 2c
  EXPECT_EQ(w.wavePeriods[12], 20);  // 4c
  EXPECT_EQ(w.wavePeriods[4], 6.283185307179586);
  EXPECT_EQ(w.wavePeriods[6], 12.566370614359172);
  EXPECT_EQ(w.wavePeriods[10], 12.566370614359172);
  EXPECT_EQ(w.wavePeriods[18], 12);
  EXPECT_EQ(w.wavePeriods[20], 12);
  // Shapes 0 to 9 have no companion, and shapes 10 to 23 pair with slot s + 15, from 25 to 38.
  for (int s = 0; s < 10; ++s) EXPECT_EQ(w.companionSlot[s], ZeroSlot);
  for (int s = 10; s < 24; ++s) EXPECT_EQ(w.companionSlot[s], s + 15);
  EXPECT_EQ(w.halfPeriodCounts[0], 10);
  EXPECT_EQ(w.halfPeriodCounts[2], 5);
  EXPECT_EQ(w.halfPeriodCounts[12], 1);
  for (int s = 0; s < ShapeCount; ++s) {
    // At start-up the working wave table equals the built-in one, and `builtinSlotOf` maps each
    // entry back to its own slot.
    EXPECT_EQ(w.builtinWaveTable[s], w.waveTable[s]);
    EXPECT_EQ(builtinSlotOf(w.waveTable[s]), s);
  }
  // Shape 3, both components, N = 2, on F4 (maxHalfPeriods of shape 3:
  // trunc(1023 / 125) = 8).
  EXPECT_EQ(w.waveIndex, 3);
  EXPECT_EQ(w.componentMode, 2);
  // In these four-slot results, 24 fills every place whose component is off or whose shape has no
  // companion.
  EXPECT_EQ(w.waveSlots, (WaveSlots{3, 3, 24, 24}));
  EXPECT_EQ(w.halfPeriodsShown, 2);
  EXPECT_EQ(w.maxHalfPeriods[3], 8);
}

// Mode 0 fills the first and third places (wave and companion), mode 1 the second and fourth, and
// mode 2 all four. Shape 11's companion is 26 = 11 + 15.
TEST_F(WaveProfiles, ComponentModesGiveTheirSlots) {
  const ProgramState& ps = h.ps;
  EXPECT_EQ(computeWaveSlots(ps, 11, 0, 0, 0), (WaveSlots{11, 24, 26, 24}));
  EXPECT_EQ(computeWaveSlots(ps, 11, 1, 0, 0), (WaveSlots{24, 11, 24, 26}));
  EXPECT_EQ(computeWaveSlots(ps, 11, 2, 0, 0), (WaveSlots{11, 11, 26, 26}));
  EXPECT_EQ(computeWaveSlots(ps, 4, 2, 0, 4), (WaveSlots{4, 4, 24, 24}));
  // Dispersive: Show 3 (index 2) alone takes the sine companion.
  EXPECT_EQ(computeWaveSlots(ps, 11, 0, 1, 2), (WaveSlots{40, 24, 41, 24}));
  EXPECT_EQ(computeWaveSlots(ps, 11, 1, 1, 2), (WaveSlots{24, 40, 24, 41}));
  EXPECT_EQ(computeWaveSlots(ps, 11, 2, 1, 2), (WaveSlots{40, 40, 41, 41}));
  for (int show : {0, 1, 3, 4, 5, 6}) {
    // In the dispersive medium every show except index 2 leaves the companion places at 24.
    EXPECT_EQ(computeWaveSlots(ps, 11, 0, 1, show), (WaveSlots{40, 24, 24, 24}));
    EXPECT_EQ(computeWaveSlots(ps, 11, 1, 1, show), (WaveSlots{24, 40, 24, 24}));
    EXPECT_EQ(computeWaveSlots(ps, 11, 2, 1, show), (WaveSlots{40, 40, 24, 24}));
  }
}

TEST_F(WaveProfiles, SelectingAShapeRefreshesTheSlotsAndN) {
  WaveSelection& w = h.ps.wave;
  w.innerHalfPeriods = 1;
  setComponentMode(h.ps, 0);
  EXPECT_EQ(w.waveSlots, (WaveSlots{3, 24, 24, 24}));
  selectWave(h.ps, 10);  // 'a'
  EXPECT_EQ(w.waveIndex, 10);
  EXPECT_EQ(w.waveSlots, (WaveSlots{10, 24, 25, 24}));
  EXPECT_EQ(w.halfPeriodsShown, 2);
  EXPECT_EQ(w.innerHalfPeriods, 0);
  selectWave(h.ps, 0);
  // N comes back from shape 0's remembered count of 10, not from the previous shape's 2.
  EXPECT_EQ(w.halfPeriodsShown, 10);
  setComponentMode(h.ps, 2);
  EXPECT_EQ(w.waveSlots, (WaveSlots{0, 0, 24, 24}));
}

TEST_F(WaveProfiles, InTheDispersiveMediumShapeKeysChangeOnlyTheIndex) {
  h.ps.medium.dispersive = true;
  h.ps.wave.innerHalfPeriods = 1;
  selectWave(h.ps, 7);
  EXPECT_EQ(h.ps.wave.waveIndex, 7);
  EXPECT_EQ(h.ps.wave.waveSlots, (WaveSlots{40, 40, 24, 24}));
  EXPECT_EQ(h.ps.wave.innerHalfPeriods, 1);  // kept in the dispersive medium
}

TEST_F(WaveProfiles, FSwitchesBetweenSevenAndNineteen) {
  WaveSelection& w = h.ps.wave;
  selectWave(h.ps, 7);
  toggleWaveSet(h.ps);
  // The toggle flips the set base between 0 and 12 and moves the current index with it: 7 becomes
  // 19, whose companion is 34.
  EXPECT_EQ(w.waveSetBase, 12);
  EXPECT_EQ(w.waveIndex, 19);
  EXPECT_EQ(w.waveSlots, (WaveSlots{19, 19, 34, 34}));
  EXPECT_EQ(w.halfPeriodsShown, 2);
  toggleWaveSet(h.ps);
  EXPECT_EQ(w.waveSetBase, 0);
  EXPECT_EQ(w.waveIndex, 7);
  EXPECT_EQ(w.waveSlots, (WaveSlots{7, 7, 24, 24}));
  selectWave(h.ps, 3);
  toggleWaveSet(h.ps);
  selectWave(h.ps, 0);  // '0' of the second set
  // After the toggle, selecting 0 adds the base of 12.
  EXPECT_EQ(w.waveIndex, 12);
}

TEST_F(WaveProfiles, MaxHalfPeriodsOnF2) {
  setUpScreen(h.ps, ScreenF2);  // W = 639
  WaveSelection& w = h.ps.wave;
  // The cap is trunc((W - 1) / 25) for shape 0: 638 / 25 = 25.52, so 25. The 30 presses below stop
  // there.
  EXPECT_EQ(w.maxHalfPeriods[0], 25);  // trunc(638 / 25)
  EXPECT_EQ(w.maxHalfPeriods[3], 5);   // trunc(638 / 125)
  selectWave(h.ps, 0);
  EXPECT_EQ(w.halfPeriodsShown, 10);
  for (int i = 0; i < 30; ++i) increaseHalfPeriods(h.ps);
  EXPECT_EQ(w.halfPeriodsShown, 25);  // Show 1
  EXPECT_EQ(w.halfPeriodCounts[0], 25);

  h.ps.show.showIndex = ShowCentralWaveOnLine;  // Show 2: half the width
  // Changing the show does not refresh N by itself, so `refreshHalfPeriodsShown` is called to
  // apply the halved width.
  refreshHalfPeriodsShown(h.ps);
  EXPECT_EQ(w.halfPeriodsShown, 12);
  increaseHalfPeriods(h.ps);
  EXPECT_EQ(w.halfPeriodsShown, 12);
  EXPECT_EQ(w.halfPeriodCounts[0], 25);  // unchanged by a refused '+'
}

TEST_F(WaveProfiles, ScreenSetUpCapsN) {
  selectWave(h.ps, 0);
  for (int i = 0; i < 40; ++i) increaseHalfPeriods(h.ps);
  // Starting from 10, the 40 presses pass the F4 cap of 40, and every press past the cap is
  // refused.
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 40);  // F4: trunc(1023 / 25) = 40
  setUpScreen(h.ps, ScreenF1);                // F1: trunc(318 / 25) = 12
  EXPECT_EQ(h.ps.wave.maxHalfPeriods[0], 12);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 12);
  EXPECT_EQ(h.ps.wave.halfPeriodCounts[0], 40);  // remembered per shape
}

TEST_F(WaveProfiles, MinusStopsAboveTheInnerCount) {
  WaveSelection& w = h.ps.wave;
  selectWave(h.ps, 0);  // N = 10
  w.innerHalfPeriods = 3;
  for (int i = 0; i < 20; ++i) decreaseHalfPeriods(h.ps);
  EXPECT_EQ(w.halfPeriodsShown, 4);
  w.innerHalfPeriods = 0;
  for (int i = 0; i < 20; ++i) decreaseHalfPeriods(h.ps);
  // The floor is the inner count plus one: 3 + 1 = 4, then 0 + 1 = 1.
  EXPECT_EQ(w.halfPeriodsShown, 1);
  EXPECT_EQ(w.halfPeriodCounts[0], 1);
  EXPECT_EQ(w.halfPeriodCounts[3], 2);  // other shapes keep theirs
}

}  // namespace
}  // namespace rw
