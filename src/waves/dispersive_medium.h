// The dispersive medium: key '*' switches to it, ')' and '(' change its
// dispersion coefficient kappa, and in it every wave is the harmonic pair
// cos(k u + phi0), sin(k u + phi0) running at the phase speed
// c' = c sqrt(1 + kappa/k^2), so that (c' k)^2 = c^2 (k^2 + kappa), the
// Klein-Gordon relation. Also the harmonic frequency, amplitude keys of the
// central waves, which share the wave number k and amplitude A with it, and
// the medium's information texts.
#pragma once

#include "waves/units.h"

namespace rw {

struct ProgramState;
struct SubShowEntry;

inline constexpr double DispersionStep = 0.0625;
inline constexpr double DispersionLimit = 10.0;
inline constexpr double DispersionSnap = 0.03125;
// pi/360, the step of x and X.
inline constexpr double FrequencyStep = 0.008726646259971648;
inline constexpr double MaximumFrequency = 2 * Pi;
inline constexpr double DefaultMinimumFrequency = Pi / 5;
// Keys y and Y move A k^2 by this much, within [0, MaximumHarmonicEnergy].
inline constexpr double HarmonicEnergyStep = 0.025;
inline constexpr double MaximumHarmonicEnergy = 42.0;

// c sqrt(1 + kappa/k^2).
double dispersivePhaseSpeed(double kappa, double k);

// Start of every frame: c' = c, or the dispersive phase speed in the
// dispersive medium; stored in phaseSpeed and returned.
double framePhaseSpeed(ProgramState& ps);

// The entry of subShowTable the medium's values are loaded from: the
// dispersive medium's sub-show .0 entry of the show in shows 1 and 2, in the
// space shows the current medium's entry of the sub-show (4 for the plane
// wave in the dispersive medium).
SubShowEntry& mediumEntry(ProgramState& ps);

// Part of every selection: kmin for the medium, the show and the window,
// raised to the cut-off sqrt(-kappa) below which c' is not real; k is
// raised to kmin when below it, and the phase is pi/4 when k sits exactly on
// the cut-off.
void updateMinimumFrequency(ProgramState& ps);

// k = kmin keeping A k^2, written back into the current combination's entry.
void raiseFrequencyToMinimum(ProgramState& ps);

// Start-up and key i: every entry of the dispersive medium gets the wave
// number d = sqrt(4 b^2 pi^2/c^2 - kappa) of the first half-integer rest
// frequency b it allows, keeping its A k^2.
void initialDispersiveFrequencies(ProgramState& ps);

// In the dispersive medium the line shows, the plane wave and the spherical
// waves show centralPeriodCount half-wavelengths: N follows it.
void followHarmonicCount(ProgramState& ps);

// Screen set-up: in the dispersive medium, one harmonic period less while
// twice the harmonic length, count pi/k, would not fit in W - 1 pixels.
void fitDispersiveLength(ProgramState& ps);

// Keys x (-1) and X (+1) for the central waves and the dispersive medium:
// k by pi/360 within [kmin, 2 pi], keeping A k^2; the count is lowered until
// the wave fits the window again.
void changeHarmonicFrequency(ProgramState& ps, int sign);

// Keys y (-1) and Y (+1) in the same cases: A k^2 by 0.025 within [0, 42].
void changeHarmonicAmplitude(ProgramState& ps, int sign);

// The rest frequency c' k / (2 pi m), m = 2 for the four-pole wave (its
// pattern repeats after half a turn of the phase), else 1.
double harmonicRestFrequency(const ProgramState& ps);

}  // namespace rw
