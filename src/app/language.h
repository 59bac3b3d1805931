// Start-up choice of the language of the texts: --lang, or else the locale.
#pragma once

#include <string>

#include "app/options.h"

namespace rw {

// The folder holding the compiled catalogs (LANG/LC_MESSAGES/relwaves.mo):
// beside the program in a build tree ("locale"), under ../share/locale of
// an installed program, or the folder the build was configured to install
// them in. Empty when none holds a catalog.
std::string catalogDirectory();

// Sets the language of tr() from the options or the locale. Returns false
// with a warning when English was asked for but cannot be used: the program
// then runs in French.
bool chooseLanguage(const Options& options, std::string& warning);

}  // namespace rw
