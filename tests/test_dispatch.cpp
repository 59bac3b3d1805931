#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "commands/system_selection.h"
#include "kinematics/systems.h"
#include "state/button_ids.h"
#include "state_fields.h"
#include "test_support.h"

namespace rw {
namespace {

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { initProgramState(h.ps); }
  void send(int code, int times = 1) { test::send(h.ps, code, times); }
  int lit(int i) const { return h.ps.show.buttonLit[static_cast<std::size_t>(i)]; }
  test::Harness h;
};

TEST_F(Dispatch, SlowdownIsClampedAndRemembered) {
  send('W', 260);
  EXPECT_EQ(h.ps.loop.extraDelay, 250000);
  EXPECT_EQ(h.ps.loop.savedExtraDelay, 250000);
  send('w', 251);
  EXPECT_EQ(h.ps.loop.extraDelay, 0);
  send('W', 3);
  send('w');
  EXPECT_EQ(h.ps.loop.extraDelay, 2000);
  EXPECT_EQ(h.ps.loop.savedExtraDelay, 2000);
}

TEST_F(Dispatch, TimeStepPauseAndResume) {
  LoopState& l = h.ps.loop;
  send('d', 30);  // 0.0025 - 30 x 0.0001 would be negative: floor at 0.0001
  EXPECT_EQ(l.dtSetting, 0.0001);
  EXPECT_EQ(l.dt, 0.0001);
  send('d');
  EXPECT_EQ(l.dtSetting, 0.0001);

  send('p');  // freeze
  EXPECT_EQ(l.dt, 0.0);
  EXPECT_EQ(lit(button::Pause), 1);
  EXPECT_EQ(lit(button::Resume), 0);
  send('D', 2);  // while frozen only the setting moves
  EXPECT_EQ(l.dt, 0.0);
  const double setting = l.dtSetting;
  EXPECT_DOUBLE_EQ(setting, 0.0003);
  const double t0 = l.simTime;
  send('p', 3);  // each p while frozen is one step
  EXPECT_DOUBLE_EQ(l.simTime, t0 + 3 * setting);
  EXPECT_EQ(lit(button::Pause), 1);
  send('P');
  EXPECT_EQ(l.dt, setting);
  EXPECT_EQ(lit(button::Pause), 0);
  EXPECT_EQ(lit(button::Resume), 1);
  send('P');  // already running: the buttons stay as they are
  EXPECT_EQ(lit(button::Resume), 1);
}

TEST_F(Dispatch, OneWaveIsAlwaysShown) {
  auto& shown = h.ps.systems.waveVisible;
  ASSERT_EQ(shown, (std::array<bool, 3>{true, true, false}));
  send('S');  // hide S1's: S0's is still shown
  EXPECT_EQ(shown, (std::array<bool, 3>{true, false, false}));
  send('s');  // hiding the last one shows S1's instead
  EXPECT_EQ(shown, (std::array<bool, 3>{false, true, false}));
  // Both start lit (both waves shown): s went off once, S off and on again.
  EXPECT_EQ(lit(button::WaveS0), 0);
  EXPECT_EQ(lit(button::WaveS1), 1);
  send('S');
  EXPECT_EQ(shown, (std::array<bool, 3>{true, false, false}));
}

TEST_F(Dispatch, SystemButtonsSelectTheHighestSystemOn) {
  SystemsState& s = h.ps.systems;
  struct Step {
    int code;
    int selected;
    int buttonsCode;
    int velocityTarget;
  };
  // With no button on, Up and Down act on S1; with S0 alone, on S0.
  EXPECT_EQ(velocityTarget(h.ps), 1);
  const Step steps[] = {{'E', 0, 1, 0}, {'q', 1, 3, 1}, {'E', 1, 2, 1}, {'q', -1, 0, 1}};
  for (const Step& st : steps) {
    send(st.code);
    EXPECT_EQ(s.selectedSystem, st.selected);
    EXPECT_EQ(s.systemButtonsCode, st.buttonsCode);
    EXPECT_EQ(velocityTarget(h.ps), st.velocityTarget);
  }
  send('g');  // following with nothing selected follows nothing
  EXPECT_EQ(s.followOn, 1);
  EXPECT_EQ(s.followedSystem, -1);
}

TEST_F(Dispatch, S2ButtonNeedsS2AndAScreenThatShowsIt) {
  SystemsState& s = h.ps.systems;
  send('Q');  // S2 not activated
  EXPECT_EQ(s.s2Button, 0);
  s.s2Activated = true;
  h.ps.show.screenIndex = ScreenF2;  // F2
  send('Q');
  EXPECT_EQ(s.s2Button, 0);
  h.ps.show.screenIndex = ScreenF4;
  send('Q');
  EXPECT_EQ(s.s2Button, 1);
  EXPECT_EQ(s.selectedSystem, 2);
  EXPECT_EQ(s.systemButtonsCode, 4 + 8);
}

TEST_F(Dispatch, GreyFrameTargetSwapsWhenS0AndS1AreOnTogether) {
  h.ps.show.showIndex = ShowMovingGrid;
  h.ps.marks.greyFrameStep = 1;
  send('E');
  EXPECT_EQ(h.ps.systems.crossMoveMode, 1);  // S0 alone moves the cross along Ox
  EXPECT_EQ(h.ps.marks.gridAngleMode, 0);
  send('q');
  EXPECT_EQ(h.ps.marks.gridAngleMode, 1);
  EXPECT_EQ(h.ps.systems.crossMoveMode, 0);
  send('q');
  send('q');
  EXPECT_EQ(h.ps.marks.gridAngleMode, 0);
}

TEST_F(Dispatch, ClockTogglesNeedLaidClocks) {
  send('h');
  send('u');
  EXPECT_EQ(h.ps.marks.showClocks, 1);
  EXPECT_EQ(h.ps.marks.showClockCoords, 1);
  h.ps.marks.lineClockCount = 2;
  send('h');
  send('u');
  EXPECT_EQ(h.ps.marks.showClocks, 0);
  EXPECT_EQ(h.ps.marks.showClockCoords, 0);
  EXPECT_EQ(lit(button::HideClocks), 1);
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// Every command with a panel button gives the same state whether it comes
// from the key or from a click in the middle of its button.
TEST(KeysAndButtons, AClickDoesWhatItsKeyDoes) {
  struct Row {
    int code;
    int buttonIndex;
  };
  // clang-format off
  const Row rows[] = {
      {'W', button::DelayUp},          {'w', button::DelayDown},
      {'D', button::DtUp},             {'d', button::DtDown},
      {'p', button::Pause},            {'P', button::Resume},
      {'s', button::WaveS0},           {'S', button::WaveS1},
      {'0', 0},                        {'5', 5},
      {'b', 11},                       {'>', button::ForwardComponent},
      {'<', button::BackwardComponent}, {'&', button::BothComponents},
      {'F', button::WaveSet},          {'+', button::MorePeriods},
      {'-', button::FewerPeriods},     {'x', button::AmplitudeADown},
      {'X', button::AmplitudeAUp},     {'y', button::AmplitudeBDown},
      {'Y', button::AmplitudeBUp},     {key::Right, button::Forward},
      {key::Left, button::Backward},   {'o', button::Align},
      {key::Up, button::VelocityUp},   {key::Down, button::VelocityDown},
      {'E', button::SystemS0},         {'q', button::SystemS1},
      {'g', button::Follow},
  };
  // clang-format on
  const auto run = [](auto&& feed) {
    test::Harness h;
    test::initWithoutDemo(h.ps);
    feed(h);
    h.ps.loop.commandCode = -1;  // the code of the last turn is not part of the result
    return test::fieldsOf(h.ps);
  };
  for (const Row& row : rows) {
    bool firesOnRelease = false;
    const test::FieldList byClick = run([&](test::Harness& h) {
      const auto& b = h.ps.screen.buttons;
      const ButtonRecord& rec = b[static_cast<std::size_t>(row.buttonIndex)];
      firesOnRelease = rec.kind == ButtonKind::OnRelease;
      const int x = buttonAbsoluteX(b, row.buttonIndex) + rec.width / 2;
      const int y = buttonAbsoluteY(b, row.buttonIndex) + rec.height / 2;
      h.platform.queueEvent(InputEvent{EventLeftPressed, x, y, 1, key::None});
      runTurn(h.ps);
      h.platform.queueEvent(InputEvent{EventLeftReleased, x, y, 0, key::None});
      runTurn(h.ps);
    });
    const test::FieldList byKey = run([&](test::Harness& h) {
      // The key arrives in the turn in which the click fires.
      if (firesOnRelease) runTurn(h.ps);
      h.platform.queueEvent(InputEvent{EventKeyPressed, 0, 0, 0, row.code});
      runTurn(h.ps);
      if (!firesOnRelease) runTurn(h.ps);
    });
    EXPECT_EQ(test::changedFields(byClick, byKey), "")
        << "code " << row.code << " button " << row.buttonIndex;
  }
}

}  // namespace
}  // namespace rw
