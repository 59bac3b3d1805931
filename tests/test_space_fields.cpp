#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "commands/show_commands.h"
#include "commands/start_up.h"
#include "state/button_ids.h"
#include "test_support.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

constexpr double Pi = 3.141592653589793;
constexpr double K0 = 1.1780972450961724;  // 1.5 pi/4, the tables' wave number
constexpr double Degree = 0.017453292519943295;

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// ---------------------------------------------------------------------------
// Radial roots

// x times the spherical Bessel functions j1, j2, j3 in closed form; the
// factor x keeps the signs and spares a division.
double xj(int n, double x) {
  const double s = std::sin(x);
  const double c = std::cos(x);
  if (n == 1) return s / x - c;
  if (n == 2) return (3 / (x * x) - 1) * s - 3 * c / x;
  return (15 / (x * x * x) - 6 / x) * s - (15 / (x * x) - 1) * c;
}

// The positive zeros of j_n below `limit`, by a scan for sign changes and
// bisection to the last bit: a method unrelated to the fixed-point
// iteration of the program.
std::vector<double> besselZeros(int n, double limit) {
  std::vector<double> zeros;
  const double step = 0.05;
  for (double a = 1.0; a < limit; a += step) {
    double lo = a;
    double hi = a + step;
    if ((xj(n, lo) > 0) == (xj(n, hi) > 0)) continue;
    for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
      const double mid = 0.5 * (lo + hi);
      if ((xj(n, mid) > 0) == (xj(n, lo) > 0)) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    zeros.push_back(0.5 * (lo + hi));
  }
  return zeros;
}

TEST(RadialRoots, MatchPublishedZerosOfSphericalBesselFunctions) {
  test::Harness h;
  buildRadialRoots(h.ps);
  const auto& roots = h.ps.spaceFields.radialRoots;

  // First five zeros of j1, j2 and j3 as tabulated (Abramowitz and Stegun,
  // table 10.6).
  const double j1[] = {4.493409457909064, 7.725251836937707, 10.904121659428900, 14.066193912831473,
                       17.220755271930768};
  const double j2[] = {5.763459196894550, 9.095011330476355, 12.322940970566582, 15.514603010886749,
                       18.689036355362822};
  const double j3[] = {6.987932000500520, 10.417118547379365, 13.698023153249249,
                       16.923621285213841, 20.121806174453820};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(roots[0][i + 1], j1[i], 1e-9) << i;
    EXPECT_NEAR(roots[1][i + 1], j2[i], 1e-9) << i;
    EXPECT_NEAR(roots[3][i + 1], j3[i], 1e-9) << i;
  }

  // Every entry against the bisection: row 0 holds 99 zeros of j1, rows 1
  // and 3 98 zeros of j2 and j3; entry 0 is 0 and the last entry of rows
  // 1-3 stays 0.
  const std::vector<double> z1 = besselZeros(1, 320);
  const std::vector<double> z2 = besselZeros(2, 320);
  const std::vector<double> z3 = besselZeros(3, 320);
  ASSERT_GE(z1.size(), 99u);
  ASSERT_GE(z2.size(), 98u);
  ASSERT_GE(z3.size(), 98u);
  for (std::size_t row = 0; row < 4; ++row) EXPECT_EQ(roots[row][0], 0.0);
  for (std::size_t i = 1; i < 100; ++i) EXPECT_NEAR(roots[0][i], z1[i - 1], 1e-9) << i;
  for (std::size_t i = 1; i < 99; ++i) {
    EXPECT_NEAR(roots[1][i], z2[i - 1], 1e-9) << i;
    EXPECT_NEAR(roots[3][i], z3[i - 1], 1e-9) << i;
  }
  EXPECT_EQ(roots[2], roots[1]);
  for (std::size_t row = 1; row < 4; ++row) EXPECT_EQ(roots[row][99], 0.0);
}

// ---------------------------------------------------------------------------
// Remembered sub-show values

