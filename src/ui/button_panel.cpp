#include "ui/button_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text.h"
#include "render/screens.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_table.h"
#include "waves/drawn_wave.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace {

constexpr int WaveButtonCount = 12;
constexpr int LabelColumns = 10;  // one 8-pixel number and a 2-pixel gap
constexpr double PreviewStep = 0.025;

// Where a shape's preview comes from: the live profile, companion and period
// of the wave table. Returns false while the table is not built.
bool previewShapeOf(const ProgramState& ps, int shape, PreviewShape& out) {
  const WaveSelection& w = ps.wave;
  if (shape < 0 || shape >= ShapeCount) return false;
  const WaveFunction f = w.waveTable[idx(shape)];
  const int companion = w.companionSlot[idx(shape)];
  if (companion < 0 || companion >= WaveSlotCount) return false;
  const WaveFunction c = w.waveTable[idx(companion)];
  const double period = w.wavePeriods[idx(shape)];
  if (!f || !c || !(period > 0.0)) return false;
  const ProfileContext context = profileContext(ps);
  out.profile = [context, f](double u) { return f(context, u); };
  out.companion = [context, c](double u) { return c(context, u); };
  // The lookup profiles read the selected shape's drawing; another shape's
  // preview must show its own.
  if (f == &drawnMainProfile) {
    out.profile = [&ps, shape](double u) { return drawnProfileOf(ps, shape, false, u); };
  }
  if (companion == DrawnCompanionSlot) {
    out.companion = [&ps, shape](double u) { return drawnProfileOf(ps, shape, true, u); };
  }
  out.period = period;
  return true;
}

// Whether a mouse-drawn wave exists for the shape, and whether the drawn
// variant is the live one in its slot.
struct DrawnVariant {
  bool exists = false;
  bool live = false;
};

DrawnVariant drawnVariantOf(const ProgramState& ps, int shape) {
  return {hasDrawnWave(ps, shape), drawnVariantLive(ps, shape)};
}

bool panelBuilt(const ProgramState& ps) {
  return static_cast<int>(ps.screen.buttons.size()) == ButtonCount &&
         !ps.screen.surfaces.faceScratch.empty();
}

int absX(const ProgramState& ps, int i) { return buttonAbsoluteX(ps.screen.buttons, i); }
int absY(const ProgramState& ps, int i) { return buttonAbsoluteY(ps.screen.buttons, i); }

void outline(Surface& s, const ButtonRecord& b, int x, int y) {
  s.rect(x, y, x + b.width, y + b.height, b.outline);
}

// The largest preview extent over the shapes of a set, so that all twelve
// previews share one scale.
double setExtent(const ProgramState& ps, int firstShape, int lastShape) {
  double extent = 0.0;
  PreviewShape shape;
  for (int s = firstShape; s <= lastShape; ++s) {
    if (previewShapeOf(ps, s, shape)) {
      extent = std::max(extent, previewExtent(shape, ps.screen.amplitudeScale[0]));
    }
  }
  return extent;
}

// The face of a control button; the keys-only screen F1 shows no labels and
// leaves the small buttons out.
void drawFace(const ProgramState& ps, int index, Surface& target, int x, int y, bool keysOnly) {
  const ScreenResources& r = ps.screen;
  const ScreenColours& c = r.colours;
  const ButtonRecord& b = r.buttons[idx(index)];
  if (keysOnly && button::isSmall(index)) return;
  Surface& scratch = r.surfaces.faceScratch;
  const bool lit = ps.show.buttonLit[idx(index)];
  const Colour face = lit ? c.grey : c.darkBlue;

  scratch.resetClip();
  scratch.clear(face);
  if (!(keysOnly && index <= button::LastSmall) && !b.texts.empty()) {
    TextStyle label = r.styles.panelText;
    label.font = hasSmallLabel(index) ? FontId::Vga8x8 : FontId::Vga8x16;
    label.foreground = lit ? c.darkBlue : c.grey;
    label.background = face;
    drawText(scratch, b.texts[0].x, b.texts[0].y, b.texts[0].text, label);
  }
  blit(target, x + 1, y + 1, scratch, 0, 0, b.width - 2, b.height - 2);
}

