// What the status line says of a file that could not be written, in the
// program's language. The file layer gives its reasons in English, as
// standard error says them; each one it can give has its sentence here.
#pragma once

#include <string>

namespace rw {

// The reason in the program's language: one of the file layer's own
// reasons or a system error it passes on; any other becomes a general
// "the system refused the file".
std::string reasonInProgramLanguage(const std::string& englishReason);

}  // namespace rw
