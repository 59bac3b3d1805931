#include "app/web/web_options.h"

#include "app/quoting.h"
#include "platform/i18n.h"
#include "render/formatted.h"

namespace rw::web {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: '+' is a blank and %XX a byte; a '%' without two hex digits
// stands for itself.
std::string decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// The options a page can take; the others (windows, files, headless runs)
// have no meaning in a browser.
bool isPageOption(std::string_view name) {
  return name == "skip-demo" || name == "turn-rate" || name == "lang" || name == "scaling";
}

// What each of the page's options needs, told when its value is bad or
// missing (the command line's own check decides; its English message is
// for the terminal).
const char* needsOf(const std::string& name) {
  if (name == "skip-demo") return N_("skip-demo ne prend pas de valeur");
  if (name == "turn-rate") {
    return N_(
        "turn-rate demande 0 (aussi vite que possible) ou un nombre de tours par seconde "
        "de 1 à 100000");
  }
  if (name == "lang")
    return N_(
        "lang demande en (anglais), fr (français), de (allemand), es (espagnol) ou it (italien)");
  return N_("scaling demande integer (multiples entiers seulement) ou fill (par défaut)");
}

}  // namespace

void parseUrlOptions(std::string_view query, Options& options,
                     std::vector<UrlOptionProblem>& problems) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string name = decoded(item.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : decoded(item.substr(eq + 1));
    // A form sends "skip-demo=" for the bare flag.
    const bool hasValue = eq != std::string_view::npos && !(name == "skip-demo" && value.empty());
    const std::string shown = quotedToken(hasValue ? name + "=" + value : name);
    if (!isPageOption(name)) {
      problems.push_back({shown, nullptr});
      continue;
    }
    // The page's own: how the picture is enlarged (its script reads it).
    if (name == "scaling") {
      if (value != "integer" && value != "fill") problems.push_back({shown, needsOf(name)});
      continue;
    }
    // The command line's own checks and limits, on a copy of the options
    // so far: a bad value leaves them as they were.
    const std::string arg = "--" + name + (hasValue ? "=" + value : std::string());
    const char* argv[] = {"relwaves", arg.c_str()};
    Options parsed;
    std::string error;
    if (!parseOptions(2, argv, parsed, error)) {
      problems.push_back({shown, needsOf(name)});
      continue;
    }
    if (name == "skip-demo") options.skipDemo = true;
    if (name == "turn-rate") options.turnRate = parsed.turnRate;
    if (name == "lang") options.language = parsed.language;
  }
}

std::string describe(const UrlOptionProblem& problem) {
  if (!problem.needs) {
    return formatted(tr("Option %s inconnue dans l'adresse ; la page connaît skip-demo, "
                        "turn-rate=N, lang=en|fr|de|es|it et scaling=integer|fill."),
                     problem.option.c_str());
  }
  return formatted(tr("Option %s ignorée dans l'adresse : %s."), problem.option.c_str(),
                   tr(problem.needs));
}

}  // namespace rw::web
