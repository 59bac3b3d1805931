// The standing wave set in motion along a line: the motion of
// each system, the displacement at a point of the grid, and the operations
// that change a system's motion while keeping its wave continuous.
#pragma once

#include <array>

#include "waves/wave_profiles.h"

namespace rw {

struct ProgramState;

// Base acceleration step a0 (velocity units).
inline constexpr double BaseAccelStep = 0.02;
// The distance used instead of 0 at the centre of a central wave.
inline constexpr double CentreOffset = 0.05;

// The motion of one system along the line, in the grid frame.
struct SystemLine {
  double velocity = 0.0;     // v, -c < v < c
  double offset = 0.0;       // x0: the origin is at v*t + x0
  double origin = 0.0;       // v*t + x0, refreshed at the start of every frame
  double contraction = 1.0;  // b = sqrt(1 - v^2/c^2), stored as 2/(factorMinus + factorPlus)
  double factorMinus = 1.0;  // (1 + v/c)/b, multiplies (c t - x)
  double factorPlus = 1.0;   // (1 - v/c)/b, multiplies (c t + x)
  double phaseMinus = 0.0;   // added to c t' - x'
  double phasePlus = 0.0;    // added to c t' + x'
};

template <typename V>
void visitFields(const SystemLine& s, V& v) {
  v("velocity", s.velocity);
  v("offset", s.offset);
  v("origin", s.origin);
  v("contraction", s.contraction);
  v("factorMinus", s.factorMinus);
  v("factorPlus", s.factorPlus);
  v("phaseMinus", s.phaseMinus);
  v("phasePlus", s.phasePlus);
}

// Per-show, per-shape amplitude factors: [radial 0 | plane wave 1][show][shape].
using AmplitudeTable = std::array<std::array<std::array<double, ShapeCount>, 7>, 2>;

// One acceleration step of a system in the line shows: its size,
// its contraction and its two Doppler factors.
struct LineStep {
  double dv = 0.0;
  double bStep = 1.0;
  double sStep = 1.0;  // (1 + dv/c)/bStep
  double rStep = 1.0;  // (1 - dv/c)/bStep
};

template <typename V>
void visitFields(const LineStep& s, V& v) {
  v("dv", s.dv);
  v("bStep", s.bStep);
  v("sStep", s.sStep);
  v("rStep", s.rStep);
}

// Kind 0: dv = a0, bStep = sqrt(1 - a0*dv/c^2). Kind 1: dv = b*a0,
// bStep = sqrt(1 - dv^2/c^2), with b the system's contraction.
LineStep lineStepKind0();
LineStep lineStepKind1(double contraction);

// The main (Y) and companion (Z) displacement at a point.
struct LineDisplacement {
  double y = 0.0;
  double z = 0.0;
};

// The Lorentz change of variables of one system, in the evaluation form of
// the wave model (coefficients taken once per frame and system), and the
// displacement it gives at grid points.
class LineEvaluator {
 public:
  LineEvaluator(const ProgramState& ps, int system, int show, const WaveSlots& slots);

  // x' and t' of the grid point (x, t).
  double xPrime(double x, double t) const { return xConst_ + xPerT_ * t + xPerX_ * x; }
  double tPrime(double x, double t) const {
    return (tConst_ + tPerT_ * t + tPerX_ * x) / WaveSpeed;
  }

  LineDisplacement at(double x, double t) const;

 private:
  LineDisplacement profiles(double x, double t, bool exchanged) const;

  ProfileContext context_;
  WaveFunction mainMinus_, mainPlus_, companionMinus_, companionPlus_;
  int show_;
  double origin_;
  double contraction_;
  double phaseSpeed_;
  double xConst_, xPerT_, xPerX_;
  double tConst_, tPerT_, tPerX_;
};

// origin = velocity * t + offset for the three systems.
void updateOrigins(ProgramState& ps, double t);

// The main and companion displacement of system k at grid point (x, t).
LineDisplacement lineDisplacement(const ProgramState& ps, int system, double x, double t, int show,
                                  const WaveSlots& slots);

// One acceleration step of system k about its red unit, sign +1 faster,
// -1 slower, at the current time; the wave stays continuous at the red unit
// and the red unit keeps its grid position.
void boostAboutRedUnit(ProgramState& ps, int system, const LineStep& step, int sign);

// Brings system k to rest about its red unit; its step becomes the kind-1
// step at rest.
void snapToRest(ProgramState& ps, int system);

// Key 'o': time 0 and every red unit at grid position xr with t' = 0 and
// x' = xr (the plane systems have their own alignment).
void alignSystems(ProgramState& ps);

// Key '=': system `to` takes the line motion of system `from`.
void copySystem(ProgramState& ps, int from, int to);

// Right (+1) and Left (-1) in shows 1 and 2: the red unit on a grid of P/80.
void moveRelativeOrigin(ProgramState& ps, int direction);

// Start-up and 'i': the three systems at rest at the grid origin with zero
// phases, their kind-0 steps and their rest latches set.
void putLineSystemsAtRest(ProgramState& ps);

// The per-frame lengths: profileOuterRadius, profileInnerRadius, and the
// phase speed c' (c in the non-dispersive medium).
void refreshFrameLengths(ProgramState& ps);

// Start-up: radial entries 1.0, plane-wave entries 0.2, the radial A1 and
// A2 of built-in shape 0 0.4 in every show.
void fillAmplitudeTables(ProgramState& ps);

// yAmplitude and zAmplitude of the selected shape in the current show.
void recomputeDisplayedAmplitudes(ProgramState& ps);

// Keys x/X (component 0, A1, the companion's factor) and y/Y (component 1,
// A2, the main factor): one step of 0.0125 down (-1) or up (+1), kept
// within [0, 4], for the selected shape in the current show.
void stepAmplitudeComponent(ProgramState& ps, int component, int sign);

}  // namespace rw
