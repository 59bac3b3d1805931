#include "waves/line_wave.h"

#include <algorithm>
#include <cmath>

#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/dispersive_medium.h"
#include "waves/rounding.h"
#include "waves/units.h"

namespace rw {

namespace {

constexpr double c = WaveSpeed;
constexpr double AmplitudeStep = 0.0125;
constexpr double AmplitudeMax = 4.0;

// The length of the string in the system's own units: N half-periods of
// the selected shape, or N half-wavelengths pi/k in the dispersive medium.
double stringLength(const ProgramState& ps, int halfPeriods) {
  if (ps.medium.dispersive) return halfPeriods * Pi / ps.medium.angularFrequency;
  return halfPeriods * ps.wave.wavePeriods[idx(ps.wave.waveIndex)] / 2;
}

LineStep stepFor(double dv, double bStep) {
  return {dv, bStep, (1 + dv / c) / bStep, (1 - dv / c) / bStep};
}

// The amplitude factors of the selected shape: the drawn pair while the
// shape's slot holds a mouse-drawn wave.
AmplitudeTable& amplitudeTable(ProgramState& ps, int component) {
  const std::size_t shape = idx(ps.wave.waveIndex);
  const bool drawn = ps.wave.waveTable[shape] != ps.wave.builtinWaveTable[shape];
  MediumState& m = ps.medium;
  if (component == 0) return drawn ? m.drawnAmplitudeA1 : m.amplitudeA1;
  return drawn ? m.drawnAmplitudeA2 : m.amplitudeA2;
}

}  // namespace

LineStep lineStepKind0() {
  const double dv = BaseAccelStep;
  return stepFor(dv, std::sqrt(1 - BaseAccelStep * dv / (c * c)));
}

LineStep lineStepKind1(double contraction) {
  const double dv = contraction * BaseAccelStep;
  return stepFor(dv, std::sqrt(1 - dv * dv / (c * c)));
}

LineEvaluator::LineEvaluator(const ProgramState& ps, int system, int show, const WaveSlots& slots)
    : context_(profileContext(ps)),
      mainMinus_(ps.wave.waveTable[idx(slots.mainMinus)]),
      mainPlus_(ps.wave.waveTable[idx(slots.mainPlus)]),
      companionMinus_(ps.wave.waveTable[idx(slots.companionMinus)]),
      companionPlus_(ps.wave.waveTable[idx(slots.companionPlus)]),
      show_(show) {
  const SystemLine& s = ps.line.systems[idx(system)];
  origin_ = s.origin;
  contraction_ = s.contraction;
  phaseSpeed_ = ps.medium.phaseSpeed;
  const double D = s.factorPlus - s.factorMinus;
  const double S = s.factorPlus + s.factorMinus;
  xConst_ = (s.phasePlus - s.phaseMinus) / 2;
  xPerT_ = D * c / 2;
  xPerX_ = S / 2;
  tConst_ = (s.phasePlus + s.phaseMinus) / 2;
  tPerT_ = S * c / 2;
  tPerX_ = D / 2;
}

// a = c' t' - x' and b = c' t' + x': the Lorentz part uses c, the profile
// arguments the phase speed c'.
LineDisplacement LineEvaluator::profiles(double x, double t, bool exchanged) const {
  const double xp = xPrime(x, t);
  const double ctp = phaseSpeed_ * tPrime(x, t);
  const double a = ctp - xp;
  const double b = ctp + xp;
  const ProfileContext& k = context_;
  if (!exchanged) {
    return {mainMinus_(k, a) - mainPlus_(k, b), companionMinus_(k, a) - companionPlus_(k, b)};
  }
  return {mainPlus_(k, a) - mainMinus_(k, b), companionPlus_(k, a) - companionMinus_(k, b)};
}

LineDisplacement LineEvaluator::at(double x, double t) const {
  if (show_ != 1) return profiles(x, t, false);
  // Show 2: a central wave, divided by the signed distance from the centre;
  // the centre itself is evaluated 0.05 units to its right.
  double r = (x - origin_) / contraction_;
  if (r == 0) {
    x = origin_ + CentreOffset;
    r = CentreOffset / contraction_;
  }
  LineDisplacement d = profiles(x, t, r < 0);
  d.y = d.y / r;
  d.z = d.z / r;
  return d;
}

void updateOrigins(ProgramState& ps, double t) {
  for (SystemLine& s : ps.line.systems) s.origin = s.velocity * t + s.offset;
}

LineDisplacement lineDisplacement(const ProgramState& ps, int system, double x, double t, int show,
                                  const WaveSlots& slots) {
  return LineEvaluator(ps, system, show, slots).at(x, t);
}

void boostAboutRedUnit(ProgramState& ps, int system, const LineStep& step, int sign) {
  SystemLine& s = ps.line.systems[idx(system)];
  const double t = ps.loop.simTime;
  const double xr = ps.marks.redUnitPosition;
  const double dv = sign > 0 ? step.dv : -step.dv;

  // The event (X, t) of the red unit keeps its a and b: the phases absorb
  // the change of the factors there.
  const double X = s.velocity * t + s.offset + s.contraction * xr;
  s.origin = X;
  const double w = X - (X - dv * t) / step.bStep;
  const double V = c * (t - (t - dv * X / (c * c)) / step.bStep);
  s.phaseMinus += (V - w) * s.factorMinus;
  s.phasePlus += (w + V) * s.factorPlus;
  if (sign > 0) {
    s.factorMinus *= step.sStep;
    s.factorPlus *= step.rStep;
  } else {
    s.factorMinus *= step.rStep;
    s.factorPlus *= step.sStep;
  }
  const double bOld = s.contraction;
  const double bNew = 2 / (s.factorMinus + s.factorPlus);
  const double fm2 = s.factorMinus * s.factorMinus;
  const double vNew = c * (fm2 - 1) / (fm2 + 1);
  s.offset = (s.velocity - vNew) * t + s.offset + (bOld - bNew) * xr;
  s.velocity = vNew;
  s.contraction = bNew;
}

void snapToRest(ProgramState& ps, int system) {
  SystemLine& s = ps.line.systems[idx(system)];
  const double t = ps.loop.simTime;
  const double xr = ps.marks.redUnitPosition;
  const double v = s.velocity;
  const double b = s.contraction;

  const double X = v * t + s.offset + b * xr;
  const double V = c * (t - (t + v * X / (c * c)) / b);
  const double w = X - (X + v * t) / b;
  s.phaseMinus += (V - w) * s.factorMinus;
  s.phasePlus += (w + V) * s.factorPlus;
  s.factorMinus = s.factorPlus = s.contraction = 1;
  ps.line.steps[idx(system)] = lineStepKind1(1.0);
  s.offset = v * t + s.offset + (b - 1) * xr;
  s.velocity = 0;
}

void alignSystems(ProgramState& ps) {
  ps.loop.simTime = 0;
  const double xr = ps.marks.redUnitPosition;
  for (SystemLine& s : ps.line.systems) {
    const double b = s.contraction;
    s.offset = xr - b * xr;
    const double X = xr;
    const double q = X - xr / b;
    const double p = s.velocity * X / (c * b);
    s.phaseMinus = p - q;
    s.phasePlus = q + p;
  }
}

void copySystem(ProgramState& ps, int from, int to) {
  const SystemLine& a = ps.line.systems[idx(from)];
  SystemLine& b = ps.line.systems[idx(to)];
  b.velocity = a.velocity;
  b.factorMinus = a.factorMinus;
  b.factorPlus = a.factorPlus;
  b.phaseMinus = a.phaseMinus;
  b.phasePlus = a.phasePlus;
  b.offset = a.offset;
  b.contraction = a.contraction;
}

void moveRelativeOrigin(ProgramState& ps, int direction) {
  const double P = ps.wave.wavePeriods[idx(ps.wave.waveIndex)];
  const double L = stringLength(ps, ps.wave.halfPeriodsShown);
  double& xr = ps.marks.redUnitPosition;

  const double n = rha(80 * xr / P);
  xr = (n + direction) * P / 80;
  if (direction > 0 && xr > L) xr = L;
  if (ps.show.showIndex == ShowLineWave) {
    if (xr < 0) xr = 0;
  } else {
    if (xr < -L) xr = -L;
    if (std::fabs(xr) < P / 160) xr = 0;
  }
  if (direction < 0 && xr > L) xr = L;

  // The red cross of the space shows follows on its radius.
  RedCross& cross = ps.marks.redCross;
  cross.radius = xr;
  cross.x = xr * cross.cosAngle;
  cross.y = xr * cross.sinAngle;
}

void putLineSystemsAtRest(ProgramState& ps) {
  ps.line.systems.fill(SystemLine{});
  ps.line.steps.fill(lineStepKind0());
  // At rest with the latches set, as after start-up: the first step then
  // moves the system. A clear latch would take the first step's speed,
  // which rounds to just under a0, for a crossing of zero and stop it.
  ps.systems.lineRestLatch = {true, true, true};
}

void refreshFrameLengths(ProgramState& ps) {
  LineMotion& l = ps.line;
  l.profileOuterRadius = stringLength(ps, ps.wave.halfPeriodsShown);
  l.profileInnerRadius = stringLength(ps, ps.wave.innerHalfPeriods);
  framePhaseSpeed(ps);
}

void fillAmplitudeTables(ProgramState& ps) {
  MediumState& m = ps.medium;
  for (AmplitudeTable* table :
       {&m.amplitudeA1, &m.amplitudeA2, &m.drawnAmplitudeA1, &m.drawnAmplitudeA2}) {
    for (auto& show : (*table)[0]) show.fill(1.0);
    for (auto& show : (*table)[1]) show.fill(0.2);
  }
  for (std::size_t show = 0; show < m.amplitudeA1[0].size(); ++show) {
    m.amplitudeA1[0][show][0] = 0.4;
    m.amplitudeA2[0][show][0] = 0.4;
  }
}

void recomputeDisplayedAmplitudes(ProgramState& ps) {
  LineShowState& l = ps.lineShow;
  const int show = ps.show.showIndex;
  if (ps.medium.dispersive) {
    const double A = ps.medium.amplitudeCoefficient;
    const double k = ps.medium.angularFrequency;
    l.yAmplitude = show == ShowLineWave ? A * k * k : A * k;
    l.zAmplitude = l.yAmplitude;
    return;
  }
  const std::size_t shape = idx(ps.wave.waveIndex);
  const auto& scale = ps.screen.amplitudeScale;  // sA for the companion, sB for the main
  l.yAmplitude = scale[1] * amplitudeTable(ps, 1)[0][idx(show)][shape];
  l.zAmplitude = scale[0] * amplitudeTable(ps, 0)[0][idx(show)][shape];
}

void stepAmplitudeComponent(ProgramState& ps, int component, int sign) {
  const std::size_t kind = isSpaceShow(ps.show.showIndex) && ps.show.planeWave ? 1 : 0;
  double& factor =
      amplitudeTable(ps, component)[kind][idx(ps.show.showIndex)][idx(ps.wave.waveIndex)];
  factor = std::clamp(factor + sign * AmplitudeStep, 0.0, AmplitudeMax);
  recomputeDisplayedAmplitudes(ps);
}

}  // namespace rw
