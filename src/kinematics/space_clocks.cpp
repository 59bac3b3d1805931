// The clocks of the plane: laid at the red cross by k or along the grey
// frame by K, each showing its coordinates and, at every system's copy of
// it, that system's time there.
#include <cmath>
#include <cstdio>
#include <utility>

#include "kinematics/clocks_frames.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "waves/units.h"

namespace rw {

namespace {

// 4m + 1 clocks fill the list at m = 62.
constexpr int MaxGreyAxisCount = (MarkListCapacity - 1) / 4;
constexpr int RadialRootCount = 100;

// Less than one pixel away in each direction.
bool atCross(const SpaceClock& clock, const RedCross& cross) {
  return std::trunc(PxPerUnit * (clock.x - cross.x)) == 0 &&
         std::trunc(PxPerUnit * (clock.y - cross.y)) == 0;
}

void removeClock(MarksState& m, int at) {
  for (int j = at; j + 1 < m.spaceClockCount; ++j)
    m.spaceClocks[idx(j)] = m.spaceClocks[idx(j + 1)];
  --m.spaceClockCount;
}

// Passes over neighbouring pairs until none is exchanged: by x, then y.
void sortClocks(MarksState& m) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int j = 0; j + 1 < m.spaceClockCount; ++j) {
      SpaceClock& first = m.spaceClocks[idx(j)];
      SpaceClock& second = m.spaceClocks[idx(j + 1)];
      if (first.x > second.x || (first.x == second.x && first.y > second.y)) {
        std::swap(first, second);
        exchanged = true;
      }
    }
  }
}

void placeOnGreyFrame(const MarksState& m, SpaceClock& clock) {
  clock.x = m.greyFrameOrigin[0] + clock.a * m.greyFrameCos - clock.b * m.greyFrameSin;
  clock.y = m.greyFrameOrigin[1] + clock.a * m.greyFrameSin + clock.b * m.greyFrameCos;
}

// The half length of the grey axes with n periods or half periods, and the
// distance of the k-th clock from the origin, in the two layouts.
struct GreyAxes {
  bool radial;    // show 4 without the plane wave: the central waves' radii
  double period;  // p, layout of the other shows
  const std::array<double, RadialRootCount>* roots;
  double waveNumber;

  double halfLength(int n) const { return radial ? (*roots)[idx(n)] / waveNumber : n * period / 2; }
  double position(int k) const { return radial ? (*roots)[idx(k)] / waveNumber : k * period / 4; }
};

}  // namespace

void refreshClockTexts(ProgramState& ps) {
  MarksState& m = ps.marks;
  const double ox = m.greyFrameOrigin[0];
  const double oy = m.greyFrameOrigin[1];
  for (int i = 0; i < m.spaceClockCount; ++i) {
    SpaceClock& clock = m.spaceClocks[idx(i)];
    double first = clock.x;
    double second = clock.y;
    if (m.coordsInGreyFrame) {
      first = (clock.x - ox) * m.greyFrameCos + (clock.y - oy) * m.greyFrameSin;
      second = -(clock.x - ox) * m.greyFrameSin + (clock.y - oy) * m.greyFrameCos;
    }
    std::snprintf(clock.text.data(), clock.text.size(), "%.2f;%.2f", first, second);
  }
}

void toggleClockAtCross(ProgramState& ps) {
  MarksState& m = ps.marks;
  bool found = false;
  int i = 0;
  while (i < m.spaceClockCount) {
    SpaceClock& clock = m.spaceClocks[idx(i)];
    if (!atCross(clock, m.redCross)) {
      ++i;
      continue;
    }
    found = true;
    if (clock.upward) {
      // Its writing turns horizontal and it becomes an ordinary clock.
      clock.upward = clock.onGreyAxis = clock.axisTextsHidden = clock.isGreyOrigin = false;
      ++i;
    } else {
      removeClock(m, i);  // the next clock moves into place i
    }
  }
  if (!found && m.spaceClockCount < MarkListCapacity) {
    SpaceClock clock;
    clock.x = m.redCross.x;
    clock.y = m.redCross.y;
    clock.upward = true;
    m.spaceClocks[idx(m.spaceClockCount++)] = clock;
  }
  sortClocks(m);
  refreshClockTexts(ps);
}

