/*
 * Picks the language of the texts at start-up. French needs no catalog. Any other language needs
 * the English catalog file in one of the candidate folders; otherwise the program warns and stays
 * in French.
 */
#include "app/language.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/i18n.h"

#ifndef RELWAVES_LOCALEDIR
#define RELWAVES_LOCALEDIR ""
#endif

namespace rw {

std::string catalogDirectory() {
  namespace fs = std::filesystem;
  std::error_code error;
  // /proc/self/exe gives the program's own path; when it cannot be read, only the configured
  // folder is tried.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates;
  if (!error) {
    candidates.push_back(program.parent_path() / "locale");
    candidates.push_back(program.parent_path().parent_path() / "share" / "locale");
  }
  // The configured folder is tried last, and only when its name is not empty.
  if (*RELWAVES_LOCALEDIR) candidates.emplace_back(RELWAVES_LOCALEDIR);
  for (const fs::path& dir : candidates) {
    // The first candidate holding en/LC_MESSAGES/relwaves.mo wins, whatever language was asked
    // for.
    if (fs::is_regular_file(dir / "en" / "LC_MESSAGES" / "relwaves.mo", error)) return dir.string();
  }
  return {};
}

bool chooseLanguage(const Options& options, std::string& warning) {
  const Language language = options.language.value_or(languageOfLocale(localeFromEnvironment()));
  if (language == Language::French) {
    useLanguage(language, {}, warning);
    return true;
  }
  const std::string dir = catalogDirectory();
  std::string reason;
  if (dir.empty()) {
    reason = "no English catalog beside the program nor where it is installed";
  } else if (useLanguage(language, dir, reason)) {
    return true;
  }
  warning = "relwaves: the texts stay in French: " + reason;
  return false;
}

}  // namespace rw
