#include "ui/wave_drawing_mode.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/i18n.h"
#include "platform/text.h"
#include "render/medium_text.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "ui/button_panel.h"
#include "ui/button_table.h"
#include "ui/click_decoding.h"
#include "waves/dispersive_medium.h"
#include "waves/drawn_wave.h"

namespace rw {

namespace {

constexpr int Px = DrawnSamplesPerUnit;  // pixels per unit, across and up
constexpr int FieldUnitsWide = 20;
constexpr int FieldUnitsHigh = 3;  // above and below the axis
constexpr int FirstPanelButton = button::FirstDrawingButton;
constexpr int LastPanelButton = button::LastDrawingButton;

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

// Coming back to the shape of the last drawing goes on with that drawing.
DrawingSession sessionOnEntry(const ProgramState& ps) {
  DrawingSession s;
  const int shape = ps.wave.waveIndex;
  s.haveMain = shape == ps.drawn.lastDrawnWave && drawnVariantLive(ps, shape);
  s.haveCompanion = s.haveMain && ps.wave.companionSlot[idx(shape)] == DrawnCompanionSlot &&
                    ps.drawn.hasDrawnSamples[idx(shape + ShapeCount)];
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
void drawField(ProgramState& ps, const DrawingSession& session, bool withMain, bool withCompanion) {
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
  const std::vector<double>& main = ps.drawn.drawnSamples[idx(s)];
  const std::vector<double>& companion = ps.drawn.drawnSamples[idx(s + ShapeCount)];
  const double scaleY = ps.screen.amplitudeScale[1];
  const double scaleX = ps.screen.amplitudeScale[0];
  const int n = static_cast<int>(main.size()) - 1;
  if (withMain && session.haveMain) {
    for (int i = 0; i <= n; ++i) {
      canvas.pixel(g.left + n - i, rowOf(g, main[idx(i)], scaleY), c.foregroundColour);
    }
  }
  const bool companionShown =
      withCompanion && session.haveCompanion && companion.size() == main.size();
  if (companionShown) {
    for (int i = 0; i <= n; ++i) {
      canvas.pixel(g.left + n - i, rowOf(g, companion[idx(i)], scaleX), c.red);
    }
  }
  if (companionShown && session.combined) {
    for (int i = 0; i <= n; ++i) {
      const int x = g.left + n + static_cast<int>(std::trunc(Px * companion[idx(i)] * scaleX)) - i;
      canvas.pixel(x, rowOf(g, main[idx(i)], scaleY), c.yellow);
    }
  }
  blit(ps.platform->screen(), 0, 0, canvas, 0, 0, g.width - 1, g.height - 1);
}

// The count of the worked table's smoothings, after "moothing:" in the panel.
void writeSmoothingCount(ProgramState& ps, const DrawingSession& session) {
  const auto& buttons = ps.screen.buttons;
  if (static_cast<int>(buttons.size()) <= button::DrawingPanel) return;
  const ButtonRecord& panel = buttons[idx(button::DrawingPanel)];
  const std::string label = toCp437(tr(SmoothingCaption));
  for (const ButtonText& t : panel.texts) {
    if (t.text != label) continue;
    char field[8];
    std::snprintf(field, sizeof field, "%-4d", ps.drawn.smoothingCount[idx(session.worked)]);
    const int x = buttonAbsoluteX(buttons, button::DrawingPanel) + t.x +
                  textWidth(label, ps.screen.styles.panelText);
    const int y = buttonAbsoluteY(buttons, button::DrawingPanel) + t.y;
    drawText(ps.platform->screen(), x, y, field, ps.screen.styles.panelText);
  }
}

// The caption under the field; the pointer's coordinates follow it.
constexpr const char* MouseCaption = N_("Mouse coordinates :  ");

void writeMouseCoordinates(ProgramState& ps, const Field& g, int mx, int my) {
  const TextStyle style = fieldText(ps);
  const std::string caption = toCp437(tr(MouseCaption));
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
  ps.platform->setMouseLimits(0, r.buttonPanelTop, r.animWidth - 1, r.modeHeight - 1);
}

// Puts the pointer at column x at the height it has now; returns that height.
int moveToColumn(Platform& p, int x) {
  const MousePosition pointer = p.mousePosition();
  p.warpMouse(x, pointer.y);
  return pointer.y;
}

void finishPen(ProgramState& ps);

// The pen draws one profile column by column with the mouse, keeping the
// pixel row of each drawn column, left to right. The main profile may span
// the whole field and ends early on a key or a right click; the companion
// spans exactly `columns` columns. The pointer is lent to the field and
// given back where it was.
void startPen(ProgramState& ps, bool companion, int columns, bool startedOnEvent) {
  Platform& p = *ps.platform;
  PenState& pen = ps.drawing.pen;
  pen.backX = ps.loop.event.x;
  pen.backY = ps.loop.event.y;
  drawField(ps, ps.drawing.session, companion, false);

  const Field g = fieldOf(ps);
  const TextStyle style = fieldText(ps);
  const std::string message =
      toCp437(tr(companion ? N_("x wave drawn , automatic end here")
                           : N_("Hit a key, or click right button to end")));
  write(ps, (g.width - textWidth(message, style)) / 2, 0, message, style);
  write(ps, g.left, g.bottom() + 5, toCp437(tr(MouseCaption)), style);

  pen.companion = companion;
  pen.columns = columns;
  const int lastColumn = companion ? g.left + columns - 1 : g.right() - 1;
  pen.endColumn = companion ? g.left + columns : g.right() - 1;
  p.setMouseLimits(g.left, g.top(), lastColumn, g.bottom());
  p.warpMouse(g.left, g.axis);
  pen.mouseX = g.left;
  pen.mouseY = g.axis;
  pen.held = false;
  writeMouseCoordinates(ps, g, pen.mouseX, pen.mouseY);

  pen.rows.clear();
  pen.column = g.left;
  pen.wait = PenColumnWait;
  pen.waitStart = p.ticks();
  pen.lastOne = false;
  pen.startedOnEvent = startedOnEvent;
  ps.loop.mode = LoopMode::PenDrawing;
  if (pen.column >= pen.endColumn) finishPen(ps);
}

// The drawing is done (or the window closed): the pointer goes back to the
// panels, the profile is stored if it has at least two columns, and the
// panel takes the commands again.
void finishPen(ProgramState& ps) {
  Platform& p = *ps.platform;
  PenState& pen = ps.drawing.pen;
  DrawingSession& session = ps.drawing.session;
  confineToPanels(ps);
  p.warpMouse(pen.backX, pen.backY);
  ps.loop.pressedButton = -1;
  const Field g = fieldOf(ps);
  // A drawing of fewer than two columns has no period: the profile in place
  // stays.
  if (pen.companion) {
    if (storeCompanionDrawing(ps, pen.rows, g.axis)) session.haveCompanion = true;
  } else if (storeMainDrawing(ps, pen.rows, g.axis)) {
    session = DrawingSession{true, false, 0, false};
  }
  ps.loop.mode = LoopMode::DrawingWave;
  drawField(ps, session, true, true);
  writeSmoothingCount(ps, session);
  ps.loop.restAfterTurn = !pen.startedOnEvent;
}

// The pen takes its column: after a click ahead of it, the straight line to
// the pointer; with the button held, the pointer's row. Then the next wait
// starts, or the drawing ends.
void takeColumn(ProgramState& ps, bool clicked) {
  Platform& p = *ps.platform;
  PenState& pen = ps.drawing.pen;
  const Field g = fieldOf(ps);
  const Colour ink = pen.companion ? ps.screen.colours.red : ps.screen.colours.foregroundColour;
  int& i = pen.column;
  if (clicked && !pen.rows.empty() && pen.mouseX > i) {
    // A click ahead of the pen joins it to the pointer by a straight line.
    const double last = pen.rows.back();
    const int count = pen.mouseX - i + 1;
    const double step = (pen.mouseY - last) / count;
    for (int k = 1; k <= count; ++k) {
      pen.rows.push_back(last + step * k);
      plot(ps, i + k - 1, static_cast<int>(std::trunc(pen.rows.back())), ink);
    }
    i = pen.mouseX + 1;
    pen.mouseY = moveToColumn(p, i);
    pen.mouseX = i;
  } else if (pen.held) {
    pen.mouseY = p.mousePosition().y;
    pen.rows.push_back(pen.mouseY);
    plot(ps, i, pen.mouseY, ink);
    ++i;
    pen.mouseY = moveToColumn(p, i);
    pen.mouseX = i;
  }
  writeMouseCoordinates(ps, g, pen.mouseX, pen.mouseY);
  pen.wait = clicked ? PenWaitAfterClick : PenColumnWait;
  if (i < pen.endColumn && !pen.lastOne) {
    pen.waitStart = p.ticks();
  } else {
    finishPen(ps);
  }
}

enum class Outcome { Stay, Pen, Leave };

Outcome applyPanelCommand(ProgramState& ps, int c, bool got) {
  DrawingSession& session = ps.drawing.session;
  const int shape = ps.wave.waveIndex;
  switch (c) {
    case code::DrawMain: startPen(ps, false, 0, got); return Outcome::Pen;
    case code::DrawCompanion: {
      if (!session.haveMain) return Outcome::Stay;
      const int n = static_cast<int>(ps.drawn.drawnSamples[idx(shape)].size()) - 1;
      startPen(ps, true, n, got);
      return Outcome::Pen;
    }
    case code::CompanionFromMain:
      if (!session.haveMain) return Outcome::Stay;
      copyMainToCompanion(ps);
      session.haveCompanion = true;
      return Outcome::Stay;
    case code::PickUpMain:
    case code::PickUpBoth: {
      const bool both = c == code::PickUpBoth;
      if (pickUpMarkedWave(ps, both)) session = DrawingSession{true, both, 0, false};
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
    case code::WorkOnMain: session.worked = 0; return Outcome::Stay;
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
    case code::Exit: return session.haveCompanion ? Outcome::Stay : Outcome::Leave;
    default: return Outcome::Stay;
  }
}

void leave(ProgramState& ps) {
  const DrawingSession& session = ps.drawing.session;
  WaveSelection& w = ps.wave;
  if (session.haveMain) {
    w.markedWave = w.waveIndex;
    w.markedWaveDrawn = true;
    ps.drawn.lastDrawnWave = w.waveIndex;
  }
  hideWaveDrawingPanel(ps);
  for (int i = FirstPanelButton; i <= LastPanelButton; ++i) ps.show.buttonLit[idx(i)] = false;
  ps.loop.pressedButton = -1;
  confineToPanels(ps);
  redrawWaveButtons(ps, ps.platform->screen());
  refreshWaveSelection(ps);
  drawMediumText(ps);
  if (!ps.medium.dispersive) w.innerHalfPeriods = 0;
}

}  // namespace

void enterWaveDrawing(ProgramState& ps) {
  ps.drawing.session = sessionOnEntry(ps);
  ps.loop.pressedButton = -1;
  showWaveDrawingPanel(ps);
  drawField(ps, ps.drawing.session, true, true);
  writeSmoothingCount(ps, ps.drawing.session);
  ps.loop.mode = LoopMode::DrawingWave;
}

bool waveDrawingTurn(ProgramState& ps, bool got) {
  const InputEvent& e = ps.loop.event;
  const bool held = (e.buttons & ButtonLeft) != 0;
  ps.loop.restAfterTurn = !got;
  int c = -1;
  // A held button is polled without events, so that "s" repeats.
  if (got || held) {
    c = clickCode(ps, FirstPanelButton, LastPanelButton);
    if (got && (e.flags & EventKeyPressed)) c = e.key;
  }
  if (c < 0) return false;
  switch (applyPanelCommand(ps, c, got)) {
    case Outcome::Leave:
      leave(ps);
      ps.loop.mode = LoopMode::Animating;
      return true;
    case Outcome::Pen:
      // The pen starts at once, in the same turn.
      ps.loop.restAfterTurn = false;
      return false;
    case Outcome::Stay:
      drawField(ps, ps.drawing.session, true, true);
      writeSmoothingCount(ps, ps.drawing.session);
      return false;
  }
  return false;
}

bool penColumnDue(ProgramState& ps) {
  const PenState& pen = ps.drawing.pen;
  return ps.platform->ticks() - pen.waitStart >= pen.wait;
}

void penTurn(ProgramState& ps, bool got) {
  Platform& p = *ps.platform;
  PenState& pen = ps.drawing.pen;
  const InputEvent& e = ps.loop.event;
  ps.loop.restAfterTurn = false;
  // The pen follows the pointer where it stands now, not where the event
  // just read saw it: the hand may have moved on since, and putting the
  // pointer back at an older height would undo those moves.
  const MousePosition pointer = p.mousePosition();
  pen.mouseX = pointer.x;
  pen.mouseY = pointer.y;
  pen.held = (e.buttons & ButtonLeft) != 0;
  if (!got) {
    ps.loop.restAfterTurn = true;
    return;
  }
  if (e.flags & EventLeftPressed) {
    takeColumn(ps, true);
    return;
  }
  // The pointer may run ahead of the pen only while the button is up and
  // once something is drawn. It is moved only when it left the pen's column:
  // a warp races with the hand's next moves.
  if (pen.held || pen.mouseX < pen.column || pen.rows.empty()) {
    if (pen.mouseX != pen.column) p.warpMouse(pen.column, pen.mouseY);
    pen.mouseX = pen.column;
  }
  writeMouseCoordinates(ps, fieldOf(ps), pen.mouseX, pen.mouseY);
  // A key or a right click ends the main profile at once with this column;
  // the companion always runs to the end of the main one.
  if (!pen.companion && (e.flags & (EventRightPressed | EventKeyPressed))) {
    pen.lastOne = true;
    takeColumn(ps, false);
  }
}

void penColumnTurn(ProgramState& ps) { takeColumn(ps, false); }

void closeWaveDrawing(ProgramState& ps) {
  // A column whose time has come is still taken.
  if (ps.loop.mode == LoopMode::PenDrawing && penColumnDue(ps)) penColumnTurn(ps);
  if (ps.loop.mode == LoopMode::PenDrawing) finishPen(ps);
  if (ps.loop.mode == LoopMode::DrawingWave) {
    leave(ps);
    ps.loop.mode = LoopMode::Animating;
  }
}

}  // namespace rw
