// Output files are written whole or not at all, and bad targets are named
// before anything is written.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/output_file.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

class OutputFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "relwaves_output_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The folder holds exactly the given number of entries: no temporary
  // file was left behind.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(OutputFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
  std::string error;
  const std::string file = path("state.json");
  ASSERT_TRUE(writeOutputFile(file, "first", error)) << error;
  EXPECT_EQ(read(file), "first");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // A shorter new content leaves no tail of the longer old one.
  ASSERT_TRUE(writeOutputFile(file, "2nd", error)) << error;
  EXPECT_EQ(read(file), "2nd");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  // A file size limit of 1000 bytes makes the write of 5000 bytes fail
  // with EFBIG part way, as a full disk would (with SIGXFSZ ignored the
  // write reports the error instead of ending the process). The limit
  // applies to root as well.
  const std::string file = path("state.json");
  std::ofstream(file) << "old content";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1000;
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = writeOutputFile(file, std::string(5000, 'x'), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(read(file), "old content");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFile, BadTargetsAreRefusedByTheCheckAndTheWrite) {
  std::ofstream(path("plain")) << "x";
  const struct {
    std::string target;
    std::string reason;
  } cases[] = {
      {dir_.string(), std::strerror(EISDIR)},
      {path("missing/out.json"), std::strerror(ENOENT)},
      {path("plain/out.json"), std::strerror(ENOTDIR)},
      {"", "empty file name"},
      {path("a") + std::string(1, '\0') + "b", "the file name holds a NUL byte"},
      // No file can be created among a process's entries.
      {"/proc/self/relwaves-out.json", "no file can be created in its folder ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string checkError;
    std::string writeError;
    EXPECT_FALSE(checkOutputFile(c.target, checkError));
    EXPECT_FALSE(writeOutputFile(c.target, "data", writeError));
    EXPECT_FALSE(checkError.empty());
    EXPECT_EQ(checkError, writeError);
    EXPECT_EQ(checkError.rfind(c.reason, 0), 0u);
  }
  EXPECT_EQ(read(path("plain")), "x");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFile, TheCheckCreatesNothing) {
  std::string error;
  EXPECT_TRUE(checkOutputFile(path("later.bmp"), error)) << error;
  EXPECT_EQ(entries(), 0u);
}

TEST_F(OutputFile, ALinkKeepsLeadingToTheReplacedFile) {
  const std::string file = path("real.json");
  const std::string link = path("link.json");
  std::ofstream(file) << "old";
  fs::create_symlink(file, link);
  std::string error;
  ASSERT_TRUE(writeOutputFile(link, "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(file), "new");
}

TEST_F(OutputFile, DevicesAreWrittenInPlaceAndSurvive) {
  if (!fs::exists("/dev/null") || !fs::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/null, /dev/full";
  std::string error;
  EXPECT_TRUE(checkOutputFile("/dev/null", error)) << error;
  EXPECT_TRUE(writeOutputFile("/dev/null", "data", error)) << error;
  EXPECT_FALSE(writeOutputFile("/dev/full", "data", error));
  EXPECT_EQ(error, std::strerror(ENOSPC));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(OutputFile, AReadOnlyFolderIsRefusedForOrdinaryUsers) {
  // Root may create files in any folder whatever its mode.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root";
  fs::create_directory(dir_ / "ro");
  ASSERT_EQ(::chmod((dir_ / "ro").c_str(), 0555), 0);
  std::string error;
  EXPECT_FALSE(checkOutputFile((dir_ / "ro" / "x.json").string(), error));
  EXPECT_EQ(error, std::strerror(EACCES));
  ::chmod((dir_ / "ro").c_str(), 0755);
}

}  // namespace
}  // namespace rw