void drawWaveButton(const ProgramState& ps, Surface& screen, int button, int shape, double extent,
                    bool labelled) {
  const ScreenResources& r = ps.screen;
  const ScreenColours& c = r.colours;
  const ButtonRecord& b = r.buttons[idx(button)];
  Surface& scratch = r.surfaces.faceScratch;
  const bool lit = ps.show.buttonLit[idx(button)];
  const Colour face = lit ? c.greyPink : c.darkGreen;
  const Colour ink = lit ? c.green : c.grey;

  scratch.resetClip();
  scratch.clear(face);
  if (labelled) {
    TextStyle number = r.styles.panelText;
    number.font = FontId::Vga8x16;
    number.foreground = ink;
    number.background = face;
    if (!b.texts.empty()) drawText(scratch, b.texts[0].x, b.texts[0].y, b.texts[0].text, number);
    const DrawnVariant drawn = drawnVariantOf(ps, shape);
    if (drawn.exists) drawText(scratch, 10, 1, drawn.live ? "d" : "c", r.styles.waveTagText);
    const bool markedAsLive = ps.wave.markedWaveDrawn == drawn.live;
    if (ps.wave.markedWave == shape && markedAsLive) {
      drawText(scratch, b.width - 16, b.height - 16, "*", r.styles.waveTagText);
    }
  }
  PreviewShape preview;
  if (extent > 0.0 && previewShapeOf(ps, shape, preview)) {
    drawWavePreview(scratch, preview, extent, r.amplitudeScale, ink);
  }
  blit(screen, absX(ps, button) + 1, absY(ps, button) + 1, scratch, 1, 1, b.width - 1,
       b.height - 1);
}

// A caption of a control panel on the screen, as an 8-character field so
// that it also wipes what stood there.
void writeCaptions(const ProgramState& ps, Surface& screen, int panel) {
  const ScreenResources& r = ps.screen;
  const ButtonRecord& p = r.buttons[idx(panel)];
  for (const ButtonText& t : p.texts) {
    std::string field = t.text;
    if (field.size() < 8) field.append(8 - field.size(), ' ');
    drawText(screen, absX(ps, panel) + t.x, absY(ps, panel) + t.y, field, r.styles.panelText);
  }
}

// An image of a panel with its buttons and texts, built once per set-up and
// copied to the screen whenever the panel is shown.
void drawPanelImage(const ProgramState& ps, Surface& image, int panel, int firstButton,
                    int lastButton, int outlineWidth, int outlineHeight) {
  const ScreenResources& r = ps.screen;
  image.clear(r.colours.screenColour);
  image.rect(0, 0, outlineWidth, outlineHeight, r.colours.teal);
  for (int i = firstButton; i <= lastButton; ++i) {
    const ButtonRecord& b = r.buttons[idx(i)];
    outline(image, b, b.x, b.y);
    drawFace(ps, i, image, b.x, b.y, false);
  }
  for (const ButtonText& t : r.buttons[idx(panel)].texts) {
    drawText(image, t.x, t.y, t.text, r.styles.panelText);
  }
}

void lightButton(ProgramState& ps, int i) {
  if (!ps.show.buttonLit[idx(i)]) toggleButton(ps, i);
}

// Clocks are laid in the current show's group (the line shows' or the
// plane's): its panel buttons for them are lit.
bool currentShowHasClocks(const ProgramState& ps) {
  return isLineShow(ps.show.showIndex) ? ps.marks.lineClockCount > 0 : ps.marks.spaceClockCount > 0;
}

// Saves the screen under a panel image and draws the image there, or puts
// the saved area back.
void showPanel(ProgramState& ps, int panel, const Surface& image, Surface& backing) {
  if (!panelBuilt(ps) || image.empty()) return;
  Surface& screen = ps.platform->screen();
  const int x = absX(ps, panel);
  const int y = absY(ps, panel);
  blit(backing, 0, 0, screen, x, y, x + image.width() - 1, y + image.height() - 1);
  blit(screen, x, y, image, 0, 0, image.width() - 1, image.height() - 1);
}

void hidePanel(ProgramState& ps, int panel, const Surface& backing) {
  if (!panelBuilt(ps) || backing.empty()) return;
  blit(ps.platform->screen(), absX(ps, panel), absY(ps, panel), backing, 0, 0, backing.width() - 1,
       backing.height() - 1);
}

}  // namespace

double previewExtent(const PreviewShape& shape, double scaleA) {
  const double P = shape.period;
  double smallest = 0.0;
  double largest = 0.0;
  // u is taken as k * step rather than summed, so that a period that is a
  // whole number of steps is never sampled once more at its very end.
  for (int k = 0; k * PreviewStep < P; ++k) {
    const double u = k * PreviewStep;
    const double x = u + shape.companion(-u) * scaleA;
    if (k == 0 || x < smallest) smallest = x;
    if (k == 0 || x > largest) largest = x;
  }
  // Two periods are drawn: the spread of one plus one more period.
  return largest - smallest + P;
}

