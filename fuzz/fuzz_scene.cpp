// libFuzzer target for the scene reader: a scene comes from anyone, so any
// bytes must either be refused with one short line, the state unchanged,
// or load into a state that the program then runs without fault. Each
// accepted input is played for a few turns of the main loop under the
// sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "app/state_dump.h"
#include "commands/scene.h"
#include "commands/start_up.h"
#include "platform/headless/headless_platform.h"
#include "state/program_state.h"

namespace {

constexpr std::size_t MaxMessage = 200;
constexpr int TurnsPlayed = 3;

void require(bool condition, const char* what, const std::string& detail) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rw::HeadlessPlatform platform;
  auto ps = std::make_unique<rw::ProgramState>(platform);
  rw::initProgramState(*ps);
  ps->demo.demoRunning = ps->demo.demoStepDue = false;
  const std::string before = rw::stateToJson(*ps);

  const std::string checked = rw::checkScene(text);
  const std::string error = rw::loadScene(*ps, text);
  require(checked == error, "checking and loading agree", checked + " / " + error);
  if (!error.empty()) {
    require(error.size() <= MaxMessage && error.find('\n') == std::string::npos &&
                error.rfind("scene: ", 0) == 0,
            "a refusal is one short line", error);
    require(rw::stateToJson(*ps) == before, "a refused scene changes nothing", error);
    return 0;
  }
  // What was accepted saves as it loaded, and runs.
  require(rw::checkScene(rw::sceneToJson(*ps)).empty(), "a loaded scene saves as a scene", "");
  for (int turn = 0; turn < TurnsPlayed; ++turn) rw::runTurn(*ps);
  return 0;
}
