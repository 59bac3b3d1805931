/*
 * Writes the changing values of the button panel: velocity and contraction, reference speed, cross
 * position, time step, periods, delay and the S2 values. On F4 and F5 it also writes a short
 * description of the current show with key hints. fieldPoint places each field just after a
 * caption of a button record, and fitted cuts or pads it to a fixed character count. The show
 * functions read the button records, so they return early until every record exists. The
 * description comes from a table indexed by medium, screen variant and the row that rowOf gives
 * for the show and sub-show.
 */
#include "ui/info_panels.h"

#include <cmath>
#include <cstdio>

#include "kinematics/systems.h"
#include "platform/i18n.h"
#include "platform/text.h"
#include "render/formatted.h"
#include "state/button_ids.h"
#include "state/index.h"
#include "state/program_state.h"
#include "state/vocabulary.h"
#include "ui/button_table.h"

namespace rw {

namespace {

// Rows 0 and 1 hold shows 1 and 2; shows 3 to 7 take five sub-shows each, 2 + 5 * 5 = 27, in the
// order rowOf computes. Each row gives five lines.
constexpr int DescriptionRowCount = 27;

// [medium][F4, F5][show 1, show 2, 3.0 .. 3.4, 4.0 .. 7.4]: the rows of the
// description panel; " " is a blank line.
// clang-format off
constexpr std::array<std::array<std::array<DescriptionLines, DescriptionRowCount>, 2>, 2>
    Descriptions{{
    {{
        // The non-dispersive medium, F4.
        {{
            {{N_("Show 1/7."), N_("Onde sur ligne."), N_("x(t) et y(t) sont "), N_("indépendants. "), " "}},  // 1
            {{N_("2/7,onde de l'espace."), N_("Vue sur une ligne."), N_("Onde centrale. x(t),"), N_("y(t) indépendants."), " "}},  // 2
            {{N_("3.0/7,onde sphérique."), N_("Vue sur une grille."), N_("x(t) et y(t) sont"), N_("indépendants."), " "}},  // 3.0
            {{N_("3.1/7,onde en rotation"), N_("avec deux pôles."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), " "}},  // 3.1
            {{N_("3.2/7,onde dipôlaire"), N_("pulsante."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), " "}},  // 3.2
            {{N_("3.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), " "}},  // 3.3
            {{N_("3.4/7, onde plane."), N_("Vue sur une grille."), N_("x(t) et y(t) sont"), N_("indépendants."), " "}},  // 3.4
            {{N_("4.0/7,onde compression"), N_("sphérique vue sur une"), N_("grille. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 4.0
            {{N_("4.1/7,onde compression"), N_("en rotation avec deux"), N_("pôles. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 4.1
            {{N_("4.2/7,onde compression"), N_("dipôlaire pulsante. "), N_("Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 4.2
            {{N_("4.3/7,onde compression"), N_("en rotation avec quatre"), N_("pôles. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 4.3
            {{N_("4.4/7,onde compression"), N_("plane."), N_("Toutes les touches"), N_("sont actives."), " "}},  // 4.4
            {{N_("5.0/7,onde sphérique"), N_("dans l'espace."), N_("Vue du plan Oxy."), N_("Ici z(t)=x(t)+y(t)"), " "}},  // 5.0
            {{N_("5.1/7,onde en rotation"), N_("avec deux pôles.Vue"), N_("sur Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 5.1
            {{N_("5.2/7,onde dipôlaire"), N_("pulsante.Vue sur"), N_("Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 5.2
            {{N_("5.3/7,onde en rotation"), N_("avec quatre pôles.Vue"), N_("sur Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 5.3
            {{N_("5.4/7,onde plane."), N_("z(t)=x(t)+y(t)."), N_("Toutes les touches"), N_("sont actives."), " "}},  // 5.4
            {{N_("6.0/7,onde sphérique"), N_("dans l'espace."), N_("Petit ecran. "), N_("Ici z(t)=x(t)+y(t)"), " "}},  // 6.0
            {{N_("6.1/7,onde en rotation"), N_("avec deux pôles.Petit"), N_("ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 6.1
            {{N_("6.2/7,onde dipôlaire"), N_("pulsante.Petit"), N_("ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 6.2
            {{N_("6.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Petit ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 6.3
            {{N_("6.4/7,onde plane."), N_("Petit ecran."), N_("Toutes les touches"), N_("sont actives."), " "}},  // 6.4
            {{N_("7.0/7,onde sphérique"), N_("dans l'espace."), N_("Image en gris."), N_("Ici z(t)=x(t)+y(t)"), " "}},  // 7.0
            {{N_("7.1/7,onde en rotation"), N_("avec deux pôles.Image"), N_("en gris. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 7.1
            {{N_("7.2/7,onde dipôlaire"), N_("pulsante.Image"), N_("en gris. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 7.2
            {{N_("7.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Image en gris.Utiliser"), N_("x,X,y,Y. 0-b inactifs."), " "}},  // 7.3
            {{N_("7.4/7,onde plane."), N_("Image en gris."), N_("Toutes les touches"), N_("sont actives."), " "}},  // 7.4
        }},
        // The non-dispersive medium, F5.
        {{
            {{N_("Show 1/7.Onde"), N_("sur une ligne."), N_("x(t),y(t) "), N_("indépendants. "), " "}},  // 1
            {{N_("2/7,espace."), N_("sur ligne."), N_("Centrale.x,y"), N_("indépendants."), " "}},  // 2
            {{N_("3.0/7,espace"), N_("O.sphérique."), N_("x(t),y(t)"), N_("indépendants."), " "}},  // 3.0
            {{N_("3.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), " "}},  // 3.1
            {{N_("3.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), " "}},  // 3.2
            {{N_("3.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), " "}},  // 3.3
            {{N_("3.4/7, onde"), N_("plane ."), N_("x(t),y(t)"), N_("indépendants."), " "}},  // 3.4
            {{N_("4.0/7,onde"), N_("compression"), N_("sphérique."), N_("0-b inactifs."), " "}},  // 4.0
            {{N_("4.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), " "}},  // 4.1
            {{N_("4.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), " "}},  // 4.2
            {{N_("4.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), " "}},  // 4.3
            {{N_("4.4/7,onde"), N_("comp.plane."), N_("Toute touche"), N_("est active."), " "}},  // 4.4
            {{N_("5.0/7,onde"), N_("sphérique."), N_("Vue sur Oxy. "), N_("Ici z=x+y."), " "}},  // 5.0
            {{N_("5.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), " "}},  // 5.1
            {{N_("5.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), " "}},  // 5.2
            {{N_("5.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), " "}},  // 5.3
            {{N_("5.4/7,onde"), N_("plane."), N_("Toute touche"), N_("est active."), " "}},  // 5.4
            {{N_("6.0/7,onde"), N_("sphérique."), N_("Petit ecran. "), N_("Ici z=x+y."), " "}},  // 6.0
            {{N_("6.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), " "}},  // 6.1
            {{N_("6.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), " "}},  // 6.2
            {{N_("6.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), " "}},  // 6.3
            {{N_("6.4/7,onde"), N_("plane."), N_("Toute touche"), N_("est active."), " "}},  // 6.4
            {{N_("7.0/7,onde"), N_("sphérique."), N_("Vue en gris."), N_("Ici z=x+y."), " "}},  // 7.0
            {{N_("7.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), " "}},  // 7.1
            {{N_("7.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), " "}},  // 7.2
            {{N_("7.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), " "}},  // 7.3
            {{N_("7.4/7,onde"), N_("plane."), N_("Toute touche"), N_("est active."), " "}},  // 7.4
        }},
    }},
    {{
        // The dispersive medium, F4.
        {{
            {{N_("Show 1/7."), N_("Onde sur ligne."), N_("Milieu dispersif"), N_("0-b inactifs"), " "}},  // 1
            {{N_("2/7,onde de l'espace."), N_("Vue sur une ligne."), N_("Onde centrale."), N_("Milieu dispersif."), N_("0-b inactifs.")}},  // 2
            {{N_("3.0/7,onde sphérique."), N_("Vue sur une grille."), N_("Milieu dispersif."), N_("0-b inactifs."), N_("Utiliser x,X,y,Y.")}},  // 3.0
            {{N_("3.1/7,onde en rotation"), N_("avec deux pôles."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), N_("Milieu dispersif.")}},  // 3.1
            {{N_("3.2/7,onde dipôlaire"), N_("pulsante."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), N_("Milieu dispersif.")}},  // 3.2
            {{N_("3.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Ici x(t)=y(t).Utiliser"), N_("x,X,y,Y. 0-b inactifs"), N_("Milieu dispersif.")}},  // 3.3
            {{N_("3.4/7, onde plane."), N_("Vue sur une grille."), N_("Milieu dispersif."), N_("0-b inactifs."), N_("Utiliser x,X,y,Y.")}},  // 3.4
            {{N_("4.0/7,onde compression"), N_("sphérique vue sur une"), N_("grille. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 4.0
            {{N_("4.1/7,onde compression"), N_("en rotation avec deux"), N_("pôles. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 4.1
            {{N_("4.2/7,onde compression"), N_("dipôlaire pulsante. "), N_("Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 4.2
            {{N_("4.3/7,onde compression"), N_("en rotation avec quatre"), N_("pôles. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 4.3
            {{N_("4.4/7,onde compression"), N_("plane."), N_("0-b inactifs."), N_("Utiliser x,X,y,Y."), N_("Milieu dispersif.")}},  // 4.4
            {{N_("5.0/7,onde sphérique"), N_("dans l'espace."), N_("Vue du plan Oxy."), N_("0-b inactifs."), N_("Milieu dispersif.")}},  // 5.0
            {{N_("5.1/7,onde en rotation"), N_("avec deux pôles.Vue"), N_("sur Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 5.1
            {{N_("5.2/7,onde dipôlaire"), N_("pulsante.Vue sur"), N_("Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 5.2
            {{N_("5.3/7,onde en rotation"), N_("avec quatre pôles.Vue"), N_("sur Oxy. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 5.3
            {{N_("5.4/7,onde plane."), N_("0-b inactifs."), N_("Utiliser x,X,y,Y."), N_("Milieu dispersif."), " "}},  // 5.4
            {{N_("6.0/7,onde sphérique"), N_("dans l'espace."), N_("Petit ecran. "), N_("0-b inactifs."), N_("Milieu dispersif.")}},  // 6.0
            {{N_("6.1/7,onde en rotation"), N_("avec deux pôles.Petit"), N_("ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 6.1
            {{N_("6.2/7,onde dipôlaire"), N_("pulsante.Petit"), N_("ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 6.2
            {{N_("6.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Petit ecran. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 6.3
            {{N_("6.4/7,onde plane."), N_("Petit ecran."), N_("0-b inactifs."), N_("Milieu dispersif."), N_("Utiliser x,X,y,Y.")}},  // 6.4
            {{N_("7.0/7,onde sphérique"), N_("dans l'espace."), N_("Image en gris."), N_("0-b inactifs."), N_("Milieu dispersif.")}},  // 7.0
            {{N_("7.1/7,onde en rotation"), N_("avec deux pôles.Image"), N_("en gris. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 7.1
            {{N_("7.2/7,onde dipôlaire"), N_("pulsante.Image"), N_("en gris. Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 7.2
            {{N_("7.3/7,onde en rotation"), N_("avec quatre pôles."), N_("Image en gris.Utiliser"), N_("x,X,y,Y. 0-b inactifs."), N_("Milieu dispersif.")}},  // 7.3
            {{N_("7.4/7,onde plane."), N_("Image en gris."), N_("0-b inactifs."), N_("Utiliser x,X,y,Y."), N_("Milieu dispersif.")}},  // 7.4
        }},
        // The dispersive medium, F5.
        {{
            {{N_("Show 1/7.Onde"), N_("sur une ligne."), N_("0-b inactifs."), N_("M. dispersif."), " "}},  // 1
            {{N_("2/7,espace."), N_("sur ligne."), N_("Centrale."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 2
            {{N_("3.0/7,espace."), N_("O.sphérique."), N_("0-b inactifs."), N_("Util.x,X,y,Y. "), N_("M. dispersif.")}},  // 3.0
            {{N_("3.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 3.1
            {{N_("3.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 3.2
            {{N_("3.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 3.3
            {{N_("3.4/7, onde"), N_("plane ."), N_("0-b inactifs."), N_("M. dispersif."), N_("Util.x,X,y,Y.")}},  // 3.4
            {{N_("4.0/7,onde"), N_("compression"), N_("sphérique."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 4.0
            {{N_("4.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 4.1
            {{N_("4.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 4.2
            {{N_("4.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 4.3
            {{N_("4.4/7,onde"), N_("comp.plane."), N_("0-b inactifs."), N_("Util.x,X,y,Y."), N_("M. dispersif.")}},  // 4.4
            {{N_("5.0/7,onde"), N_("sphérique."), N_("Vue sur Oxy. "), N_("0-b inactifs."), N_("M. dispersif.")}},  // 5.0
            {{N_("5.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 5.1
            {{N_("5.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 5.2
            {{N_("5.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 5.3
            {{N_("5.4/7,onde"), N_("plane."), N_("0-b inactifs."), N_("Util.x,X,y,Y."), N_("M. dispersif.")}},  // 5.4
            {{N_("6.0/7,onde"), N_("sphérique."), N_("Petit ecran. "), N_("-b inactifs."), N_("M. dispersif.")}},  // 6.0
            {{N_("6.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 6.1
            {{N_("6.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 6.2
            {{N_("6.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 6.3
            {{N_("6.4/7,onde"), N_("plane."), N_("0-b inactifs."), N_("Util.x,X,y,Y."), N_("M. dispersif.")}},  // 6.4
            {{N_("7.0/7,onde"), N_("sphérique."), N_("Vue en gris."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 7.0
            {{N_("7.1/7,onde"), N_("tournante"), N_("2 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 7.1
            {{N_("7.2/7,onde"), N_("dipôlaire"), N_("pulsante."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 7.2
            {{N_("7.3/7,onde"), N_("tournante"), N_("4 pôles."), N_("0-b inactifs."), N_("M. dispersif.")}},  // 7.3
            {{N_("7.4/7,onde"), N_("plane."), N_("0-b inactifs."), N_("Util.x,X,y,Y."), N_("M. dispersif.")}},  // 7.4
        }},
    }},
}};
// clang-format on

constexpr std::array<std::string_view, 3> LineShowHints{N_("Change show:F4"), N_("Screen:F1-F3,F5"),
                                                        N_("Choose wave:0-b")};
// keyHintsFor copies every entry and then shortens the list with hintCount, so the hint that can
// be dropped, the wave choice, must stay last here and in LineShowHints.
constexpr std::array<std::string_view, 4> SpaceShowHints{
    N_("Change show:F4"), N_("Change subshow:O,n"), N_("Screen:F1-F3,F5"), N_("Choose wave:0-b")};
// Shown in red, after one blank line, under the hints of the two- and four-pole sub-shows.
constexpr std::array<std::string_view, 2> RotatingWaveWarning{N_("Rotating waves"),
                                                              N_("are unknown.")};

// The wave speed, used in the contraction factor and written as the first character of the speed
// fields.
constexpr double c = WaveSpeed;

// The fields are not written on F1, nor before the panel exists.
bool fieldsShown(const ProgramState& ps) {
  // isKeysOnlyScreen is given the screen recorded in the show state; the S2 and description
  // writers also test the screen they are passed.
  return !isKeysOnlyScreen(ps.show.screenIndex) && ps.screen.buttons.size() == idx(ButtonCount);
}

// The text cut at n characters, or padded with blanks to n.
std::string fitted(std::string text, std::size_t n) {
  // resize both cuts and pads: formatted("%.6f", -0.5) gives "-0.500000", which fitted to 6
  // becomes "-0.500"; "ab" fitted to 4 becomes "ab  ".
  text.resize(n, ' ');
  return text;
}

// The velocity of system k that the panels show: along the line in shows 1
// and 2, its speed in the plane in shows 3 to 7.
double shownVelocity(const ProgramState& ps, int system) {
  // On a line the signed velocity of the system's line record is used, in the plane the speed of
  // its plane motion, both indexed by the same system number.
  if (isLineShow(ps.show.showIndex)) return ps.line.systems[idx(system)].velocity;
  return ps.systems.planeMotion[idx(system)].speed;
}

// The factor sqrt(1 - v^2 / c^2): at v = 0.6c it is sqrt(0.64) = 0.8, at v = 0 it is 1.
double contractionOf(double v) { return std::sqrt(1 - v * v / (c * c)); }

// The style is taken by value, so the shared panel styles are left as they are; withColour works
// the same way.
TextStyle withFont(TextStyle style, FontId font) {
  style.font = font;
  return style;
}

TextStyle withColour(TextStyle style, Colour colour) {
  style.foreground = colour;
  return style;
}

void write(Surface& screen, int x, int y, const std::string& text, const TextStyle& style) {
  drawText(screen, x, y, text, style);
}

// Clears a rectangle with the screen colour through a clip box; x2 may lie
// beyond the screen's right edge.
void clearArea(Surface& screen, Colour colour, int x1, int y1, int x2, int y2) {
  // The clip box has the same corners as the fill, and it is reset afterwards so later writes are
  // not confined to this rectangle.
  screen.setClip(x1, y1, x2, y2);
  screen.filledRect(x1, y1, x2, y2, colour);
  screen.resetClip();
}

// For a line show the show index is the row itself; a space show skips the two line rows, then
// takes five rows per show. Example: show index 4 with sub-show 3 gives 2 + 2 * 5 + 3 = 15, the
// row labelled 5.3/7.
int rowOf(int show, int subShow) {
  if (isLineShow(show)) return show;
  return 2 + (show - 2) * 5 + subShow;
}

}  // namespace

// medium 0 picks the non-dispersive texts and 1 the dispersive ones; variant 0 holds the F4 texts
// and 1 the shorter F5 texts.
const DescriptionLines& descriptionFor(int medium, int variant, int show, int subShow) {
  return Descriptions[idx(medium)][idx(variant)][idx(rowOf(show, subShow))];
}

// On a line show the list has two or three hints; in space it has three or four, with the warning
// flag set for the pole sub-shows.
KeyHints keyHintsFor(const ProgramState& ps) {
  KeyHints k;
  const ShowState& s = ps.show;
  const bool dispersive = ps.medium.dispersive;
  if (isLineShow(ps.show.showIndex)) {
    for (std::size_t i = 0; i < LineShowHints.size(); ++i) k.hints[i] = LineShowHints[i];
    // The shape keys do nothing in the dispersive medium: no hint for them.
    k.hintCount = dispersive ? 2 : 3;
    return k;
  }
  for (std::size_t i = 0; i < SpaceShowHints.size(); ++i) k.hints[i] = SpaceShowHints[i];
  // A plane wave counts as neither, whatever subShow holds. Sub-shows from two to four poles lose
  // the wave-choice hint, but only the two ends get the warning, so a sub-show lying between them
  // gets the shorter list without it.
  const bool rotatingOrDipole =
      !s.planeWave && s.subShow >= SubShowTwoPoles && s.subShow <= SubShowFourPoles;
  k.hintCount = dispersive || rotatingOrDipole ? 3 : 4;
  k.warning = !s.planeWave && (s.subShow == SubShowTwoPoles || s.subShow == SubShowFourPoles);
  return k;
}

// Always six characters: 0.123456789 gives "0.123457", then "0.1234".
std::string velocityText(double v) { return fitted(formatted("%.6f", v), 6); }

std::string timeStepText(double dtSetting) {
  std::string text = formatted("%.4f", dtSetting);
  // .0025 rather than 0.0025; a step of 1 or more keeps its whole digits.
  if (text[0] == '0') return fitted(text.substr(1), 5);
  return text;
}

// The trailing blanks are padding that fitted keeps within five characters: 12 half-periods give
// "12   ", and counts 3 and 1 give "3-1  ". Line shows and plane waves show one count, other space
// shows a pair.
std::string periodText(const ProgramState& ps) {
  const ShowState& s = ps.show;
  const WaveSelection& w = ps.wave;
  if (isLineShow(ps.show.showIndex) || s.planeWave)
    return fitted(formatted("%d    ", w.halfPeriodsShown), 5);
  const MediumState& m = ps.medium;
  // Show 4 and the sub-shows .1 to .3 count the roots of their central
  // waves; the spherical waves of the other shows count half-periods.
  if (isCentralHarmonic(s.showIndex, s.subShow, s.planeWave)) {
    return fitted(formatted("%d-%d   ", m.centralPeriodCount, m.centralInnerCount), 5);
  }
  return fitted(formatted("%d-%d   ", w.halfPeriodsShown, w.innerHalfPeriods), 5);
}

// crossMoveMode 0 shows a radius, on a line the position of the red unit mark; 1 and 2 show the
// red cross's x and y. Any other value gives a translated fixed label that is not fitted, so its
// width follows the translation. Example: r = 0.25 gives "r=0.250", exactly seven.
std::string crossText(const ProgramState& ps) {
  const MarksState& m = ps.marks;
  switch (ps.systems.crossMoveMode) {
    case 0:
      return fitted(formatted("r=%.3f", isLineShow(ps.show.showIndex) ? m.redUnitPosition
                                                                      : m.redCross.radius),
                    7);
    case 1: return fitted(formatted("x=%.3f", m.redCross.x), 7);
    case 2: return fitted(formatted("y=%.3f", m.redCross.y), 7);
    default: return toCp437(tr("r hide "));
  }
}

std::string delayText(const ProgramState& ps) {
  // Integer division: an extra delay of 30 with a step of 10 shows "3   ".
  return fitted(formatted("%d     ", ps.loop.extraDelay / ps.loop.extraDelayStep), 4);
}

// The system whose values the velocity and speed fields show, as velocityTarget picks it.
int shownVelocitySystem(const ProgramState& ps) { return velocityTarget(ps); }

// The value starts right after the caption's text, level with its top. Its x is the button's
// absolute corner plus the caption's offset plus the caption's width measured in the 8x16 font,
// whatever font panelText holds. caption is an index into the button's texts.
FieldPoint fieldPoint(const ProgramState& ps, int panel, int caption) {
  const auto& buttons = ps.screen.buttons;
  const ButtonText& t = buttons[idx(panel)].texts[idx(caption)];
  const TextStyle captionStyle = withFont(ps.screen.styles.panelText, FontId::Vga8x16);
  return {buttonAbsoluteX(buttons, panel) + t.x + textWidth(t.text, captionStyle),
          buttonAbsoluteY(buttons, panel) + t.y};
}

// Caption 0 of the velocity panel gets v, caption 2 its contraction factor, both six characters
// wide.
void showVelocityFields(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const double v = shownVelocity(ps, shownVelocitySystem(ps));
  const TextStyle& style = ps.screen.styles.panelText;
  const FieldPoint pv = fieldPoint(ps, button::VelocityPanel, 0);
  const FieldPoint pb = fieldPoint(ps, button::VelocityPanel, 2);
  write(screen, pv.x, pv.y, velocityText(v), style);
  write(screen, pb.x, pb.y, velocityText(contractionOf(v)), style);
}

// Writes c cut to its first character, then " V:S" and the system number in that system's colour,
// one pixel left of the next 8x8 cell. Both sit 4 pixels under the caption's top, since the 8x8
// font is half as tall as the 8x16 captions.
void showSpeedField(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const ScreenResources& r = ps.screen;
  const TextStyle small = withFont(r.styles.panelText, FontId::Vga8x8);
  const int charWidth = fontFor(FontId::Vga8x8).width;
  const FieldPoint p = fieldPoint(ps, button::VelocityPanel, 1);
  const int system = shownVelocitySystem(ps);
  write(screen, p.x, p.y + 4, fitted(formatted("%.0f", c), 1), small);
  write(screen, p.x + charWidth - 1, p.y + 4, fitted(formatted(" V:S%d", system), 5),
        withColour(small, r.colours.systemColours[idx(system)]));
}

// The cross text goes after caption 0 of the position panel; the other single fields below follow
// the same pattern with their own panel.
void showCrossField(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const FieldPoint p = fieldPoint(ps, button::PositionPanel, 0);
  write(screen, p.x, p.y, crossText(ps), ps.screen.styles.panelText);
}

void showTimeStepField(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const FieldPoint p = fieldPoint(ps, button::TimeStepPanel, 0);
  write(screen, p.x, p.y, timeStepText(ps.loop.dtSetting), ps.screen.styles.panelText);
}

void showPeriodField(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const FieldPoint p = fieldPoint(ps, button::PeriodsPanel, 0);
  write(screen, p.x, p.y, periodText(ps), ps.screen.styles.panelText);
}

void showDelayField(const ProgramState& ps, Surface& screen) {
  if (!fieldsShown(ps)) return;
  const FieldPoint p = fieldPoint(ps, button::DelayPanel, 0);
  write(screen, p.x, p.y, delayText(ps), ps.screen.styles.panelText);
}

// Always system 2. The screen argument is tested as well as the show state's screen, so a
// keys-only screen passed here writes nothing. On F5 the values also move 4 pixels down with the
// smaller font.
void showS2Fields(const ProgramState& ps, Surface& target, int screen) {
  if (!fieldsShown(ps) || isKeysOnlyScreen(screen)) return;
  const double v = shownVelocity(ps, 2);
  // F5's S2 panel is narrower: its values take the 8x8 font.
  const bool f5 = screen == ScreenF5;
  const TextStyle style =
      f5 ? withFont(ps.screen.styles.panelText, FontId::Vga8x8) : ps.screen.styles.panelText;
  const int dy = f5 ? 4 : 0;
  const FieldPoint pv = fieldPoint(ps, button::S2Panel, 0);
  const FieldPoint pb = fieldPoint(ps, button::S2Panel, 2);
  write(target, pv.x, pv.y + dy, velocityText(v), style);
  write(target, pb.x, pb.y + dy, velocityText(contractionOf(v)), style);
}

// On screens other than F5 the text starts one pixel left of the caption's end. The label "S2"
// follows one pixel past the next 8x8 cell, in green, in smallInfoText on F5 and in the 8x8 panel
// font elsewhere.
void showS2SpeedField(const ProgramState& ps, Surface& target, int screen) {
  if (!fieldsShown(ps) || isKeysOnlyScreen(screen)) return;
  const ScreenResources& r = ps.screen;
  const bool f5 = screen == ScreenF5;
  const TextStyle small = withFont(r.styles.panelText, FontId::Vga8x8);
  const int charWidth = fontFor(FontId::Vga8x8).width;
  const FieldPoint p = fieldPoint(ps, button::S2Panel, 1);
  const int x = f5 ? p.x : p.x - 1;
  write(target, x, p.y + 4, fitted(formatted("%.0f", c), 1), small);
  const TextStyle mark = withColour(f5 ? r.styles.smallInfoText : small, r.colours.green);
  write(target, x + charWidth + 1, p.y + 4, "S2", mark);
}

// Rewrites every value field that needs only the state; the S2 fields and the description take the
// screen as an argument and are written separately.
void showValueFields(const ProgramState& ps, Surface& screen) {
  showSpeedField(ps, screen);
  showVelocityFields(ps, screen);
  showCrossField(ps, screen);
  showTimeStepField(ps, screen);
  showPeriodField(ps, screen);
  showDelayField(ps, screen);
}

// Only F4 and F5 have room for the description, right of the S2 panel. On F4 it starts 12 pixels
// past the panel's cell and 6 pixels lower; on F5 it starts 2 pixels past the cell, level with its
// top.
void showDescription(const ProgramState& ps, Surface& target, int screen) {
  if ((screen != ScreenF4 && screen != ScreenF5) || ps.screen.buttons.size() != idx(ButtonCount))
    return;
  const ScreenResources& r = ps.screen;
  const int s2x = buttonAbsoluteX(r.buttons, button::S2Panel);
  const int s2y = buttonAbsoluteY(r.buttons, button::S2Panel);
  const bool f4 = screen == ScreenF4;

  // F5 has less room: the short texts, in small brown letters.
  TextStyle style = r.styles.infoText;
  if (!f4) {
    style.font = FontId::Small6x8;
    style.foreground = r.colours.brown;
  }
  const int x = f4 ? s2x + r.cellWidth + 12 : s2x + r.cellWidth + 2;
  const int y = f4 ? s2y + 6 : s2y;
  const int h = fontFor(style.font).height;
  // The old text is cleared from the description's left edge to animWidth before the new lines are
  // written.
  clearArea(target, ps.screen.colours.screenColour, x, y, r.animWidth,
            y + DescriptionLineCount * h + 3);

  const ShowState& s = ps.show;
  // Line shows have one row each, so the sub-show is 0 there; a plane wave uses row .4 of its show
  // whatever subShow holds.
  const int subShow = isLineShow(ps.show.showIndex) ? 0 : s.planeWave ? 4 : s.subShow;
  const DescriptionLines& lines =
      descriptionFor(ps.medium.dispersive, f4 ? 0 : 1, s.showIndex, subShow);
  // Lines are h + 1 pixels apart: one pixel of gap between rows of the chosen font.
  for (int i = 0; i < DescriptionLineCount; ++i) {
    // The table's texts are whole literals, so data() ends with the text.
    write(target, x, y + i * (h + 1), toCp437(tr(lines[idx(i)].data())), style);
  }
  if (!f4) return;

  // The hints go 10 pixels right of the velocity window's right edge and one cell row plus 8
  // pixels under the S2 panel's top.
  const int hx = r.velocityWindow.x + r.velocityWindow.width + 10;
  const int hy = s2y + r.cellHeight + 8;
  const int pitch = h + 1;
  // Seven lines are cleared: at most four hints, the blank line and the two warning lines.
  clearArea(target, ps.screen.colours.screenColour, hx, hy, r.animWidth, hy + 7 * pitch + 2);
  TextStyle hintStyle = r.styles.infoText;
  hintStyle.font = FontId::Small6x8;
  hintStyle.foreground = r.colours.brown;
  const KeyHints hints = keyHintsFor(ps);
  int line = 0;
  for (; line < hints.hintCount; ++line) {
    write(target, hx, hy + line * pitch, toCp437(tr(hints.hints[idx(line)].data())), hintStyle);
  }
  if (!hints.warning) return;
  ++line;  // one blank line before the warning
  // The warning lines continue at the same pitch, in red.
  for (std::string_view text : RotatingWaveWarning) {
    write(target, hx, hy + line * pitch, toCp437(tr(text.data())),
          withColour(hintStyle, r.colours.red));
    ++line;
  }
}

}  // namespace rw