void drawWavePreview(Surface& scratch, const PreviewShape& shape, double extent,
                     const std::array<double, 2>& amplitudeScale, Colour colour) {
  const int cw = scratch.width();
  const int ch = scratch.height();
  // 50 user units per pixel across, y upwards, x = 0 just right of the number.
  scratch.setUserWindow({-50L * LabelColumns, 25L * ch, 50L * (cw - LabelColumns - 1), -25L * ch});
  const double m = std::trunc(50.0 * (cw - LabelColumns - 1) / extent);
  if (!(m > 0.0)) return;
  const double sA = amplitudeScale[0];
  const double sB = amplitudeScale[1];
  const double P = shape.period;

  // The curve starts at its leftmost point, so that it begins at x = 0.
  double x0 = 0.0;
  for (int k = 0; k * PreviewStep < P; ++k) {
    const double u = k * PreviewStep;
    const double x = u + shape.companion(-u) * sA;
    if (k == 0 || x < x0) x0 = x;
  }
  const double X0 = std::trunc(m * x0);

  for (long t = 0; static_cast<double>(t) <= 2.0 * P * m; ++t) {
    const double v = -static_cast<double>(t) / m;
    const double ux = std::trunc(static_cast<double>(t) - X0 + shape.companion(v) * sA * m);
    const double uy = std::trunc(shape.profile(v) * sB * m);
    scratch.userPlot(static_cast<long>(ux), static_cast<long>(uy), colour);
  }
}

void drawButtonFace(const ProgramState& ps, int index, Surface& target, int x, int y) {
  drawFace(ps, index, target, x, y, isKeysOnlyScreen(ps.show.screenIndex));
}

void drawWaveButtons(const ProgramState& ps, Surface& screen, int firstShape, int lastShape,
                     int firstButton, bool labelled) {
  if (!panelBuilt(ps)) return;
  const double extent = setExtent(ps, firstShape, lastShape);
  for (int s = firstShape; s <= lastShape; ++s) {
    drawWaveButton(ps, screen, firstButton + (s - firstShape), s, extent, labelled);
  }
}

void redrawWaveButtons(const ProgramState& ps, Surface& screen) {
  const int base = ps.wave.waveSetBase;
  drawWaveButtons(ps, screen, base, base + WaveButtonCount - 1, 0,
                  !isKeysOnlyScreen(ps.show.screenIndex));
}

void buildButtonPanel(ProgramState& ps, int screen) {
  ScreenResources& r = ps.screen;
  const ScreenColours& c = r.colours;
  const bool keysOnly = isKeysOnlyScreen(screen);
  const PanelGeometry g = panelGeometry(r.cellWidth, r.cellHeight);
  Surface& screenSurface = ps.platform->screen();

  r.surfaces.faceScratch = Surface(r.cellWidth, r.cellHeight);
  r.buttons = makeButtonRecords(g, r.buttonPanelTop, c.teal, c.greyPink);

  // The 21 cells: wave buttons, then the control panels.
  for (int i = button::FirstWave; i <= button::LastControlPanel; ++i) {
    outline(screenSurface, r.buttons[idx(i)], absX(ps, i), absY(ps, i));
  }
  const int base = ps.wave.waveSetBase;
  drawWaveButtons(ps, screenSurface, base, base + WaveButtonCount - 1, 0, !keysOnly);

  const int lastFace = keysOnly ? button::Exit : button::SystemS2;
  for (int i = button::VelocityUp; i <= lastFace; ++i) {
    drawFace(ps, i, screenSurface, absX(ps, i), absY(ps, i), keysOnly);
  }
  for (int i = button::VelocityUp; i <= lastFace; ++i) {
    outline(screenSurface, r.buttons[idx(i)], absX(ps, i), absY(ps, i));
  }

  // Captions are grey on the screen colour from here on, as are the value
  // fields and the help written after them.
  r.styles.panelText.font = FontId::Vga8x16;
  r.styles.panelText.foreground = c.grey;
  r.styles.panelText.background = c.screenColour;
  if (!keysOnly) {
    for (int panel = button::FirstControlPanel; panel <= button::LastCaptionedPanel; ++panel) {
      writeCaptions(ps, screenSurface, panel);
    }
  }

  r.surfaces.s2PanelImage = Surface(r.cellWidth + 1, r.cellHeight + 1);
  r.surfaces.s2PanelBacking = Surface(r.cellWidth + 1, r.cellHeight + 1);
  drawPanelImage(ps, r.surfaces.s2PanelImage, button::S2Panel, button::S2Up, button::WaveS2,
                 r.cellWidth, r.cellHeight);

  r.surfaces.drawPanelImage = Surface(g.drawPanelWidth, g.drawPanelHeight);
  r.surfaces.drawPanelBacking = Surface(g.drawPanelWidth, g.drawPanelHeight);
  drawPanelImage(ps, r.surfaces.drawPanelImage, button::DrawingPanel, button::FirstDrawingButton,
                 button::LastDrawingButton, g.drawPanelWidth - 1, g.drawPanelHeight - 1);
}

