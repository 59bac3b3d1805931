#include "ui/write_failure_text.h"

#include <string_view>

#include "platform/i18n.h"

namespace rw {
namespace {

struct Reason {
  std::string_view english;  // as the file layer or the C library says it
  const char* french;        // the catalog's key
};

// The reasons of the file layer, the picture writers and the recorder,
// then the system errors that a write meets in practice.
constexpr Reason Reasons[] = {
    {"empty file name", N_("nom de fichier vide")},
    {"the file name holds a NUL byte", N_("le nom contient un octet nul")},
    {"no file can be created in its folder",
     N_("aucun fichier ne peut être créé dans son dossier")},
    {"the picture is empty", N_("l'image est vide")},
    {"the picture is empty or too large for a GIF", N_("image vide ou trop grande pour un GIF")},
    {"out of memory", N_("mémoire insuffisante")},
    {"the GIF encoder failed", N_("l'encodeur GIF a échoué")},
    {"the PNG encoder failed", N_("l'encodeur PNG a échoué")},
    {"No such file or directory", N_("son dossier n'existe pas")},
    {"Not a directory", N_("le chemin passe par un fichier")},
    {"Is a directory", N_("c'est un dossier")},
    {"Permission denied", N_("permission refusée")},
    {"Operation not permitted", N_("opération interdite")},
    {"Read-only file system", N_("support en lecture seule")},
    {"No space left on device", N_("plus de place sur le disque")},
    {"Disk quota exceeded", N_("quota du disque dépassé")},
    {"File name too long", N_("nom de fichier trop long")},
    {"Input/output error", N_("erreur d'entrée-sortie")},
};

}  // namespace

std::string reasonInProgramLanguage(const std::string& englishReason) {
  const std::string_view reason = englishReason;
  for (const Reason& r : Reasons) {
    // "no file can be created in its folder (...)" carries the system's
    // own words after it, in brackets, which the status line leaves out.
    const bool same = reason == r.english || (reason.starts_with(r.english) &&
                                              reason.substr(r.english.size()).starts_with(" ("));
    if (same) return tr(r.french);
  }
  return tr("le système a refusé le fichier");
}

}  // namespace rw
