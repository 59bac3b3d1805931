/*
 * Provides 3x3 matrix helpers and keeps the parts of a PlaneMotion consistent. setPlaneStep and
 * setAccelAngle each rebuild their own matrices, then both recompose A+ and A-. deriveVelocities
 * reads the velocities from the third columns of M and N. refreshVelocityAngles reads those stored
 * velocities, so it must follow deriveVelocities. toGridEvent solves G = M(S - O) for a system
 * point at a given grid time.
 */
#include "kinematics/plane_motion.h"

#include <cmath>

namespace rw {

namespace {

constexpr double c = WaveSpeed;

// A+ and A- conjugate the x boost by the rotation so it acts along theta_a. Both setters call
// this, so neither may leave the composites stale.
void refreshAccelMatrices(PlaneMotion& m) {
  m.accelPlus = multiply(multiply(m.rotationInverse, m.boostPlus), m.rotation);
  m.accelMinus = multiply(multiply(m.rotationInverse, m.boostMinus), m.rotation);
}

}  // namespace

Mat3 multiply(const Mat3& a, const Mat3& b) {
  Mat3 r{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
  }
  return r;
}

Vec3 multiply(const Mat3& a, const Vec3& v) {
  Vec3 r{};
  for (std::size_t i = 0; i < 3; ++i) r[i] = a[i][0] * v[0] + a[i][1] * v[1] + a[i][2] * v[2];
  return r;
}

Mat3 subtract(const Mat3& a, const Mat3& b) {
  Mat3 r{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) r[i][j] = a[i][j] - b[i][j];
  }
  return r;
}

Mat3 rotationMatrix(double angle) {
  const double co = std::cos(angle);
  const double si = std::sin(angle);
  return {{{co, si, 0.0}, {-si, co, 0.0}, {0.0, 0.0, 1.0}}};
}

Mat3 stepBoost(double dv, double bs, int sign) {
  // B+ and B- differ only in the sign of v. With bs = sqrt(1 - dv^2/c^2), their product is the
  // identity, since (1 - v^2/c^2)/bs^2 = 1.
  const double v = sign > 0 ? -dv : dv;
  return {{{1 / bs, 0.0, v / bs}, {0.0, 1.0, 0.0}, {v / (c * c * bs), 0.0, 1 / bs}}};
}

PlaneMotion planeMotionAtRest() {
  PlaneMotion m;
  setPlaneStep(m, BaseAccelStep);
  return m;
}

void setPlaneStep(PlaneMotion& m, double dv) {
  m.planeStep = dv;
  // Needs |dv| < c, or the square root is of a negative number.
  m.planeStepContraction = std::sqrt(1 - dv * dv / (c * c));
  m.boostPlus = stepBoost(dv, m.planeStepContraction, +1);
  m.boostMinus = stepBoost(dv, m.planeStepContraction, -1);
  refreshAccelMatrices(m);
}

void setAccelAngle(PlaneMotion& m, double angle) {
  m.accelAngle = angle;
  m.rotation = rotationMatrix(angle);
  m.rotationInverse = rotationMatrix(-angle);
  refreshAccelMatrices(m);
}

void deriveVelocities(PlaneMotion& m) {
  const Mat3& M = m.toGrid;
  const Mat3& N = m.toSystem;
  // The time column of M is the grid displacement per unit system time at a fixed system point, so
  // dividing by M[2][2] gives that point's grid velocity.
  m.velocityOnGrid = {M[0][2] / M[2][2], M[1][2] / M[2][2]};
  m.oppositeGridVelocity = {-N[0][2] / N[2][2], -N[1][2] / N[2][2]};
  const double ux = m.velocityOnGrid[0];
  const double uy = m.velocityOnGrid[1];
  m.speed = std::sqrt(ux * ux + uy * uy);
  m.planeContraction = std::sqrt(1 - m.speed * m.speed / (c * c));
}

void refreshVelocityAngles(PlaneMotion& m) {
  // The negated test also returns on NaN; at rest the previous angles are kept.
  if (!(m.speed > 0)) return;
  m.velocityAngle = std::atan2(m.velocityOnGrid[1], m.velocityOnGrid[0]);
  m.oppositeGridAngle = std::atan2(m.oppositeGridVelocity[1], m.oppositeGridVelocity[0]);
}

GridEvent toGridEvent(const PlaneMotion& m, double x, double y, double t) {
  const Mat3& M = m.toGrid;
  const Vec3& O = m.shift;
  const double dx = x - O[0];
  const double dy = y - O[1];
  // The third row of G = M(S - O) is solved for l, the system time less O[2], that makes the grid
  // time equal t.
  const double l = (t - dx * M[2][0] - dy * M[2][1]) / M[2][2];
  return {dx * M[0][0] + dy * M[0][1] + l * M[0][2], dx * M[1][0] + dy * M[1][1] + l * M[1][2],
          l + O[2]};
}

}  // namespace rw
