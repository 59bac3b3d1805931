// relwaves in a web page: the program run from the page's animation frames,
// with the page's script API (window.relwaves, see web/index.html) reaching
// it through the exported functions below.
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
#include "app/quoting.h"
#include "app/run.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "app/web/page_texts.h"
#include "app/web/web_options.h"
#include "commands/scene.h"
#include "platform/i18n.h"
#include "platform/web/web_platform.h"
#include "render/formatted.h"
#include "state/button_ids.h"
#include "state/buttons.h"
#include "state/program_state.h"
#include "ui/click_decoding.h"
#include "ui/help_viewer.h"

namespace rw {
namespace {

// Files the program writes (Insert's captures, F12's recordings, a page
// script's capture, state and record lines) go to this folder of the page's
// memory, and from there to the user as downloads as they are written (see
// WebPlatform).
constexpr const char* OutputFolder = "/relwaves";

// clang-format off
EM_JS(char*, rw_page_query, (), {
  var query = window.location.search || "";
  var size = lengthBytesUTF8(query) + 1;
  var pointer = _malloc(size);
  stringToUTF8(query, pointer, size);
  return pointer;
});
// clang-format on

// The browser's preferred languages, as a LANGUAGE-style list ("fr-FR:en").
// clang-format off
EM_JS(char*, rw_browser_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                   : [navigator.language || ""];
  var text = list.join(":").replace(/-/g, "_");
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});
// clang-format on

// clang-format off
EM_JS(void, rw_page_started, (void* app), {
  if (window.relwavesPage) window.relwavesPage.started(app);
});
// clang-format on

// clang-format off
EM_JS(void, rw_page_message, (const char* text), {
  if (window.relwavesPage) window.relwavesPage.message(UTF8ToString(text));
});
// clang-format on

// clang-format off
EM_JS(void, rw_page_ended, (), {
  if (window.relwavesPage) window.relwavesPage.ended();
});
// clang-format on

// The page shows its own controls (the key bar) for the mode the loop is in.
// clang-format off
EM_JS(void, rw_page_mode_changed, (const char* mode), {
  if (window.relwavesPage && typeof window.relwavesPage.modeChanged === 'function') {
    window.relwavesPage.modeChanged(UTF8ToString(mode));
  }
});
// clang-format on

const char* pageModeName(LoopMode mode) {
  switch (mode) {
    case LoopMode::Animating: return "animating";
    case LoopMode::ConfirmingQuit: return "confirming-quit";
    case LoopMode::DrawingWave: return "drawing";
    case LoopMode::PenDrawing: return "pen";
  }
  return "animating";
}

// The page names the key that stops the demonstration while it runs.
// clang-format off
EM_JS(void, rw_page_demonstration, (int running), {
  if (window.relwavesPage && typeof window.relwavesPage.demonstration === 'function') {
    window.relwavesPage.demonstration(running !== 0);
  }
});
// clang-format on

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
  // The language the texts are in (the page's own texts follow it).
  Language language = Language::French;
  // The loop mode the page was last told of (-1: none yet in this run),
  // and whether the demonstration ran when the page was last told (-1: not
  // told yet).
  int toldMode = -1;
  int toldDemonstration = -1;
  bool running = false;
  bool hidden = false;
  std::string reply;  // the last string handed to the page
};

void startRun(WebApp& app);

// A page's files are downloads, which have a name but no folder: a script
// whose capture, state or record line names a folder is refused before it
// starts, rather than have the file land elsewhere than it says.
bool namesNoFolder(const std::vector<ScriptCommand>& commands, std::string& error) {
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& c : commands) {
    const bool output = c.kind == Kind::Capture || c.kind == Kind::State ||
                        c.kind == Kind::Record || c.kind == Kind::SaveScene;
    if (output && c.path.find('/') != std::string::npos) {
      error = "line " + std::to_string(c.line) + ": " + displayedPath(c.path) +
              " names a folder: the page offers its files as downloads, named without one";
      return false;
    }
  }
  return true;
}

void tellMode(WebApp& app) {
  const LoopMode mode = app.run->state().loop.mode;
  if (static_cast<int>(mode) == app.toldMode) return;
  app.toldMode = static_cast<int>(mode);
  rw_page_mode_changed(pageModeName(mode));
}

void tellDemonstration(WebApp& app) {
  const int running = app.run->state().demo.demoRunning ? 1 : 0;
  if (running == app.toldDemonstration) return;
  app.toldDemonstration = running;
  rw_page_demonstration(running);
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
    tellDemonstration(app);
    platform.endTurn(run.turnRate());
  }
  platform.showFrame();
  if (!going) {
    // Escape then y: a recording still running is written, and so offered;
    // the page offers to start again.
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
  app.toldDemonstration = -1;
  tellMode(app);
  tellDemonstration(app);
  app.running = true;
  app.platform.restartPacing();
  emscripten_request_animation_frame_loop(frame, &app);
}

}  // namespace
}  // namespace rw

namespace {
// What a call that needs the running program answers once it has ended.
constexpr const char* EndedReply = "the program has ended: start it again first";
}  // namespace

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
    app->reply = EndedReply;
    return app->reply.c_str();
  }
  std::vector<rw::ScriptCommand> commands;
  std::string error;
  if (!rw::parseScript(text, commands, error) || !rw::namesNoFolder(commands, error) ||
      !rw::checkOutputs(app->options, commands, error)) {
    app->reply = error;
    return app->reply.c_str();
  }
  app->run->playScript(std::move(commands));
  return app->reply.c_str();
}

// 1 once the scripts played have run all their commands and their events
// were read.
EMSCRIPTEN_KEEPALIVE int relwaves_script_done(rw::WebApp* app) {
  return app->run->scriptDone() ? 1 : 0;
}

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

// The page's own texts in the program's language (see page_texts.h).
EMSCRIPTEN_KEEPALIVE const char* relwaves_page_texts(rw::WebApp* app) {
  app->reply = rw::web::pageTextsJson(app->language);
  return app->reply.c_str();
}

// The scene of what is on the screen: the JSON text F9 saves.
EMSCRIPTEN_KEEPALIVE const char* relwaves_scene(rw::WebApp* app) {
  app->reply = rw::sceneToJson(app->run->state());
  return app->reply.c_str();
}

// Goes on from a scene's JSON text: "" when loaded, else the one-line
// reason, the program unchanged.
EMSCRIPTEN_KEEPALIVE const char* relwaves_load_scene(rw::WebApp* app, const char* text) {
  app->reply.clear();
  if (!app->running) {
    app->reply = EndedReply;
  } else {
    app->reply = app->run->loadScene(text);
  }
  return app->reply.c_str();
}

// The scene of the start-up state (see startUpSceneJson): the page's links
// carry a scene as its differences from it.
EMSCRIPTEN_KEEPALIVE const char* relwaves_start_up_scene(rw::WebApp* app) {
  app->reply = rw::startUpSceneJson();
  return app->reply.c_str();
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
  std::vector<web::UrlOptionProblem> problems;
  web::parseUrlOptions(query, app->options, problems);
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
  if (useLanguage(language, "/locale", reason)) {
    app->language = language;
  } else {
    rw_page_message(formatted(tr("Le catalogue de cette langue manque (%s) : les textes restent "
                                 "en français."),
                              reason.c_str())
                        .c_str());
  }
  // Told once the language is chosen, in that language.
  for (const web::UrlOptionProblem& problem : problems) {
    rw_page_message(web::describe(problem).c_str());
  }

  emscripten_set_visibilitychange_callback(app, EM_FALSE, visibilityChanged);
  rw_page_started(app);
  startRun(*app);
  return 0;
}
