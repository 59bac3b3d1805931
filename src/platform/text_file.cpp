/*
 * Reads a whole file into a string in 4096-byte chunks, stopping with a reason when it fails to
 * open or read, or once the text passes the limit.
 */
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace rw {

bool readTextFile(const std::string& path, std::size_t limit, std::string& text,
                  std::string& reason) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  text.clear();
  // The Closer deleter closes the file on every return path.
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  for (;;) {
    // Cleared so that a read error which sets no errno reports EIO rather than an older value.
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    // A folder opens fine on Linux and fails only on reading (EISDIR).
    if (std::ferror(file.get())) {
      reason = std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    text.append(buffer, n);
    if (text.size() > limit) {
      reason = "larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    // A short read with no error means end of file.
    if (n < sizeof buffer) break;
  }
  return true;
}

}  // namespace rw