void layGreyAxes(ProgramState& ps) {
  MarksState& m = ps.marks;
  const double ox = m.greyFrameOrigin[0];
  const double oy = m.greyFrameOrigin[1];
  // Show 4 lays its grey axes at the radii of its central waves.
  const bool radial = ps.show.showIndex == ShowCompression && !ps.show.planeWave;
  const GreyAxes axes{radial, ps.wave.wavePeriods[idx(ps.wave.waveIndex)],
                      &ps.spaceFields.radialRoots[idx(ps.show.profileRow)],
                      ps.medium.angularFrequency};

  // The axes end within the window's half size in whole units; n stops at
  // 0 when even that does not fit, which lays the origin clock alone.
  const double hx = (ps.display.fieldWidth / 25) / 2;
  const double hy = (ps.display.fieldHeight / 25) / 2;
  int n = radial ? ps.medium.centralPeriodCount : ps.wave.halfPeriodsShown;
  if (radial && n > RadialRootCount - 1) n = RadialRootCount - 1;
  while (n > 0 && (std::fabs(axes.halfLength(n) - ox) > std::fabs(hx - ox) ||
                   std::fabs(axes.halfLength(n) - oy) > std::fabs(hy - oy))) {
    --n;
  }
  int count = radial ? n : 2 * n;
  if (count > MaxGreyAxisCount) count = MaxGreyAxisCount;

  int laid = 0;
  const auto lay = [&](double a, double b, bool hidden, bool origin, MarkerShape shape) {
    SpaceClock clock;
    clock.a = a;
    clock.b = b;
    clock.shape = shape;
    clock.upward = clock.onGreyAxis = true;
    clock.axisTextsHidden = hidden;
    clock.isGreyOrigin = origin;
    placeOnGreyFrame(m, clock);
    m.spaceClocks[idx(laid++)] = clock;
  };
  for (int k = count; k >= 1; --k) lay(-axes.position(k), 0.0, false, false, MarkerShape::Plus);
  for (int k = count; k >= 1; --k) lay(0.0, -axes.position(k), true, false, MarkerShape::Plus);
  lay(0.0, 0.0, true, true, MarkerShape::Plus);
  for (int k = 1; k <= count; ++k) {
    lay(0.0, axes.position(k), true, false, k == count ? MarkerShape::YMark : MarkerShape::Plus);
  }
  for (int k = 1; k <= count; ++k) {
    lay(axes.position(k), 0.0, false, false, k == count ? MarkerShape::XMark : MarkerShape::Plus);
  }
  m.spaceClockCount = laid;
  refreshClockTexts(ps);
}

bool stepGreyFrame(ProgramState& ps) {
  MarksState& m = ps.marks;
  bool clockLaidByK = false;
  for (int i = 0; i < m.spaceClockCount; ++i) {
    if (!m.spaceClocks[idx(i)].onGreyAxis) clockLaidByK = true;
  }
  if (clockLaidByK) {
    // "k puis K": every clock goes.
    m.spaceClockCount = 0;
    m.gridAngleMode = false;
    m.greyFrameStep = 0;
    return true;
  }

  switch (m.greyFrameStep) {
    case 0:
      m.greyFrameOrigin = {m.redCross.x, m.redCross.y};
      layGreyAxes(ps);
      break;
    case 1:
    case 3:
      for (int i = 0; i < m.spaceClockCount; ++i) m.spaceClocks[idx(i)].upward = false;
      break;
    case 2:
      for (int i = 0; i < m.spaceClockCount; ++i) {
        SpaceClock& clock = m.spaceClocks[idx(i)];
        clock.upward = true;
        clock.axisTextsHidden = !clock.axisTextsHidden;
      }
      break;
    default: m.spaceClockCount = 0; break;
  }
  m.greyFrameStep = (m.greyFrameStep + 1) % 5;
  if (m.greyFrameStep == 1) m.gridAngleMode = true;
  if (m.greyFrameStep != 0) return false;
  m.gridAngleMode = false;
  return true;
}

void rotateGreyClocks(ProgramState& ps) {
  MarksState& m = ps.marks;
  for (int i = 0; i < m.spaceClockCount; ++i) {
    SpaceClock& clock = m.spaceClocks[idx(i)];
    if (clock.onGreyAxis) placeOnGreyFrame(m, clock);
  }
  refreshClockTexts(ps);
}

}  // namespace rw
