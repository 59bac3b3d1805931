/*
 * Rebuilds the whole display for one of the screens F1..F5. setUpScreen copies the screen's row of
 * ScreenTable into the screen resources. From the animation size it derives the line baselines,
 * the wrapped field of the space shows, the system slots and the origins. It then switches the
 * platform mode, reallocates the palette, text styles, windows and surfaces, and redraws the fixed
 * panels and labels. The order matters: each geometry helper reads fields written by the one
 * before it, and colours must exist before the text styles that copy them. resetLineBaselines and
 * resetGridOriginsAndSlots redo two of these steps without a mode change.
 */
#include "render/screens.h"

#include <cmath>
#include <string>

#include "kinematics/systems.h"
#include "render/medium_text.h"
#include "render/status_line.h"
#include "render/wave_legend.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_panel.h"
#include "ui/help_viewer.h"
#include "ui/info_panels.h"
#include "waves/dispersive_medium.h"

namespace rw {

// screen indexes ScreenTable directly, so it must name one of its rows.
int modeWidthOf(int screen) { return ScreenTable[idx(screen)].modeWidth; }

namespace {

// Rows of the systems' lines in the line shows, and the saved sets for two
// and three systems.
void setLineBaselines(DisplayPositions& d, int H) {
  // The two lines sit symmetric about the middle, a third of the height apart: with H = 480 they
  // fall on rows 240 - 80 = 160 and 240 + 80 = 320.
  d.lineBaseline[0] = H / 2 - H / 6;
  d.lineBaseline[1] = H / 2 + H / 6;
  // The two-system set is a copy of these rows, so restoring it later brings back exactly this
  // pair.
  d.lineBaselineTwoSystems[0] = d.lineBaseline[0];
  d.lineBaselineTwoSystems[1] = d.lineBaseline[1];
  // For three systems the order is middle, a quarter below, a quarter above: with H = 480 that is
  // 240, 360, 120.
  d.lineBaselineThreeSystems = {H / 2, H / 2 + H / 4, H / 2 - H / 4};
}

// Grid steps and the wrapped field of the space shows, which is larger than
// the animation window so that the picture can scroll through it.
void setFieldGeometry(ProgramState& ps, int screen, int W, int H) {
  DisplayPositions& d = ps.display;
  // The field is measured with finer steps on F1 and F3; the drawing steps
  // below are those of the show whatever the screen.
  d.fieldSteps = d.coarseSteps;
  // Only one of these can match. F3 gets a row step of 15 and F1 a row step of 10, both with a
  // column step of 5.
  if (screen == ScreenF3) d.fieldSteps = {5, 3 * 5, 5, 5};
  if (screen == ScreenF1) d.fieldSteps = {5, 2 * 5, 5, 5};
  const int colStep = d.fieldSteps[0];
  const int rowStep = d.fieldSteps[1];
  // The width is rounded down to whole column steps and one more step is added, so it always
  // exceeds W: W = 639 with step 5 gives 635 + 5 = 640. The height gets six extra row steps
  // instead: H = 480 with step 15 gives 480 + 90 = 570.
  d.fieldWidth = static_cast<int>(std::floor(static_cast<double>(W) / colStep) * colStep + colStep);
  d.fieldHeight =
      static_cast<int>(std::floor(static_cast<double>(H) / rowStep) * rowStep + 6 * rowStep);
  // The excess is split evenly so the window shows the middle of the field: a 570-high field over
  // H = 480 gives a margin of 45.
  d.fieldMarginX = (d.fieldWidth - W) / 2;
  d.fieldMarginY = (d.fieldHeight - H) / 2;
  d.fieldCentreX = d.fieldWidth / 2;
  d.fieldCentreY = d.fieldHeight / 2;
  // The band half-sizes are in grid units, the field half-size less one step divided by 25 pixels
  // to a unit. This is the same factor used for the system shifts below.
  d.planeBandHalfX = (d.fieldWidth / 2 - colStep) / 25.0;
  d.planeBandHalfY = (d.fieldHeight / 2 - rowStep) / 25.0;

  // The drawing steps come from the show alone. usesFineLattice picks the fine set for some shows
  // and the coarse set for the rest.
  const auto& steps = usesFineLattice(ps.show.showIndex) ? d.fineSteps : d.coarseSteps;
  d.columnStep = steps[0];
  d.rowStep = steps[1];
  d.pointStepX = steps[2];
  d.pointStepY = steps[3];
}

// Reads fieldCentreX/Y, fieldHeight and fieldMarginY, so setFieldGeometry must have run first.
// Every show's grid offset is reset to the field centre.
void setSystemSlots(ProgramState& ps, int H) {
  DisplayPositions& d = ps.display;
  const std::array<double, 2> centre{static_cast<double>(d.fieldCentreX),
                                     static_cast<double>(d.fieldCentreY)};
  d.gridOffsetPerShow.fill(centre);
  d.gridOffset = d.gridOffsetPerShow[idx(ps.show.showIndex)];

  // These are the same rows setLineBaselines gives. Layout 0 is for two systems, with the third in
  // the middle; layout 1 is the three-system layout.
  const std::array<std::array<int, 3>, 2> rows{{
      {H / 2 - H / 6, H / 2 + H / 6, H / 2},
      {H / 2, H / 2 + H / 4, H / 2 - H / 4},
  }};
  for (auto& show : d.systemSlots) {
    for (std::size_t layout = 0; layout < 2; ++layout) {
      for (std::size_t s = 0; s < 3; ++s) {
        // Each slot is a vertical shift in grid units from the field's middle to that row. With
        // fieldHeight 570, margin 45 and row 160, it is (285 - 45 - 160) / 25 = 3.2.
        show[layout][s] = {0.0, (d.fieldHeight / 2 - d.fieldMarginY - rows[layout][s]) / 25.0};
      }
    }
  }
  // The three-system layout is taken only while S2 is activated.
  const std::size_t layout = ps.systems.s2Activated ? 1 : 0;
  for (std::size_t s = 0; s < 3; ++s) {
    d.systemShift[s] = d.systemSlots[idx(ps.show.showIndex)][layout][s];
    // The pixel shift is the grid shift times 25, rounded to nearest: 3.2 becomes 80.
    d.systemShiftPx[s] = {static_cast<int>(std::lround(d.systemShift[s][0] * 25)),
                          static_cast<int>(std::lround(d.systemShift[s][1] * 25))};
  }
}

void setOrigins(ProgramState& ps, int W) {
  DisplayPositions& d = ps.display;
  d.perspectiveCentreX = d.fieldWidth / 2 - 1e-13;
  d.perspectiveCentreY = d.fieldHeight / 2 - 1e-13;
  // Every show's line origin is mid-window except the first show's, which sits at a quarter of the
  // width.
  d.lineOrigin.fill(W / 2);
  d.lineOrigin[0] = W / 4;
  d.currentLineOrigin = d.lineOrigin[idx(ps.show.showIndex)];
}

void setWindows(ProgramState& ps, int screen) {
  ScreenResources& r = ps.screen;
  const int cw = r.cellWidth;
  const int ch = r.cellHeight;
  // The button panel starts 12 pixels below the animation. The status band fills the gap: with
  // animHeight 480 the panel top is 492, and the band starts at row 481 and is 11 rows high.
  r.buttonPanelTop = r.animHeight + 12;
  r.statusBand = {0, r.animHeight + 1, r.animWidth, r.buttonPanelTop - 1 - r.animHeight};
  // Each cell slot is a cell plus a 2-pixel gap. The drawing panel starts after four slots and
  // spans three cells plus 5 pixels each way.
  r.waveDrawingPanel = {4 * (cw + 2), r.buttonPanelTop, 3 * cw + 5, 3 * ch + 5};
  // Cleared first so that screens without the S2 panel keep an empty velocity window. setUpScreen
  // sizes the velocity surface from it only where the panel exists.
  r.velocityWindow = {};
  if (hasS2Panel(screen)) {
    const int x = 7 * (cw + 2);
    // On F4 the window is 1.8 cells wide; on other screens it runs from the seventh slot to the
    // animation's right edge.
    const int width = screen == ScreenF4 ? static_cast<int>(1.8 * cw) : r.animWidth - x;
    r.velocityWindow = {x, r.buttonPanelTop + ch + 2, width, 2 * ch + 3};
  }
}

void writeStatusTitle(ProgramState& ps, int screen) {
  ScreenResources& r = ps.screen;
  const bool keysOnly = isKeysOnlyScreen(screen);
  std::string text = toCp437(tr(keysOnly ? KeysOnlyStatus : StatusTitle));
  // The title is padded with spaces to 30 characters, the same width drawStatusLabels pads to. The
  // keys-only line is drawn unpadded.
  if (!keysOnly && text.size() < 30) text.append(30 - text.size(), ' ');
  drawText(ps.platform->screen(), 0, r.animHeight + 2, text, r.styles.statusText);
}

// While S2 is off, its panel's cell says so.
void writeS2Inactivated(ProgramState& ps) {
  ScreenResources& r = ps.screen;
  static constexpr std::array<std::string_view, 4> lines{N_("   S2 is"), N_("inactivated"), " ",
                                                         " "};
  // This is the same seventh cell slot where setWindows puts the velocity window.
  const int x = 7 * (r.cellWidth + 2);
  // Lines advance by the info font's height plus one pixel. The two blank entries are drawn too.
  const int lineHeight = fontFor(r.styles.infoText.font).height + 1;
  int y = r.buttonPanelTop + 8;
  for (std::string_view line : lines) {
    drawText(ps.platform->screen(), x, y, toCp437(tr(line.data())), r.styles.infoText);
    y += lineHeight;
  }
}

void setStatusLayout(ProgramState& ps, int screen) {
  ScreenResources& r = ps.screen;
  // The label starts one cell in (three cells on F4), less 20 pixels.
  r.statusCoordLabelX = (screen == ScreenF4 ? 3 * r.cellWidth : r.cellWidth) - 20;
  const int charWidth = fontFor(r.styles.statusText.font).width;
  // The coordinate fields start where this sample label would end; the string only sets that
  // width.
  const int fieldsX = r.statusCoordLabelX + textWidth("coord. +/grid:     ", r.styles.statusText);
  // The fields are 26 characters apart: with an 8-pixel font they start at fieldsX, fieldsX + 208
  // and fieldsX + 416.
  for (int i = 0; i < 3; ++i) r.statusCoordX[idx(i)] = fieldsX + 26 * i * charWidth;
}

}  // namespace

void resetLineBaselines(ProgramState& ps) { setLineBaselines(ps.display, ps.screen.animHeight); }

void resetGridOriginsAndSlots(ProgramState& ps) { setSystemSlots(ps, ps.screen.animHeight); }

void allocateColours(ProgramState& ps) {
  Palette& pal = ps.platform->palette();
  ScreenColours& c = ps.screen.colours;
  // Saved before releaseAll, while backgroundColour still holds the previous screen's entry.
  c.backgroundBeforeSetUp = c.backgroundColour;
  pal.releaseAll();
  // Black and white are fixed palette entries and are taken as they are, not allocated.
  c.black = Palette::Black;
  c.white = Palette::White;
  c.darkBlue = pal.allocate(0, 0, 140);
  c.screenColour = pal.allocate(0, 0, 60);
  c.red = pal.allocate(255, 0, 0);
  c.yellow = pal.allocate(255, 200, 0);
  c.teal = pal.allocate(0, 150, 150);
  c.green = pal.allocate(0, 200, 0);
  c.grey = pal.allocate(128, 128, 128);
  c.greyPink = pal.allocate(120, 100, 100);
  c.darkGreen = pal.allocate(0, 50, 20);
  c.brown = pal.allocate(140, 100, 40);
  c.orange = pal.allocate(255, 100, 50);
  c.nearWhite = pal.allocate(255, 255, 254);
  c.violet = pal.allocate(200, 120, 255);
  c.backgroundColour = c.darkBlue;
  c.foregroundColour = c.secondColour = c.white;
  c.savedForegroundColour = c.savedSecondColour = c.white;
  // Entry i colours system i: S0 teal, S1 yellow, S2 green, as the status line's names use them.
  c.systemColours = {c.teal, c.yellow, c.green};
  // Must come last, because the grey ramp takes whatever palette room the named colours left.
  fillGreyLevels(ps);
}

// As many grey levels around the middle as the palette has room for, black
// below them and white above.
void fillGreyLevels(ProgramState& ps) {
  Palette& pal = ps.platform->palette();
  ScreenColours& c = ps.screen.colours;
  // Entries 0..126 start black and 129..255 start white. The loop then replaces a band around 128
  // with true greys.
  for (int i = 0; i <= 126; ++i) c.greyLevels[idx(i)] = c.black;
  for (int i = 129; i <= 255; ++i) c.greyLevels[idx(i)] = c.white;
  // Half the free entries plus one: with 30 entries used, (256 - 30) / 2 + 1 = 114, so levels 15
  // to 241 get their own grey.
  int n = (256 - pal.usedCount()) / 2 + 1;
  // Capped so that 128 + j stays at most 254 and 128 - j stays at least 2.
  if (n > 127 || n < -127) n = 127;
  for (int j = 0; j < n; ++j) {
    c.greyLevels[idx(128 + j)] = pal.allocate(128 + j, 128 + j, 128 + j);
    c.greyLevels[idx(128 - j)] = pal.allocate(128 - j, 128 - j, 128 - j);
  }
}

// Every style copies colours as they are now, so this must follow allocateColours.
void setUpTextStyles(ProgramState& ps) {
  const ScreenColours& c = ps.screen.colours;
  TextStyles& s = ps.screen.styles;
  using D = TextDirection;
  using H = HAlign;
  using V = VAlign;
  const auto style = [](FontId f, Colour fg, Colour bg, D d, H h, V v) {
    return TextStyle{f, fg, bg, d, h, v};
  };
  const Colour bg = c.backgroundColour;
  s.panelText = style(FontId::Vga8x16, c.grey, c.darkGreen, D::Right, H::Left, V::Top);
  s.overlayText = style(FontId::Vga8x16, c.yellow, NoColour, D::Right, H::Left, V::Top);
  s.statusText = style(FontId::Vga8x8, c.grey, c.screenColour, D::Right, H::Left, V::Top);
  s.upwardLabelText = style(FontId::Vga8x8, c.brown, bg, D::Up, H::Left, V::Bottom);
  s.upwardGreyText = style(FontId::Vga8x8, c.grey, bg, D::Up, H::Left, V::Top);
  s.waveTagText = style(FontId::Vga8x16, c.grey, c.darkGreen, D::Right, H::Left, V::Top);
  s.legendText = style(FontId::Vga8x8, c.grey, c.darkGreen, D::Right, H::Left, V::Top);
  s.infoText = style(FontId::Vga8x8, c.grey, c.screenColour, D::Right, H::Left, V::Top);
  s.smallInfoText = style(FontId::Small6x8, c.grey, c.screenColour, D::Right, H::Left, V::Top);
  s.clockText = style(FontId::Vga8x8, c.brown, bg, D::Right, H::Left, V::Middle);
  s.rightAlignedText = style(FontId::Vga8x8, c.grey, bg, D::Right, H::Right, V::Middle);
  s.upwardCentredText = style(FontId::Vga8x8, c.brown, bg, D::Up, H::Centre, V::Bottom);
  s.upwardTopText = style(FontId::Vga8x8, c.grey, bg, D::Up, H::Centre, V::Top);
}

void setUpScreen(ProgramState& ps, int screen) {
  const ScreenTableRow& row = ScreenTable[idx(screen)];
  ScreenResources& r = ps.screen;
  const int W = row.animWidth;
  const int H = row.animHeight;

  // All lights are cleared here; lightStateButtons relights those matching the state once the new
  // panel exists.
  ps.show.buttonLit.fill(false);
  r.markerHalfSize = row.markerHalfSize;
  ps.lineShow.tickHalfHeight = screen == ScreenF1 ? 2.0 : 3.0;
  r.animWidth = W;
  r.animHeight = H;
  r.modeHeight = row.modeHeight;
  r.cellWidth = row.cellWidth;
  r.cellHeight = row.cellHeight;
  setLineBaselines(ps.display, H);
  // Follow mode ends on every screen change, and -1 means no system is followed.
  ps.systems.followOn = false;
  ps.systems.followedSystem = -1;
  // The order is fixed: field geometry, then slots (which need the field size), then origins.
  setFieldGeometry(ps, screen, W, H);
  setSystemSlots(ps, H);
  setOrigins(ps, W);
  r.amplitudeScale = row.amplitudeScale;
  // Amplitudes and half-period limits depend on the new scale and width, so they are redone only
  // after both are set.
  recomputeDisplayedAmplitudes(ps);
  recomputeMaxHalfPeriods(ps, W, 25);
  fitDispersiveLength(ps);
  // The inner lengths start again from nothing on every screen.
  ps.wave.innerHalfPeriods = 0;
  ps.medium.centralInnerCount = 0;
  ps.line.profileInnerRadius = 0.0;
  updateMinimumFrequency(ps);

  // The previous screen's surfaces go; the velocity window's is remade below.
  r.surfaces.animCanvas = Surface();
  r.surfaces.faceScratch = Surface();
  r.surfaces.s2PanelImage = Surface();
  r.surfaces.s2PanelBacking = Surface();
  r.surfaces.drawPanelImage = Surface();
  r.surfaces.drawPanelBacking = Surface();

  // The mode is switched only after every size has been derived. The palette is then rebuilt for
  // it before anything is drawn.
  ps.platform->setMode(modeWidthOf(screen), row.modeHeight);
  allocateColours(ps);
  ps.platform->screen().resetClip();
  // Cleared in screenColour, which allocateColours has just set.
  ps.platform->screen().clear(r.colours.screenColour);
  setUpTextStyles(ps);
  setWindows(ps, screen);
  // The panel must exist before the status texts, value fields and lit buttons are drawn around
  // and on it.
  buildButtonPanel(ps, screen);

  writeStatusTitle(ps, screen);
  if (hasS2Panel(screen)) writeS2Inactivated(ps);
  showValueFields(ps, ps.platform->screen());
  lightStateButtons(ps, screen);

  // The canvas is sized W by H. The velocity surface is remade only on screens with the S2 panel,
  // from the window setWindows sized.
  r.surfaces.animCanvas = Surface(W, H);
  r.surfaces.velocitySurface = Surface();
  if (hasS2Panel(screen)) {
    r.surfaces.velocitySurface = Surface(r.velocityWindow.width, r.velocityWindow.height);
  }
  setUpMouse(ps, screen);
  // Sets statusCoordLabelX and statusCoordX, which drawStatusLabels reads a few lines below.
  setStatusLayout(ps, screen);

  showHelp(ps, screen, 0);
  drawWaveLegend(ps, ps.platform->screen(), screen);
  showDescription(ps, ps.platform->screen(), screen);
  drawStatusLabels(ps, ps.platform->screen());
  drawAccelKindLabel(ps, ps.platform->screen(), screen);
  drawMediumText(ps);
}

}  // namespace rw
