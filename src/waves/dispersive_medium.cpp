#include "waves/dispersive_medium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kinematics/systems.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"
#include "waves/units.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace {

constexpr double c = WaveSpeed;
constexpr double QuarterPi = 0.7853981633974483;
// Added to the cut-off sqrt(-kappa) so that k^2 + kappa stays positive.
constexpr double CutOffMargin = 1e-15;

// The waves whose length along a line (or radius) is a number of
// half-wavelengths pi/k: every wave of the line shows, the plane wave and
// the spherical wave of shows 3, 5, 6 and 7 in the dispersive medium. The
// other harmonic waves are cut at roots of the radial profiles.
bool halfWavelengthCount(const ProgramState& ps) {
  const ShowState& s = ps.show;
  return isLineShow(s.showIndex) || s.planeWave ||
         (s.subShow == SubShowSpherical && s.showIndex != ShowCompression);
}

// N is the count of the current entry where the picture is cut at whole
// half-wavelengths or half-periods: the line shows, sub-show .0 and the
// plane wave.
bool countSharedWithHalfPeriods(const ProgramState& ps) {
  return isLineShow(ps.show.showIndex) || ps.show.subShow == SubShowSpherical || ps.show.planeWave;
}

// The wave number, amplitude and count written back to the combination they
// belong to, N following the count where the two are one.
void storeHarmonicValues(ProgramState& ps) {
  const MediumState& m = ps.medium;
  SubShowEntry& entry = currentSubShowEntry(ps);
  entry.angularFrequency = m.angularFrequency;
  entry.amplitudeCoefficient = m.amplitudeCoefficient;
  entry.centralPeriodCount = m.centralPeriodCount;
  if (countSharedWithHalfPeriods(ps)) ps.wave.halfPeriodsShown = m.centralPeriodCount;
}

// After k went down: fewer periods until the wave fits the window again.
void fitCountToWindow(ProgramState& ps) {
  MediumState& m = ps.medium;
  const int W = ps.screen.animWidth;
  const double k = m.angularFrequency;
  if (m.dispersive && halfWavelengthCount(ps)) {
    // Show 1 spans the window, the others half of it on each side.
    const double sides = ps.show.showIndex == ShowLineWave ? 1.0 : 2.0;
    int N = m.centralPeriodCount;
    while (N > 1 && sides * N * Pi * PixelsPerUnit / k > W - 2) --N;
    m.centralPeriodCount = N;
    return;
  }
  const auto& roots = ps.spaceFields.radialRoots[idx(ps.show.profileRow)];
  while (m.centralPeriodCount > m.centralInnerCount + 1 &&
         2 * PixelsPerUnit * roots[idx(m.centralPeriodCount)] / k >= W - 1) {
    --m.centralPeriodCount;
  }
}

}  // namespace

double dispersivePhaseSpeed(double kappa, double k) { return c * std::sqrt(1 + kappa / (k * k)); }

double framePhaseSpeed(ProgramState& ps) {
  MediumState& m = ps.medium;
  m.phaseSpeed = c;
  if (m.dispersive)
    m.phaseSpeed = dispersivePhaseSpeed(m.dispersionCoefficient, m.angularFrequency);
  return m.phaseSpeed;
}

SubShowEntry& mediumEntry(ProgramState& ps) {
  if (isLineShow(ps.show.showIndex)) return ps.medium.subShowTable[1][0][idx(ps.show.showIndex)];
  return currentSubShowEntry(ps);
}

void updateMinimumFrequency(ProgramState& ps) {
  MediumState& m = ps.medium;
  m.minimumFrequency = DefaultMinimumFrequency;
  m.harmonicPhase = 0.0;
  if (!m.dispersive) {
    if (m.angularFrequency < m.minimumFrequency) raiseFrequencyToMinimum(ps);
    return;
  }
  // At least one half-wavelength across the window in Show 1, one on each
  // side of the centre where the wave spreads both ways.
  const ShowState& s = ps.show;
  const int W = ps.screen.animWidth;
  if (s.showIndex == ShowLineWave) {
    m.minimumFrequency = Pi * PixelsPerUnit / (W - 2);
  } else if (s.showIndex == ShowCentralWaveOnLine || s.planeWave ||
             (s.subShow == SubShowSpherical && s.showIndex != ShowCompression)) {
    m.minimumFrequency = 2 * Pi * PixelsPerUnit / (W - 2);
  }
  const double kappa = m.dispersionCoefficient;
  const double kmin = m.minimumFrequency;
  if (kappa < 0 && -kappa > kmin * kmin) m.minimumFrequency = std::sqrt(-kappa) + CutOffMargin;
  if (m.angularFrequency < m.minimumFrequency) raiseFrequencyToMinimum(ps);
  // On the cut-off the wave barely moves; a quarter-period phase keeps it
  // from starting flat.
  if (m.angularFrequency == m.minimumFrequency && kappa < 0) m.harmonicPhase = QuarterPi;
}

