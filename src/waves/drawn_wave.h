// The mouse-drawn wave: sampled profiles that take a shape's place in the
// wave table, the tables and periods kept for each shape, the switch between
// a shape's built-in and drawn variants, and the "*" mark that says which
// wave a pick-up takes over.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "waves/units.h"
#include "waves/wave_profiles.h"

namespace rw {

struct ProgramState;

// Samples per length unit of a drawing: one per pixel at 25 pixels per unit.
inline constexpr int DrawnSamplesPerUnit = PixelsPerUnit;
// One table per shape for the main profile (0-23) and one for its companion
// (24-47).
inline constexpr int DrawnTableCount = 2 * ShapeCount;

constexpr std::array<int, ShapeCount> noDrawnCompanions() {
  std::array<int, ShapeCount> slots{};
  for (int& slot : slots) slot = ZeroSlot;
  return slots;
}

struct DrawnWaveState {
  // drawnSamples[s] holds n + 1 samples of shape s's drawn profile (the last
  // one equal to the first), drawnSamples[s + 24] those of its companion,
  // in displacement units.
  std::array<std::vector<double>, DrawnTableCount> drawnSamples{};
  std::array<bool, DrawnTableCount> hasDrawnSamples{};
  std::array<double, ShapeCount> drawnPeriod{};
  // ZeroSlot, or DrawnCompanionSlot once a companion was drawn or taken.
  std::array<int, ShapeCount> drawnCompanionSlot = noDrawnCompanions();
  // N and its maximum of the variant that is not live: the drawn one's while
  // the built-in profile is in the slot, the built-in one's while the drawn
  // profile is. Switching variants exchanges them with halfPeriodCounts and
  // maxHalfPeriods.
  std::array<int, ShapeCount> drawnHalfPeriodCount{};
  std::array<int, ShapeCount> drawnMaxHalfPeriods{};

  int sampleCount = 0;      // n of the current drawing
  int lookupWaveIndex = 3;  // whose tables the two lookup profiles read
  // The current drawing as first drawn or picked up, for cancelling
  // smoothing and rotation, and how often each table was smoothed since.
  std::vector<double> savedSamples;
  std::vector<double> savedCompanionSamples;
  std::array<int, 2> smoothingCount{};  // main, companion
  int lastDrawnWave = -1;
};

// The drawn tables are recorded by shape: drawnSamples the main profiles
// (empty where nothing was drawn), drawnCompanionSamples the companions.
template <typename V>
void visitFields(const DrawnWaveState& d, V& v) {
  const std::span<const std::vector<double>> tables(d.drawnSamples);
  v("drawnSamples", tables.first(ShapeCount));
  v("drawnCompanionSamples", tables.subspan(ShapeCount));
  v("hasDrawnSamples", d.hasDrawnSamples);
  v("drawnPeriod", d.drawnPeriod);
  v("drawnCompanionSlot", d.drawnCompanionSlot);
  v("drawnHalfPeriodCount", d.drawnHalfPeriodCount);
  v("drawnMaxHalfPeriods", d.drawnMaxHalfPeriods);
  v("sampleCount", d.sampleCount);
  v("lookupWaveIndex", d.lookupWaveIndex);
  v("savedSamples", d.savedSamples);
  v("savedCompanionSamples", d.savedCompanionSamples);
  v("smoothingCount", d.smoothingCount);
  v("lastDrawnWave", d.lastDrawnWave);
}

// Start-up: no shape has a drawn wave.
void clearDrawnWaves(ProgramState& ps);

// The linear interpolation of samples T taken every 1/25 unit over one
// period P, repeated: u is brought into [0, P) and read between the two
// samples around it. 0 for an empty table or a period that is not positive.
double sampledProfile(const std::vector<double>& table, double period, double u);

// The two lookup profiles put into the wave table: the main one of shape
// lookupWaveIndex (its slot's period) and its companion (slot 39, with the
// period entry 39).
double drawnMainProfile(const ProfileContext& context, double u);
double drawnCompanionProfile(const ProfileContext& context, double u);

// Shape s's own drawn profile or companion, whatever lookupWaveIndex says:
// what the preview of its wave button draws.
double drawnProfileOf(const ProgramState& ps, int shape, bool companion, double u);

// A drawn wave exists for the shape, and whether it is the one in its slot.
bool hasDrawnWave(const ProgramState& ps, int shape);
bool drawnVariantLive(const ProgramState& ps, int shape);

// trunc((W - 1) / (25 * P * 0.5)): how many half periods of P fit the width.
int maxHalfPeriodsFor(double period, int width);

// The selection routine's part: the lookup profiles follow the selected
// shape, and slot 39 takes its period.
void pointLookupAtSelectedShape(ProgramState& ps);

// The screen set-up's part: the maximum N of each parked variant, from the
// period of the variant that is not in the slot.
void recomputeDrawnMaxHalfPeriods(ProgramState& ps, int width);

// One pass of the three-point mean over samples 1..n-1; the end samples
// stay. Nothing happens when n < 2.
void smoothSamples(std::vector<double>& table, int n);

// A cyclic shift by one sample: +1 (+►) moves every sample one index down,
// -1 (-◄) one index up; sample n stays equal to sample 0.
void rotateSamples(std::vector<double>& table, int n, int direction);

// Shape s's table from the pixel rows S[0..j-1] of a drawing, the first one
// repeated at the end: T[k] = (e - S[j - k]) / (25 * scale). Empty when the
// drawing has fewer than two samples.
std::vector<double> samplesFromRows(const std::vector<double>& rows, int axisRow, double scale);

// A finished drawing of the selected shape's main profile: its table, the
// period j/25 and the working copy; the drawn variant goes live without a
// companion. False, with nothing changed, for fewer than two samples.
bool storeMainDrawing(ProgramState& ps, const std::vector<double>& rows, int axisRow);

// A finished drawing of the companion over the n columns of the main one.
bool storeCompanionDrawing(ProgramState& ps, const std::vector<double>& rows, int axisRow);

// Panel "d": the companion becomes a copy of the main profile.
void copyMainToCompanion(ProgramState& ps);

// Panel "p" (withCompanion false) and "P": the selected shape takes over the
// marked wave, drawn or built-in. False when no wave is marked.
bool pickUpMarkedWave(ProgramState& ps, bool withCompanion);

// The table the panel works on: 0 the main profile, 1 the companion.
std::vector<double>& workedTable(ProgramState& ps, int worked);
// Panel "s", "c", +► and -◄ on the worked table.
void smoothWorkedTable(ProgramState& ps, int worked);
void cancelSmoothingAndRotation(ProgramState& ps, int worked);
void rotateWorkedTable(ProgramState& ps, int worked, int direction);

// The drawn variant of shape s goes live as after a drawing: N = 2 (the
// built-in N parked when it was live), the maximum from the drawn period,
// the given companion slot.
void installDrawnWave(ProgramState& ps, int shape, int companion);

// A shape key pressed again: shape s swaps its built-in and drawn variants
// (nothing without a drawn wave).
void switchDrawnVariant(ProgramState& ps, int shape);

// Right click on the selected shape's wave button: the shape is marked for a
// pick-up, or its mark is taken off when it already carries it for the
// variant now in its slot.
void markWave(ProgramState& ps);

}  // namespace rw