TEST(SubShowTable, DefaultsOfBothMedia) {
  test::Harness h;
  fillSubShowTable(h.ps);
  const SubShowTable& t = h.ps.medium.subShowTable;
  struct Case {
    int medium, subShow, show;
    double A;
    int count;
  };
  // Show indices: 2 = Show 3, ..., 6 = Show 7.
  const Case cases[] = {
      {0, 0, 0, 2.0, 2},   {0, 4, 1, 2.0, 2}, {0, 0, 2, 0.625, 1}, {0, 2, 2, 0.625, 1},
      {0, 3, 2, 1.625, 1}, {0, 4, 2, 2.0, 1}, {0, 1, 3, 0.8, 2},   {0, 4, 3, 0.8, 2},
      {0, 0, 4, 2.0, 2},   {0, 1, 4, 1.0, 2}, {0, 3, 4, 2.5, 2},   {0, 3, 5, 5.0, 2},
      {0, 2, 5, 2.0, 2},   {0, 0, 6, 5.0, 2}, {0, 4, 6, 5.0, 2},   {1, 0, 6, 2.5, 2},
      {1, 1, 6, 5.0, 2},   {1, 4, 6, 1.0, 2}, {1, 4, 2, 1.0, 1},   {1, 0, 0, 1.0, 2},
      {1, 0, 1, 1.0, 2},   {1, 1, 0, 2.0, 2}, {1, 3, 2, 1.625, 1}, {1, 3, 5, 5.0, 2},
  };
  for (const Case& c : cases) {
    const SubShowEntry& e = t[ix(c.medium)][ix(c.subShow)][ix(c.show)];
    SCOPED_TRACE(testing::Message() << c.medium << "/" << c.subShow << "/" << c.show);
    EXPECT_EQ(e.angularFrequency, K0);
    EXPECT_EQ(e.amplitudeCoefficient, c.A);
    EXPECT_EQ(e.centralPeriodCount, c.count);
  }
}

// ---------------------------------------------------------------------------
// Field evaluation

class SpaceFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }

  // The frame preamble for a show and sub-show, then the field of the frame.
  SpaceField field(int show, int subShow, int planeWave = 0) {
    ShowState& s = h.ps.show;
    s.showIndex = show;
    s.subShow = subShow;
    s.planeWave = planeWave;
    s.profileRow = profileRowFor(show, subShow);
    refreshWaveSlots(h.ps);
    refreshFrameLengths(h.ps);
    computeWaveRadii(h.ps);
    return SpaceField(h.ps, show);
  }

  test::Harness h;
};

// Harmonic terms as the notation of the field formulas defines them, with
// the component rule applied.
struct Terms {
  double r, r2, cm, cp, sm, sp;
};
Terms terms(double x, double y, double ct, double k, int mode) {
  Terms t{};
  t.r = std::sqrt(x * x + y * y);
  t.r2 = x * x + y * y;
  if (t.r == 0) {
    t.r = 0.05;
    t.r2 = 0.0025;
  }
  const double u = ct - t.r;
  const double w = ct + t.r;
  t.cm = std::cos(k * u);
  t.cp = std::cos(k * w);
  t.sm = std::sin(k * u);
  t.sp = std::sin(k * w);
  if (mode == 0) t.sp = t.cp = 0;
  if (mode == 1) t.sm = t.cm = 0;
  return t;
}

// The transverse value v of sub-shows .1-.3 with the poles along theta.
double transverseValue(int subShow, double x, double y, double ct, double k, int mode,
                       double theta) {
  const Terms t = terms(x, y, ct, k, mode);
  const double P = x * std::cos(theta) + y * std::sin(theta);
  const double Q = -x * std::sin(theta) + y * std::cos(theta);
  if (subShow == 1) {
    const double a0 = (t.cm - t.cp) / t.r - k * (t.sm + t.sp);
    const double b0 = (t.sm - t.sp) / t.r + k * (t.cm + t.cp);
    return (a0 * P + b0 * Q) / t.r2;
  }
  if (subShow == 2) return ((t.cm - t.cp) / t.r - k * (t.sm + t.sp)) * P / t.r2;
  const double alpha = 3 / t.r2 - k * k;
  const double gamma = 3 * k / t.r;
  const double L = (t.cm - t.cp) * alpha - (t.sm + t.sp) * gamma;
  const double M = (t.sm - t.sp) * alpha + (t.cm + t.cp) * gamma;
  return (P * Q * L - (P * P - Q * Q) * M * 0.5) / (t.r * t.r2);
}

