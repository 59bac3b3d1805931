// Reading a whole text file the user names (a script, a scene).
#pragma once

#include <cstddef>
#include <string>

namespace rw {

// Reads the file at path into text. False with the reason in `reason`: the
// system's (a missing file, a folder, a read error), or "larger than N
// bytes" when the file passes `limit` bytes (then text is not kept whole).
bool readTextFile(const std::string& path, std::size_t limit, std::string& text,
                  std::string& reason);

}  // namespace rw
