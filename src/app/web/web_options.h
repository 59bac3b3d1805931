// The page's URL options, which mirror the command line: ?skip-demo and
// ?turn-rate=N, joined by '&'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace rw::web {

// Reads the query part of the page's address ("?skip-demo&turn-rate=120",
// with or without the '?', percent-encoded or not) into options. An option
// that is unknown, or whose value is bad, is left at its default and gets one
// message in `messages`; the other options still apply.
void parseUrlOptions(std::string_view query, Options& options, std::vector<std::string>& messages);

}  // namespace rw::web
