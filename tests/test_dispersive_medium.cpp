// The dispersive medium: its physics (the Klein-Gordon relation, the first
// rest frequency), the keys that change kappa, k and A at their limits, the
// shape keys that do nothing in it, the commands that leave it, and its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/main_loop.h"
#include "commands/dispatch.h"
#include "commands/medium_commands.h"
#include "commands/start_up.h"
#include "drawn_text.h"
#include "render/line_show.h"
#include "render/medium_text.h"
#include "scenario_support.h"
#include "state/button_ids.h"
#include "test_support.h"
#include "ui/help_viewer.h"
#include "waves/dispersive_medium.h"
#include "waves/line_wave.h"
#include "waves/space_fields.h"

namespace rw {
namespace {

constexpr double Pi = 3.141592653589793;
constexpr double c = 5.0;

class Medium : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  MediumState& m() { return h.ps.medium; }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }
  // The line-show picture of the current state, as the main loop draws it.
  std::vector<std::uint8_t> linePicture() {
    Surface& canvas = h.ps.screen.surfaces.animCanvas;
    canvas.clear(h.ps.screen.colours.backgroundColour);
    refreshFrameLengths(h.ps);
    advanceLineShowFrame(h.ps);
    drawLineShowFrame(h.ps, h.ps.screen.surfaces.animCanvas);
    return {canvas.pixels(), canvas.pixels() + canvas.width() * canvas.height()};
  }
  test::Harness h;
};

TEST_F(Medium, FirstRestFrequencyOfKappaMinusOne) {
  // kappa = -1: b = 0.5 already gives a real k, k^2 = 4 b^2 pi^2/c^2 + 1.
  const double k = std::sqrt(Pi * Pi / 25 + 1);
  EXPECT_NEAR(k, 1.1810, 5e-5);
  for (const auto& subShow : m().subShowTable[1]) {
    for (const SubShowEntry& e : subShow) EXPECT_DOUBLE_EQ(e.angularFrequency, k);
  }
  // A k^2 of each entry is kept: show 1's A = 1 at 1.5 pi/4 before.
  const double before = 1.5 * Pi / 4;
  EXPECT_NEAR(m().subShowTable[1][0][0].amplitudeCoefficient * k * k, before * before, 1e-12);

  send('*');
  ASSERT_EQ(m().dispersive, 1);
  EXPECT_DOUBLE_EQ(m().angularFrequency, k);
  // c' = c sqrt(1 - 1/k^2) = pi / k, so c' k = pi and f0 = 1/2.
  EXPECT_NEAR(framePhaseSpeed(h.ps), 2.660, 5e-4);
  EXPECT_NEAR(h.ps.medium.phaseSpeed * k, Pi, 1e-12);
  EXPECT_NEAR(harmonicRestFrequency(h.ps), 0.5, 1e-12);
  EXPECT_EQ(lit(button::Dispersive), 1);
  const WaveSlots harmonic{HarmonicCosineSlot, HarmonicCosineSlot, ZeroSlot, ZeroSlot};
  EXPECT_EQ(h.ps.wave.waveSlots, harmonic);
}

TEST_F(Medium, PhaseSpeedObeysTheKleinGordonRelation) {
  const double kappas[] = {-10.0, -1.0, -0.0625, 0.0, 0.5, 3.0, 10.0};
  const double ks[] = {3.2, 1.181, 0.6283185307179586, 2.0, 6.283185307179586};
  for (double kappa : kappas) {
    for (double k : ks) {
      if (k * k + kappa < 0) continue;  // below the cut-off c' is not real
      const double speed = dispersivePhaseSpeed(kappa, k);
      const double omega = speed * k;
      EXPECT_NEAR(omega * omega, c * c * (k * k + kappa),
                  1e-12 * c * c * (k * k + std::fabs(kappa)))
          << kappa << " " << k;
    }
  }
}

