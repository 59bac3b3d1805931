#include "app/web/web_options.h"

#include "app/quoting.h"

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

}  // namespace

void parseUrlOptions(std::string_view query, Options& options, std::vector<std::string>& messages) {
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
      messages.push_back("Unknown option " + shown + " in the address; the page knows skip-demo, "
                         "turn-rate=N, lang=en|fr and scaling=integer|fill.");
      continue;
    }
    // The page's own: how the picture is enlarged (its script reads it).
    if (name == "scaling") {
      if (value != "integer" && value != "fill") {
        messages.push_back("Option " + shown + " in the address ignored: scaling needs integer "
                           "(whole multiples only) or fill (the default).");
      }
      continue;
    }
    // The command line's own checks and limits, on a copy of the options
    // so far: a bad value leaves them as they were.
    const std::string arg = "--" + name + (hasValue ? "=" + value : std::string());
    const char* argv[] = {"relwaves", arg.c_str()};
    Options parsed;
    std::string error;
    if (!parseOptions(2, argv, parsed, error)) {
      // "relwaves: --turn-rate needs ..." is told as "... ignored: turn-rate needs ...".
      const std::size_t dashes = error.find("--");
      const std::string why = dashes == std::string::npos ? error : error.substr(dashes + 2);
      messages.push_back("Option " + shown + " in the address ignored: " + why + ".");
      continue;
    }
    if (name == "skip-demo") options.skipDemo = true;
    if (name == "turn-rate") options.turnRate = parsed.turnRate;
    if (name == "lang") options.language = parsed.language;
  }
}

}  // namespace rw::web
