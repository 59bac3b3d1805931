// The motion of one reference system in the plane (shows 3 to 7): the
// Lorentz transformation between the grid and the system, kept with its
// inverse, the direction and size of the acceleration step, and the
// velocities and angles derived from them. Coordinates are ordered (x, y, t).
#pragma once

#include <array>

#include "waves/line_wave.h"
#include "waves/units.h"

namespace rw {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

inline constexpr Mat3 Identity3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// Whole-degree steps of the acceleration direction; 180 of them make half a
// turn.
inline constexpr int DirectionStepsPerHalfTurn = 180;
// The acceleration direction snaps onto the grey stroke within half a step.
inline constexpr double DirectionSnapTolerance = Pi / 360;
// No step may carry a system to this fraction of c or beyond.
inline constexpr double SpeedLimitRatio = 0.99999;

// a * b, each entry summed over k = 0, 1, 2 in that order.
Mat3 multiply(const Mat3& a, const Mat3& b);
Vec3 multiply(const Mat3& a, const Vec3& v);
Mat3 subtract(const Mat3& a, const Mat3& b);

// R(angle) = [[cos, sin, 0], [-sin, cos, 0], [0, 0, 1]]: components along
// the direction `angle` and the one a quarter turn further.
Mat3 rotationMatrix(double angle);

// The boost of one step along x, of size dv with contraction bs: sign +1
// gives B+ (the new frame moves at +dv in the old one), -1 gives B-, its
// inverse.
Mat3 stepBoost(double dv, double bs, int sign);

struct PlaneMotion {
  Mat3 toSystem = Identity3;  // N: grid event G has system coordinates N*G + O
  Mat3 toGrid = Identity3;    // M = N^-1, kept alongside
  Vec3 shift{};               // O

  int accelAngleIndex = 0;           // whole degrees, -180..180
  double accelAngle = 0.0;           // theta_a, in the system's own axes
  Mat3 rotation = Identity3;         // R(theta_a)
  Mat3 rotationInverse = Identity3;  // R(-theta_a)

  double planeStep = 0.0;             // dv
  double planeStepContraction = 1.0;  // bs = sqrt(1 - dv^2/c^2)
  Mat3 boostPlus = Identity3;         // B+
  Mat3 boostMinus = Identity3;        // B-
  Mat3 accelPlus = Identity3;         // A+ = R(-theta_a) B+ R(theta_a)
  Mat3 accelMinus = Identity3;        // A- = R(-theta_a) B- R(theta_a)

  std::array<double, 2> velocityOnGrid{};        // u, of the system on the grid
  std::array<double, 2> oppositeGridVelocity{};  // w, minus the grid's velocity in the system
  double speed = 0.0;                            // |u|
  double planeContraction = 1.0;                 // b = sqrt(1 - |u|^2/c^2)
  double velocityAngle = 0.0;                    // theta_u
  double oppositeGridAngle = 0.0;                // theta_w
};

template <typename V>
void visitFields(const PlaneMotion& m, V& v) {
  v("toSystem", m.toSystem);
  v("toGrid", m.toGrid);
  v("shift", m.shift);
  v("accelAngleIndex", m.accelAngleIndex);
  v("accelAngle", m.accelAngle);
  v("rotation", m.rotation);
  v("rotationInverse", m.rotationInverse);
  v("planeStep", m.planeStep);
  v("planeStepContraction", m.planeStepContraction);
  v("boostPlus", m.boostPlus);
  v("boostMinus", m.boostMinus);
  v("accelPlus", m.accelPlus);
  v("accelMinus", m.accelMinus);
  v("velocityOnGrid", m.velocityOnGrid);
  v("oppositeGridVelocity", m.oppositeGridVelocity);
  v("speed", m.speed);
  v("planeContraction", m.planeContraction);
  v("velocityAngle", m.velocityAngle);
  v("oppositeGridAngle", m.oppositeGridAngle);
}

// A system at rest with the grid, axes along the grid's, step a0 along x.
PlaneMotion planeMotionAtRest();

// Sets the step size dv, its contraction and the four step matrices.
void setPlaneStep(PlaneMotion& m, double dv);
// Sets theta_a, R(theta_a) and its inverse, and A+ and A-.
void setAccelAngle(PlaneMotion& m, double angle);
// u, w, |u| and b from the current matrices.
void deriveVelocities(PlaneMotion& m);
// theta_u and theta_w, only while the system moves.
void refreshVelocityAngles(PlaneMotion& m);

struct GridEvent {
  double x = 0.0;  // X
  double y = 0.0;  // Y
  double t = 0.0;  // T, the system's own time there
};

// The grid position of the system point (x, y) when the grid time is t,
// and the system time at that event.
GridEvent toGridEvent(const PlaneMotion& m, double x, double y, double t);

}  // namespace rw