void lightStateButtons(ProgramState& ps, int screen) {
  const bool keysOnly = isKeysOnlyScreen(screen);
  lightButton(ps, ps.loop.dt == 0 ? button::Pause : button::Resume);
  lightButton(ps, button::FirstScreen + screen);
  if (!keysOnly && currentShowHasClocks(ps)) {
    if (!ps.marks.showClockCoords) lightButton(ps, button::ClockCoords);
    if (!ps.marks.showClocks) lightButton(ps, button::HideClocks);
  }
  if (!keysOnly) {
    if (ps.systems.waveVisible[0]) lightButton(ps, button::WaveS0);
    if (ps.systems.waveVisible[1]) lightButton(ps, button::WaveS1);
  }
  if (ps.systems.s0Button) lightButton(ps, button::SystemS0);
  if (ps.systems.s1Button) lightButton(ps, button::SystemS1);
  if (ps.systems.s2Button) lightButton(ps, button::SystemS2);
  if (!keysOnly && ps.show.planeWave) lightButton(ps, button::PlaneWave);
}

void lightSelectedWaveAndMode(ProgramState& ps) {
  lightButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
  lightButton(ps, button::ForwardComponent + ps.wave.componentMode);
}

void setUpMouse(ProgramState& ps, int screen) {
  const ScreenTableRow& row = ScreenTable[idx(screen)];
  Platform& p = *ps.platform;
  // Both backends always have a mouse, so the program never runs without one.
  p.setMouseLimits(0, ps.screen.buttonPanelTop, row.animWidth - 1, row.modeHeight - 1);
  p.showCursor(true);
  p.warpMouse(row.animWidth / 2, (row.animHeight + row.modeHeight) / 2);
}

void showS2Panel(ProgramState& ps) {
  ScreenSurfaces& s = ps.screen.surfaces;
  showPanel(ps, button::S2Panel, s.s2PanelImage, s.s2PanelBacking);
}

void hideS2Panel(ProgramState& ps) {
  hidePanel(ps, button::S2Panel, ps.screen.surfaces.s2PanelBacking);
}

void showWaveDrawingPanel(ProgramState& ps) {
  ScreenSurfaces& s = ps.screen.surfaces;
  showPanel(ps, button::DrawingPanel, s.drawPanelImage, s.drawPanelBacking);
}

void hideWaveDrawingPanel(ProgramState& ps) {
  hidePanel(ps, button::DrawingPanel, ps.screen.surfaces.drawPanelBacking);
}

void redrawButton(const ProgramState& ps, Surface& screen, int index) {
  if (!panelBuilt(ps)) return;
  const ScreenResources& r = ps.screen;
  r.surfaces.faceScratch.clear(r.colours.nearWhite);
  if (index < WaveButtonCount) {
    const int base = ps.wave.waveSetBase;
    drawWaveButton(ps, screen, index, ps.wave.waveIndex,
                   setExtent(ps, base, base + WaveButtonCount - 1),
                   !isKeysOnlyScreen(ps.show.screenIndex));
    return;
  }
  if (index < button::VelocityUp || r.buttons[idx(index)].width == 0) return;
  drawButtonFace(ps, index, screen, absX(ps, index), absY(ps, index));
}

void relightWaveButtons(ProgramState& ps) {
  for (int i = 0; i < WaveButtonCount; ++i) ps.show.buttonLit[idx(button::FirstWave + i)] = false;
  redrawWaveButtons(ps, ps.platform->screen());
  toggleButton(ps, ps.wave.waveIndex - ps.wave.waveSetBase);
}

bool panelShown(const ProgramState& ps) { return !isKeysOnlyScreen(ps.show.screenIndex); }

void toggleButton(ProgramState& ps, int index) {
  if (index < 0 || index >= ButtonCount) return;
  ps.show.buttonLit[index] = !ps.show.buttonLit[index];
  redrawButton(ps, ps.platform->screen(), index);
}

}  // namespace rw