TEST_F(SpaceFieldsTest, RotatingAndDipoleWavesMoveDiagonallyInShow3AndLiftInShows5To7) {
  const double theta = 45 * Pi / 180;  // the default dipole direction
  const double A = h.ps.medium.amplitudeCoefficient;
  const double k = h.ps.medium.angularFrequency;
  const struct {
    double x, y, ct;
  } points[] = {{1.3, -0.7, 0.37}, {-2.1, 0.4, 3.9}, {0.2, 0.9, -1.25}};
  for (int mode = 0; mode < 3; ++mode) {
    h.ps.wave.componentMode = mode;
    for (int show : {2, 4, 5, 6}) {
      for (int subShow = 1; subShow < 4; ++subShow) {
        const SpaceField f = field(show, subShow);
        for (const auto& p : points) {
          SCOPED_TRACE(testing::Message() << "mode " << mode << " show " << show << " sub "
                                          << subShow << " at " << p.x << "," << p.y);
          const double v = transverseValue(subShow, p.x, p.y, p.ct, k, mode, theta);
          const SpaceDisplacement got = spaceDisplacement(f, 0, p.x, p.y, p.ct);
          EXPECT_DOUBLE_EQ(got.d, v * A);
          if (show == 2) {
            EXPECT_EQ(got.e, got.d);
          } else {
            EXPECT_EQ(got.e, 0.0);
          }
        }
      }
    }
  }
}

// The transverse waves are derivatives of the spherical waves
// phi = (cm - cp)/r and psi = (sm - sp)/r: the dipole is -d(phi)/dP, the
// two-pole wave adds -d(psi)/dQ, the four-pole wave is
// d2(phi)/dPdQ - (d2(psi)/dP2 - d2(psi)/dQ2)/2.
TEST_F(SpaceFieldsTest, TransverseWavesAreDerivativesOfSphericalWaves) {
  const double k = h.ps.medium.angularFrequency;
  const double A = h.ps.medium.amplitudeCoefficient;
  const double ct = 0.37;
  const double x = 1.3;
  const double y = -0.7;
  const double c = std::cos(45 * Pi / 180);
  const double s = std::sin(45 * Pi / 180);
  const auto spherical = [&](bool sine) {
    return [=](double X, double Y) {
      const double r = std::sqrt(X * X + Y * Y);
      const double u = k * (ct - r);
      const double w = k * (ct + r);
      return sine ? (std::sin(u) - std::sin(w)) / r : (std::cos(u) - std::cos(w)) / r;
    };
  };
  const auto phi = spherical(false);
  const auto psi = spherical(true);
  const double hh = 1e-5;
  // Derivatives along the pole direction (P) and across it (Q).
  const auto dP = [&](auto f, double X, double Y) {
    return (f(X + hh * c, Y + hh * s) - f(X - hh * c, Y - hh * s)) / (2 * hh);
  };
  const auto dQ = [&](auto f, double X, double Y) {
    return (f(X - hh * s, Y + hh * c) - f(X + hh * s, Y - hh * c)) / (2 * hh);
  };
  const double dipole = -dP(phi, x, y);
  const double twoPoles = dipole - dQ(psi, x, y);
  const double g = 1e-3;
  const auto dPP = [&](auto f) {
    return (f(x + g * c, y + g * s) - 2 * f(x, y) + f(x - g * c, y - g * s)) / (g * g);
  };
  const auto dQQ = [&](auto f) {
    return (f(x - g * s, y + g * c) - 2 * f(x, y) + f(x + g * s, y - g * c)) / (g * g);
  };
  const auto dPQ = [&](auto f) {
    return (dQ(f, x + g * c, y + g * s) - dQ(f, x - g * c, y - g * s)) / (2 * g);
  };
  const double fourPoles = dPQ(phi) - (dPP(psi) - dQQ(psi)) / 2;

  EXPECT_NEAR(spaceDisplacement(field(4, 1), 0, x, y, ct).d, twoPoles * A, 1e-7);
  EXPECT_NEAR(spaceDisplacement(field(4, 2), 0, x, y, ct).d, dipole * A, 1e-7);
  EXPECT_NEAR(spaceDisplacement(field(4, 3), 0, x, y, ct).d, fourPoles * A, 1e-5);
}