TEST_F(Medium, DispersionStepsAreClampedAndSnapToZero) {
  send(')');  // not in the dispersive medium: nothing
  EXPECT_EQ(m().dispersionCoefficient, -1.0);
  send('*');
  struct Case {
    double start;
    int key;
    double result;
  };
  const Case cases[] = {
      {-0.0925, ')', 0.0}, {0.0925, '(', 0.0},   {9.99, ')', 10.0},
      {-9.99, '(', -10.0}, {-1.0, ')', -0.9375}, {0.5, '(', 0.4375},
  };
  for (const Case& cs : cases) {
    m().dispersionCoefficient = cs.start;
    send(cs.key);
    EXPECT_EQ(m().dispersionCoefficient, cs.result) << cs.start;
  }
}

TEST_F(Medium, CutOffOnF2WithKappaMinusTen) {
  send(key::F2);
  ASSERT_EQ(h.ps.screen.animWidth, 639);
  ASSERT_EQ(h.ps.show.showIndex, ShowLineWave);
  send('*');
  const double energy = m().amplitudeCoefficient * m().angularFrequency * m().angularFrequency;
  send('(', 150);  // -1 - 144 x 0.0625 = -10, then held there
  ASSERT_EQ(m().dispersionCoefficient, -10.0);
  // pi 25/637 = 0.123 is far below the cut-off sqrt(10).
  const double kmin = std::sqrt(10.0) + 1e-15;
  EXPECT_EQ(m().minimumFrequency, kmin);
  EXPECT_EQ(m().angularFrequency, kmin);
  EXPECT_EQ(m().harmonicPhase, Pi / 4);
  EXPECT_NEAR(m().amplitudeCoefficient * kmin * kmin, energy, 1e-12 * energy);
  const double speed = framePhaseSpeed(h.ps);
  EXPECT_GT(speed, 0.0);
  EXPECT_LT(speed, 1e-6);

  send('x');  // x at kmin stays there
  EXPECT_EQ(m().angularFrequency, kmin);
  EXPECT_EQ(m().harmonicPhase, Pi / 4);
  send('X');  // off the cut-off the phase is 0 again
  EXPECT_DOUBLE_EQ(m().angularFrequency, kmin + FrequencyStep);
  EXPECT_EQ(m().harmonicPhase, 0.0);
}

TEST_F(Medium, AmplitudeKeysKeepAk2WithinZeroAndFortyTwo) {
  send('*');
  const double k = m().angularFrequency;
  m().amplitudeCoefficient = 41.99 / (k * k);
  send('Y');
  EXPECT_NEAR(m().amplitudeCoefficient * k * k, 42.0, 1e-12);
  send('Y');
  EXPECT_NEAR(m().amplitudeCoefficient * k * k, 42.0, 1e-12);
  EXPECT_EQ(m().subShowTable[1][0][0].amplitudeCoefficient, m().amplitudeCoefficient);
  // Show 1 draws A k^2.
  EXPECT_DOUBLE_EQ(h.ps.lineShow.yAmplitude, m().amplitudeCoefficient * k * k);

  m().amplitudeCoefficient = 0.01 / (k * k);
  send('y');
  EXPECT_EQ(m().amplitudeCoefficient, 0.0);
}

TEST_F(Medium, FrequencyKeysKeepAk2AndShortenTheStringToFit) {
  send('*');
  const double energy = m().amplitudeCoefficient * m().angularFrequency * m().angularFrequency;
  send('+', 60);  // as many half-wavelengths as the 1024-pixel window takes
  const int most = m().centralPeriodCount;
  EXPECT_LE(most * Pi * 25 / m().angularFrequency, 1024 - 2);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, most);
  // Longer waves, fewer of them fit; kmin = 1 + 1e-15 (the cut-off of
  // kappa = -1) is not reached.
  send('x', 20);
  const double k = m().angularFrequency;
  EXPECT_NEAR(k, std::sqrt(Pi * Pi / 25 + 1) - 20 * FrequencyStep, 1e-12);
  EXPECT_NEAR(m().amplitudeCoefficient * k * k, energy, 1e-12 * energy);
  const int N = m().centralPeriodCount;
  EXPECT_LT(N, most);
  EXPECT_LE(N * Pi * 25 / k, 1024 - 2);
  EXPECT_GT((N + 1) * Pi * 25 / k, 1024 - 2);
  EXPECT_EQ(h.ps.wave.halfPeriodsShown, N);
  const SubShowEntry& e = m().subShowTable[1][0][0];
  EXPECT_EQ(e.angularFrequency, k);
  EXPECT_EQ(e.centralPeriodCount, N);

  send('X', 2000);  // X stops at 2 pi
  EXPECT_EQ(m().angularFrequency, 2 * Pi);
}

