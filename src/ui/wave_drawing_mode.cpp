#include "ui/wave_drawing_mode.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/click_decoding.h"
#include "core/program_state.h"
#include "platform/text.h"
#include "ui/button_ids.h"
#include "ui/button_panel.h"
#include "waves/dispersive_medium.h"
#include "waves/drawn_wave.h"

namespace rw {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int Px = DrawnSamplesPerUnit;  // pixels per unit, across and up
constexpr int FieldUnitsWide = 20;
constexpr int FieldUnitsHigh = 3;  // above and below the axis
constexpr int FirstPanelButton = 81;
constexpr int LastPanelButton = 94;

// Codes of the panel's buttons, and of the keys that do the same.
namespace code {
constexpr int DrawCompanion = 'x';
constexpr int CompanionFromMain = 'd';
constexpr int Exit = 'e';
constexpr int DrawMain = 'y';
constexpr int PickUpMain = 'p';
constexpr int PickUpBoth = 'P';
constexpr int Smooth = 's';
constexpr int Cancel = 'c';
constexpr int WorkOnMain = 'Y';
constexpr int WorkOnCompanion = 'X';
constexpr int Ok = 'o';
constexpr int CombinedView = '&';
}  // namespace code

// The drawing field in the animation window: 20 units wide, 3 units above
// and below the axis row e, starting at column f.
struct Field {
  int width = 0;   // W
  int height = 0;  // H
  int axis = 0;    // e = H/2
  int left = 0;    // f = (W - 20*25)/2
  int right() const { return width - left; }
  int top() const { return axis - FieldUnitsHigh * Px; }
  int bottom() const { return axis + FieldUnitsHigh * Px; }
};

Field fieldOf(const ProgramState& ps) {
  Field g;
  g.width = ps.screen.animWidth;
  g.height = ps.screen.animHeight;
  g.axis = g.height / 2;
  g.left = (g.width - FieldUnitsWide * Px) / 2;
  return g;
}

// What the current visit to the mode holds.
struct Session {
  bool haveMain = false;
  bool haveCompanion = false;
  int worked = 0;  // 0 the main profile, 1 the companion
  bool combined = false;
};

// Coming back to the shape of the last drawing goes on with that drawing.
Session sessionOnEntry(const ProgramState& ps) {
  Session s;
  const int shape = ps.wave.waveIndex;
  s.haveMain = shape == ps.drawn.lastDrawnWave && drawnVariantLive(ps, shape);
  s.haveCompanion = s.haveMain && ps.wave.companionSlot[at(shape)] == DrawnCompanionSlot &&
                    ps.drawn.hasDrawnSamples[at(shape + ShapeCount)] != 0;
  return s;
}

TextStyle fieldText(const ProgramState& ps) {
  TextStyle t = ps.screen.styles.panelText;
  t.font = FontId::Vga8x16;
  t.foreground = ps.screen.colours.grey;
  t.background = ps.screen.colours.backgroundColour;
  t.hAlign = HAlign::Left;
  return t;
}

// Pen marks and texts go into the canvas, which the field redraws from, and
// straight onto the screen, where the user watches them.
void plot(ProgramState& ps, int x, int y, Colour colour) {
  ps.screen.surfaces.animCanvas.pixel(x, y, colour);
  ps.platform->screen().pixel(x, y, colour);
}

void write(ProgramState& ps, int x, int y, const std::string& text, const TextStyle& style) {
  drawText(ps.screen.surfaces.animCanvas, x, y, text, style);
  drawText(ps.platform->screen(), x, y, text, style);
}

int rowOf(const Field& g, double value, double scale) {
  return g.axis - static_cast<int>(std::trunc(Px * value * scale));
}

// Clears the animation window to the field with its grid and axis, plots the
// tables the session holds, and shows the result.
void drawField(ProgramState& ps, const Session& session, bool withMain, bool withCompanion) {
  const ScreenColours& c = ps.screen.colours;
  Surface& canvas = ps.screen.surfaces.animCanvas;
  const Field g = fieldOf(ps);
  canvas.resetClip();
  canvas.clear(c.backgroundColour);
  for (int k = -FieldUnitsHigh; k <= FieldUnitsHigh; ++k) {
    canvas.hLine(g.left, g.right(), g.axis + k * Px, c.brown);
  }
  for (int x = g.left; x <= g.right(); x += Px) canvas.vLine(x, g.top(), g.bottom(), c.brown);
  canvas.hLine(0, g.width - 1, g.axis, c.grey);

  const int s = ps.wave.waveIndex;
  const std::vector<double>& main = ps.drawn.drawnSamples[at(s)];
  const std::vector<double>& companion = ps.drawn.drawnSamples[at(s + ShapeCount)];
  const double scaleY = ps.screen.amplitudeScale[1];
  const double scaleX = ps.screen.amplitudeScale[0];
  const int n = static_cast<int>(main.size()) - 1;
  if (withMain && session.haveMain) {
    for (int i = 0; i <= n; ++i) {
      canvas.pixel(g.left + n - i, rowOf(g, main[at(i)], scaleY), c.foregroundColour);
    }
  }
  const bool companionShown =
      withCompanion && session.haveCompanion && companion.size() == main.size();
  if (companionShown) {
    for (int i = 0; i <= n; ++i) {
      canvas.pixel(g.left + n - i, rowOf(g, companion[at(i)], scaleX), c.red);
    }
  }
  if (companionShown && session.combined) {
    for (int i = 0; i <= n; ++i) {
      const int x = g.left + n + static_cast<int>(std::trunc(Px * companion[at(i)] * scaleX)) - i;
      canvas.pixel(x, rowOf(g, main[at(i)], scaleY), c.yellow);
    }
  }
  blit(ps.platform->screen(), 0, 0, canvas, 0, 0, g.width - 1, g.height - 1);
}

// The count of the worked table's smoothings, after "moothing:" in the panel.
void writeSmoothingCount(ProgramState& ps, const Session& session) {
  const auto& buttons = ps.screen.buttons;
  if (static_cast<int>(buttons.size()) <= button::DrawingPanel) return;
  const ButtonRecord& panel = buttons[at(button::DrawingPanel)];
  const std::string label = toCp437("moothing:");
  for (const ButtonText& t : panel.texts) {
    if (t.text != label) continue;
    char field[8];
    std::snprintf(field, sizeof field, "%-4d", ps.drawn.smoothingCount[at(session.worked)]);
    const int x = buttonAbsoluteX(buttons, button::DrawingPanel) + t.x +
                  textWidth(label, ps.screen.styles.panelText);
    const int y = buttonAbsoluteY(buttons, button::DrawingPanel) + t.y;
    drawText(ps.platform->screen(), x, y, field, ps.screen.styles.panelText);
  }
}

void writeMouseCoordinates(ProgramState& ps, const Field& g, int mx, int my) {
  const TextStyle style = fieldText(ps);
  const std::string caption = "Mouse coordinates :  ";
  char value[32];
  std::snprintf(value, sizeof value, "%d  %d ", mx - g.left, g.axis - my);
  std::string field = value;
  if (field.size() < 12) field.append(12 - field.size(), ' ');
  write(ps, g.left + textWidth(caption, style), g.bottom() + 5, field, style);
}

// The pointer back where the panel can be reached: the area under the
// status line, as the screen set-up confines it.
void confineToPanels(ProgramState& ps) {
  const ScreenResources& r = ps.screen;
  ps.platform->setMouseLimits(0, r.animHeight + 12, r.animWidth - 1, r.modeHeight - 1);
}

// Puts the pointer at column x at the height it has now; returns that height.
int moveToColumn(Platform& p, int x) {
  const MousePosition pointer = p.mousePosition();
  p.warpMouse(x, pointer.y);
  return pointer.y;
}

// Draws one profile column by column with the mouse and returns the pixel
// row of each drawn column, left to right. The main profile may span the
// whole field and ends early on a key or a right click; the companion spans
// exactly `columns` columns.
std::vector<double> drawWithPen(ProgramState& ps, bool companion, int columns) {
  Platform& p = *ps.platform;
  InputEvent& e = ps.loop.event;
  const Field g = fieldOf(ps);
  const TextStyle style = fieldText(ps);
  const Colour ink = companion ? ps.screen.colours.red : ps.screen.colours.foregroundColour;

  const std::string message =
      companion ? "x wave drawn , automatic end here" : "Hit a key, or click right button to end";
  write(ps, (g.width - textWidth(message, style)) / 2, 0, message, style);
  write(ps, g.left, g.bottom() + 5, "Mouse coordinates :  ", style);

  const int lastColumn = companion ? g.left + columns - 1 : g.right() - 1;
  const int endColumn = companion ? g.left + columns : g.right() - 1;
  p.setMouseLimits(g.left, g.top(), lastColumn, g.bottom());
  p.warpMouse(g.left, g.axis);
  int mx = g.left;
  int my = g.axis;
  bool held = false;
  writeMouseCoordinates(ps, g, mx, my);

  std::vector<double> rows;
  int i = g.left;
  std::int64_t wait = PenColumnWait;
  bool lastOne = false;
  bool closed = false;
  while (i < endColumn && !lastOne && !closed) {
    const std::int64_t start = p.ticks();
    bool clicked = false;
    while (p.ticks() - start < wait) {
      if (p.closeRequested()) {
        closed = true;
        break;
      }
      const bool got = p.readEvent(e);
      // The pen follows the pointer where it stands now, not where the event
      // just read saw it: the hand may have moved on since, and putting the
      // pointer back at an older height would undo those moves.
      const MousePosition pointer = p.mousePosition();
      mx = pointer.x;
      my = pointer.y;
      held = (e.buttons & 1) != 0;
      if (!got) {
        p.idle();
        continue;
      }
      if (e.flags & EventLeftPressed) {
        clicked = true;
        break;
      }
      // The pointer may run ahead of the pen only while the button is up
      // and once something is drawn. It is moved only when it left column
      // i: a warp races with the hand's next moves.
      if (held || mx < i || rows.empty()) {
        if (mx != i) p.warpMouse(i, my);
        mx = i;
      }
      writeMouseCoordinates(ps, g, mx, my);
      // A key or a right click ends the main profile at once with this
      // column; the companion always runs to the end of the main one.
      if (!companion && (e.flags & (EventRightPressed | EventKeyPressed))) {
        lastOne = true;
        break;
      }
    }
    if (closed) break;

    if (clicked && !rows.empty() && mx > i) {
      // A click ahead of the pen joins it to the pointer by a straight line.
      const double last = rows.back();
      const int count = mx - i + 1;
      const double step = (my - last) / count;
      for (int k = 1; k <= count; ++k) {
        rows.push_back(last + step * k);
        plot(ps, i + k - 1, static_cast<int>(std::trunc(rows.back())), ink);
      }
      i = mx + 1;
      my = moveToColumn(p, i);
      mx = i;
    } else if (held) {
      my = p.mousePosition().y;
      rows.push_back(my);
      plot(ps, i, my, ink);
      ++i;
      my = moveToColumn(p, i);
      mx = i;
    }
    writeMouseCoordinates(ps, g, mx, my);
    wait = clicked ? PenWaitAfterClick : PenColumnWait;
  }
  return rows;
}

// The pen session of one profile: the pointer is lent to the field and
// given back where it was.
std::vector<double> penSession(ProgramState& ps, Session& session, bool companion, int columns) {
  Platform& p = *ps.platform;
  const int backX = ps.loop.event.x;
  const int backY = ps.loop.event.y;
  drawField(ps, session, companion, false);
  std::vector<double> rows = drawWithPen(ps, companion, columns);
  confineToPanels(ps);
  p.warpMouse(backX, backY);
  ps.loop.pressedButton = -1;
  return rows;
}

enum class Outcome { Stay, Leave };

Outcome applyPanelCommand(ProgramState& ps, Session& session, int c) {
  const Field g = fieldOf(ps);
  const int shape = ps.wave.waveIndex;
  switch (c) {
    case code::DrawMain: {
      const std::vector<double> rows = penSession(ps, session, false, 0);
      // A drawing of fewer than two columns has no period: the profile in
      // place stays.
      if (storeMainDrawing(ps, rows, g.axis)) session = Session{true, false, 0, false};
      return Outcome::Stay;
    }
    case code::DrawCompanion: {
      if (!session.haveMain) return Outcome::Stay;
      const int n = static_cast<int>(ps.drawn.drawnSamples[at(shape)].size()) - 1;
      const std::vector<double> rows = penSession(ps, session, true, n);
      if (storeCompanionDrawing(ps, rows, g.axis)) session.haveCompanion = true;
      return Outcome::Stay;
    }
    case code::CompanionFromMain:
      if (!session.haveMain) return Outcome::Stay;
      copyMainToCompanion(ps);
      session.haveCompanion = true;
      return Outcome::Stay;
    case code::PickUpMain:
    case code::PickUpBoth: {
      const bool both = c == code::PickUpBoth;
      if (pickUpMarkedWave(ps, both)) session = Session{true, both, 0, false};
      return Outcome::Stay;
    }
    case code::Smooth:
    case code::Cancel:
    case key::Right:
    case key::Left: {
      const bool tableThere = session.worked == 0 ? session.haveMain : session.haveCompanion;
      if (!tableThere) return Outcome::Stay;
      if (c == code::Smooth) smoothWorkedTable(ps, session.worked);
      if (c == code::Cancel) cancelSmoothingAndRotation(ps, session.worked);
      if (c == key::Right) rotateWorkedTable(ps, session.worked, +1);
      if (c == key::Left) rotateWorkedTable(ps, session.worked, -1);
      return Outcome::Stay;
    }
    case code::WorkOnMain:
      session.worked = 0;
      return Outcome::Stay;
    case code::WorkOnCompanion:
      if (session.haveCompanion) session.worked = 1;
      return Outcome::Stay;
    case code::CombinedView:
      if (session.haveMain && session.haveCompanion) session.combined = !session.combined;
      return Outcome::Stay;
    case code::Ok:
      if (session.haveCompanion) return Outcome::Leave;
      // Without a companion there is nothing to confirm: the panel starts
      // over on the main profile, the drawing kept.
      session.worked = 0;
      session.combined = false;
      hideWaveDrawingPanel(ps);
      showWaveDrawingPanel(ps);
      return Outcome::Stay;
    case code::Exit:
      return session.haveCompanion ? Outcome::Stay : Outcome::Leave;
    default:
      return Outcome::Stay;
  }
}

void leave(ProgramState& ps, const Session& session) {
  WaveSelection& w = ps.wave;
  if (session.haveMain) {
    w.markedWave = w.waveIndex;
    w.markedWaveDrawn = 1;
    ps.drawn.lastDrawnWave = w.waveIndex;
  }
  hideWaveDrawingPanel(ps);
  for (int i = FirstPanelButton; i <= LastPanelButton; ++i) ps.show.buttonLit[at(i)] = 0;
  ps.loop.pressedButton = -1;
  confineToPanels(ps);
  redrawWaveButtons(ps);
  refreshWaveSelection(ps);
  drawMediumText(ps);
  if (!ps.medium.dispersive) w.innerHalfPeriods = 0;
}

}  // namespace

void runWaveDrawing(ProgramState& ps, int screen) {
  if (screen == 0) return;
  Platform& p = *ps.platform;
  InputEvent& e = ps.loop.event;
  Session session = sessionOnEntry(ps);
  ps.loop.pressedButton = -1;
  showWaveDrawingPanel(ps);
  drawField(ps, session, true, true);
  writeSmoothingCount(ps, session);

  while (!p.closeRequested()) {
    const bool got = p.readEvent(e);
    const bool held = (e.buttons & 1) != 0;
    int c = -1;
    // A held button is polled without events, so that "s" repeats.
    if (got || held) {
      c = clickCode(ps, FirstPanelButton, LastPanelButton);
      if (got && (e.flags & EventKeyPressed)) c = e.key;
    }
    if (c >= 0) {
      if (applyPanelCommand(ps, session, c) == Outcome::Leave) break;
      drawField(ps, session, true, true);
      writeSmoothingCount(ps, session);
    }
    if (!got) p.idle();
  }
  leave(ps, session);
}

}  // namespace rw
