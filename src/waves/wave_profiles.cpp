/*
 * Defines the wave profiles as stateless functions of a phase u, stored in one slot table. The
 * table holds the selectable shapes, a zero profile, the companions, a zero entry for the drawn
 * companion's lookup, and the dispersive medium's cosine and sine. buildWaveTable copies these
 * defaults, with their periods, companion slots and half-period counts, into ps.wave.
 * computeWaveSlots picks which slots supply the main and companion waves for each travel
 * direction. The half-period handlers keep halfPeriodsShown within what the window width allows.
 * ProfileContext carries k, the phase and the drawn samples, so the built-in functions read no
 * other state.
 */
#include "waves/wave_profiles.h"

#include <algorithm>
#include <cmath>

#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/dispersive_medium.h"
#include "waves/drawn_wave.h"
#include "waves/line_wave.h"
#include "waves/units.h"

namespace rw {

namespace {

// Many shapes take their period from c: cos(pi u/c) repeats every 2c.
constexpr double c = WaveSpeed;

// The floored remainder u - m*floor(u/m), always in [0, m).
double floorMod(double u, double m) { return u - m * std::floor(u / m); }

// Signature of the table; the built-in shapes do not read the state.
#define RW_PROFILE(name) double name([[maybe_unused]] const ProfileContext& context, double u)

RW_PROFILE(shape0) { return 4 * std::sin(Pi * u); }
RW_PROFILE(shape1) { return 4 * std::cos(Pi * u / c); }
RW_PROFILE(shape2) { return triangleWave(u); }
RW_PROFILE(shape3) { return triangleWave(2 * u / c); }
RW_PROFILE(shape4) { return 3 * std::cos(u) + 2 * std::cos(2 * u) + std::cos(3 * u); }
RW_PROFILE(shape5) { return 3 * std::cos(triangleWave(u / 2)); }
RW_PROFILE(shape6) { return std::exp(std::cos(u / 2) + std::cos(2.5 * u)); }
RW_PROFILE(shape7) { return std::cos(u) + std::cos(2 * u) + std::cos(3 * u) + std::cos(4 * u); }
// Trapezoid: the tests in the order a <= 1, a < 5, a < 6.
RW_PROFILE(shape8) {
  // Period 10: the shape rises over [0, 1], holds 4 until 5, falls to 0 at 6 and rests until 10.
  // For example, u = -8 gives a = 2 and the value 4.
  const double a = floorMod(u, 10);
  if (a <= 1) return 4 * a;
  if (a < 5) return 4;
  if (a < 6) return 24 - 4 * a;
  return 0;
}
// Pulse: one arch of 4 sin(3a) every 8 units.
RW_PROFILE(shape9) {
  // Period 8: only the start of each period carries the arch; the rest is 0.
  const double a = floorMod(u, 8);
  return a < 1.0471975511965976 ? 4 * std::sin(3 * a) : 0;
}
RW_PROFILE(shape10) { return 3 * std::sin(u); }
RW_PROFILE(shape11) { return 4 * std::cos(Pi * u / c); }
RW_PROFILE(shape12) { return 2 * std::cos(Pi * u / (2 * c)) + std::cos(2 * Pi * u / c); }
RW_PROFILE(shape13) {
  return 2 * std::cos(Pi * u / (2 * c)) - std::cos(2 * Pi * u / c) + std::cos(7 * Pi * u / (2 * c));
}
RW_PROFILE(shape14) { return 4 * std::cos(Pi * u / c) + std::cos(2 * Pi * u / c); }
RW_PROFILE(shape15) { return 4 * std::cos(Pi * u / c) + 0.125 * std::cos(2 * Pi * u); }
RW_PROFILE(shape16) { return 4 * std::cos(Pi * u / c) - std::cos(Pi * u); }
RW_PROFILE(shape17) { return -2 * std::cos(Pi * u / 2) - std::cos(Pi * u / 3); }
RW_PROFILE(shape18) { return 4 * std::cos(Pi * u / 2); }
RW_PROFILE(shape19) { return 2 * std::cos(Pi * u) - std::cos(Pi * u / 5); }
RW_PROFILE(shape20) { return 3 * std::cos(Pi * u); }
RW_PROFILE(shape21) { return 2 * std::cos(Pi * u) - std::cos(2 * Pi * u); }
RW_PROFILE(shape22) { return 2 * std::cos(Pi * u) - std::sin(Pi * u / 5); }
RW_PROFILE(shape23) { return 4 * std::cos(Pi * u / c) + std::sin(4 * Pi * u / c); }

// The zero profile stands in for a missing companion and for a switched-off travel direction.
RW_PROFILE(zeroProfile) {
  (void)u;
  return 0;
}

RW_PROFILE(companion25) { return 6 * std::cos(u / 2); }
RW_PROFILE(companion26) { return 4 * std::sin(Pi * u / c); }
RW_PROFILE(companion27) { return 2 * std::sin(Pi * u / (2 * c)) - std::sin(2 * Pi * u / c); }
RW_PROFILE(companion28) {
  return -2 * std::sin(Pi * u / (2 * c)) + std::sin(2 * Pi * u / c) +
         std::sin(7 * Pi * u / (2 * c));
}
RW_PROFILE(companion29) { return -4 * std::sin(Pi * u / c); }
RW_PROFILE(companion30) { return 2 * std::sin(Pi * u / c) + 0.125 * std::sin(2 * Pi * u); }
RW_PROFILE(companion31) { return std::sin(Pi * u); }
RW_PROFILE(companion32) { return 3 * std::sin(Pi * u / 2) - std::sin(Pi * u / 3); }
RW_PROFILE(companion33) { return std::sin(Pi * u / 3); }
RW_PROFILE(companion34) { return 2 * std::sin(Pi * u) + std::sin(Pi * u / 5); }
RW_PROFILE(companion35) {
  return std::sin(Pi * u / 3) + std::sin(Pi * u / 6) + std::sin(Pi * u / 2);
}
RW_PROFILE(companion36) { return 3 * std::sin(Pi * u / c) + std::sin(Pi * u); }
RW_PROFILE(companion37) { return std::sin(2 * Pi * u) + std::sin(Pi * u / 5); }
RW_PROFILE(companion38) { return 4 * std::sin(Pi * u / c); }

// The harmonic pair of the dispersive medium, with k and the phase current
// at the call.
RW_PROFILE(harmonicCosine) { return std::cos(context.k * u + context.phase); }
RW_PROFILE(harmonicSine) { return std::sin(context.k * u + context.phase); }

#undef RW_PROFILE

}  // namespace

// Slot order is fixed: BuiltinCompanionSlots, builtinSlotOf and the slot constants all index this
// table by position.
const std::array<WaveFunction, WaveSlotCount> BuiltinProfiles{
    shape0,         shape1,       shape2,      shape3,      shape4,      shape5,      shape6,
    shape7,         shape8,       shape9,      shape10,     shape11,     shape12,     shape13,
    shape14,        shape15,      shape16,     shape17,     shape18,     shape19,     shape20,
    shape21,        shape22,      shape23,     zeroProfile, companion25, companion26, companion27,
    companion28,    companion29,  companion30, companion31, companion32, companion33, companion34,
    companion35,    companion36,  companion37, companion38,
    zeroProfile,  // slot 39: the drawn companion's lookup
    harmonicCosine, harmonicSine,
};

// 2c = 10 and 4c = 20; shapes 10, 18 and 20 store the common period of the
// shape and its companion.
const std::array<double, ShapeCount> BuiltinWavePeriods{
    2,     2 * c, 4,     2 * c, 2 * Pi, 4,  4 * Pi, 2 * Pi, 10, 8,  4 * Pi, 2 * c,
    4 * c, 4 * c, 2 * c, 2 * c, 2 * c,  12, 12,     10,     12, 10, 10,     2 * c,
};

// Shapes 0 to 9 take slot 24, the zero profile, and so have no companion; shapes 10 to 23 take
// slots 25 to 38 in order.
const std::array<int, ShapeCount> BuiltinCompanionSlots{
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
};

const std::array<int, ShapeCount> DefaultHalfPeriodCounts{
    10, 2, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2,
};

// Even in w, with period 4: w = 0 gives -4, w = 1 gives 0, w = 2 gives 4 and w = 3 gives 0. Using
// trunc on |w| keeps a in [0, 4).
double triangleWave(double w) {
  const double m = std::fabs(w);
  const double a = m - 4 * std::trunc(m / 4);
  return a < 2 ? 4 * a - 4 : 12 - 4 * a;
}

void buildWaveTable(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  w.waveTable = BuiltinProfiles;
  std::copy_n(BuiltinProfiles.begin(), ShapeCount, w.builtinWaveTable.begin());
  // Zero-filling first means any slot past the built-in list starts with period 0.
  w.wavePeriods.fill(0.0);
  std::copy(BuiltinWavePeriods.begin(), BuiltinWavePeriods.end(), w.wavePeriods.begin());
  w.builtinWavePeriods = BuiltinWavePeriods;
  w.companionSlot = BuiltinCompanionSlots;
  w.builtinCompanionSlot = BuiltinCompanionSlots;
  w.halfPeriodCounts = DefaultHalfPeriodCounts;
  // Every limit starts at 0 until recomputeMaxHalfPeriods runs, so refreshHalfPeriodsShown yields
  // 0 before that.
  w.maxHalfPeriods.fill(0);
}

ProfileContext profileContext(const ProgramState& ps) {
  ProfileContext context;
  context.k = ps.medium.angularFrequency;
  context.phase = ps.medium.harmonicPhase;
  // The drawn-sample pointers are set only when the lookup index names a shape; otherwise they
  // keep their defaults. The companion's samples sit ShapeCount entries after the main shape's.
  const int s = ps.drawn.lookupWaveIndex;
  if (s >= 0 && s < ShapeCount) {
    context.drawnMain = &ps.drawn.drawnSamples[idx(s)];
    context.drawnMainPeriod = ps.wave.wavePeriods[idx(s)];
    context.drawnCompanion = &ps.drawn.drawnSamples[idx(s + ShapeCount)];
    context.drawnCompanionPeriod = ps.wave.wavePeriods[idx(DrawnCompanionSlot)];
  }
  return context;
}

double evaluateProfile(const ProgramState& ps, int slot, double u) {
  // Builds a fresh context on every call, whereas SpaceField builds one per frame.
  return ps.wave.waveTable[idx(slot)](profileContext(ps), u);
}

int builtinSlotOf(WaveFunction f) {
  // Slot 39 shares the zero profile with slot 24; the first match is kept.
  const auto it = std::find(BuiltinProfiles.begin(), BuiltinProfiles.end(), f);
  return it == BuiltinProfiles.end() ? -1 : static_cast<int>(it - BuiltinProfiles.begin());
}

// Show 1 spends the whole width on the wave, the other shows half of it on each side of the
// centre.
int widthDivisor(const ProgramState& ps) { return ps.show.showIndex == ShowLineWave ? 1 : 2; }

WaveSlots computeWaveSlots(const ProgramState& ps, int shape, int mode, int dispersive, int show) {
  if (!dispersive) {
    const int s = shape;
    const int g = ps.wave.companionSlot[idx(shape)];
    // Mode 0 fills only the first and third slots and mode 1 only the second and fourth, with the
    // zero profile elsewhere; any other mode fills all four.
    if (mode == 0) return {s, ZeroSlot, g, ZeroSlot};
    if (mode == 1) return {ZeroSlot, s, ZeroSlot, g};
    return {s, s, g, g};
  }
  // In the dispersive medium the cosine is the main wave, whatever shape is selected.
  constexpr int h = HarmonicCosineSlot;
  const int g =
      show == ShowMovingGrid ? HarmonicSineSlot : ZeroSlot;  // Show 3 alone takes the sine
  if (mode == 0) return {h, ZeroSlot, g, ZeroSlot};
  if (mode == 1) return {ZeroSlot, h, ZeroSlot, g};
  return {h, h, g, g};
}

void refreshWaveSlots(ProgramState& ps) {
  const WaveSelection& w = ps.wave;
  ps.wave.waveSlots =
      computeWaveSlots(ps, w.waveIndex, w.componentMode, ps.medium.dispersive, ps.show.showIndex);
}

void refreshHalfPeriodsShown(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  const std::size_t i = idx(w.waveIndex);
  // Example: a count of 10 with a limit of 16 and divisor 2 shows 8 half-periods.
  w.halfPeriodsShown = std::min(w.halfPeriodCounts[i], w.maxHalfPeriods[i] / widthDivisor(ps));
}

void refreshWaveSelection(ProgramState& ps) {
  pointLookupAtSelectedShape(ps);
  refreshHalfPeriodsShown(ps);
  followHarmonicCount(ps);
  updateMinimumFrequency(ps);
  refreshWaveSlots(ps);
  recomputeDisplayedAmplitudes(ps);
}

void selectWave(ProgramState& ps, int position) {
  WaveSelection& w = ps.wave;
  w.waveIndex = w.waveSetBase + position;
  refreshWaveSelection(ps);
  // In the dispersive medium the inner half-period count is kept.
  if (!ps.medium.dispersive) w.innerHalfPeriods = 0;
}

void toggleWaveSet(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  const int oldBase = w.waveSetBase;
  // The two sets are 12 shapes apart and the position inside the set is kept; for example, shape
  // 15 becomes shape 3.
  w.waveSetBase = oldBase == 0 ? 12 : 0;
  w.waveIndex = w.waveSetBase + (w.waveIndex - oldBase);
  refreshWaveSelection(ps);
  if (!ps.medium.dispersive) w.innerHalfPeriods = 0;
}

void setComponentMode(ProgramState& ps, int mode) {
  ps.wave.componentMode = mode;
  // Only the slots change; the counts and amplitudes stay as they are.
  refreshWaveSlots(ps);
}

void increaseHalfPeriods(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  const std::size_t i = idx(w.waveIndex);
  // A limit of 10 with divisor 2 allows 5 half-periods: from 4, 5*2 = 10 passes; from 5, 6*2 = 12
  // fails.
  if (w.maxHalfPeriods[i] >= (w.halfPeriodsShown + 1) * widthDivisor(ps)) {
    ++w.halfPeriodsShown;
    w.halfPeriodCounts[i] = w.halfPeriodsShown;
  }
}

void decreaseHalfPeriods(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  // Keeps the shown count at least one above the inner count.
  if (w.innerHalfPeriods + 1 < w.halfPeriodsShown) {
    --w.halfPeriodsShown;
    w.halfPeriodCounts[idx(w.waveIndex)] = w.halfPeriodsShown;
  }
}

void recomputeMaxHalfPeriods(ProgramState& ps, int width, int pxPerUnit) {
  WaveSelection& w = ps.wave;
  for (std::size_t i = 0; i < idx(ShapeCount); ++i) {
    // Half-periods that fit in width - 1 pixels: width 401, period 2 and 25 px per unit give
    // 400/25 = 16.
    w.maxHalfPeriods[i] =
        static_cast<int>(std::trunc((width - 1) / (0.5 * w.wavePeriods[i] * pxPerUnit)));
  }
  recomputeDrawnMaxHalfPeriods(ps, width);
  // This only lowers the shown count; a wider window does not raise it.
  w.halfPeriodsShown =
      std::min(w.halfPeriodsShown, w.maxHalfPeriods[idx(w.waveIndex)] / widthDivisor(ps));
}

}  // namespace rw
