// What a web page needs of the files the program writes, natively: Insert
// writes a PNG where the platform asks for one, and the written-file
// listener hears of each file written whole, with its bytes, and of no other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "picture_decoding.h"
#include "platform/output_file.h"
#include "test_support.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Runs the test in a scratch folder of its own, as the page runs in its
// output folder.
class PageFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("relwaves_page_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    setWrittenFileListener(nullptr);
    fs::current_path(before_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
  fs::path before_;
};

struct PngInsertPlatform : HeadlessPlatform {
  bool insertCapturesPng() const override { return true; }
};

TEST_F(PageFiles, InsertWritesTheWholeScreenAsSaveNPngWhereThePlatformAsks) {
  PngInsertPlatform platform;
  ProgramState ps(platform);
  test::initWithoutDemo(ps);
  for (int i = 0; i < 5; ++i) runTurn(ps);
  // The picture before the status line says the file was written.
  const Surface screen = platform.screen();
  test::send(ps, key::Insert);
  EXPECT_EQ(ps.show.saveCounter, 1);
  EXPECT_FALSE(fs::exists("save0.bmp"));
  // The same PNG as a script's `capture save0.png`: every row, every colour.
  const test::DecodedPng png = test::readPng("save0.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, screen.width());
  EXPECT_EQ(png.height, screen.height());
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(png.palette[i], platform.palette().rgbOf(i)) << i;
  EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), screen.pixels()));
  test::send(ps, key::Insert);
  EXPECT_TRUE(fs::exists("save1.png"));
}

struct Heard {
  std::string path;
  std::string bytes;
  std::string onDisk;  // the file as the listener found it
};
std::vector<Heard> heard;

void hear(const std::string& path, std::string_view bytes) {
  std::ifstream file(path, std::ios::binary);
  heard.push_back(
      {path, std::string(bytes), std::string(std::istreambuf_iterator<char>(file), {})});
}

TEST_F(PageFiles, TheListenerHearsOfEachFileWrittenWholeWithItsBytes) {
  heard.clear();
  setWrittenFileListener(hear);
  std::string error;
  ASSERT_TRUE(writeOutputFile("a.json", "{}", error)) << error;
  // Failures are not files: a missing folder, a folder in the way.
  fs::create_directory("b.png");
  EXPECT_FALSE(writeOutputFile("missing/a.json", "x", error));
  EXPECT_FALSE(writeOutputFile("b.png", "x", error));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].path, "a.json");
  EXPECT_EQ(heard[0].bytes, "{}");
  // The file is whole, under its name, when the listener hears of it.
  EXPECT_EQ(heard[0].onDisk, "{}");
  setWrittenFileListener(nullptr);
  ASSERT_TRUE(writeOutputFile("c.json", "{}", error)) << error;
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace rw