TEST_F(Medium, ShapeKeysChangeNothingVisibleButFStillSwitchesTheSet) {
  send('*');
  const std::vector<std::uint8_t> before = linePicture();
  const WaveSlots slots = h.ps.wave.waveSlots;
  send('5');
  send('a');
  EXPECT_EQ(h.ps.wave.waveIndex, 10);
  send('F');
  EXPECT_EQ(h.ps.wave.waveSetBase, 12);
  EXPECT_EQ(h.ps.wave.waveIndex, 22);
  EXPECT_EQ(h.ps.wave.waveSlots, slots);
  EXPECT_EQ(linePicture(), before);

  send('*');  // back in the other medium the second set's shape shows
  EXPECT_EQ(h.ps.wave.waveSlots, (WaveSlots{22, 22, 37, 37}));
  EXPECT_NE(linePicture(), before);
}

TEST_F(Medium, SubShowPlaneWaveAndScreenKeysLeaveTheMediumFirst) {
  const int keys[] = {'O', 'n', key::F4, 'i', 'L'};
  for (int k : keys) {
    h.ps.show.showIndex = ShowMovingGrid;
    h.ps.show.subShow = SubShowSpherical;
    h.ps.show.planeWave = false;
    send('*');
    ASSERT_EQ(m().dispersive, 1);
    send(k);
    EXPECT_EQ(m().dispersive, 0) << k;
    EXPECT_EQ(lit(button::Dispersive), 0) << k;
    EXPECT_EQ(m().dispersionCoefficient, -1.0) << k;  // kappa is kept
    if (h.ps.show.planeWave) send('n');
  }
}

TEST_F(Medium, CentralWaveKeysWriteTheirOwnCombinationOnly) {
  // Sub-show .2 of show 5: x and y act on k and A of the dipole, not on the
  // shape, and show 6's sub-show .2 keeps its own.
  h.ps.show.showIndex = ShowObliqueView;
  h.ps.show.subShow = SubShowDipole;
  h.ps.show.profileRow = 0;
  loadSubShowEntry(h.ps, m().subShowTable[0][2][4]);
  const double k0 = m().angularFrequency;
  const double energy = m().amplitudeCoefficient * k0 * k0;
  const AmplitudeTable a2 = m().amplitudeA2;
  send('x');
  send('y');
  const double k = m().angularFrequency;
  EXPECT_DOUBLE_EQ(k, k0 - FrequencyStep);
  EXPECT_NEAR(m().amplitudeCoefficient * k * k, energy - HarmonicEnergyStep, 1e-12);
  EXPECT_EQ(m().subShowTable[0][2][4].angularFrequency, k);
  EXPECT_EQ(m().subShowTable[0][2][4].amplitudeCoefficient, m().amplitudeCoefficient);
  EXPECT_EQ(m().subShowTable[0][2][5].angularFrequency, 1.5 * Pi / 4);
  EXPECT_EQ(m().amplitudeA2, a2);
}

