// The chains of the dispatch (a handler that turns the code into another
// one, handled further down in the same pass) and the gates that make a
// command do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_loop.h"
#include "commands/demo_script.h"
#include "commands/dispatch.h"
#include "commands/start_up.h"
#include "state/button_ids.h"
#include "state_fields.h"
#include "test_support.h"

namespace rw {
namespace {

using test::send;

// One chain case: `before` brings the state, then `code` is sent once and `check` reads the
// result; each case gets its own fresh harness, so no case sees another's state.
struct ChainCase {
  const char* name;
  std::function<void(ProgramState&)> before;  // brings the state the case needs
  int code;
  std::function<void(const ProgramState&)> check;
};

// Each case shows a handler that turns its code into another one handled later in the same pass,
// so a single send of `code` is enough for `check` to see the final effect.
TEST(DispatchChains, ACodeTurnedIntoAnotherActsInTheSamePass) {
  const ChainCase cases[] = {
      {"N on the first set does nothing", [](ProgramState&) {}, 'N',
       [](const ProgramState& ps) { EXPECT_EQ(ps.wave.waveSetBase, 0); }},
      {"N on the second set acts as F", [](ProgramState& ps) { send(ps, 'F'); }, 'N',
       [](const ProgramState& ps) { EXPECT_EQ(ps.wave.waveSetBase, 0); }},
      {"B without S2 does nothing", [](ProgramState&) {}, 'B',
       [](const ProgramState& ps) { EXPECT_EQ(ps.systems.s2Activated, 0); }},
      {"B with S2 acts as T and deactivates it", [](ProgramState& ps) { send(ps, 'T'); }, 'B',
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.systems.s2Activated, 0);
         EXPECT_EQ(ps.loop.lastActiveButton, 70);
       }},
      {"i with S2 ends with T, which deactivates it", [](ProgramState& ps) { send(ps, 'T'); }, 'i',
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.systems.s2Activated, 0);
         // commandCode holds the last code of the chain, so reading 'T' after sending 'i' shows
         // that the pass went on to T.
         EXPECT_EQ(ps.loop.commandCode, 'T');
       }},
      {"F5 with S2 activates it again on F5", [](ProgramState& ps) { send(ps, 'T'); }, key::F5,
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.show.screenIndex, ScreenF5);
         EXPECT_EQ(ps.systems.s2Activated, 1);
         EXPECT_EQ(ps.systems.waveVisible[2], 1);
         EXPECT_EQ(ps.loop.lastActiveButton, 75);
       }},
      {"F2 with S2 drops it and its button",
       [](ProgramState& ps) {
         // T activates S2 first, so that Q's gate holds and S2's button is on before F2 is sent.
         send(ps, 'T');
         send(ps, 'Q');
       },
       key::F2,
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.show.screenIndex, ScreenF2);
         EXPECT_EQ(ps.systems.s2Activated, 0);
         EXPECT_EQ(ps.systems.s2Button, 0);
         // With S2's button dropped and no other system button on, nothing is left selected.
         EXPECT_EQ(ps.systems.selectedSystem, -1);
       }},
      {"T on F2 changes to F4 and activates S2 at once",
       [](ProgramState& ps) { send(ps, key::F2); }, 'T',
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.show.screenIndex, ScreenF4);
         EXPECT_EQ(ps.systems.s2Activated, 1);
       }},
      {"0x309 continues as c, which ends on the default dark blue",
       [](ProgramState& ps) { send(ps, 'c'); }, RestoreBackgroundCode,
       [](const ProgramState& ps) {
         // The command code left is 'c', not the sent code, which shows the pass continued under
         // c.
         EXPECT_EQ(ps.screen.colours.backgroundColour, ps.screen.colours.darkBlue);
         EXPECT_EQ(ps.loop.commandCode, 'c');
       }},
      {"0x308 before a set-up on dark blue does not cycle", [](ProgramState&) {},
       KeepBlackBackgroundCode,
       [](const ProgramState& ps) {
         EXPECT_EQ(ps.screen.colours.backgroundColour, ps.screen.colours.darkBlue);
       }},
  };
  // SCOPED_TRACE puts the case name on any failing expectation, since all cases share one test.
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    initProgramState(h.ps);
    c.before(h.ps);
    send(h.ps, c.code);
    c.check(h.ps);
  }
}

// A gate case has no check of its own: the whole state before and after the send is compared field
// by field.
struct GateCase {
  const char* name;
  std::function<void(ProgramState&)> before;
  int code;
};

