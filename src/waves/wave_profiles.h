// The wave profile library: the 42 profile slots, the period,
// companion and half-period count of each shape, and the rule that turns
// the selected shape and component mode into the four slots the shows
// evaluate.
#pragma once

#include <array>
#include <vector>

namespace rw {

struct ProgramState;

// The wave speed c of the non-dispersive medium, in length units per time
// unit.
inline constexpr double WaveSpeed = 5.0;

inline constexpr int ShapeCount = 24;
inline constexpr int WaveSlotCount = 42;
inline constexpr int ZeroSlot = 24;
inline constexpr int DrawnCompanionSlot = 39;
inline constexpr int HarmonicCosineSlot = 40;
inline constexpr int HarmonicSineSlot = 41;
// wavePeriods has an entry for every shape slot and one for slot 39.
inline constexpr int WavePeriodCount = DrawnCompanionSlot + 1;

// What the profiles read besides u: the harmonic slots the medium's wave
// number k and phase, the drawn-wave slots (the shape's drawing and its
// companion) the samples of the drawing in place and their periods. The
// other profiles are pure.
struct ProfileContext {
  double k = 0.0;
  double phase = 0.0;
  const std::vector<double>* drawnMain = nullptr;
  double drawnMainPeriod = 0.0;
  const std::vector<double>* drawnCompanion = nullptr;
  double drawnCompanionPeriod = 0.0;
};

// A profile f(u).
using WaveFunction = double (*)(const ProfileContext& context, double u);

// The context of the state as it stands: taken once per frame, or per call
// where speed does not matter.
ProfileContext profileContext(const ProgramState& ps);

// The main displacement is F[mainMinus](a) - F[mainPlus](b), the companion
// displacement F[companionMinus](a) - F[companionPlus](b).
struct WaveSlots {
  int mainMinus = 3;
  int mainPlus = 3;
  int companionMinus = ZeroSlot;
  int companionPlus = ZeroSlot;
  bool operator==(const WaveSlots&) const = default;
};

template <typename V>
void visitFields(const WaveSlots& s, V& v) {
  v("mainMinus", s.mainMinus);
  v("mainPlus", s.mainPlus);
  v("companionMinus", s.companionMinus);
  v("companionPlus", s.companionPlus);
}

// The built-in profile of each of the 42 slots (slot 39 holds the zero
// profile until the mouse-drawn wave brings its lookup).
extern const std::array<WaveFunction, WaveSlotCount> BuiltinProfiles;
// Stored periods of the 24 shapes: the common period of shape and companion.
extern const std::array<double, ShapeCount> BuiltinWavePeriods;
extern const std::array<int, ShapeCount> BuiltinCompanionSlots;
extern const std::array<int, ShapeCount> DefaultHalfPeriodCounts;

// The triangle function T: period 4, T(0) = -4, T(2) = 4.
double triangleWave(double w);

// Start-up: the wave table and its built-in copies, the periods, the
// companions and the half-period counts.
void buildWaveTable(ProgramState& ps);

// waveTable[slot](u) in the state's context.
double evaluateProfile(const ProgramState& ps, int slot, double u);

// The built-in slot whose profile `f` is, or -1 (a drawn lookup profile).
int builtinSlotOf(WaveFunction f);

// 1 in Show 1, 2 in every other show: a central wave uses half the width.
int widthDivisor(const ProgramState& ps);

// The four slots for a shape, a component mode (0 '>', 1 '<', 2 '&'), a
// medium and a show index (the dispersive medium's sine companion is used
// by Show 3, show index 2, alone).
WaveSlots computeWaveSlots(const ProgramState& ps, int shape, int mode, int dispersive, int show);

// WaveSlots of the current shape, mode, medium and show.
void refreshWaveSlots(ProgramState& ps);

// N = min(halfPeriodCounts[waveIndex], maxHalfPeriods[waveIndex] / widthDivisor).
void refreshHalfPeriodsShown(ProgramState& ps);

// The selection routine run after every change of shape, set, mode, medium
// or show: N (the harmonic count in the dispersive medium), the lowest wave
// number of the medium, the WaveSlots and the displayed amplitudes of the
// line shows.
void refreshWaveSelection(ProgramState& ps);

// Shape keys '0'..'9', 'a', 'b' (position 0..11) within the current set.
// The built-in/drawn switch on a repeated key belongs to the mouse-drawn wave.
void selectWave(ProgramState& ps, int position);

// Key 'F' (and 'N' while the second set is shown): the other set of twelve.
void toggleWaveSet(ProgramState& ps);

// Keys '>' (0), '<' (1), '&' (2): sets the mode and refreshes the WaveSlots.
void setComponentMode(ProgramState& ps, int mode);

// Keys '+' and '-' of the line shows in the non-dispersive medium.
void increaseHalfPeriods(ProgramState& ps);
void decreaseHalfPeriods(ProgramState& ps);

// maxHalfPeriods[i] = trunc((W - 1) / (0.5 * wavePeriods[i] * s)), then N is
// capped again. Called by the screen set-up.
void recomputeMaxHalfPeriods(ProgramState& ps, int width, int pxPerUnit);

}  // namespace rw
