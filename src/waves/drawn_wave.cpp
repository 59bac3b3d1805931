/*
 * Holds, for each shape, a table of samples of a profile drawn by hand or taken from the marked
 * wave, with its companion's table ShapeCount entries higher in the same array. installDrawnWave
 * hands a table to the wave selection by pointing the shape's waveTable at drawnMainProfile, then
 * calls refreshWaveSelection last. switchDrawnVariant toggles a shape between its built-in and
 * drawn profiles, swapping half-period counts with parked copies kept in DrawnWaveState. The saved
 * copies and smoothing counts let the panel undo smoothing and rotation of the worked table. A
 * companion table is only kept when it has as many samples as its main table.
 */
#include "waves/drawn_wave.h"

#include <cmath>
#include <utility>

#include "state/index.h"
#include "state/program_state.h"

namespace rw {

namespace {

constexpr double PerUnit = DrawnSamplesPerUnit;

// Gives -1 for an empty table, so the checks n < 1 and n < 2 below also reject empty and
// one-sample tables.
int lastIndex(const std::vector<double>& table) { return static_cast<int>(table.size()) - 1; }

std::vector<double>& mainTable(DrawnWaveState& d, int shape) { return d.drawnSamples[idx(shape)]; }
std::vector<double>& companionTable(DrawnWaveState& d, int shape) {
  return d.drawnSamples[idx(shape + ShapeCount)];
}

// The flag follows whether the table is empty; hasDrawnWave reads only the main table's flag.
void setCompanionTable(DrawnWaveState& d, int shape, std::vector<double> table) {
  d.hasDrawnSamples[idx(shape + ShapeCount)] = !table.empty();
  companionTable(d, shape) = std::move(table);
}

// A drawn wave without a companion has none to work on or to restore.
void dropCompanion(DrawnWaveState& d, int shape) {
  setCompanionTable(d, shape, {});
  d.savedCompanionSamples.clear();
  d.smoothingCount[1] = 0;
}

// The profile of a built-in slot sampled every 1/25 unit, samples 0..n.
std::vector<double> sampleBuiltin(const ProgramState& ps, int slot, int n) {
  // n + 1 samples, so the last one lies at the period's end and the table closes its own cycle.
  std::vector<double> table(idx(n + 1));
  const ProfileContext context = profileContext(ps);
  for (int i = 0; i <= n; ++i) table[idx(i)] = BuiltinProfiles[idx(slot)](context, i / PerUnit);
  return table;
}

}  // namespace

void clearDrawnWaves(ProgramState& ps) { ps.drawn = DrawnWaveState{}; }

// Wraps u into [0, period) and interpolates between neighbouring samples. For example, period 2
// and u = -0.5 give a = -0.5 - 2 * floor(-0.25) = 1.5. A table with fewer than two samples or a
// period that is zero, negative or NaN gives 0.
double sampledProfile(const std::vector<double>& table, double period, double u) {
  const int n = lastIndex(table);
  if (n < 1 || !(period > 0.0)) return 0.0;
  const double a = u - period * std::floor(u / period);
  const double f = PerUnit * a;
  // An infinite u makes a NaN; it yields 0 instead of an out-of-range index.
  if (!std::isfinite(f)) return 0.0;
  // a < P, so f < n but for rounding at the very end of the period.
  int g = static_cast<int>(std::trunc(f));
  // Keeps both g and g + 1 inside the table whatever rounding did to a.
  if (g > n - 1) g = n - 1;
  if (g < 0) g = 0;
  const double lo = table[idx(g)];
  return lo + (table[idx(g + 1)] - lo) * (f - g);
}

double drawnMainProfile(const ProfileContext& context, double u) {
  if (!context.drawnMain) return 0.0;
  return sampledProfile(*context.drawnMain, context.drawnMainPeriod, u);
}

double drawnCompanionProfile(const ProfileContext& context, double u) {
  if (!context.drawnCompanion) return 0.0;
  return sampledProfile(*context.drawnCompanion, context.drawnCompanionPeriod, u);
}

// The companion table is read over the main shape's period, as installDrawnWave also sets it.
double drawnProfileOf(const ProgramState& ps, int shape, bool companion, double u) {
  const int table = companion ? shape + ShapeCount : shape;
  return sampledProfile(ps.drawn.drawnSamples[idx(table)], ps.drawn.drawnPeriod[idx(shape)], u);
}

bool hasDrawnWave(const ProgramState& ps, int shape) {
  return shape >= 0 && shape < ShapeCount && ps.drawn.hasDrawnSamples[idx(shape)];
}

// Drawn tables exist and the selection currently uses them; otherwise the built-in profile is in
// use and the drawn one is parked.
bool drawnVariantLive(const ProgramState& ps, int shape) {
  return hasDrawnWave(ps, shape) && ps.wave.waveTable[idx(shape)] == &drawnMainProfile;
}

// Counts the half periods that fit in width - 1 pixels. For example, a half period spanning 50
// pixels in a 401-pixel window gives 8.
int maxHalfPeriodsFor(double period, int width) {
  if (!(period > 0.0)) return 0;
  return static_cast<int>(std::trunc((width - 1) / (PerUnit * period * 0.5)));
}

void pointLookupAtSelectedShape(ProgramState& ps) {
  const int s = ps.wave.waveIndex;
  ps.drawn.lookupWaveIndex = s;
  if (drawnVariantLive(ps, s)) {
    // The shared companion slot has to run over the same period as the shape whose drawn wave it
    // accompanies.
    ps.wave.wavePeriods[idx(DrawnCompanionSlot)] = ps.wave.wavePeriods[idx(s)];
  }
}

void recomputeDrawnMaxHalfPeriods(ProgramState& ps, int width) {
  DrawnWaveState& d = ps.drawn;
  for (int s = 0; s < ShapeCount; ++s) {
    if (!hasDrawnWave(ps, s)) continue;
    // The parked variant's period, because drawnMaxHalfPeriods holds whichever count
    // switchDrawnVariant will swap back in.
    const double parkedPeriod =
        drawnVariantLive(ps, s) ? ps.wave.builtinWavePeriods[idx(s)] : d.drawnPeriod[idx(s)];
    d.drawnMaxHalfPeriods[idx(s)] = maxHalfPeriodsFor(parkedPeriod, width);
  }
}

// A three-point average over samples 1..n-1, taken from a copy so that each average uses
// unsmoothed neighbours. Samples 0 and n stay, which keeps the cycle closed.
void smoothSamples(std::vector<double>& table, int n) {
  if (n < 2 || lastIndex(table) < n) return;
  const std::vector<double> before = table;
  for (int i = 1; i <= n - 1; ++i) {
    table[idx(i)] = (before[idx(i - 1)] + before[idx(i)] + before[idx(i + 1)]) / 3;
  }
}

void rotateSamples(std::vector<double>& table, int n, int direction) {
  if (n < 1 || lastIndex(table) < n) return;
  // Shifts left by one, and the new sample n repeats the new sample 0. For example, [a,b,c,a]
  // becomes [b,c,a,b].
  if (direction > 0) {
    for (int i = 0; i < n; ++i) table[idx(i)] = table[idx(i + 1)];
    table[idx(n)] = table[0];
  } else {
    // Shifts right. For example, [a,b,c,a] becomes [a,a,b,c] here, then [c,a,b,c].
    for (int i = n; i > 0; --i) table[idx(i)] = table[idx(i - 1)];
    // The old sample n - 1 has just moved to n; it closes the cycle at 0.
    table[0] = table[idx(n)];
  }
}

// Each row is a screen row per drawn column; axisRow minus the row is the height above the axis.
// For example, with three columns the table is f(r0), f(r2), f(r1), f(r0). Fewer than two columns
// give an empty table.
std::vector<double> samplesFromRows(const std::vector<double>& rows, int axisRow, double scale) {
  const int j = static_cast<int>(rows.size());
  if (j < 2) return {};
  std::vector<double> table(idx(j + 1));
  // Columns run right to left in the table; S[j] is S[0] again.
  for (int k = 0; k <= j; ++k) {
    table[idx(k)] = (axisRow - rows[idx((j - k) % j)]) / (PerUnit * scale);
  }
  return table;
}

void installDrawnWave(ProgramState& ps, int shape, int companion) {
  WaveSelection& w = ps.wave;
  DrawnWaveState& d = ps.drawn;
  const std::size_t s = idx(shape);
  // The built-in counts are parked only when the built-in variant was in use, so installing over a
  // live drawing keeps the built-in ones.
  if (!drawnVariantLive(ps, shape)) {
    d.drawnHalfPeriodCount[s] = w.halfPeriodCounts[s];
    d.drawnMaxHalfPeriods[s] = w.maxHalfPeriods[s];
  }
  d.hasDrawnSamples[s] = true;
  w.waveTable[s] = &drawnMainProfile;
  w.wavePeriods[s] = d.drawnPeriod[s];
  w.companionSlot[s] = companion;
  d.drawnCompanionSlot[s] = companion;
  // A freshly installed drawing starts at two half periods, one full period.
  w.halfPeriodCounts[s] = 2;
  w.maxHalfPeriods[s] = maxHalfPeriodsFor(d.drawnPeriod[s], ps.screen.animWidth);
  d.lookupWaveIndex = shape;
  // DrawnCompanionSlot is one slot shared by all shapes, so it takes this shape's period.
  if (companion == DrawnCompanionSlot) {
    w.waveTable[idx(DrawnCompanionSlot)] = &drawnCompanionProfile;
    w.wavePeriods[idx(DrawnCompanionSlot)] = d.drawnPeriod[s];
  }
  refreshWaveSelection(ps);
}

// A new drawing resets the saved copy and smoothing count. It drops any companion, whose length
// need not match the new main table.
bool storeMainDrawing(ProgramState& ps, const std::vector<double>& rows, int axisRow) {
  std::vector<double> table = samplesFromRows(rows, axisRow, ps.screen.amplitudeScale[1]);
  if (table.empty()) return false;
  DrawnWaveState& d = ps.drawn;
  const int s = ps.wave.waveIndex;
  const int n = lastIndex(table);
  d.sampleCount = n;
  d.drawnPeriod[idx(s)] = n / PerUnit;
  d.savedSamples = table;
  d.smoothingCount[0] = 0;
  mainTable(d, s) = std::move(table);
  dropCompanion(d, s);
  installDrawnWave(ps, s, ZeroSlot);
  return true;
}

bool storeCompanionDrawing(ProgramState& ps, const std::vector<double>& rows, int axisRow) {
  DrawnWaveState& d = ps.drawn;
  const int s = ps.wave.waveIndex;
  std::vector<double> table = samplesFromRows(rows, axisRow, ps.screen.amplitudeScale[0]);
  // A companion of a different length from the main table is refused, so both interpolate over the
  // same samples.
  if (table.empty() || table.size() != mainTable(d, s).size()) return false;
  d.savedCompanionSamples = table;
  d.smoothingCount[1] = 0;
  setCompanionTable(d, s, std::move(table));
  installDrawnWave(ps, s, DrawnCompanionSlot);
  return true;
}

void copyMainToCompanion(ProgramState& ps) {
  DrawnWaveState& d = ps.drawn;
  const int s = ps.wave.waveIndex;
  if (mainTable(d, s).empty()) return;
  // 25 pixels per unit both ways: the conversion ys/s leaves the values as
  // they are.
  setCompanionTable(d, s, mainTable(d, s));
  // When the sizes match, the companion's saved copy is the main's unsmoothed one, so cancelling
  // undoes the smoothing the copy inherited; the count is copied for the same reason.
  d.savedCompanionSamples =
      d.savedSamples.size() == mainTable(d, s).size() ? d.savedSamples : mainTable(d, s);
  d.smoothingCount[1] = d.smoothingCount[0];
  installDrawnWave(ps, s, DrawnCompanionSlot);
}

// False when no shape is marked, the marked drawn wave no longer exists, or the built-in period
// yields fewer than two samples.
bool pickUpMarkedWave(ProgramState& ps, bool withCompanion) {
  const WaveSelection& w = ps.wave;
  DrawnWaveState& d = ps.drawn;
  const int m = w.markedWave;
  const int s = w.waveIndex;
  if (m < 0 || m >= ShapeCount) return false;

  if (w.markedWaveDrawn) {
    if (!hasDrawnWave(ps, m)) return false;
    if (m != s) {
      mainTable(d, s) = mainTable(d, m);
      setCompanionTable(d, s, withCompanion ? companionTable(d, m) : std::vector<double>{});
      d.drawnPeriod[idx(s)] = d.drawnPeriod[idx(m)];
    }
    const int n = lastIndex(mainTable(d, s));
    // A drawn wave without a companion has the zero profile as one.
    if (withCompanion && companionTable(d, s).size() != mainTable(d, s).size()) {
      setCompanionTable(d, s, std::vector<double>(idx(n + 1), 0.0));
    }
    if (!withCompanion) setCompanionTable(d, s, {});
    // Picking up the last drawn wave again keeps its saved copies, so its smoothing and rotation
    // can still be cancelled.
    const bool keepCopies = m == d.lastDrawnWave && d.savedSamples.size() == mainTable(d, s).size();
    if (!keepCopies) {
      d.savedSamples = mainTable(d, s);
      d.smoothingCount[0] = 0;
    }
    if (!keepCopies || d.savedCompanionSamples.size() != companionTable(d, s).size()) {
      d.savedCompanionSamples = companionTable(d, s);
      d.smoothingCount[1] = 0;
    }
    d.sampleCount = n;
  } else {
    // Samples every 1/25 unit over the stored period of the built-in shape.
    const int n = static_cast<int>(std::trunc(PerUnit * w.builtinWavePeriods[idx(m)]));
    if (n < 2) return false;
    mainTable(d, s) = sampleBuiltin(ps, m, n);
    setCompanionTable(d, s,
                      withCompanion ? sampleBuiltin(ps, w.builtinCompanionSlot[idx(m)], n)
                                    : std::vector<double>{});
    d.drawnPeriod[idx(s)] = n / PerUnit;
    d.sampleCount = n;
    d.savedSamples = mainTable(d, s);
    d.savedCompanionSamples = companionTable(d, s);
    d.smoothingCount = {0, 0};
  }
  installDrawnWave(ps, s, withCompanion ? DrawnCompanionSlot : ZeroSlot);
  return true;
}

// worked 0 is the main table, any other value the companion.
std::vector<double>& workedTable(ProgramState& ps, int worked) {
  const int s = ps.wave.waveIndex;
  return worked == 0 ? mainTable(ps.drawn, s) : companionTable(ps.drawn, s);
}

void smoothWorkedTable(ProgramState& ps, int worked) {
  std::vector<double>& table = workedTable(ps, worked);
  if (table.empty()) return;
  smoothSamples(table, lastIndex(table));
  ++ps.drawn.smoothingCount[idx(worked)];
}

void cancelSmoothingAndRotation(ProgramState& ps, int worked) {
  std::vector<double>& table = workedTable(ps, worked);
  const std::vector<double>& saved =
      worked == 0 ? ps.drawn.savedSamples : ps.drawn.savedCompanionSamples;
  // Also undoes rotations, which leave the saved copy untouched. It does nothing when the saved
  // copy no longer matches in length.
  if (table.empty() || saved.size() != table.size()) return;
  table = saved;
  ps.drawn.smoothingCount[idx(worked)] = 0;
}

void rotateWorkedTable(ProgramState& ps, int worked, int direction) {
  std::vector<double>& table = workedTable(ps, worked);
  if (table.empty()) return;
  rotateSamples(table, lastIndex(table), direction);
}

void switchDrawnVariant(ProgramState& ps, int shape) {
  if (!hasDrawnWave(ps, shape)) return;
  WaveSelection& w = ps.wave;
  DrawnWaveState& d = ps.drawn;
  const std::size_t s = idx(shape);
  if (drawnVariantLive(ps, shape)) {
    w.waveTable[s] = w.builtinWaveTable[s];
    w.companionSlot[s] = w.builtinCompanionSlot[s];
    w.wavePeriods[s] = w.builtinWavePeriods[s];
  } else {
    w.waveTable[s] = &drawnMainProfile;
    w.companionSlot[s] = d.drawnCompanionSlot[s];
    w.wavePeriods[s] = d.drawnPeriod[s];
  }
  // Swapping, not copying, parks the outgoing variant's counts for the next switch.
  std::swap(w.halfPeriodCounts[s], d.drawnHalfPeriodCount[s]);
  std::swap(w.maxHalfPeriods[s], d.drawnMaxHalfPeriods[s]);
  refreshWaveSelection(ps);
}

void markWave(ProgramState& ps) {
  WaveSelection& w = ps.wave;
  const int live = drawnVariantLive(ps, w.waveIndex) ? 1 : 0;
  // Marking the same shape in the same variant again clears the mark.
  if (w.markedWave == w.waveIndex && w.markedWaveDrawn == live) {
    w.markedWave = -1;
  } else {
    w.markedWave = w.waveIndex;
    w.markedWaveDrawn = live;
  }
}

}  // namespace rw