// A command whose gate does not hold leaves the whole state as it was.
TEST(DispatchGates, AClosedGateChangesNothing) {
  // Two L presses move from the initial show to the one the comma, semicolon and plane-wave cases
  // run in.
  const auto spaceShow = [](ProgramState& ps) {
    send(ps, 'L');
    send(ps, 'L');
  };
  const GateCase cases[] = {
      {"V without S2", [](ProgramState&) {}, 'V'},
      {"v without S2", [](ProgramState&) {}, 'v'},
      {"= without S2", [](ProgramState&) {}, '='},
      {"H without S2", [](ProgramState&) {}, 'H'},
      {"Q without S2", [](ProgramState&) {}, 'Q'},
      {"Z with no system selected", [](ProgramState&) {}, 'Z'},
      {") in the plain medium", [](ProgramState&) {}, ')'},
      {"( in the plain medium", [](ProgramState&) {}, '('},
      {"f on F1", [](ProgramState& ps) { send(ps, key::F1); }, 'f'},
      {"O in a line show", [](ProgramState&) {}, 'O'},
      {"n in a line show", [](ProgramState&) {}, 'n'},
      {"J in a line show", [](ProgramState&) {}, 'J'},
      {"j in a line show", [](ProgramState&) {}, 'j'},
      {"_ in a line show", [](ProgramState&) {}, '_'},
      {"! in a line show", [](ProgramState&) {}, '!'},
      {", without the plane wave", spaceShow, ','},
      {"; without the plane wave", spaceShow, ';'},
      {"O with the plane wave",
       [spaceShow](ProgramState& ps) {
         // After spaceShow, n turns the plane wave on, so this case tests O's gate with the plane
         // wave present.
         spaceShow(ps);
         send(ps, 'n');
       },
       'O'},
      {", with S0's wave hidden",
       [spaceShow](ProgramState& ps) {
         // Same path as above, then s hides S0's wave, which is the gate the comma case checks.
         spaceShow(ps);
         send(ps, 'n');
         send(ps, 's');
       },
       ','},
      {"u with no clock", [](ProgramState&) {}, 'u'},
      {"h with no clock", [](ProgramState&) {}, 'h'},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    initProgramState(h.ps);
    c.before(h.ps);
    // The code of the pass itself is not part of the comparison.
    h.ps.loop.commandCode = key::None;
    // The snapshot is taken after `before` and after clearing commandCode, so only what the sent
    // code changes can show up as a difference.
    const test::FieldList before = test::fieldsOf(h.ps);
    send(h.ps, c.code);
    // Cleared again because the send leaves its own code in commandCode, which would otherwise
    // always differ.
    h.ps.loop.commandCode = key::None;
    EXPECT_EQ(test::changedFields(before, test::fieldsOf(h.ps)), "");
  }
}

// A right click on the listed buttons gives their second code; on the F
// button of the current screen it steps back one show; elsewhere it sends
// nothing.
TEST(RightClick, ListedButtonsGiveTheirSecondCode) {
  // One right-click row: the button clicked, the command code expected after the press, and the
  // show index expected after it.
  struct Row {
    int buttonIndex;
    int code;
    int show;
  };
  // clang-format off
  const Row rows[] = {
      {button::WaveS0, ',', 0},        {button::WaveS1, ';', 0},
      {button::WaveS2, ':', 0},        {button::MorePeriods, '!', 0},
      {button::FewerPeriods, '_', 0},  {button::FirstScreen + 3, key::None, 6},
      {button::FirstScreen + 4, key::None, 0}, {button::DtUp, key::None, 0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.buttonIndex);
    test::Harness h;
    // The demo is left out so that nothing but the click changes the command code or the show.
    test::initWithoutDemo(h.ps);
    const auto& b = h.ps.screen.buttons;
    const ButtonRecord& rec = b[static_cast<std::size_t>(row.buttonIndex)];
    // The click lands at the centre of the button: its absolute corner plus half its width and
    // height.
    const int x = buttonAbsoluteX(b, row.buttonIndex) + rec.width / 2;
    const int y = buttonAbsoluteY(b, row.buttonIndex) + rec.height / 2;
    // Only the press is queued, and one turn is run, so the code checked is the one produced by
    // the press itself.
    h.platform.queueEvent(InputEvent{EventRightPressed, x, y, 0, key::None});
    runTurn(h.ps);
    // key::None means the press gave no code; for FirstScreen + 3 the show still moves, to 6.
    EXPECT_EQ(h.ps.loop.commandCode, row.code);
    EXPECT_EQ(h.ps.show.showIndex, row.show);
  }
}

}  // namespace
}  // namespace rw