void raiseFrequencyToMinimum(ProgramState& ps) {
  MediumState& m = ps.medium;
  SubShowEntry& entry = currentSubShowEntry(ps);
  const double energy = entry.amplitudeCoefficient * m.angularFrequency * m.angularFrequency;
  m.angularFrequency = m.minimumFrequency;
  m.amplitudeCoefficient = energy / (m.minimumFrequency * m.minimumFrequency);
  entry.amplitudeCoefficient = m.amplitudeCoefficient;
  entry.angularFrequency = m.angularFrequency;
  if (m.dispersive) recomputeDisplayedAmplitudes(ps);
}

void initialDispersiveFrequencies(ProgramState& ps) {
  MediumState& m = ps.medium;
  m.harmonicPhase = 0.0;
  const double kappa = m.dispersionCoefficient;
  // The rest frequencies b = 0.5, 1, 1.5, ... have c'k = 2 pi b, that is
  // k^2 = 4 b^2 pi^2/c^2 - kappa; the first one with a real k is taken.
  double square = 0.0;
  for (double b = 0.5;; b += 0.5) {
    square = 4 * b * b * Pi * Pi / (c * c) - kappa;
    if (square >= 0) break;
  }
  const double d = std::sqrt(square);
  if (d <= 0) return;
  for (auto& subShow : m.subShowTable[1]) {
    for (SubShowEntry& e : subShow) {
      const double energy = e.amplitudeCoefficient * e.angularFrequency * e.angularFrequency;
      e.amplitudeCoefficient = energy / (d * d);
      e.angularFrequency = d;
    }
  }
}

void followHarmonicCount(ProgramState& ps) {
  if (ps.medium.dispersive && countSharedWithHalfPeriods(ps)) {
    ps.wave.halfPeriodsShown = ps.medium.centralPeriodCount;
  }
}

void fitDispersiveLength(ProgramState& ps) {
  MediumState& m = ps.medium;
  if (!m.dispersive) return;
  const int W = ps.screen.animWidth;
  const double k = m.angularFrequency;
  while (m.centralPeriodCount > 1 && 2 * PixelsPerUnit * m.centralPeriodCount * Pi / k >= W - 1) {
    --m.centralPeriodCount;
  }
  storeHarmonicValues(ps);
}

void changeHarmonicFrequency(ProgramState& ps, int sign) {
  MediumState& m = ps.medium;
  double& k = m.angularFrequency;
  const double energy = k * k * m.amplitudeCoefficient;
  k += sign * FrequencyStep;
  if (sign < 0 && k < m.minimumFrequency) k = m.minimumFrequency;
  if (sign > 0 && k > MaximumFrequency) k = MaximumFrequency;
  m.amplitudeCoefficient = energy / (k * k);
  fitCountToWindow(ps);
  storeHarmonicValues(ps);
  recomputeDisplayedAmplitudes(ps);
  const bool onCutOff = m.dispersive && k == m.minimumFrequency && m.dispersionCoefficient < 0;
  m.harmonicPhase = onCutOff ? QuarterPi : 0.0;
  framePhaseSpeed(ps);
}

void changeHarmonicAmplitude(ProgramState& ps, int sign) {
  MediumState& m = ps.medium;
  const double k2 = m.angularFrequency * m.angularFrequency;
  const double energy = std::clamp(m.amplitudeCoefficient * k2 + sign * HarmonicEnergyStep, 0.0,
                                   MaximumHarmonicEnergy);
  m.amplitudeCoefficient = energy / k2;
  currentSubShowEntry(ps).amplitudeCoefficient = m.amplitudeCoefficient;
  recomputeDisplayedAmplitudes(ps);
}

double harmonicRestFrequency(const ProgramState& ps) {
  const MediumState& m = ps.medium;
  const double speed =
      m.dispersive ? dispersivePhaseSpeed(m.dispersionCoefficient, m.angularFrequency) : c;
  const bool fourPoles =
      isSpaceShow(ps.show.showIndex) && ps.show.subShow == SubShowFourPoles && !ps.show.planeWave;
  return speed * m.angularFrequency / (2 * Pi * (fourPoles ? 2 : 1));
}

}  // namespace rw
