// The language of the program's texts. The French texts written in the
// source are the keys of GNU gettext catalogs ("relwaves" domain); a
// catalog per language (po/LANG.po, compiled to LANG/LC_MESSAGES/relwaves.mo)
// gives each text in that language. The language is chosen once at
// start-up; gettext itself keeps the choice (in the browser, whose C library
// cannot read catalogs, a small reader of the compiled catalog does).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rw {

enum class Language { French, English, German, Spanish, Italian };

// Every language, French (the source's) first.
constexpr Language AllLanguages[] = {Language::French, Language::English, Language::German,
                                     Language::Spanish, Language::Italian};

// Marks a text for the catalogs where it cannot be looked up yet (in a
// table); the code that draws it passes it through tr().
constexpr const char* N_(const char* french) { return french; }

// The text in the chosen language, or the French text itself when the
// catalog lacks it (or no language was chosen: French, the source). The
// result lives as long as the program.
const char* tr(const char* french);

// The language a code names ("fr", "en", "de", "es", "it"), for --lang and
// ?lang=; nothing for any other name.
std::optional<Language> languageNamed(std::string_view name);

// The language's code, as --lang takes it and as <html lang> and the
// catalogs' folders name it: "fr", "en", "de", "es", "it".
const char* languageCode(Language language);

// The locale variables gettext reads, highest precedence first.
struct LocaleVariables {
  const char* language = nullptr;  // LANGUAGE, a colon-separated list
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lang = nullptr;
};

// Reads the four variables from the environment.
LocaleVariables localeFromEnvironment();

// The first variable that is set and not empty decides: a locale of one of
// the program's languages chooses it (de_AT.UTF-8 German, en@quot English,
// fr_CA French...); C and POSIX keep French, the program's own language
// when none is chosen; every language without a catalog gets English, the
// international fallback. In the LANGUAGE list the first entry with a
// catalog decides; a list of other languages only gets English. Nothing
// set gives French.
Language languageOfLocale(const LocaleVariables& locale);

// Makes tr() answer in `language`, reading the catalogs under
// `catalogDir` (which holds CODE/LC_MESSAGES/relwaves.mo for each code). Call it once at
// start-up, before anything is drawn. Returns false with a reason when the
// catalog of a language other than French cannot be found; tr() then keeps
// the French texts.
bool useLanguage(Language language, const std::string& catalogDir, std::string& reason);

}  // namespace rw
