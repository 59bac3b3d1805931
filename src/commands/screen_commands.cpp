#include "commands/screen_commands.h"

#include <cstddef>

#include "commands/demo_script.h"
#include "commands/medium_commands.h"
#include "commands/show_commands.h"
#include "commands/system_selection.h"
#include "render/screens.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_panel.h"
#include "waves/dispersive_medium.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace {

void rescaleTimeSteps(ProgramState& ps, int from, int to) {
  const auto& factor = ps.show.dtFactor;
  const double ratio = factor[idx(to)] / factor[idx(from)];
  LoopState& l = ps.loop;
  l.dt *= ratio;
  l.dtSetting *= ratio;
  l.dtLineShows *= ratio;
  l.dtSpaceShows *= ratio;
}

// S2 exists on F4 and F5 only. F1 to F3 drop it and switch its button off,
// so that the keys select and g follows only the systems these screens
// show; F4 and F5 drop it only to bring it back on the new screen with a T
// later in the same dispatch.
void dropThirdSystem(ProgramState& ps, int screen) {
  SystemsState& s = ps.systems;
  if (!s.s2Activated) {
    // F1 has no third system at all: its wave stays hidden. The system
    // selection is recomputed only when S2 goes, since recomputing it also
    // swaps what j/J turn while the grey frame is shown.
    if (screen == ScreenF1) s.waveVisible[2] = false;
    return;
  }
  const bool smallScreen = screen <= ScreenF3;
  if (smallScreen && s.s2Button) {
    s.s2Button = false;
    toggleButton(ps, button::SystemS2);
  }
  if (!smallScreen) ps.loop.commandCode = 'T';
  s.s2Activated = false;
  s.waveVisible[2] = false;
  ps.loop.lastActiveButton = button::LastActiveWithoutS2;
  if (smallScreen) updateSystemSelection(ps);
}

}  // namespace

void writeBackgroundIntoStyles(ProgramState& ps) {
  const Colour bg = ps.screen.colours.backgroundColour;
  TextStyles& t = ps.screen.styles;
  for (TextStyle* style : {&t.upwardLabelText, &t.upwardGreyText, &t.clockText, &t.rightAlignedText,
                           &t.upwardCentredText, &t.upwardTopText}) {
    style->background = bg;
  }
}

void selectScreen(ProgramState& ps, int n) {
  const int screen = n - 1;
  const int current = ps.show.screenIndex;
  leaveDispersiveMedium(ps);
  if (screen == current) {
    stepShow(ps, current, +1);
    return;
  }
  rescaleTimeSteps(ps, current, screen);
  // The small screens have no S2: one of S0's and S1's waves stays shown.
  if (screen <= ScreenF3 && !ps.systems.waveVisible[1]) ps.systems.waveVisible[0] = true;
  dropThirdSystem(ps, screen);

  ps.show.screenIndex = screen;
  setUpScreen(ps, screen);
  refreshWaveSlots(ps);
  lightSelectedWaveAndMode(ps);
  if (!ps.medium.dispersive) ps.wave.innerHalfPeriods = 0;
  if (hasS2Panel(screen)) stepShow(ps, screen, 0);
}

void cycleBackground(ProgramState& ps) {
  ScreenColours& c = ps.screen.colours;
  if (c.backgroundColour == c.darkBlue) {
    c.backgroundColour = c.black;
  } else if (c.backgroundColour == c.black) {
    c.backgroundColour = c.white;
    c.savedForegroundColour = c.foregroundColour;
    c.savedSecondColour = c.secondColour;
    if (c.foregroundColour == c.secondColour) {
      c.foregroundColour = c.secondColour = c.black;
    } else {
      c.foregroundColour = c.black;
      c.secondColour = c.darkBlue;
    }
  } else {
    c.backgroundColour = c.darkBlue;
    c.foregroundColour = c.savedForegroundColour;
    c.secondColour = c.savedSecondColour;
  }
  writeBackgroundIntoStyles(ps);
}

void switchSecondColour(ProgramState& ps) {
  ScreenColours& c = ps.screen.colours;
  const bool same = c.secondColour == c.foregroundColour;
  if (c.backgroundColour != c.white) {
    c.secondColour = same ? c.yellow : c.foregroundColour;
  } else {
    c.secondColour = same ? c.darkBlue : c.black;
  }
}

void prepareDemoBackground(ProgramState& ps) {
  ScreenColours& c = ps.screen.colours;
  int& code = ps.loop.commandCode;
  const bool wasBlack = c.backgroundBeforeSetUp == c.black;
  // c then turns dark blue into black, or white into dark blue.
  if (code == KeepBlackBackgroundCode && wasBlack) {
    c.backgroundColour = c.darkBlue;
    code = 'c';
  }
  // The default background whatever the background is: c turns white into
  // dark blue and brings back the saved drawing colours, so any other
  // background becomes white with the present drawing colours saved.
  if (code == RestoreBackgroundCode) {
    if (c.backgroundColour != c.white) {
      c.backgroundColour = c.white;
      c.savedForegroundColour = c.foregroundColour;
      c.savedSecondColour = c.secondColour;
    }
    code = 'c';
  }
}

}  // namespace rw
