// Scenes: a run started from a saved scene goes on exactly as the run that
// saved it, field by field and pixel by pixel; a bad scene is refused with
// one line naming its field, and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/script.h"
#include "commands/scene.h"
#include "platform/headless/headless_platform.h"
#include "scenario_support.h"
#include "state_fields.h"
#include "ui/button_table.h"

namespace rw {
namespace {

// A headless run driven script by script, stopping between scripts.
class SteppedRun {
 public:
  explicit SteppedRun(const std::string& scenePath = {}) {
    Options options;
    options.headless = true;
    options.skipDemo = true;
    options.scenePath = scenePath;
    run_ = std::make_unique<ProgramRun>(options, platform_, nullptr);
  }

  // Plays the script and one turn more: a run ends with the turn that
  // finds its script done, and this one goes on with the next script.
  void play(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScript(text + "turns 1\n", commands, error)) << error;
    run_->playScript(std::move(commands));
    while (!run_->scriptDone()) {
      ASSERT_TRUE(run_->step()) << "the run ended in its script";
      platform_.endTurn(run_->turnRate());
    }
  }

  const ProgramState& state() const { return run_->state(); }
  bool over() const { return run_->over(); }

  // The screen as the user sees it: each pixel's colour.
  std::vector<Rgb> picture() {
    const Surface& s = platform_.screen();
    std::vector<Rgb> out;
    out.reserve(static_cast<std::size_t>(s.width() * s.height()));
    for (int y = 0; y < s.height(); ++y) {
      for (int x = 0; x < s.width(); ++x) out.push_back(platform_.palette().rgbOf(s.pixelAt(x, y)));
    }
    return out;
  }

