#include "platform/i18n.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>
#else
#include <libintl.h>
#endif

namespace rw {
namespace {

constexpr const char* Domain = "relwaves";

// True when a locale or language name is `code` alone or followed by a
// territory, code set or modifier: "en", "en_GB", "en.UTF-8", "en@quot".
bool names(std::string_view locale, std::string_view code) {
  if (locale.substr(0, code.size()) != code) return false;
  return locale.size() == code.size() || locale[code.size()] == '_' || locale[code.size()] == '.' ||
         locale[code.size()] == '@';
}

bool set(const char* value) { return value && *value; }

#ifdef __EMSCRIPTEN__
// The browser's C library cannot read gettext catalogs, so the web edition
// reads the compiled catalog (.mo) itself: its table of French texts and
// their translations, kept sorted for a binary search. This is the web's
// counterpart of the state gettext keeps on the desktop.
struct WebCatalog {
  std::vector<char> bytes;
  std::vector<std::pair<const char*, const char*>> entries;  // French, translated
};

WebCatalog& webCatalog() {
  static WebCatalog catalog;
  return catalog;
}

std::uint32_t word(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// Reads a little-endian .mo file as msgfmt writes it; false with a reason
// for a file that is missing, cut or not a catalog.
bool readCatalog(const std::string& path, WebCatalog& catalog, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 20 || word(bytes, 0) != 0x950412deu) {
    reason = "no catalog " + path;
    return false;
  }
  const std::size_t count = word(bytes, 8);
  const std::size_t originals = word(bytes, 12);
  const std::size_t translations = word(bytes, 16);
  const auto inside = [&bytes](std::size_t at, std::size_t length) {
    return at <= bytes.size() && length < bytes.size() - at && bytes[at + length] == '\0';
  };
  std::vector<std::pair<std::size_t, std::size_t>> offsets;
  offsets.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t o = originals + 8 * i;
    const std::size_t t = translations + 8 * i;
    if (o + 8 > bytes.size() || t + 8 > bytes.size() ||
        !inside(word(bytes, o + 4), word(bytes, o)) ||
        !inside(word(bytes, t + 4), word(bytes, t))) {
      reason = "a damaged catalog " + path;
      return false;
    }
    offsets.emplace_back(word(bytes, o + 4), word(bytes, t + 4));
  }
  catalog.bytes = std::move(bytes);
  catalog.entries.clear();
  for (const auto& [o, t] : offsets) {
    catalog.entries.emplace_back(catalog.bytes.data() + o, catalog.bytes.data() + t);
  }
  std::sort(catalog.entries.begin(), catalog.entries.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
  return true;
}
#endif

}  // namespace

const char* tr(const char* french) {
  // The empty text is the key of the catalog's header: it stays empty.
  if (!*french) return french;
#ifdef __EMSCRIPTEN__
  const auto& entries = webCatalog().entries;
  const auto at = std::lower_bound(entries.begin(), entries.end(), french,
                                   [](const std::pair<const char*, const char*>& e,
                                      const char* key) { return std::strcmp(e.first, key) < 0; });
  if (at == entries.end() || std::strcmp(at->first, french) != 0 || !*at->second) return french;
  return at->second;
#else
  return dgettext(Domain, french);
#endif
}

const char* languageCode(Language language) {
  switch (language) {
    case Language::French: return "fr";
    case Language::English: return "en";
    case Language::German: return "de";
    case Language::Spanish: return "es";
    case Language::Italian: return "it";
  }
  return "fr";
}

std::optional<Language> languageNamed(std::string_view name) {
  for (Language language : AllLanguages) {
    if (name == languageCode(language)) return language;
  }
  return std::nullopt;
}

LocaleVariables localeFromEnvironment() {
  return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
          std::getenv("LANG")};
}

namespace {

// What one locale or language name asks for: a language of the program (by
// its code); the program's own French for C and POSIX (no language chosen);
// or a language without a catalog, which gets English, the international
// fallback.
struct Asked {
  enum Kind { Known, NoLanguage, Other } kind;
  Language language = Language::French;
};

Asked askedBy(std::string_view name) {
  if (name.empty()) return {Asked::NoLanguage};
  for (Language language : AllLanguages) {
    if (names(name, languageCode(language))) return {Asked::Known, language};
  }
  if (names(name, "C") || names(name, "POSIX")) return {Asked::NoLanguage};
  return {Asked::Other};
}

}  // namespace

Language languageOfLocale(const LocaleVariables& locale) {
  if (set(locale.language)) {
    // The first entry with a catalog decides; a list of other languages
    // only gets English.
    std::string_view list = locale.language;
    bool otherLanguage = false;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const Asked asked = askedBy(list.substr(0, colon));
      if (asked.kind == Asked::Known) return asked.language;
      otherLanguage = otherLanguage || asked.kind == Asked::Other;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return otherLanguage ? Language::English : Language::French;
  }
  for (const char* value : {locale.lcAll, locale.lcMessages, locale.lang}) {
    if (!set(value)) continue;
    const Asked asked = askedBy(value);
    if (asked.kind == Asked::Known) return asked.language;
    return asked.kind == Asked::Other ? Language::English : Language::French;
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
  const char* code = languageCode(language);
  const std::filesystem::path catalog =
      std::filesystem::path(catalogDir) / code / "LC_MESSAGES" / (std::string(Domain) + ".mo");
#ifdef __EMSCRIPTEN__
  return readCatalog(catalog.string(), webCatalog(), reason);
#else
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
