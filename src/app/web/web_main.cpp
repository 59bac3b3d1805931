// relwaves in a web page: the program run from the page's animation frames,
// with the page's script API (window.relwaves, see web/index.html) reaching
// it through the exported functions below.
#include <dirent.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "state/button_ids.h"
#include "state/buttons.h"
#include "state/program_state.h"
#include "app/web/web_options.h"
#include "ui/click_decoding.h"
#include "ui/help_viewer.h"
#include "platform/i18n.h"
#include "platform/web/web_platform.h"

namespace rw {
namespace {

// Files the program writes (Insert's captures, a page script's capture and
// state lines) go to this folder of the page's memory, and from there to the
// user as downloads.
constexpr const char* OutputFolder = "/relwaves";

EM_JS(char*, rw_page_query, (), {
  var query = window.location.search || "";
  var size = lengthBytesUTF8(query) + 1;
  var pointer = _malloc(size);
  stringToUTF8(query, pointer, size);
  return pointer;
});

// The browser's preferred languages, as a LANGUAGE-style list ("fr-FR:en").
EM_JS(char*, rw_browser_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                   : [navigator.language || ""];
  var text = list.join(":").replace(/-/g, "_");
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});

EM_JS(void, rw_page_started, (void* app), {
  if (window.relwavesPage) window.relwavesPage.started(app);
});

EM_JS(void, rw_page_message, (const char* text), {
  if (window.relwavesPage) window.relwavesPage.message(UTF8ToString(text));
});

EM_JS(void, rw_page_ended, (), {
  if (window.relwavesPage) window.relwavesPage.ended();
});

// The page shows its own controls (the key bar) for the mode the loop is in.
EM_JS(void, rw_page_mode_changed, (const char* mode), {
  if (window.relwavesPage && typeof window.relwavesPage.modeChanged === 'function') {
    window.relwavesPage.modeChanged(UTF8ToString(mode));
  }
});

const char* pageModeName(LoopMode mode) {
  switch (mode) {
    case LoopMode::Animating: return "animating";
    case LoopMode::ConfirmingQuit: return "confirming-quit";
    case LoopMode::DrawingWave: return "drawing";
    case LoopMode::PenDrawing: return "pen";
  }
  return "animating";
}

EM_JS(void, rw_page_download, (const char* name, const void* bytes, int size), {
  if (window.relwavesPage) {
    window.relwavesPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  }
});

// What the run shows under a point, for the page's touch and wheel.
class RunPlaces final : public PlaceProbe {
 public:
  const ProgramRun* run = nullptr;

  bool holdsWhenPressed(int x, int y) const override {
    if (!run) return false;
    const ProgramState& ps = run->state();
    switch (ps.loop.mode) {
      case LoopMode::PenDrawing: return true;  // the pen draws while it is held
      case LoopMode::ConfirmingQuit: return false;
      case LoopMode::Animating: return repeatsAt(ps, 0, ps.loop.lastActiveButton, x, y);
      case LoopMode::DrawingWave:
        return repeatsAt(ps, button::FirstDrawingButton, button::LastDrawingButton, x, y);
    }
    return false;
  }

  // The help area is paged by PgUp and PgDn while the shows run.
  bool pagesHelp(int x, int y) const override {
    if (!run) return false;
    const ProgramState& ps = run->state();
    return ps.loop.mode == LoopMode::Animating && y >= helpAreaTop(ps) && x < helpAreaRight(ps);
  }

 private:
  // The button the click decoding finds at (x, y) among first..last
  // repeats while held.
  static bool repeatsAt(const ProgramState& ps, int first, int last, int x, int y) {
    const int found = buttonAtPoint(ps, first, last, x, y);
    if (found < 0) return false;
    const ButtonKind kind = ps.screen.buttons[static_cast<std::size_t>(found)].kind;
    return kind == ButtonKind::Repeat || kind == ButtonKind::WhileHeld;
  }
};

// Everything the page's run needs, handed to the page's script as a pointer
// so that the exported functions reach it.
struct WebApp {
  Options options;
  WebPlatform platform;
  RunPlaces places;
  std::unique_ptr<ProgramRun> run;
  // The loop mode the page was last told of (-1: none yet in this run).
  int toldMode = -1;
  bool running = false;
  bool hidden = false;
  // The capture counter last seen, and whether a page script may write files.
  int saveCounter = 0;
  bool scriptOutputs = false;
  std::string reply;  // the last string handed to the page
};

// Hands every file in the output folder to the page as a download, then
// removes it from the page's memory.
void offerOutputs() {
  DIR* dir = opendir(OutputFolder);
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : names) {
    const std::string path = std::string(OutputFolder) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) continue;
    std::vector<char> bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    rw_page_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    std::remove(path.c_str());
  }
}

void startRun(WebApp& app);

void tellMode(WebApp& app) {
  const LoopMode mode = app.run->state().loop.mode;
  if (static_cast<int>(mode) == app.toldMode) return;
  app.toldMode = static_cast<int>(mode);
  rw_page_mode_changed(pageModeName(mode));
}

