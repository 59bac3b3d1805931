/*
 * Computes how each system's wave displaces a point of the plane in the space shows, and handles
 * the keys that change those waves. Start-up fills the table of radial roots and the per-medium,
 * per-sub-show, per-show table of k, A and period counts. Each frame, computeWaveRadii turns the
 * current count into cut-off radii, and a SpaceField then copies k, A, the radii, directions,
 * profiles and amplitudes, so that at() needs only the point and the time. The key handlers change
 * counts and angles in the shared ProgramState. SpaceField reads the cached cosines and sines, not
 * the angles, so every angle change must refresh them.
 */
#include "waves/space_fields.h"

#include <cmath>

#include "state/button_ids.h"
#include "state/buttons.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"
#include "waves/units.h"

namespace rw {

namespace {

// The clamp of the plane-wave angle in turnPlaneWave: +-pi/2 radians.
constexpr double HalfPi = Pi / 2;
// A point at the very centre of a central wave is evaluated at this distance
// (the square is taken as given, not recomputed from it).
constexpr double CentreOffsetSquared = 0.0025;

// planeWaveAngle is in radians; every change to it must be followed by this call, because the
// fields read only the cached cosine and sine.
void refreshPlaneWaveDirection(MarksState& m) {
  m.planeWaveCos = std::cos(m.planeWaveAngle);
  m.planeWaveSin = std::sin(m.planeWaveAngle);
}

// dipoleAngle is kept in whole degrees and converted here; for example, 45 gives cos = sin ≈
// 0.7071.
void refreshDipoleDirection(MarksState& m) {
  const double theta = m.dipoleAngle * Pi / 180;
  m.dipoleCos = std::cos(theta);
  m.dipoleSin = std::sin(theta);
}

// The harmonic count is written back to the current combination; a sub-show
// .0 entry and the plane wave share it with the shape's half-period count.
void storeHarmonicCount(ProgramState& ps) {
  // Called after every change of centralPeriodCount, so the count survives a later
  // loadSubShowEntry of the same combination.
  const MediumState& m = ps.medium;
  currentSubShowEntry(ps).centralPeriodCount = m.centralPeriodCount;
  const bool planeInSpace = isSpaceShow(ps.show.showIndex) && ps.show.planeWave;
  const bool subShowZeroEntry =
      isLineShow(ps.show.showIndex) || ps.show.subShow == SubShowSpherical;
  if (subShowZeroEntry || planeInSpace) ps.wave.halfPeriodsShown = m.centralPeriodCount;
}

}  // namespace

void buildRadialRoots(ProgramState& ps) {
  auto& roots = ps.spaceFields.radialRoots;
  // Entries that no loop writes stay 0: index 0 of every row, and the last index of rows 1 to 3.
  for (auto& row : roots) row.fill(0.0);
  // Each zero is the fixed point of b = n*pi + arctan(g(b)) on its branch;
  // the iteration contracts by about 1/b^2, so twenty turns are plenty.
  for (int n = 1; n < RadialRootCount; ++n) {
    // Row 0 solves tan b = b, the zeros of j1. From n*pi with n = 1 it converges to about 4.4934,
    // stored at index 1, so index m holds the m-th zero.
    const double start = n * Pi;
    double b = start;
    for (int i = 0; i < 20; ++i) b = start + std::atan(b);
    roots[0][idx(n)] = b;
  }
  for (int n = 2; n < RadialRootCount; ++n) {
    // Row 1 solves tan b = 3b/(3 - b^2), the zeros of j2. The branch at n*pi holds the (n-1)-th
    // zero, so n starts at 2 and the result is stored at n-1, keeping index m as the m-th zero.
    const double start = n * Pi;
    double b = start;
    for (int i = 0; i < 20; ++i) b = start + std::atan(3 * b / (3 - b * b));
    roots[1][idx(n - 1)] = b;
    // Row 2 repeats row 1, so row index 2 (chosen by the four-pole sub-show outside the
    // compression show and by sub-show 2 inside it) also holds the j2 zeros.
    roots[2][idx(n - 1)] = b;
  }
  for (int n = 2; n < RadialRootCount; ++n) {
    const double start = n * Pi;
    double b = start;
    for (int i = 0; i < 20; ++i) {
      const double b2 = b * b;
      b = start + std::atan(b * (b2 - 15) / (6 * b2 - 15));
    }
    // Row 3 holds the j3 zeros with the same n-1 indexing; profileRowFor selects it only for
    // sub-show 3 of the compression show.
    roots[3][idx(n - 1)] = b;
  }
}

void fillSubShowTable(ProgramState& ps) {
  SubShowTable& table = ps.medium.subShowTable;
  auto& still = table[0];
  // The table is indexed [medium][sub-show][show]. Every cell of the still medium starts from one
  // default entry, and the lines below override single cells, with later writes winning.
  for (auto& subShow : still) subShow.fill({1.5 * Pi / 4, 2.0, 2});
  for (std::size_t s = 0; s < 5; ++s) {
    still[s][2].centralPeriodCount = 1;
    still[s][3].amplitudeCoefficient = 0.8;
    still[s][6].amplitudeCoefficient = 5.0;
  }
  // The loop above leaves show 2's amplitude at the default. Sub-shows 0 to 2 then get 0.625,
  // sub-show 3 gets 1.625, and sub-show 4 keeps the default.
  for (std::size_t s = 0; s < 3; ++s) still[s][2].amplitudeCoefficient = 0.625;
  still[3][2].amplitudeCoefficient = 1.625;
  still[1][4].amplitudeCoefficient = 1.0;
  still[3][4].amplitudeCoefficient = 2.5;
  still[3][5].amplitudeCoefficient = 5.0;

  auto& dispersive = table[1];
  // The dispersive medium starts as a full copy of the still one, so only its differences follow.
  // Sub-show 4, the plane-wave entry in this medium, gets amplitude 1 for every show.
  dispersive = still;
  dispersive[0][6].amplitudeCoefficient = 2.5;
  for (SubShowEntry& e : dispersive[4]) e.amplitudeCoefficient = 1.0;
  dispersive[0][0].amplitudeCoefficient = 1.0;
  dispersive[0][1].amplitudeCoefficient = 1.0;
}

void useObliqueView(DisplayPositions& d) {
  d.viewCos = std::cos(ObliqueViewAngle);
  d.viewSin = std::sin(ObliqueViewAngle);
  d.viewScale = ObliqueViewScale;
}

void setSpaceShowDefaults(ProgramState& ps) {
  MarksState& m = ps.marks;
  m.pxPerUnit = {PixelsPerUnit, PixelsPerUnit};
  useObliqueView(ps.display);
  // Each angle is set before its refresh so that the cached cosine and sine match it; -pi/6 is in
  // radians, like turnPlaneWave's step.
  m.planeWaveAngle = -Pi / 6;
  refreshPlaneWaveDirection(m);
  m.dipoleAngle = 45.0;
  refreshDipoleDirection(m);
}

int profileRowFor(int showIndex, int subShow) {
  // In the compression show, sub-shows 0 to 3 map straight onto rows 0 to 3 of radialRoots.
  if (showIndex == ShowCompression) return subShow;
  return subShow == SubShowFourPoles ? 2 : 0;
}

// Needs buildRadialRoots and a current profileRow. Example: row 0, k = 2 and count 1 give an outer
// radius of 4.4934/2 ≈ 2.25 units. An inner count of 0 reads the empty index 0, giving inner
// radius 0, so nothing is cut inside.
void computeWaveRadii(ProgramState& ps) {
  const MediumState& m = ps.medium;
  SpaceFields& f = ps.spaceFields;
  const auto& row = f.radialRoots[idx(ps.show.profileRow)];
  f.harmonicOuterRadius = row[idx(m.centralPeriodCount)] / m.angularFrequency;
  f.harmonicInnerRadius = row[idx(m.centralInnerCount)] / m.angularFrequency;
}

SubShowEntry& currentSubShowEntry(ProgramState& ps) {
  const ShowState& s = ps.show;
  const int medium = ps.medium.dispersive;
  int subShow = 0;
  // Line shows always use sub-show 0. In the still medium the plane wave writes to the current
  // sub-show's entry; in the dispersive medium it writes to sub-show 4.
  if (isSpaceShow(ps.show.showIndex)) subShow = s.planeWave && medium ? 4 : s.subShow;
  return ps.medium.subShowTable[idx(medium)][idx(subShow)][idx(s.showIndex)];
}

// Unlike currentSubShowEntry, this ignores the plane wave and, in shows 1 and 2, the current
// medium: those shows always load medium 1, sub-show 0.
const SubShowEntry& showSubShowEntry(const ProgramState& ps) {
  const ShowState& s = ps.show;
  if (isSpaceShow(s.showIndex)) {
    return ps.medium.subShowTable[idx(ps.medium.dispersive)][idx(s.subShow)][idx(s.showIndex)];
  }
  return ps.medium.subShowTable[1][0][idx(s.showIndex)];
}

void loadSubShowEntry(ProgramState& ps, const SubShowEntry& entry) {
  MediumState& m = ps.medium;
  // Only these three fields are loaded; the inner count and the wave selection are left as they
  // are.
  m.amplitudeCoefficient = entry.amplitudeCoefficient;
  m.angularFrequency = entry.angularFrequency;
  m.centralPeriodCount = entry.centralPeriodCount;
}

// ---------------------------------------------------------------------------
// Field evaluation

SpaceField::SpaceField(const ProgramState& ps, int show) : context_(profileContext(ps)) {
  // Every value is copied at construction, so a state change takes effect only in the next
  // SpaceField.
  const ShowState& s = ps.show;
  const MediumState& m = ps.medium;
  for (std::size_t i = 0; i < plane_.size(); ++i) {
    // A system draws the plane wave only while the plane wave is on and its own central-wave flag
    // is clear.
    plane_[i] = s.planeWave && !ps.systems.centralWave[i];
  }
  compression_ = show == ShowCompression;
  diagonal_ = show == ShowMovingGrid;
  // The sub-show number doubles as the Central value: 0 spherical, 1 two poles, 2 dipole, 3 four
  // poles.
  central_ = static_cast<Central>(s.subShow);
  componentMode_ = ps.wave.componentMode;
  k_ = m.angularFrequency;
  A_ = m.amplitudeCoefficient;

  // The harmonic waves are cut at roots of the spherical Bessel functions,
  // the profile waves at whole half-periods.
  const bool harmonicRadii = compression_ || s.subShow != SubShowSpherical;
  outerRadius_ = harmonicRadii ? ps.spaceFields.harmonicOuterRadius : ps.line.profileOuterRadius;
  innerRadius_ = harmonicRadii ? ps.spaceFields.harmonicInnerRadius : ps.line.profileInnerRadius;
  // The plane wave's half width is always the profile length, even in the harmonic sub-shows.
  planeRadius_ = ps.line.profileOuterRadius;

  dipoleCos_ = ps.marks.dipoleCos;
  dipoleSin_ = ps.marks.dipoleSin;
  planeCos_ = ps.marks.planeWaveCos;
  planeSin_ = ps.marks.planeWaveSin;

  const WaveSlots& slots = ps.wave.waveSlots;
  const auto& table = ps.wave.waveTable;
  mainMinus_ = table[idx(slots.mainMinus)];
  mainPlus_ = table[idx(slots.mainPlus)];
  companionMinus_ = table[idx(slots.companionMinus)];
  companionPlus_ = table[idx(slots.companionPlus)];

  // The displayed amplitudes of the selected shape in this show: the
  // companion (A1) and main (A2) factors times the screen's scales, the
  // drawn pair while the shape's slot holds a mouse-drawn wave; in the
  // dispersive medium A*k for the radial waves and A*k^2 times the scales
  // for the plane wave.
  const auto& scale = ps.screen.amplitudeScale;  // companion, main
  if (m.dispersive) {
    radialA2_ = A_ * k_;
    radialA1_ = radialA2_;
    planeA1_ = A_ * k_ * k_ * scale[0];
    planeA2_ = A_ * k_ * k_ * scale[1];
  } else {
    const std::size_t shape = idx(ps.wave.waveIndex);
    // Compares function pointers: any replacement in the shape's slot selects the drawn amplitude
    // tables.
    const bool drawn = ps.wave.waveTable[shape] != ps.wave.builtinWaveTable[shape];
    const AmplitudeTable& a1 = drawn ? m.drawnAmplitudeA1 : m.amplitudeA1;
    const AmplitudeTable& a2 = drawn ? m.drawnAmplitudeA2 : m.amplitudeA2;
    // The amplitude tables are indexed [0 radial, 1 plane][show][shape].
    radialA1_ = scale[0] * a1[0][idx(show)][shape];
    radialA2_ = scale[1] * a2[0][idx(show)][shape];
    planeA1_ = scale[0] * a1[1][idx(show)][shape];
    planeA2_ = scale[1] * a2[1][idx(show)][shape];
  }
}

SpaceDisplacement SpaceField::at(int system, double x, double y, double ct) const {
  // The plane-wave test comes first, so the central radii never clip a plane-wave system.
  if (plane_[idx(system)]) return planeWave(x, y, ct);

  double r2 = x * x + y * y;
  double r = std::sqrt(r2);
  // At the exact centre the formulas would divide by zero r and r^2, so the point is evaluated at
  // a small fixed distance instead.
  if (r == 0) {
    r = CentreOffset;
    r2 = CentreOffsetSquared;
  }
  // Points outside the ring [innerRadius_, outerRadius_] stay at rest; with an inner radius of 0
  // the ring is a full disc.
  if (r > outerRadius_ || r < innerRadius_) return {};

  if (compression_) {
    switch (central_) {
      case Central::Spherical: return compressionSpherical(x, y, r, r2, ct);
      case Central::TwoPoles: return compressionTwoPoles(x, y, r, r2, ct);
      case Central::Dipole: return compressionDipole(x, y, r, r2, ct);
      case Central::FourPoles: return compressionFourPoles(x, y, r, r2, ct);
    }
  }
  // Outside the compression show, the spherical sub-show uses the shape profiles and the other
  // three use the harmonic formulas.
  if (central_ == Central::Spherical) return profileSpherical(r, ct);
  return transverseHarmonic(x, y, r, r2, ct);
}

// cos and sin of k(c't' - r) and k(c't' + r); the outgoing-only mode drops
// the incoming pair and the incoming-only mode the outgoing one.
SpaceField::Harmonics SpaceField::harmonics(double r, double ct) const {
  // A dropped pair stays 0, so the differences and sums built from it keep only the live
  // direction. Mode 2, or any mode other than 0 and 1, keeps both pairs.
  Harmonics h{0.0, 0.0, 0.0, 0.0};
  if (componentMode_ != 1) {
    const double u = ct - r;
    h.cm = std::cos(k_ * u);
    h.sm = std::sin(k_ * u);
  }
  if (componentMode_ != 0) {
    const double w = ct + r;
    h.cp = std::cos(k_ * w);
    h.sp = std::sin(k_ * w);
  }
  return h;
}

SpaceDisplacement SpaceField::profileSpherical(double r, double ct) const {
  const ProfileContext& k = context_;
  const double u = ct - r;
  const double w = ct + r;
  // Outgoing minus incoming profile, divided by r for a spherical wave's fall-off. The companion
  // gives d and the main shape gives e.
  const double d = (companionMinus_(k, u) - companionPlus_(k, w)) / r * radialA1_;
  const double e = (mainMinus_(k, u) - mainPlus_(k, w)) / r * radialA2_;
  return {d, e};
}

SpaceDisplacement SpaceField::transverseHarmonic(double x, double y, double r, double r2,
                                                 double ct) const {
  const auto [cm, cp, sm, sp] = harmonics(r, ct);
  const double k = k_;
  // P is the coordinate along the dipole direction and Q the one across it, so turning the dipole
  // turns the whole pattern.
  const double P = x * dipoleCos_ + y * dipoleSin_;
  const double Q = -x * dipoleSin_ + y * dipoleCos_;
  double v = 0.0;
  if (central_ == Central::TwoPoles) {
    const double a0 = (cm - cp) / r - k * (sm + sp);
    const double b0 = (sm - sp) / r + k * (cm + cp);
    v = (a0 * P + b0 * Q) / r2;
  } else if (central_ == Central::Dipole) {
    v = ((cm - cp) / r - k * (sm + sp)) * P / r2;
  } else {
    // Four poles: the weights P*Q and (P^2 - Q^2)/2 vanish on the dipole axes and at 45 degrees to
    // them, giving four lobes.
    const double alpha = 3 / r2 - k * k;
    const double gamma = 3 * k / r;
    const double L = (cm - cp) * alpha - (sm + sp) * gamma;
    const double M = (sm - sp) * alpha + (cm + cp) * gamma;
    v = (P * Q * L - (P * P - Q * Q) * M * 0.5) / (r * r2);
  }
  // Show 3 moves the grid diagonally ("x(t) = y(t)"); shows 5-7 lift by d.
  const double d = v * A_;
  return {d, diagonal_ ? v * A_ : 0.0};
}

SpaceDisplacement SpaceField::compressionSpherical(double x, double y, double r, double r2,
                                                   double ct) const {
  const auto [cm, cp, sm, sp] = harmonics(r, ct);
  // A radial displacement: g times the unit vector (x/r, y/r), so the point moves straight towards
  // or away from the centre.
  const double g = (cm - cp) / r2 - k_ * (sm + sp) / r;
  return {x * g * A_ / r, y * g * A_ / r};
}

SpaceDisplacement SpaceField::compressionTwoPoles(double x, double y, double r, double r2,
                                                  double ct) const {
  const auto [cm, cp, sm, sp] = harmonics(r, ct);
  const double k = k_;
  const double x2 = x * x;
  const double y2 = y * y;
  const double h = 3 * k * x * y / r2;
  const double o = (k * k - 3 / r2) / r;
  const double gp = 1 / r + x2 * o;
  const double gq = 3 * k * x2 / r2 - k;
  const double gr = x * y * o;
  const double gs = k - 3 * k * y2 / r2;
  const double gt = 1 / r + y2 * o;
  const double d = (sp * (gq - gr) + sm * (gq + gr) + cm * (gp - h) - cp * (h + gp)) / r2 * A_;
  const double e = (sp * (h - gt) + sm * (gt + h) + cm * (gr + gs) + cp * (gs - gr)) / r2 * A_;
  return {d, e};
}

SpaceDisplacement SpaceField::compressionDipole(double x, double y, double r, double r2,
                                                double ct) const {
  const auto [cm, cp, sm, sp] = harmonics(r, ct);
  const double k = k_;
  const double cosT = dipoleCos_;
  const double sinT = dipoleSin_;
  const double x2 = x * x;
  const double y2 = y * y;
  // J is the k^2 - 3/r^2 factor shared by both components. e is d with x and y swapped and cosT
  // and sinT swapped.
  const double J = k * k - 3 / r2;
  const double d = ((cm - cp) * (J * x * y * sinT + (x2 * J + 1) * cosT) / r -
                    (sm + sp) * ((1 - 3 * x2 / r2) * cosT - 3 * x * y * sinT / r2) * k) /
                   r2 * A_;
  const double e = ((cm - cp) * (J * x * y * cosT + (y2 * J + 1) * sinT) / r -
                    (sm + sp) * ((1 - 3 * y2 / r2) * sinT - 3 * x * y * cosT / r2) * k) /
                   r2 * A_;
  return {d, e};
}

SpaceDisplacement SpaceField::compressionFourPoles(double x, double y, double r, double r2,
                                                   double ct) const {
  const auto [cm, cp, sm, sp] = harmonics(r, ct);
  const double k = k_;
  const double x2 = x * x;
  const double y2 = y * y;
  const double alpha = 3 / r2 - k * k;
  const double gamma = 3 * k / r;
  // The same radial combination as the four-pole branch of transverseHarmonic, divided once more
  // by r.
  const double g2 = ((cm - cp) * alpha - (sm + sp) * gamma) / r;
  const double g3 = ((sm - sp) * alpha + (cm + cp) * gamma) / r;
  const double g4 = (2 * k * k - 5 / r2) * 3 / r;
  const double g5 = (15 / r2 - k * k) * k;
  const double g6 = ((cm - cp) * g4 + (sm + sp) * g5) / r2;
  const double g7 = ((sm - sp) * g4 - (cm + cp) * g5) / r2;
  const double d = (2 * (x * g3 - y * g2) + x * (x2 - y2) * g7 - 2 * x2 * y * g6) / r2 * A_;
  const double e = (-2 * (x * g2 + y * g3) + y * (x2 - y2) * g7 - 2 * x * y2 * g6) / r2 * A_;
  return {d, e};
}

SpaceDisplacement SpaceField::planeWave(double x, double y, double ct) const {
  // s is the point's coordinate along the propagation direction. A planeRadius_ of 8 keeps a band
  // 16 units wide.
  const double s = x * planeCos_ + y * planeSin_;
  if (std::fabs(s) > planeRadius_) return {};
  const ProfileContext& k = context_;
  const double a = ct - s;
  const double b = ct + s;
  const double a1 = (companionMinus_(k, a) - companionPlus_(k, b)) * planeA1_;
  const double a2 = (mainMinus_(k, a) - mainPlus_(k, b)) * planeA2_;
  // In the transverse shows the companion moves the point along x and the main shape along y, with
  // no 1/r fall-off.
  if (!compression_) return {a1, a2};
  // A compression wave moves the point along the direction of propagation.
  const double S = a1 + a2;
  return {S * planeCos_, S * planeSin_};
}

// ---------------------------------------------------------------------------
// Keys

bool harmonicPeriodCase(const ProgramState& ps) {
  const ShowState& s = ps.show;
  // The dispersive medium always counts as harmonic, whatever the show or sub-show.
  return isCentralHarmonic(s.showIndex, s.subShow, s.planeWave) || ps.medium.dispersive;
}

void increaseHarmonicPeriods(ProgramState& ps) {
  MediumState& m = ps.medium;
  const ShowState& s = ps.show;
  const int W = ps.screen.animWidth;
  const double k = m.angularFrequency;
  // The count is raised first and lowered again if it does not fit, so at most one step is undone.
  m.centralPeriodCount += 1;
  if (m.dispersive && (!isSpaceShow(ps.show.showIndex) || s.planeWave)) {
    // Half-wavelengths pi/k along a line: the whole window in Show 1, half
    // of it on each side of the centre elsewhere.
    int N = m.centralPeriodCount;
    if (s.showIndex == ShowLineWave) {
      // With k = 1 and W = 400 in Show 1, N = 5 needs 392.7 px < 398 and stays, while N = 6 needs
      // 471 px and falls back to 5. Elsewhere, the factor 2 stops at N = 2.
      if (Pi * PixelsPerUnit * N / k >= W - 2) N -= 1;
    } else if (Pi * 2 * PixelsPerUnit * N / k >= W - 2) {
      N -= 1;
    }
    m.centralPeriodCount = N;
  } else {
    // The last entry of the j2 and j3 rows is empty; the window stops the
    // count long before it, and the guard keeps the lookup inside the row.
    const bool lastRoot = m.centralPeriodCount >= RadialRootCount - 1;
    const double R = ps.spaceFields.radialRoots[idx(s.profileRow)][idx(m.centralPeriodCount)] / k;
    // With row 0, k = 1 and W = 400, count 2 gives a diameter of 2*25*7.725 ≈ 386 px < 399 and
    // stays, while count 3 gives about 545 px and returns to 2.
    if (lastRoot || 2 * PixelsPerUnit * R >= W - 1) m.centralPeriodCount -= 1;
  }
  // The count is stored even when the step was undone, so the entry always matches the medium.
  storeHarmonicCount(ps);
}

void decreaseHarmonicPeriods(ProgramState& ps) {
  MediumState& m = ps.medium;
  // The outer count never drops below the inner count plus one, which keeps the cut-off ring
  // non-empty.
  if (m.centralPeriodCount > m.centralInnerCount + 1) m.centralPeriodCount -= 1;
  storeHarmonicCount(ps);
}

void removeInnerPeriod(ProgramState& ps) {
  MediumState& m = ps.medium;
  WaveSelection& w = ps.wave;
  // With harmonic radii the inner root index moves; for the spherical profile the inner
  // half-period count moves instead. Each stays at least one below its outer count.
  if (ps.show.showIndex == ShowCompression || ps.show.subShow != SubShowSpherical) {
    if (m.centralInnerCount + 1 < m.centralPeriodCount) m.centralInnerCount += 1;
  } else if (w.innerHalfPeriods + 1 < w.halfPeriodsShown) {
    w.innerHalfPeriods += 1;
  }
}

void restoreInnerPeriod(ProgramState& ps) {
  MediumState& m = ps.medium;
  WaveSelection& w = ps.wave;
  if (ps.show.showIndex == ShowCompression || ps.show.subShow != SubShowSpherical) {
    if (m.centralInnerCount > 0) m.centralInnerCount -= 1;
  } else if (w.innerHalfPeriods > 0) {
    w.innerHalfPeriods -= 1;
  }
}

void toggleCentralWave(ProgramState& ps, int system) {
  auto& central = ps.systems.centralWave;
  const auto& shown = ps.systems.waveVisible;
  const std::size_t i = idx(system);
  // Clearing a flag is always allowed, because it only adds a plane-wave system.
  if (central[i]) {
    central[i] = 0;
    return;
  }
  // At least one shown wave must stay a plane wave.
  for (std::size_t j = 0; j < central.size(); ++j) {
    if (j != i && shown[j] && !central[j]) {
      central[i] = 1;
      return;
    }
  }
}

void turnPlaneWave(ProgramState& ps, int sign) {
  MarksState& m = ps.marks;
  double& beta = m.planeWaveAngle;
  beta += sign * PlaneWaveAngleStep;
  if (beta > HalfPi) beta = HalfPi;
  if (beta < -HalfPi) beta = -HalfPi;
  // Repeated one-degree steps from -30 degrees leave a rounding residue near 0; the snap turns it
  // into exactly 0.
  if (std::fabs(beta) < PlaneWaveSnap) beta = 0.0;
  refreshPlaneWaveDirection(m);
}

void turnDipole(ProgramState& ps, int sign) {
  MarksState& m = ps.marks;
  // Whole degrees, clamped to +-90, so no snap is needed.
  m.dipoleAngle += sign;
  if (m.dipoleAngle > 90) m.dipoleAngle = 90;
  if (m.dipoleAngle < -90) m.dipoleAngle = -90;
  refreshDipoleDirection(m);
}

}  // namespace rw
