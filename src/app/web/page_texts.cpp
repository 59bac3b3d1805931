/*
 * Gives the page its own texts in the program's language. A fixed table pairs each name the page
 * asks for with its French text. pageTextsJson walks the table in order, passes each French text
 * through tr, and wraps the results, together with the language's code, in one JSON object.
 */
#include "app/web/page_texts.h"

#include "app/json_writer.h"

namespace rw::web {
namespace {

struct PageText {
  // The name the page looks the text up by; for a key-bar button, the prefix followed by the
  // button's KeyboardEvent.key value.
  const char* name;
  // The French text, which is also what tr is given to find the text in the chosen language.
  const char* french;
};

// The page's texts by the names its scripts and index.html give them. The
// key bar's buttons are named by the KeyboardEvent.key they send: "label:"
// for a button whose key has a name of its own, "title:" for what it does.
constexpr PageText PageTexts[] = {
    {"ok", N_("OK")},
    {"stopped", N_("relwaves s'est arrêté : %s")},
    {"ended", N_("relwaves a pris fin.")},
    {"again", N_("Recommencer")},
    {"keys", N_("Touches")},
    {"keys-open", N_("Montre les touches qui n'ont pas de bouton dans le panneau")},
    {"keys-close", N_("Cacher")},
    {"keys-close-title", N_("Cache les touches")},
    {"quit-question", N_("Quitter relwaves ?")},
    {"quit-yes", N_("y — quitter")},
    {"quit-yes-title", N_("Quitte le programme")},
    {"quit-no", N_("n — continuer")},
    {"quit-no-title", N_("Reprend où il en était")},
    {"demo-stop", N_("Espace : arrête la démo")},
    {"scene-heading", N_("Un lien vers cette scène : qui l'ouvre part de ce qui est à l'écran.")},
    {"scene-copy", N_("Copier")},
    {"scene-copied", N_("Copié")},
    {"scene-close", N_("Fermer")},
    {"scene-refused", N_("Scène non chargée : %s")},
    {"label: ", N_("Espace")},
    {"label:Insert", N_("Inser")},
    {"label:Escape", N_("Échap")},
    {"title: ", N_("Arrête la démonstration")},
    {"title:A", N_("Relance la démonstration")},
    {"title:PageUp", N_("Remonte dans le texte d'aide")},
    {"title:PageDown", N_("Descend dans le texte d'aide")},
    {"title:I", N_("Revient au show 1")},
    {"title:L", N_("Milieu non dispersif, show suivant")},
    {"title:B", N_("Désactive S2")},
    {"title:N", N_("Revient au premier jeu de formes d'onde")},
    {"title:G", N_("Change la sorte d'accélération")},
    {"title:Z", N_("Arrête aussitôt le système choisi")},
    {"title:(", N_("Moins de dispersion")},
    {"title:)", N_("Plus de dispersion")},
    {"title:c", N_("Couleur du fond")},
    {"title:C", N_("Seconde couleur des ondes")},
    {"title:,", N_("Onde plane ou centrale de S0 (clic droit sur s)")},
    {"title:;", N_("Onde plane ou centrale de S1 (clic droit sur S)")},
    {"title::", N_("Onde plane ou centrale de S2 (clic droit sur H)")},
    {"title:_", N_("Enlève une période intérieure (clic droit sur --)")},
    {"title:!", N_("Rend une période intérieure (clic droit sur ++)")},
    {"title:Insert", N_("Enregistre l'écran dans saveN.png")},
    {"title:F9", N_("Montre un lien vers cette scène")},
    {"title:F12", N_("Lance ou arrête un enregistrement GIF")},
    {"title:F11", N_("Plein écran")},
    {"title:Escape", N_("Quitte (après y)")},
};

}  // namespace

// The output has the form {"lang": code, "texts": {"ok": ..., "label: ": ...}}, where "label: " is
// the Space key's entry because its KeyboardEvent.key is a single blank. Texts holding %s reach
// the page with the %s left in them.
std::string pageTextsJson(Language language) {
  JsonWriter json;
  json.beginObject();
  json.value("lang", languageCode(language));
  json.beginObject("texts");
  // tr's answer is wrapped in a string_view so that the writer takes it as a text value.
  for (const PageText& text : PageTexts) json.value(text.name, std::string_view(tr(text.french)));
  json.endObject();
  json.endObject();
  return json.text();
}

}  // namespace rw::web