EM_BOOL frame(double, void* user) {
  WebApp& app = *static_cast<WebApp*>(user);
  if (!app.running) return EM_FALSE;
  if (app.hidden) return EM_TRUE;
  WebPlatform& platform = app.platform;
  ProgramRun& run = *app.run;
  platform.beginFrame();
  bool going = true;
  while (platform.turnDue()) {
    if (!run.step()) {
      going = false;
      break;
    }
    tellMode(app);
    platform.endTurn(run.turnRate());
  }
  platform.showFrame();
  if (run.state().show.saveCounter != app.saveCounter || app.scriptOutputs) {
    app.saveCounter = run.state().show.saveCounter;
    offerOutputs();
  }
  if (!going) {
    // Escape then y: the outputs a page has none of; the page offers to start again.
    run.finish();
    app.running = false;
    rw_page_ended();
    return EM_FALSE;
  }
  return EM_TRUE;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  WebApp& app = *static_cast<WebApp*>(user);
  // A hidden page runs no turns; back in view, the shows go on from where
  // they were rather than racing to catch up.
  app.hidden = e->hidden != 0;
  if (!app.hidden) app.platform.restartPacing();
  return EM_FALSE;
}

void startRun(WebApp& app) {
  app.places.run = nullptr;
  app.run.reset();
  app.platform.clearQueue();
  app.run = std::make_unique<ProgramRun>(app.options, app.platform, nullptr);
  app.places.run = app.run.get();
  app.platform.setPlaceProbe(&app.places);
  app.toldMode = -1;
  tellMode(app);
  app.saveCounter = app.run->state().show.saveCounter;
  app.scriptOutputs = false;
  app.running = true;
  app.platform.restartPacing();
  emscripten_request_animation_frame_loop(frame, &app);
}

}  // namespace
}  // namespace rw

extern "C" {

// The state dump, the same JSON as --dump-state writes.
EMSCRIPTEN_KEEPALIVE const char* relwaves_state(rw::WebApp* app) {
  app->reply = rw::stateToJson(app->run->state());
  return app->reply.c_str();
}

// Plays a scenario script from the next turn on. An empty string, or the
// reason the script was refused.
EMSCRIPTEN_KEEPALIVE const char* relwaves_script(rw::WebApp* app, const char* text) {
  app->reply.clear();
  if (!app->running) {
    app->reply = "the program has ended: start it again first";
    return app->reply.c_str();
  }
  std::vector<rw::ScriptCommand> commands;
  std::string error;
  if (!rw::parseScript(text, commands, error) || !rw::checkOutputs(app->options, commands, error)) {
    app->reply = error;
    return app->reply.c_str();
  }
  for (const rw::ScriptCommand& c : commands) {
    if (c.kind == rw::ScriptCommand::Kind::Capture || c.kind == rw::ScriptCommand::Kind::State) {
      app->scriptOutputs = true;
    }
  }
  app->run->playScript(std::move(commands));
  return app->reply.c_str();
}

// 1 once the scripts played have run all their commands and their events
// were read.
EMSCRIPTEN_KEEPALIVE int relwaves_script_done(rw::WebApp* app) { return app->run->scriptDone() ? 1 : 0; }

// For measuring: runs `turns` turns at once (with the canvas drawn after
// each when `draw` is 1) and returns their mean cost in milliseconds.
EMSCRIPTEN_KEEPALIVE double relwaves_time_turns(rw::WebApp* app, int turns, int draw) {
  if (!app->running || turns <= 0) return 0;
  const double start = emscripten_get_now();
  for (int i = 0; i < turns && app->run->step(); ++i) {
    if (draw) app->platform.showFrame();
  }
  return (emscripten_get_now() - start) / turns;
}

// A new run after the program ended, with the page's options.
EMSCRIPTEN_KEEPALIVE void relwaves_restart(rw::WebApp* app) {
  if (!app->running) rw::startRun(*app);
}

}  // extern "C"

int main() {
  using namespace rw;
  mkdir(OutputFolder, 0755);
  if (chdir(OutputFolder) != 0) std::perror("relwaves: output folder");

  // The app lives as long as the page: the browser calls it back after main.
  auto* app = new WebApp();
  char* query = rw_page_query();
  std::vector<std::string> messages;
  web::parseUrlOptions(query, app->options, messages);
  std::free(query);
  // ?lang= chooses; without it the browser's languages do, as the locale
  // does on the desktop. The catalog is embedded in the page's files.
  Language language = Language::French;
  if (app->options.language) {
    language = *app->options.language;
  } else {
    char* browser = rw_browser_languages();
    LocaleVariables locale;
    locale.language = browser;
    language = languageOfLocale(locale);
    std::free(browser);
  }
  std::string reason;
  if (!useLanguage(language, "/locale", reason)) {
    messages.push_back("English is not available (" + reason + "): the texts stay in French.");
  }
  for (const std::string& m : messages) rw_page_message(m.c_str());

  emscripten_set_visibilitychange_callback(app, EM_FALSE, visibilityChanged);
  rw_page_started(app);
  startRun(*app);
  return 0;
}
