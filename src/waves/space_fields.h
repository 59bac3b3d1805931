// The wave fields of the space shows: the displacement that each system's
// wave gives a point of the plane in every sub-show (spherical, two poles,
// pulsating dipole, four poles, plane wave) for the transverse shows and the
// compression show, the radii that cut the central waves off, and the keys
// that change sub-show, plane wave, period counts and directions.
#pragma once

#include <array>

#include "waves/wave_profiles.h"

namespace rw {

struct DisplayPositions;
struct ProgramState;
struct SubShowEntry;

inline constexpr int RadialRootRows = 4;
inline constexpr int RadialRootCount = 100;

// Show index of the compression show (Show 4); every other space show
// displaces the plane transversally.

// One degree, the step of j and J on the plane-wave direction, and the
// half degree under which that direction snaps to 0.
inline constexpr double PlaneWaveAngleStep = 0.017453292519943295;
inline constexpr double PlaneWaveSnap = 0.008726646259971648;

// Start-up: the positive zeros of j1, j2 and j3 by fixed-point iteration.
void buildRadialRoots(ProgramState& ps);

// Start-up: k, A and the outer root index of every medium, sub-show and
// show (the dispersive medium's are rescaled afterwards by its own set-up).
void fillSubShowTable(ProgramState& ps);

// Start-up step of the space shows: the projection of shows 5 to 7, the
// plane-wave direction and the dipole direction with their cosines and
// sines.
void setSpaceShowDefaults(ProgramState& ps);

// The projection of shows 5 and 7 (and of the start-up): the plane seen
// from 60 degrees above, at scale 0.8.
void useObliqueView(DisplayPositions& d);

// The radial-profile row of a sub-show: the sub-show itself in the
// compression show, otherwise row 2 (j2) for the four poles and row 0 (j1)
// for the others.
int profileRowFor(int showIndex, int subShow);

// Start of every frame: the harmonic radii root/k. The profile radii are the
// string lengths that the line wave's frame refresh leaves in the state.
void computeWaveRadii(ProgramState& ps);

// The entry that the frequency, amplitude and period keys write back to:
// the current medium; the sub-show in shows 3-7 (4 for the plane wave in the
// dispersive medium), 0 in shows 1-2; the current show.
SubShowEntry& currentSubShowEntry(ProgramState& ps);

// The entry a change of show loads: the current medium and sub-show in shows
// 3-7, the dispersive medium's sub-show 0 in shows 1-2.
const SubShowEntry& showSubShowEntry(const ProgramState& ps);

// Copies an entry into angularFrequency, amplitudeCoefficient and
// centralPeriodCount.
void loadSubShowEntry(ProgramState& ps, const SubShowEntry& entry);

// The displacement of a point: d along the plane's x axis, e along its y
// axis (upwards), in length units.
struct SpaceDisplacement {
  double d = 0.0;
  double e = 0.0;
};

// Everything the field evaluation reads that does not depend on the point,
// taken once per frame for one show: which formula each system uses, the
// radii, k and A, the directions, the profiles and the amplitudes.
class SpaceField {
 public:
  SpaceField(const ProgramState& ps, int show);

  // (d, e) that system i's wave gives a point with system coordinates
  // (x, y) when c' times the system's time there is ct.
  SpaceDisplacement at(int system, double x, double y, double ct) const;

 private:
  enum class Central { Spherical, TwoPoles, Dipole, FourPoles };
  struct Harmonics {
    double cm, cp, sm, sp;
  };

  Harmonics harmonics(double r, double ct) const;
  SpaceDisplacement profileSpherical(double r, double ct) const;
  SpaceDisplacement transverseHarmonic(double x, double y, double r, double r2, double ct) const;
  SpaceDisplacement compressionSpherical(double x, double y, double r, double r2, double ct) const;
  SpaceDisplacement compressionTwoPoles(double x, double y, double r, double r2, double ct) const;
  SpaceDisplacement compressionDipole(double x, double y, double r, double r2, double ct) const;
  SpaceDisplacement compressionFourPoles(double x, double y, double r, double r2, double ct) const;
  SpaceDisplacement planeWave(double x, double y, double ct) const;

  ProfileContext context_;
  std::array<bool, 3> plane_{};  // system i draws the plane wave
  bool compression_;
  bool diagonal_;  // Show 3: the harmonic central waves move points diagonally
  Central central_;
  int componentMode_;
  double k_, A_;
  double outerRadius_, innerRadius_;  // of the central waves
  double planeRadius_;                // half width of the plane wave
  double dipoleCos_, dipoleSin_, planeCos_, planeSin_;
  WaveFunction mainMinus_, mainPlus_, companionMinus_, companionPlus_;
  double radialA1_, radialA2_, planeA1_, planeA2_;
};

// The displacement that system i's wave gives a point (x', y') of that
// system when c' t' = ct, for the show the field was prepared for.
inline SpaceDisplacement spaceDisplacement(const SpaceField& field, int system, double x, double y,
                                           double ct) {
  return field.at(system, x, y, ct);
}

// Keys ++ and -- work on the harmonic counts in these cases, on the shape's
// half-period count otherwise.
bool harmonicPeriodCase(const ProgramState& ps);

// Keys ++ and -- in the harmonic case.
void increaseHarmonicPeriods(ProgramState& ps);
void decreaseHarmonicPeriods(ProgramState& ps);

// Keys _ and ! (right clicks on -- and ++): one inner period more or less.
void removeInnerPeriod(ProgramState& ps);
void restoreInnerPeriod(ProgramState& ps);

// Keys , ; : with the plane wave on: system i's wave drawn as its central
// wave instead. Setting needs another shown wave that stays a plane wave.
void toggleCentralWave(ProgramState& ps, int system);

// j (-1) and J (+1) with no system selected: the plane-wave direction by one
// degree within +-90 degrees, snapped to 0 within half a degree; the dipole
// direction by one degree within +-90 degrees.
void turnPlaneWave(ProgramState& ps, int sign);
void turnDipole(ProgramState& ps, int sign);

}  // namespace rw