// Show 4 moves each point along the gradient of a scalar wave: the
// spherical wave phi = (cm - cp)/r for .0 (d, e = -A grad phi), and the
// transverse values v of .1-.3 (poles fixed along x for .1 and .3, along
// theta for .2): A grad v, A grad v and -2A grad v.
TEST_F(SpaceFieldsTest, CompressionWavesAreGradientsOfScalarWaves) {
  const double k = h.ps.medium.angularFrequency;
  const double A = h.ps.medium.amplitudeCoefficient;
  const double theta = 45 * Pi / 180;
  const double ct = 0.37;
  const double hh = 1e-5;
  const auto grad = [&](auto f, double x, double y) {
    return SpaceDisplacement{(f(x + hh, y) - f(x - hh, y)) / (2 * hh),
                             (f(x, y + hh) - f(x, y - hh)) / (2 * hh)};
  };
  const auto phi = [&](double x, double y) {
    const Terms t = terms(x, y, ct, k, 2);
    return (t.cm - t.cp) / t.r;
  };
  for (const auto& [x, y] : {std::pair{1.3, -0.7}, std::pair{-0.4, 2.2}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    const std::function<double(double, double)> scalars[] = {
        phi,
        [&](double X, double Y) { return transverseValue(1, X, Y, ct, k, 2, 0.0); },
        [&](double X, double Y) { return transverseValue(2, X, Y, ct, k, 2, theta); },
        [&](double X, double Y) { return transverseValue(3, X, Y, ct, k, 2, 0.0); },
    };
    const double factors[] = {-A, A, A, -2 * A};
    for (int subShow = 0; subShow < 4; ++subShow) {
      const SpaceDisplacement want = grad(scalars[subShow], x, y);
      const SpaceDisplacement got = spaceDisplacement(field(3, subShow), 1, x, y, ct);
      EXPECT_NEAR(got.d, factors[subShow] * want.d, 1e-7) << subShow;
      EXPECT_NEAR(got.e, factors[subShow] * want.e, 1e-7) << subShow;
    }
  }
}

TEST_F(SpaceFieldsTest, CompressionValuesFollowTheFormulasInEachComponentMode) {
  const double A = h.ps.medium.amplitudeCoefficient;
  const double k = h.ps.medium.angularFrequency;
  const double x = 0.8;
  const double y = 1.1;
  const double ct = 2.6;
  for (int mode = 0; mode < 3; ++mode) {
    h.ps.wave.componentMode = mode;
    const Terms t = terms(x, y, ct, k, mode);
    // .0: g = (cm - cp)/r^2 - k (sm + sp)/r; mode 0 leaves cm/r^2 - k sm/r.
    const double g = (t.cm - t.cp) / t.r2 - k * (t.sm + t.sp) / t.r;
    if (mode == 0) {
      EXPECT_DOUBLE_EQ(g, t.cm / t.r2 - k * t.sm / t.r);
    } else if (mode == 1) {
      EXPECT_DOUBLE_EQ(g, -t.cp / t.r2 - k * t.sp / t.r);
    }
    const SpaceDisplacement s0 = spaceDisplacement(field(3, 0), 0, x, y, ct);
    EXPECT_DOUBLE_EQ(s0.d, x * g * A / t.r);
    EXPECT_DOUBLE_EQ(s0.e, y * g * A / t.r);

    // .3 with the auxiliary terms g2-g7.
    const double alpha = 3 / t.r2 - k * k;
    const double gamma = 3 * k / t.r;
    const double g2 = ((t.cm - t.cp) * alpha - (t.sm + t.sp) * gamma) / t.r;
    const double g3 = ((t.sm - t.sp) * alpha + (t.cm + t.cp) * gamma) / t.r;
    const double g4 = (2 * k * k - 5 / t.r2) * 3 / t.r;
    const double g5 = (15 / t.r2 - k * k) * k;
    const double g6 = ((t.cm - t.cp) * g4 + (t.sm + t.sp) * g5) / t.r2;
    const double g7 = ((t.sm - t.sp) * g4 - (t.cm + t.cp) * g5) / t.r2;
    const double x2 = x * x;
    const double y2 = y * y;
    const SpaceDisplacement s3 = spaceDisplacement(field(3, 3), 0, x, y, ct);
    EXPECT_DOUBLE_EQ(s3.d,
                     (2 * (x * g3 - y * g2) + x * (x2 - y2) * g7 - 2 * x2 * y * g6) / t.r2 * A);
    EXPECT_DOUBLE_EQ(s3.e,
                     (-2 * (x * g2 + y * g3) + y * (x2 - y2) * g7 - 2 * x * y2 * g6) / t.r2 * A);
  }
}

TEST_F(SpaceFieldsTest, CentreIsEvaluatedAtTheCentreOffset) {
  const double A = h.ps.medium.amplitudeCoefficient;
  const double k = h.ps.medium.angularFrequency;
  const double ct = 0.9;

  // Show 4 .1 at the origin: x = y = 0 leaves h = gr = 0, gp = gt = 1/r,
  // gq = -k, gs = k, with r = 0.05 and r^2 = 0.0025.
  const double r = 0.05;
  const double r2 = 0.0025;
  const double cm = std::cos(k * (ct - r));
  const double cp = std::cos(k * (ct + r));
  const double sm = std::sin(k * (ct - r));
  const double sp = std::sin(k * (ct + r));
  const SpaceDisplacement c1 = spaceDisplacement(field(3, 1), 0, 0.0, 0.0, ct);
  EXPECT_DOUBLE_EQ(c1.d, (sp * -k + sm * -k + cm * (1 / r) - cp * (1 / r)) / r2 * A);
  EXPECT_DOUBLE_EQ(c1.e, (sp * (-1 / r) + sm * (1 / r) + cm * k + cp * k) / r2 * A);
  EXPECT_TRUE(std::isfinite(spaceDisplacement(field(3, 3), 0, 0.0, 0.0, ct).d));

  // Show 3 .0 with shape 3, N0 = 0: the centre is drawn, as the point at
  // distance 0.05: e = (T(2(ct - 0.05)/5) - T(2(ct + 0.05)/5))/0.05 * A2.
  const SpaceDisplacement c0 = spaceDisplacement(field(2, 0), 0, 0.0, 0.0, ct);
  const double A2 = 0.5 * 1.0;  // F4 scale times the default factor
  const double want = (triangleWave(2 * (ct - r) / 5) - triangleWave(2 * (ct + r) / 5)) / r * A2;
  EXPECT_NE(want, 0.0);
  EXPECT_DOUBLE_EQ(c0.e, want);
  EXPECT_EQ(c0.d, 0.0);  // shape 3 has the zero companion
}

TEST_F(SpaceFieldsTest, CentralWavesAreCutBeyondTheOuterAndInsideTheInnerRadius) {
  const double ct = 0.37;
  const auto displaced = [&](const SpaceField& f, double x) {
    const SpaceDisplacement s = spaceDisplacement(f, 0, x, 0.0, ct);
    return s.d != 0 || s.e != 0;
  };

  // Harmonic radii in show 4: root(row 0, count)/k, the count of the table.
  {
    loadSubShowEntry(h.ps, h.ps.medium.subShowTable[0][0][3]);
    const SpaceField g = field(3, 0);
    const double R = h.ps.spaceFields.radialRoots[0][2] / K0;
    EXPECT_EQ(h.ps.spaceFields.harmonicOuterRadius, R);
    EXPECT_TRUE(displaced(g, R));
    EXPECT_FALSE(displaced(g, std::nextafter(R, 100.0)));
    EXPECT_TRUE(displaced(g, -R));
  }

  // Profile radii in show 3 .0: N p/2 = 2 x 10/2 with shape 3. With one
  // component the wave has no node at the cut.
  setComponentMode(h.ps, 0);
  h.ps.wave.innerHalfPeriods = 1;  // inner radius p/2 = 5
  const SpaceField f = field(2, 0);
  EXPECT_EQ(h.ps.line.profileOuterRadius, 10.0);
  EXPECT_TRUE(displaced(f, 10.0));
  EXPECT_FALSE(displaced(f, std::nextafter(10.0, 100.0)));
  EXPECT_TRUE(displaced(f, 5.0));
  EXPECT_FALSE(displaced(f, std::nextafter(5.0, 0.0)));
  EXPECT_FALSE(displaced(f, 0.0));
}

TEST_F(SpaceFieldsTest, PlaneWaveRunsAlongItsDirectionWithinItsHalfWidth) {
  const double ct = 1.7;
  const double beta = h.ps.marks.planeWaveAngle;
  const double A1 = 0.5 * 0.2;  // companion: F4 scale times the plane-wave factor
  const double A2 = 0.5 * 0.2;
  selectWave(h.ps, 10);  // shape 'a': 3 sin u with the companion 6 cos(u/2)
  const auto main = [](double u) { return 3 * std::sin(u); };
  const auto companion = [](double u) { return 6 * std::cos(u / 2); };

  const double x = 2.0;
  const double y = -1.5;
  const double s = x * std::cos(beta) + y * std::sin(beta);
  const double a1 = (companion(ct - s) - companion(ct + s)) * A1;
  const double a2 = (main(ct - s) - main(ct + s)) * A2;

  const SpaceDisplacement t = spaceDisplacement(field(2, 1, 1), 0, x, y, ct);
  EXPECT_DOUBLE_EQ(t.d, a1);
  EXPECT_DOUBLE_EQ(t.e, a2);

  // The compression show moves the point along the direction of propagation.
  const SpaceDisplacement c = spaceDisplacement(field(3, 1, 1), 0, x, y, ct);
  EXPECT_DOUBLE_EQ(c.d, (a1 + a2) * std::cos(beta));
  EXPECT_DOUBLE_EQ(c.e, (a1 + a2) * std::sin(beta));

  // Zero beyond |s| = L (2 half-periods of 4 pi: L = 4 pi), whatever the
  // distance across. One component, so that the wave has no node at L.
  setComponentMode(h.ps, 0);
  const SpaceField f = field(2, 0, 1);
  const double L = h.ps.line.profileOuterRadius;
  EXPECT_EQ(L, 4 * Pi);
  const double across = 7.0;
  const auto point = [&](double along) {
    return std::pair{along * std::cos(beta) - across * std::sin(beta),
                     along * std::sin(beta) + across * std::cos(beta)};
  };
  const auto [xin, yin] = point(L - 1e-9);
  const auto [xout, yout] = point(L + 1e-9);
  EXPECT_NE(spaceDisplacement(f, 0, xin, yin, ct).e, 0.0);
  EXPECT_EQ(spaceDisplacement(f, 0, xout, yout, ct).e, 0.0);
  EXPECT_EQ(spaceDisplacement(f, 0, xout, yout, ct).d, 0.0);

  // A system turned back to its central wave shows the spherical wave.
  setComponentMode(h.ps, 2);
  h.ps.systems.centralWave[1] = true;
  const SpaceField g = field(2, 0, 1);
  const double r = std::sqrt(x * x + y * y);
  const double sphericalE = (main(ct - r) - main(ct + r)) / r * (0.5 * 1.0);
  EXPECT_DOUBLE_EQ(spaceDisplacement(g, 1, x, y, ct).e, sphericalE);
  EXPECT_DOUBLE_EQ(spaceDisplacement(g, 0, x, y, ct).e, a2);
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(SpaceFieldsTest, SubShowKeyCyclesAndReloadsRememberedValues) {
  MediumState& m = h.ps.medium;
  field(4, 0);  // Show 5
  h.ps.medium.dispersive = true;
  m.subShowTable[0][0][4] = {0.9, 1.75, 3};
  const int subShows[] = {1, 2, 3, 0};
  const int rows[] = {0, 0, 2, 0};  // Show 5: j2 for the four poles, j1 otherwise
  for (int i = 0; i < 4; ++i) {
    nextSubShow(h.ps);
    EXPECT_EQ(h.ps.medium.dispersive, 0);
    EXPECT_EQ(h.ps.show.subShow, subShows[i]);
    EXPECT_EQ(h.ps.show.profileRow, rows[i]);
  }
  EXPECT_EQ(m.angularFrequency, 0.9);
  EXPECT_EQ(m.amplitudeCoefficient, 1.75);
  EXPECT_EQ(m.centralPeriodCount, 3);

  // In Show 4 the row is the sub-show itself, and .3 of other shows is row 2.
  h.ps.show.showIndex = ShowCompression;
  nextSubShow(h.ps);
  nextSubShow(h.ps);
  EXPECT_EQ(h.ps.show.profileRow, 2);
  nextSubShow(h.ps);
  EXPECT_EQ(h.ps.show.profileRow, 3);
  EXPECT_EQ(profileRowFor(5, 3), 2);
  EXPECT_EQ(profileRowFor(5, 2), 0);
}

TEST_F(SpaceFieldsTest, FrequencyOfOneShowIsNotSharedWithAnother) {
  field(4, 2);                                       // Show 5.2
  currentSubShowEntry(h.ps).angularFrequency = 2.0;  // what x/X write back
  const double before = h.ps.medium.subShowTable[0][2][5].angularFrequency;
  h.ps.show.showIndex = ShowDenseView;  // Show 6.2
  EXPECT_EQ(showSubShowEntry(h.ps).angularFrequency, before);
  EXPECT_EQ(before, K0);
  h.ps.show.showIndex = ShowObliqueView;
  EXPECT_EQ(showSubShowEntry(h.ps).angularFrequency, 2.0);

  // The plane wave of the dispersive medium has its own entry; the line
  // shows load the dispersive medium's sub-show 0.
  h.ps.show.planeWave = true;
  h.ps.medium.dispersive = true;
  EXPECT_EQ(&currentSubShowEntry(h.ps), &h.ps.medium.subShowTable[1][4][4]);
  h.ps.medium.dispersive = false;
  h.ps.show.showIndex = ShowCentralWaveOnLine;
  EXPECT_EQ(&showSubShowEntry(h.ps), &h.ps.medium.subShowTable[1][0][1]);
}

TEST_F(SpaceFieldsTest, PlaneWaveKeyTogglesAndClearsCentralWaves) {
  field(2, 2);
  h.ps.systems.centralWave = {1, 0, 1};
  const int lit = h.ps.show.buttonLit[button::PlaneWave];
  togglePlaneWave(h.ps);
  EXPECT_EQ(h.ps.show.planeWave, 1);
  EXPECT_EQ(h.ps.show.subShow, SubShowDipole);  // kept for the central waves
  EXPECT_EQ(h.ps.systems.centralWave, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(h.ps.show.buttonLit[button::PlaneWave], 1 - lit);
  togglePlaneWave(h.ps);
  EXPECT_EQ(h.ps.show.planeWave, 0);
}

TEST_F(SpaceFieldsTest, CentralWaveTogglesKeepOnePlaneWaveShown) {
  field(2, 0, 1);
  auto& central = h.ps.systems.centralWave;
  toggleCentralWave(h.ps, 0);  // S1's plane wave is still shown
  EXPECT_EQ(central[0], 1);
  toggleCentralWave(h.ps, 1);  // would leave no plane wave: refused
  EXPECT_EQ(central[1], 0);
  toggleCentralWave(h.ps, 0);  // clearing is always allowed
  EXPECT_EQ(central[0], 0);
  h.ps.systems.waveVisible = {1, 0, 0};
  toggleCentralWave(h.ps, 0);  // the only shown wave
  EXPECT_EQ(central[0], 0);
}

TEST_F(SpaceFieldsTest, PlaneWaveAngleStopsAtRightAnglesAndSnapsToZero) {
  double& beta = h.ps.marks.planeWaveAngle;
  EXPECT_EQ(beta, -Pi / 6);
  turnPlaneWave(h.ps, +1);
  EXPECT_DOUBLE_EQ(beta, -29 * Degree);
  for (int i = 0; i < 29; ++i) turnPlaneWave(h.ps, +1);
  EXPECT_EQ(beta, 0.0);  // rounding left a residue below half a degree
  for (int i = 0; i < 200; ++i) turnPlaneWave(h.ps, +1);
  EXPECT_EQ(beta, Pi / 2);
  EXPECT_EQ(h.ps.marks.planeWaveSin, 1.0);
  for (int i = 0; i < 400; ++i) turnPlaneWave(h.ps, -1);
  EXPECT_EQ(beta, -Pi / 2);

  beta = 0.6 * Degree;  // one step back lands within half a degree of 0
  turnPlaneWave(h.ps, -1);
  EXPECT_EQ(beta, 0.0);
  EXPECT_EQ(h.ps.marks.planeWaveCos, 1.0);
  beta = 1.6 * Degree;  // 0.6 degrees: kept
  turnPlaneWave(h.ps, -1);
  EXPECT_NEAR(beta, 0.6 * Degree, 1e-15);

  double& theta = h.ps.marks.dipoleAngle;
  for (int i = 0; i < 60; ++i) turnDipole(h.ps, +1);
  EXPECT_EQ(theta, 90.0);
  for (int i = 0; i < 200; ++i) turnDipole(h.ps, -1);
  EXPECT_EQ(theta, -90.0);
  EXPECT_EQ(h.ps.marks.dipoleSin, -1.0);
}

TEST_F(SpaceFieldsTest, InnerAndOuterCountsNeverMeet) {
  MediumState& m = h.ps.medium;
  field(3, 0);  // Show 4: the harmonic counts
  m.centralPeriodCount = 3;
  for (int i = 0; i < 5; ++i) removeInnerPeriod(h.ps);
  EXPECT_EQ(m.centralInnerCount, 2);
  for (int i = 0; i < 5; ++i) decreaseHarmonicPeriods(h.ps);
  EXPECT_EQ(m.centralPeriodCount, 3);
  restoreInnerPeriod(h.ps);
  decreaseHarmonicPeriods(h.ps);
  decreaseHarmonicPeriods(h.ps);
  EXPECT_EQ(m.centralInnerCount, 1);
  EXPECT_EQ(m.centralPeriodCount, 2);
  for (int i = 0; i < 5; ++i) restoreInnerPeriod(h.ps);
  EXPECT_EQ(m.centralInnerCount, 0);

  // Show 3 .0: the profile counts N and N0.
  WaveSelection& w = h.ps.wave;
  field(2, 0);
  w.halfPeriodsShown = 4;
  for (int i = 0; i < 6; ++i) removeInnerPeriod(h.ps);
  EXPECT_EQ(w.innerHalfPeriods, 3);
  for (int i = 0; i < 6; ++i) restoreInnerPeriod(h.ps);
  EXPECT_EQ(w.innerHalfPeriods, 0);
}

TEST_F(SpaceFieldsTest, MorePeriodsStopWhenTheWaveFillsTheWindow) {
  MediumState& m = h.ps.medium;
  field(3, 0);  // Show 4.0
  loadSubShowEntry(h.ps, m.subShowTable[0][0][3]);
  const double k = m.angularFrequency;
  const int W = h.ps.screen.animWidth;
  // The largest count whose diameter 2 x 25 x root/k stays below W - 1,
  // with the zeros of j1 found by bisection.
  const std::vector<double> z = besselZeros(1, 320);
  int fits = 0;
  while (2 * 25 * z[ix(fits)] / k < W - 1) ++fits;
  for (int i = 0; i < 60; ++i) increaseHarmonicPeriods(h.ps);
  EXPECT_EQ(m.centralPeriodCount, fits);
  EXPECT_EQ(m.subShowTable[0][0][3].centralPeriodCount, fits);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, fits);  // a sub-show .0 entry mirrors N

  h.ps.wave.halfPeriodsShown = 2;
  field(4, 1);  // Show 5.1: stored without touching N
  m.centralPeriodCount = 2;
  increaseHarmonicPeriods(h.ps);
  EXPECT_EQ(m.centralPeriodCount, 3);
  EXPECT_EQ(m.subShowTable[0][1][4].centralPeriodCount, 3);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, 2);
}

TEST_F(SpaceFieldsTest, HarmonicCaseOfTheCountKeys) {
  field(2, 0);
  EXPECT_FALSE(harmonicPeriodCase(h.ps));
  field(2, 1);
  EXPECT_TRUE(harmonicPeriodCase(h.ps));
  field(2, 1, 1);
  EXPECT_FALSE(harmonicPeriodCase(h.ps));
  field(3, 0);
  EXPECT_TRUE(harmonicPeriodCase(h.ps));
  field(0, 0);
  EXPECT_FALSE(harmonicPeriodCase(h.ps));
  h.ps.medium.dispersive = true;
  EXPECT_TRUE(harmonicPeriodCase(h.ps));
}

TEST_F(SpaceFieldsTest, StartUpAndStateDump) {
  EXPECT_EQ(h.ps.display.viewCos, std::cos(1.0471975511965976));  // 60 degrees
  EXPECT_EQ(h.ps.display.viewScale, 0.8);
  EXPECT_EQ(h.ps.marks.planeWaveCos, std::cos(-Pi / 6));
  EXPECT_EQ(h.ps.marks.dipoleSin, std::sin(45 * Pi / 180));
  EXPECT_NEAR(h.ps.spaceFields.radialRoots[0][1], 4.493409457909064, 1e-12);
  const std::string json = stateToJson(h.ps);
  for (const char* key : {"\"radialRoots\"", "\"subShowTable\"", "\"harmonicOuterRadius\"",
                          "\"planeWaveCos\"", "\"dipoleSin\"", "\"viewScale\""}) {
    EXPECT_NE(json.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace rw