TEST(MediumScenario, StateDumpCarriesTheMedium) {
  test::Scenario s;
  s.write("medium.txt", "key *\nturns 2\nstate s.json\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script medium.txt"), 0);
  const std::string j = s.read("s.json");
  EXPECT_EQ(test::jsonNumber(j, "dispersive"), 1);
  // Show 1 on F4 with kappa = -1: the cut-off 1 is above pi 25/1022.
  EXPECT_EQ(test::jsonNumber(j, "minimumFrequency"), 1 + 1e-15);
  EXPECT_NEAR(test::jsonNumber(j, "phaseSpeed"), Pi / std::sqrt(Pi * Pi / 25 + 1), 1e-12);
  EXPECT_EQ(test::jsonNumber(j, "mediumTextShown"), 1);
}

TEST_F(Medium, KminFollowsShowSubShowAndWindow) {
  struct Case {
    int show, subShow, planeWave;
    double kmin;
  };
  const double W = 1024;
  // kappa = 0: no cut-off; one half-wavelength across Show 1, one on each
  // side elsewhere, 0.2 pi for the harmonic central waves.
  const Case cases[] = {
      {0, 0, 0, Pi * 25 / (W - 2)},
      {1, 0, 0, 2 * Pi * 25 / (W - 2)},
      {2, 0, 0, 2 * Pi * 25 / (W - 2)},
      {3, 0, 0, 0.2 * Pi},
      {4, 2, 0, 0.2 * Pi},
      {3, 1, 1, 2 * Pi * 25 / (W - 2)},
  };
  m().dispersive = true;
  m().dispersionCoefficient = 0.0;
  for (const Case& cs : cases) {
    h.ps.show.showIndex = cs.show;
    h.ps.show.subShow = cs.subShow;
    h.ps.show.planeWave = cs.planeWave;
    updateMinimumFrequency(h.ps);
    EXPECT_DOUBLE_EQ(m().minimumFrequency, cs.kmin) << cs.show << "." << cs.subShow;
  }
  m().dispersive = false;
  updateMinimumFrequency(h.ps);
  EXPECT_DOUBLE_EQ(m().minimumFrequency, 0.2 * Pi);
}

