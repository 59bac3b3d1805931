// Extended precision from two doubles: a value carried as the unevaluated
// sum hi + lo, about 106 significant bits, for machines whose long double is
// no fast extended type (on WebAssembly it is a 128-bit type computed in
// software). It is built from plain IEEE double additions and products only,
// so it gives the same bits on every machine.
//
// Every step is written as its own statement: the error terms rely on the
// exact rounding of each double operation.
#pragma once

#include <cmath>

namespace rw {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;  // |lo| <= half an ulp of hi
};

namespace double_double_detail {

// a + b = s + e exactly, whatever the magnitudes.
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  const double eb = b - bv;
  const double ea = a - av;
  return {s, ea + eb};
}

// a + b = s + e exactly, given |a| >= |b| or a == 0.
inline DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  const double t = s - a;
  return {s, b - t};
}

// a = hi + lo with hi holding the upper 26 bits, so that products of the
// halves are exact.
inline DoubleDouble split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double u = t - a;
  const double hi = t - u;
  return {hi, a - hi};
}

// a * b = p + e exactly (Dekker's product, no fused multiply-add needed).
inline DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble as = split(a);
  const DoubleDouble bs = split(b);
  const double hh = as.hi * bs.hi;
  const double hl = as.hi * bs.lo;
  const double lh = as.lo * bs.hi;
  const double ll = as.lo * bs.lo;
  const double e1 = hh - p;
  const double e2 = e1 + hl;
  const double e3 = e2 + lh;
  return {p, e3 + ll};
}

}  // namespace double_double_detail

inline DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }

inline DoubleDouble operator+(DoubleDouble a, double b) {
  const DoubleDouble s = double_double_detail::twoSum(a.hi, b);
  const double lo = s.lo + a.lo;
  return double_double_detail::quickTwoSum(s.hi, lo);
}

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  const DoubleDouble s = twoSum(a.hi, b.hi);
  const DoubleDouble t = twoSum(a.lo, b.lo);
  const double l1 = s.lo + t.hi;
  const DoubleDouble u = quickTwoSum(s.hi, l1);
  const double l2 = u.lo + t.lo;
  return quickTwoSum(u.hi, l2);
}

inline DoubleDouble operator-(DoubleDouble a, double b) { return a + -b; }
inline DoubleDouble operator-(double a, DoubleDouble b) { return -b + a; }

inline DoubleDouble operator*(DoubleDouble a, double b) {
  const DoubleDouble p = double_double_detail::twoProduct(a.hi, b);
  const double cross = a.lo * b;
  const double lo = p.lo + cross;
  return double_double_detail::quickTwoSum(p.hi, lo);
}

// Truncated toward zero, as a cast of the exact sum would be. When hi is not
// a whole number, the nearest whole number is at least an ulp of hi away and
// lo (at most half an ulp) cannot cross it; when hi is whole, the sign of lo
// says on which side of it the value lies.
inline int truncToInt(DoubleDouble v) {
  double t = std::trunc(v.hi);
  if (t == v.hi) {
    if (v.hi > 0 && v.lo < 0) t -= 1;
    if (v.hi < 0 && v.lo > 0) t += 1;
  }
  return static_cast<int>(t);
}

}  // namespace rw
