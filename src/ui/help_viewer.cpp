#include "ui/help_viewer.h"

#include <algorithm>

#include "state/index.h"
#include "state/program_state.h"
#include "ui/help_text.h"

namespace rw {

int helpAreaTop(const ProgramState& ps) {
  return 3 * ps.screen.cellHeight + ps.screen.animHeight + 18;
}

int helpAreaRight(const ProgramState& ps) {
  const ScreenResources& r = ps.screen;
  // Column 6 of the control panels ends at 6 * (cw + 2) + cw. A full help
  // line of 80 characters is wider on F1, F2, F3 and F5: there the area
  // reaches on to the screen's right edge or to the velocity window,
  // whichever comes first, and the lines are cut at its edge, so that
  // paging leaves nothing behind and writes over nothing beside it.
  const int panelsRight = 7 * r.cellWidth + 12;
  const int fullLine = HelpLineColumns * fontFor(r.styles.panelText.font).width;
  const int limit = r.velocityWindow.width > 0 ? r.velocityWindow.x : ps.platform->screen().width();
  return std::max(panelsRight, std::min(fullLine, limit));
}

void scrollHelp(HelpViewerState& help, int lineCount, int delta) {
  if (help.helpLastLine == 0) help.helpLastLine = lineCount - 1;
  help.helpTop += delta;
  if (help.helpTop < 0) help.helpTop += 1;
  if (help.helpTop > help.helpLastLine) help.helpTop -= 1;
}

void drawHelp(const ProgramState& ps, Surface& target, int screen) {
  const ScreenResources& r = ps.screen;
  const int top = helpAreaTop(ps);
  const int bottom = r.modeHeight;  // exclusive
  target.setClip(0, top, helpAreaRight(ps) - 1, bottom - 1);
  target.filledRect(0, top, helpAreaRight(ps) - 1, bottom - 1, r.colours.screenColour);

  const TextStyle& style = r.styles.panelText;
  const int lineHeight = fontFor(style.font).height;
  const std::vector<std::string>& lines = helpLines();
  const HelpViewerState& help = ps.help;
  int y = top;
  if (ps.demo.demoRunning && y < bottom) {
    TextStyle banner = style;
    banner.foreground = r.colours.red;
    drawText(target, 0, y, demoBanner(screen), banner);
    y += lineHeight;
  }
  for (int i = help.helpTop; y < bottom && i <= help.helpLastLine; ++i) {
    drawText(target, 0, y, lines[idx(i)], style);
    y += lineHeight;
  }
  target.resetClip();
}

void showHelp(ProgramState& ps, int screen, int delta) {
  scrollHelp(ps.help, static_cast<int>(helpLines().size()), delta);
  drawHelp(ps, ps.platform->screen(), screen);
}

}  // namespace rw
