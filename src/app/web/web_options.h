// The page's URL options, which mirror the command line: ?skip-demo and
// ?turn-rate=N, joined by '&'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace rw::web {

// An option of the address the page did not take: the option as written
// (quoted for a message), and what it needs, a text for tr() (null for an
// option the page does not know). Kept apart from its message because the
// address also chooses the language the message is told in.
struct UrlOptionProblem {
  std::string option;
  const char* needs = nullptr;
};

// Reads the query part of the page's address ("?skip-demo&turn-rate=120",
// with or without the '?', percent-encoded or not) into options. An option
// that is unknown, or whose value is bad, is left at its default and gets one
// entry in `problems`; the other options still apply.
void parseUrlOptions(std::string_view query, Options& options,
                     std::vector<UrlOptionProblem>& problems);

// The message that tells a problem, in the language tr() answers in.
std::string describe(const UrlOptionProblem& problem);

}  // namespace rw::web
