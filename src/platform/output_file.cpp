#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace rw {
namespace {

WrittenFileListener writtenFileListener = nullptr;

struct Target {
  bool exists = false;
  bool regular = false;  // false for a device, a pipe or a socket
  mode_t mode = 0;
  std::string file;  // symbolic links resolved when the target exists
  std::string folder;
};

bool failWith(int err, std::string& error) {
  error = std::strerror(err);
  return false;
}

// Some places (/proc, for one) answer "No such file or directory" to a new
// file in a folder that exists: say which step failed.
bool cannotCreate(int err, std::string& error) {
  error = std::string("no file can be created in its folder (") + std::strerror(err) + ")";
  return false;
}

std::string folderOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// Finds what path names; false with the reason when it cannot be an output.
bool locate(const std::string& path, Target& t, std::string& error) {
  if (path.empty()) {
    error = "empty file name";
    return false;
  }
  if (path.find('\0') != std::string::npos) {
    error = "the file name holds a NUL byte";
    return false;
  }
  t.file = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return failWith(EISDIR, error);
    t.exists = true;
    t.regular = S_ISREG(info.st_mode);
    t.mode = info.st_mode & 07777;
    // Renaming over a symbolic link would replace the link: write to the
    // file it leads to.
    char real[PATH_MAX];
    if (t.regular && ::realpath(path.c_str(), real) != nullptr) t.file = real;
    if (::access(t.file.c_str(), W_OK) != 0) return failWith(errno, error);
  } else if (errno != ENOENT) {
    return failWith(errno, error);
  }
  t.folder = folderOf(t.file);
  struct stat folder {};
  if (::stat(t.folder.c_str(), &folder) != 0) return failWith(errno, error);
  if (!S_ISDIR(folder.st_mode)) return failWith(ENOTDIR, error);
  return true;
}

// Creates a new, empty file beside the target; -1 with errno set on failure.
// The name holds the process and the clock, so two writers do not meet.
int createTemporary(const Target& t, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    name = t.folder + "/.relwaves-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
           "-" + std::to_string(attempt) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of data, going on after partial writes; errno set on failure.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A device or a pipe: written straight, since there is nothing to keep.
bool writeInPlace(const Target& t, std::string_view bytes, std::string& error) {
  const int fd = ::open(t.file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return failWith(errno, error);
  const bool written = writeAll(fd, bytes);
  const int err = errno;
  if (::close(fd) != 0 && written) return failWith(errno, error);
  return written || failWith(err, error);
}

// The file written whole or not at all.
bool writeWhole(const std::string& path, std::string_view bytes, std::string& error) {
  Target t;
  if (!locate(path, t, error)) return false;
  if (t.exists && !t.regular) return writeInPlace(t, bytes, error);

  std::string temporary;
  const int fd = createTemporary(t, temporary);
  if (fd < 0) return cannotCreate(errno, error);
  // An existing file keeps its permissions; a new one gets the usual
  // 0666 less the user's umask.
  bool ok = !t.exists || ::fchmod(fd, t.mode) == 0;
  ok = ok && writeAll(fd, bytes);
  // Some file systems cannot sync (EINVAL); their data is as safe as it gets.
  ok = ok && (::fsync(fd) == 0 || errno == EINVAL);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temporary.c_str(), t.file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return failWith(err, error);
  }
  return true;
}

}  // namespace

void setWrittenFileListener(WrittenFileListener listener) { writtenFileListener = listener; }

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (!writeWhole(path, bytes, error)) return false;
  if (writtenFileListener) writtenFileListener(path, bytes);
  return true;
}

bool checkOutputFile(const std::string& path, std::string& error) {
  Target t;
  if (!locate(path, t, error)) return false;
  if (t.exists && !t.regular) return true;  // access() above said it may be written
  std::string temporary;
  const int fd = createTemporary(t, temporary);
  if (fd < 0) return cannotCreate(errno, error);
  ::close(fd);
  ::unlink(temporary.c_str());
  return true;
}

}  // namespace rw
