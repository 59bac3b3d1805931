// The page's own texts (the key bar, the quit question, the end panel, the
// messages' button), in the program's language, from the same catalogs as
// the program's texts: the page asks for them once the program has started.
#pragma once

#include <string>

#include "platform/i18n.h"

namespace rw::web {

// A JSON object: "lang" is the language's code for <html lang> ("fr",
// "en"), "texts" maps each of the page's text names to its text in the
// language tr() answers in. The names are those web/page_texts.js and
// web/key_bar.js ask for.
std::string pageTextsJson(Language language);

}  // namespace rw::web
