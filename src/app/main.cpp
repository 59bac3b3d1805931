// relwaves: special relativity taught with classical waves.
#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include "app/language.h"
#include "app/options.h"
#include "app/run.h"
#include "app/scene_files.h"
#include "app/script.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  rw::Options options;
  std::string error;
  // A bad command line ends the run with status 2 before anything else, even when --help is among
  // the arguments.
  if (!rw::parseOptions(argc, argv, options, error)) {
    std::cerr << error << '\n';
    return 2;
  }
  // Help is checked before version, so with both options only the help is printed.
  if (options.help) {
    std::cout << rw::usageText();
    return 0;
  }
  if (options.version) {
    std::cout << "relwaves " << RELWAVES_VERSION << '\n';
    return 0;
  }

  // The texts are looked up from the first one drawn on.
  if (!rw::chooseLanguage(options, error)) std::cerr << error << '\n';

  // Everything that can be checked is checked before a window opens.
  std::vector<rw::ScriptCommand> script;
  // A script that cannot be read or parsed ends the run with status 2, like a bad command line.
  if (!options.scriptPath.empty() && !rw::loadScript(options.scriptPath, script, error)) {
    std::cerr << error << '\n';
    return 2;
  }
  // Outputs and scenes are checked against the options and the script's commands; the list is
  // empty when no script was given.
  if (!rw::checkOutputs(options, script, error) || !rw::checkScenes(options, script, error)) {
    std::cerr << error << '\n';
    return 2;
  }

  std::unique_ptr<rw::Platform> platform;
  // The headless platform needs no window, so only the windowed one can fail here, with status 1.
  if (options.headless) {
    platform = std::make_unique<rw::HeadlessPlatform>();
  } else {
    rw::SdlOptions sdl;
    sdl.scale = options.scale;
    sdl.fullscreen = options.fullscreen;
    sdl.integerScaling = options.integerScaling;
    sdl.title = "relwaves";
    try {
      platform = std::make_unique<rw::SdlPlatform>(sdl);
    } catch (const std::exception& e) {
      std::cerr << "relwaves: cannot open the window: " << e.what() << '\n';
      return 1;
    }
  }
  // The script is passed only when one was given, and runProgram's result becomes the exit status.
  return rw::runProgram(options, *platform, options.scriptPath.empty() ? nullptr : &script);
}