 private:
  HeadlessPlatform platform_;
  std::unique_ptr<ProgramRun> run_;
};

// The recorded fields a loaded run may hold otherwise: the demonstration's
// record, the capture counter and the last command's and input's
// bookkeeping (the README lists the same).
bool mayDiffer(const std::string& path) {
  for (const char* prefix : {"demo.", "show.saveCounter", "loop.commandCode", "loop.pressedButton",
                             "loop.repeatStarted"}) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

test::FieldList comparable(const ProgramState& ps) {
  test::FieldList out;
  for (auto& f : test::fieldsOf(ps)) {
    if (!mayDiffer(f.first)) out.push_back(f);
  }
  return out;
}

// A scratch folder for scene files, removed afterwards.
class SceneFolder {
 public:
  SceneFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("relwaves_scene_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~SceneFolder() { std::filesystem::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  std::filesystem::path dir_;
};

// The centre of a panel button on F4, for a scripted click.
std::string centreOf(int button) {
  const PanelGeometry g = panelGeometry(100, 50);
  const auto records = makeButtonRecords(g, 404, 0, 0);
  return std::to_string(buttonAbsoluteX(records, button) + records[idx(button)].width / 2) + " " +
         std::to_string(buttonAbsoluteY(records, button) + records[idx(button)].height / 2);
}

// The first and last rows where two screens of 1024 columns differ, and
// the columns between which they do; "" when they are the same.
std::string differingRows(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  if (a.size() != b.size()) return "the screens have different sizes";
  constexpr std::size_t W = 1024;
  std::size_t top = a.size(), bottom = 0, left = W, right = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    top = std::min(top, i / W);
    bottom = std::max(bottom, i / W);
    left = std::min(left, i % W);
    right = std::max(right, i % W);
  }
  if (top == a.size()) return "";
  return "rows " + std::to_string(top) + "-" + std::to_string(bottom) + ", columns " +
         std::to_string(left) + "-" + std::to_string(right);
}

struct ContinuationCase {
  const char* what;
  std::string setUp;  // a script from the start-up screen
};

std::vector<ContinuationCase> continuationCases() {
  constexpr int ExitButton = 83;
  constexpr int DrawMainButton = 84;
  return {
      {"the string, S1 accelerated", "key q\nkey Up x3\nturns 20\n"},
      {"central wave on the line, clocks, black background",
       "key L\nkey k\nkey Right x4\nkey k\nkey c\nkey q\nkey Up x2\n"},
      {"show 5 with S1 and S2 moving, clocks, black background",
       "key L x4\nkey T\nkey q\nkey Up x6\nkey V x8\nkey K\nkey K\nkey c\nturns 5\n"},
      {"dispersive medium, S1 moving", "key *\nkey )\nkey q\nkey Up x2\nturns 3\n"},
      {"constant acceleration, S1 and S0", "key o\nkey q\nkey E\nkey Up x3\nturns 10\n"},
      {"grid of show 3 on F1, frames and clocks",
       "key F1\nkey L\nkey L\nkey G\nkey k\nkey q\nkey Up\n"},
      {"F5 with S2, the grey image", "key F5\nkey L x6\nkey T\nkey V x3\nkey g\nkey C\n"},
      {"a drawn wave", "key f\nclick " + centreOf(DrawMainButton) +
                           "\npress 262 196\nclick 362 146\nrclick 362 146\nclick " +
                           centreOf(ExitButton) + "\nturns 2\nkey q\nkey Up\n"},
  };
}

TEST(Scene, ARunFromASceneGoesOnExactly) {
  SceneFolder folder;
  for (const ContinuationCase& c : continuationCases()) {
    for (int moment : {0, 17}) {
      SCOPED_TRACE(std::string(c.what) + ", saved " + std::to_string(moment) + " turns later");
      SteppedRun saving;
      saving.play(c.setUp + "turns " + std::to_string(moment) + "\n");
      const std::string text = sceneToJson(saving.state());
      ASSERT_EQ(checkScene(text), "");
      const std::string path = folder.write("s.json", text);
      SteppedRun loaded(path);
      ASSERT_FALSE(loaded.over());
      // Right after loading, and after some turns and a few keys, both runs
      // hold the same and show the same.
      for (const char* more : {"turns 0\n", "turns 23\n", "key r\nkey Down\nturns 9\n"}) {
        saving.play(more);
        loaded.play(more);
        EXPECT_EQ(test::changedFields(comparable(saving.state()), comparable(loaded.state())), "")
            << "after " << more;
        EXPECT_EQ(differingRows(saving.picture(), loaded.picture()), "") << "after " << more;
      }
    }
  }
}

// A saved scene holds what the run shows: the format, the groups, and none
// of what it leaves out.
TEST(Scene, HoldsTheFormatAndLeavesOutTheDemonstrationAndCounters) {
  SteppedRun run;
  run.play("key L x4\nkey T\nkey q\nkey Up x3\nkey c\n");
  const auto j = nlohmann::json::parse(sceneToJson(run.state()));
  EXPECT_EQ(j["relwaves-scene"], 1);
  EXPECT_EQ(j["show"]["showIndex"], 4);  // four L from show 1: show 5
  EXPECT_EQ(j["systems"]["s2Activated"], 1);
  EXPECT_EQ(j["screen"]["backgroundColour"], nlohmann::json::array({0, 0, 0}));  // c: black
  EXPECT_FALSE(j.contains("demo"));
  EXPECT_FALSE(j["show"].contains("saveCounter"));
  EXPECT_FALSE(j["loop"].contains("commandCode"));
  EXPECT_FALSE(j["spaceFields"].contains("radialRoots"));
}

// Each bad scene is refused with the one line that names its fault, and
// the state stays as it was.
TEST(Scene, ABadSceneIsRefusedAndChangesNothing) {
  SteppedRun run;
  run.play("key q\nkey Up x2\n");
  const std::string good = sceneToJson(run.state());
  const auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
    auto j = nlohmann::ordered_json::parse(good);
    change(j);
    return j.dump();
  };
  using J = nlohmann::ordered_json;
  struct Bad {
    std::string text;
    std::string error;
  };
  const Bad cases[] = {
      {"", "scene: not JSON text"},
      {"[1, 2]", "scene: not a JSON object"},
      {"{}", "scene: no \"relwaves-scene\" format version"},
      {edited([](J& j) { j["relwaves-scene"] = 2; }), "scene: format version 2 is not 1"},
      {std::string(SceneSizeLimit + 1, ' '), "scene: larger than 1048576 bytes"},
      // A speed of c or more, in either direction.
      {edited([](J& j) { j["line"]["systems"][1]["velocity"] = -5.0; }),
       "scene: line.systems[1].velocity: -5 is not a speed below c"},
      {edited([](J& j) { j["line"]["systems"][1]["contraction"] = 0; }),
       "scene: line.systems[1].contraction: 0 is not a contraction in (0, 1]"},
      // Indices out of range, wrong types, lists of the wrong length.
      {edited([](J& j) { j["show"]["showIndex"] = 7; }),
       "scene: show.showIndex: 7 is not between 0 and 6"},
      {edited([](J& j) { j["show"]["screenIndex"] = 1.5; }),
       "scene: show.screenIndex: 1.5 is not a whole number"},
      {edited([](J& j) { j["wave"]["waveTable"][30] = -1; }),
       "scene: wave.waveTable[30]: -1 (a drawn wave) has no place in this slot"},
      {edited([](J& j) { j["systems"]["waveVisible"].push_back(1); }),
       "scene: systems.waveVisible: a list of 4 entries, not 3"},
      {edited([](J& j) { j["loop"]["simTime"] = "soon"; }),
       "scene: loop.simTime: a text is not a number"},
      {edited([](J& j) { j["loop"]["simTime"] = 1e300; }),
       "scene: loop.simTime: 1.0000000000000001e+300 is out of range"},
      {edited([](J& j) { j["systems"]["followOn"] = 2; }),
       "scene: systems.followOn: 2 is not 0 or 1"},
      {edited([](J& j) {
         j["screen"]["backgroundColour"] = J::array({1, 2, 3});
       }),
       "scene: screen.backgroundColour: [1, 2, 3] is not one of the program's colours"},
      // The selected shape is one of the wave buttons' set.
      {edited([](J& j) { j["wave"]["waveSetBase"] = 12; }),
       "scene: wave.waveIndex: 3 is not a shape of the set from 12"},
      // Clocks: the list follows its count, which stays within the capacity.
      {edited([](J& j) { j["marks"]["lineClockCount"] = 2; }),
       "scene: marks.lineClocks: a list of 0 entries, not 2"},
      {edited([](J& j) { j["marks"]["spaceClockCount"] = 251; }),
       "scene: marks.spaceClockCount: 251 is not between 0 and 250"},
      // Unknown and missing fields.
      {edited([](J& j) { j["marks"]["extra"] = 1; }), "scene: marks.extra: not a field of a scene"},
      {edited([](J& j) { j["demo"] = J::object(); }), "scene: demo: not a field of a scene"},
      {edited([](J& j) { j["medium"].erase("dispersive"); }), "scene: medium.dispersive: missing"},
  };
  SteppedRun target;
  target.play("key F2\nkey c\n");
  const auto before = test::fieldsOf(target.state());
  const auto picture = target.picture();
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.error);
    EXPECT_EQ(checkScene(bad.text), bad.error);
    EXPECT_EQ(loadScene(const_cast<ProgramState&>(target.state()), bad.text), bad.error);
  }
  EXPECT_EQ(test::changedFields(before, test::fieldsOf(target.state())), "");
  EXPECT_TRUE(picture == target.picture());
  EXPECT_EQ(checkScene(good), "");
}

