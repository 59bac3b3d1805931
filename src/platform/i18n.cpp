#include "platform/i18n.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace rw {
namespace {

constexpr const char* Domain = "relwaves";

// True when a locale or language name is `code` alone or followed by a
// territory, code set or modifier: "en", "en_GB", "en.UTF-8", "en@quot".
bool names(std::string_view locale, std::string_view code) {
  if (locale.substr(0, code.size()) != code) return false;
  return locale.size() == code.size() || locale[code.size()] == '_' ||
         locale[code.size()] == '.' || locale[code.size()] == '@';
}

bool set(const char* value) { return value && *value; }

}  // namespace

const char* tr(const char* french) {
  // The empty text is the key of the catalog's header: it stays empty.
  if (!*french) return french;
  return dgettext(Domain, french);
}

std::optional<Language> languageNamed(std::string_view name) {
  if (name == "en") return Language::English;
  if (name == "fr") return Language::French;
  return std::nullopt;
}

LocaleVariables localeFromEnvironment() {
  return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
          std::getenv("LANG")};
}

Language languageOfLocale(const LocaleVariables& locale) {
  if (set(locale.language)) {
    std::string_view list = locale.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view entry = list.substr(0, colon);
      if (names(entry, "en")) return Language::English;
      if (names(entry, "fr")) return Language::French;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return Language::French;
  }
  for (const char* value : {locale.lcAll, locale.lcMessages, locale.lang}) {
    if (set(value)) return names(value, "en") ? Language::English : Language::French;
  }
  return Language::French;
}

bool useLanguage(Language language, const std::string& catalogDir, std::string& reason) {
  if (language == Language::French) {
    // The texts in the source are French: the C locale makes gettext give
    // them back as they are.
    std::setlocale(LC_MESSAGES, "C");
    return true;
  }
#ifdef __EMSCRIPTEN__
  // The web's C library fails on reading a catalog: the web edition stays
  // French, and tr() there never reaches a catalog.
  static_cast<void>(catalogDir);
  reason = "the web edition has no catalogs yet";
  return false;
#else
  const char* code = "en";
  const std::filesystem::path catalog =
      std::filesystem::path(catalogDir) / code / "LC_MESSAGES" / (std::string(Domain) + ".mo");
  std::error_code error;
  if (!std::filesystem::is_regular_file(catalog, error)) {
    reason = "no catalog " + catalog.string();
    return false;
  }
  bindtextdomain(Domain, catalogDir.c_str());
  bind_textdomain_codeset(Domain, "UTF-8");
  // Only C and C.UTF-8 need be installed: gettext follows LANGUAGE under
  // any messages locale but C, so the messages category is set to C.UTF-8
  // and LANGUAGE names the catalog. Numbers keep the C locale.
  setenv("LANGUAGE", code, 1);
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8") && !std::setlocale(LC_MESSAGES, "C.utf8")) {
    reason = "the C.UTF-8 locale is missing, which gettext needs to switch language";
    return false;
  }
  // A loaded catalog answers the empty key with its header.
  if (!*dgettext(Domain, "")) {
    reason = "gettext did not load " + catalog.string();
    std::setlocale(LC_MESSAGES, "C");
    return false;
  }
  return true;
#endif
}

}  // namespace rw
