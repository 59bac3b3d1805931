// Output files (state dumps, screen captures and any later export) are
// written whole or not at all: the bytes go to a temporary file in the
// target's folder, which is flushed to disk and then renamed over the
// target. On any error the temporary file is removed and an existing target
// keeps its old content.
#pragma once

#include <string>
#include <string_view>

namespace rw {

// Writes bytes to path. False on failure, with error set to the reason
// (for example "No space left on device" or "Is a directory").
//
// A path that is a symbolic link to a file replaces the file it points to,
// not the link. A path that names an existing device or pipe (/dev/null, a
// shell's /dev/stdout) is written to directly: it has no content to keep
// and cannot be renamed over.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// Checks, before anything runs, that writeOutputFile(path, ...) can
// succeed as far as can be known without writing: the target is not a
// folder, an existing target may be written, and a file can be created in
// its folder (which is tried and undone). False with the reason in error.
bool checkOutputFile(const std::string& path, std::string& error);

// Told of every file writeOutputFile has written whole, with its bytes: a
// web page, whose files are in its own memory, offers each to the user as a
// download there and then. At most one listener; null (the default) for
// none.
using WrittenFileListener = void (*)(const std::string& path, std::string_view bytes);
void setWrittenFileListener(WrittenFileListener listener);

}  // namespace rw