// The command line and scripts: F9 numbers its files as the captures,
// --scene starts from one, a bad one ends the run before it starts.
TEST(SceneScenario, F9SavesNumberedScenesAndScenesLoadFromTheCommandLineAndScripts) {
  test::Scenario s;
  s.write("save.txt", "key F2\nkey q\nkey Up x2\nkey F9\nturns 5\nkey F9\nstate saved.json\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script save.txt"), 0) << s.read("stderr.txt");
  EXPECT_TRUE(s.exists("scene0.json"));
  EXPECT_TRUE(s.exists("scene1.json"));
  // The second scene is the state that was then dumped; a run from it
  // dumps the same at once.
  s.write("load.txt", "state loaded.json\n");
  ASSERT_EQ(s.run("--headless --scene scene1.json --script load.txt"), 0) << s.read("stderr.txt");
  EXPECT_EQ(test::jsonNumber(s.read("loaded.json"), "simTime"),
            test::jsonNumber(s.read("saved.json"), "simTime"));
  EXPECT_EQ(test::jsonNumber(s.read("loaded.json"), "demoRunning"), 0);

  // A script saves and loads: load-scene puts the run back where save-scene was.
  s.write("both.txt",
          "key q\nkey Up\nsave-scene mid.json\nturns 30\nload-scene mid.json\nstate back.json\n");
  ASSERT_EQ(s.run("--headless --skip-demo --script both.txt"), 0) << s.read("stderr.txt");
  EXPECT_EQ(test::jsonNumber(s.read("back.json"), "simTime"),
            nlohmann::json::parse(s.read("mid.json"))["loop"]["simTime"].get<double>());

  // Bad scenes: refused before the run, status 2, one line naming the field.
  std::string bad = s.read("scene1.json");
  bad.replace(bad.find("\"showIndex\":0"), 13, "\"showIndex\":9");
  s.write("bad.json", bad);
  EXPECT_EQ(s.run("--headless --scene bad.json --frames 1 --dump-state no.json"), 2);
  EXPECT_EQ(s.read("stderr.txt"),
            "relwaves: bad.json: scene: show.showIndex: 9 is not between 0 and 6\n");
  EXPECT_FALSE(s.exists("no.json"));
  s.write("badload.txt", "turns 3\nload-scene bad.json\n");
  EXPECT_EQ(s.run("--headless --script badload.txt"), 2);
  EXPECT_EQ(s.read("stderr.txt"),
            "relwaves: badload.txt:2: bad.json: scene: show.showIndex: 9 is not between 0 and 6\n");
  EXPECT_EQ(s.run("--headless --scene missing.json --frames 1"), 2);
  EXPECT_EQ(s.read("stderr.txt"),
            "relwaves: cannot read missing.json: No such file or directory\n");
  // A save-scene file is checked before the run like the other outputs.
  s.write("nowhere.txt", "save-scene no/such/folder/s.json\n");
  EXPECT_EQ(s.run("--headless --script nowhere.txt"), 2);
  EXPECT_NE(s.read("stderr.txt").find("nowhere.txt:1: cannot write no/such/folder/s.json"),
            std::string::npos);
}

}  // namespace
}  // namespace rw
