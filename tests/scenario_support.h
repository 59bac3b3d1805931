// Runs the built program headless in a scratch directory, for tests of
// whole runs: scripts, state dumps and captures.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace rw::test {

class Scenario {
 public:
  Scenario() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("relwaves_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~Scenario() { std::filesystem::remove_all(dir_); }

  std::filesystem::path path(const std::string& name) const { return dir_ / name; }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name)) << text;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

  // The names in the scratch directory, one a line, sorted.
  std::string listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + "\n";
    return text;
  }

  // Runs relwaves with the arguments in the scratch directory; returns the
  // exit status (stderr goes to "stderr.txt"). shellSetup runs in the same
  // shell first (for example "ulimit -f 4;").
  int run(const std::string& args, const std::string& shellSetup = "") const {
    const std::string cmd = "cd '" + dir_.string() + "' && " + shellSetup +
                            " '" RELWAVES_BINARY "' " + args + " 2> stderr.txt > stdout.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::filesystem::path dir_;
};

// The number after "name": in a JSON dump; the name must occur once in it
// (a few, such as "x" or "angularFrequency", occur in several records).
inline double jsonNumber(const std::string& json, const std::string& name) {
  const std::regex re("\"" + name + "\": (-?[0-9.eE+-]+)");
  const auto first = std::sregex_iterator(json.begin(), json.end(), re);
  const auto count = std::distance(first, std::sregex_iterator());
  if (count != 1) {
    ADD_FAILURE() << "field " << name << " occurs " << count << " times";
    return -9999;
  }
  return std::stod((*first)[1]);
}

inline std::uint32_t le32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

}  // namespace rw::test