TEST_F(Medium, TextsInTheHelpAreaAndTheF4Panel) {
  const ScreenColours& col = h.ps.screen.colours;
  TextStyle yellow = h.ps.screen.styles.statusText;
  yellow.foreground = col.yellow;
  const int top = 3 * 50 + 392 + 18;  // the help area of F4 starts at 560
  const Surface& screen = h.platform.screen();

  // Non-dispersive: F4's panel under the acceleration-kind label, shape 3
  // of period 10 rests at c/P = 0.5.
  const TextStyle& grey = h.ps.screen.styles.infoText;
  const int y = mediumPanelY(h.ps);
  EXPECT_TRUE(test::showsText(screen, 714, y, toCp437("Milieu non dispersif"), grey));
  EXPECT_TRUE(
      test::showsText(screen, 714, y + 9, toCp437("Fréquence du système au repos= 0.500"), grey));

  send('*');
  EXPECT_TRUE(test::showsText(
      screen, 0, top + 1,
      toCp437("Milieu dispersif. Coef.dipersion=-1.000. Fréquence du sytème au repos=0.500"),
      yellow));
  EXPECT_TRUE(test::showsText(screen, 0, top + 11,
                              toCp437("Vitesse de phase du sytème au repos :  2.660."), yellow));
  EXPECT_TRUE(test::showsText(
      screen, 0, top + 21,
      toCp437("Les touches ')' et '(' du clavier modifient le coef. de dispersion. "), yellow));
  EXPECT_FALSE(test::showsText(screen, 714, y, toCp437("Milieu non dispersif"), grey));

  send(')');
  EXPECT_TRUE(test::showsText(screen, 0, top + 1,
                              toCp437("Milieu dispersif. Coef.dipersion=-0.938"), yellow));

  // Leaving the medium puts the help back.
  send('*');
  EXPECT_EQ(m().mediumTextShown, 0);
  for (int x = 0; x < 712; ++x) {
    for (int yy = top; yy < top + 32; ++yy) ASSERT_NE(screen.pixelAt(x, yy), col.yellow);
  }
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// The medium text quotes the rest frequency and the phase speed, which both
// follow the wave number: after x and X it must already read what a fresh
// drawing of it reads.
TEST_F(Medium, MediumTextFollowsTheWaveNumberKeys) {
  send('*');
  send('X', 10);
  send('x', 3);
  const Surface& screen = h.platform.screen();
  const std::vector<std::uint8_t> afterKeys(screen.pixels(),
                                            screen.pixels() + screen.width() * screen.height());
  refreshFrameLengths(h.ps);
  drawMediumText(h.ps);
  const std::vector<std::uint8_t> redrawn(screen.pixels(),
                                          screen.pixels() + screen.width() * screen.height());
  EXPECT_TRUE(afterKeys == redrawn);
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// The three yellow lines of the dispersive medium, with the yellow
// status-line style, one 10-pixel line apart from one pixel under `top`.
bool showsMediumLines(const ProgramState& ps, const Surface& screen, int top) {
  TextStyle yellow = ps.screen.styles.statusText;
  yellow.foreground = ps.screen.colours.yellow;
  return test::showsText(screen, 0, top + 1, toCp437("Milieu dispersif. Coef.dipersion=-1.000"),
                         yellow) &&
         test::showsText(screen, 0, top + 11, toCp437("Vitesse de phase du sytème au repos :  "),
                         yellow) &&
         test::showsText(screen, 0, top + 21,
                         toCp437("Les touches ')' et '(' du clavier modifient le coef."), yellow);
}

// Paging the help rewrites the help area; the medium's lines, which stand at
// its top, must be there again after each page.
TEST_F(Medium, HelpPagesKeepTheMediumLines) {
  h.ps.demo.demoRunning = false;
  const int top = 3 * 50 + 392 + 18;  // F4's help area
  send('*');
  ASSERT_TRUE(showsMediumLines(h.ps, h.platform.screen(), top));
  for (int code : {key::PgDn, key::PgDn, key::PgUp}) {
    send(code);
    EXPECT_TRUE(showsMediumLines(h.ps, h.platform.screen(), top)) << code;
  }
  EXPECT_EQ(h.ps.help.helpTop, 1);
}

// Each screen that shows the medium's lines shows them whole, after a frame
// of the main loop, where the screen has room: under the button panel where
// the help area is at least 29 rows deep (1 + 2 x 10 + 8), else over the
// bottom 30 rows of the picture.
TEST_F(Medium, MediumLinesAreSeenOnEveryScreen) {
  struct Case {
    int screenKey;
    int top;  // the band the three lines start one pixel under
  };
  // Help areas: 3 ch + H + 18. F2: 126 + 335 + 18 = 479, one row above the
  // bottom of its 480 rows, so there the lines go to 335 - 29 - 1 = 305
  // (ending on row 333 of the 335-row picture). F3: 126 + 288 + 18 = 432;
  // F4: 560; F5: 126 + 392 + 18 = 536.
  const Case cases[] = {{key::F2, 305}, {key::F3, 432}, {key::F5, 536}, {key::F4, 560}};
  h.ps.demo.demoRunning = false;
  h.ps.demo.demoStepDue = false;
  for (const Case& cs : cases) {
    send(cs.screenKey);
    send('*');
    runTurn(h.ps);
    const Surface& screen = h.platform.screen();
    EXPECT_LE(cs.top + 29, screen.height()) << cs.screenKey;
    EXPECT_TRUE(showsMediumLines(h.ps, screen, cs.top)) << cs.screenKey;
    send('*');
  }
  // Back in the non-dispersive medium, F2's next frame shows the picture
  // alone.
  send(key::F2);
  runTurn(h.ps);
  for (int x = 0; x < 639; ++x) {
    for (int y = 305; y < 335; ++y) {
      ASSERT_NE(h.platform.screen().pixelAt(x, y), h.ps.screen.colours.yellow) << x << " " << y;
    }
  }
}

}  // namespace
}  // namespace rw
