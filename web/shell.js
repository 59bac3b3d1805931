/*
 * The page around the program: the `relwaves` namespace, the hooks the
 * program calls, messages, downloads, full screen and "Start again".
 *
 * The contract between this page and the program (relwaves.js), in one place.
 *
 * Functions the program exports (C names; the page wraps each once with
 * Module.cwrap once the program has started). `app` is the pointer handed to
 * relwavesPage.started.
 *   relwaves_state(app) -> char*          the state as the JSON text --dump-state writes
 *   relwaves_script(app, char* text) -> char*
 *                                         queues a scenario script; "" when taken,
 *                                         else the reason it was refused
 *   relwaves_script_done(app) -> int      1 once every script has run all its commands
 *   relwaves_restart(app)                 starts the program anew after it ended
 *   relwaves_page_texts(app) -> char*     the page's own texts in the program's
 *                                         language: {"lang": "fr", "texts": {name: text}}
 *   relwaves_time_turns(app, n, draw) -> double
 *                                         runs n turns at once, their mean cost in ms
 *   relwaves_scene(app) -> char*          the scene of what is on the screen: the JSON
 *                                         text F9 saves ({"relwaves-scene": 1, ...})
 *   relwaves_start_up_scene(app) -> char*
 *                                         the scene of the start-up state, the same
 *                                         for every run of a version: a link carries
 *                                         a scene as its differences from it
 *   relwaves_load_scene(app, char* text) -> char*
 *                                         goes on from a scene; "" when loaded, else
 *                                         the one-line reason (the program unchanged)
 *   malloc, free; runtime methods cwrap, UTF8ToString, stringToUTF8, lengthBytesUTF8
 *
 * Hooks the program calls (window.relwavesPage):
 *   started(app)        the program runs; relwaves.ready resolves
 *   message(text)       a message for the user (a bad address option, ...)
 *   download(name, bytes)
 *                       a file the program wrote, offered as it is written
 *                       (saveN.png, recordN.gif, a page script's files)
 *   ended()             Escape then y ended the program
 *   modeChanged(mode)   the loop's mode changed: "animating",
 *                       "confirming-quit", "drawing" or "pen"
 *   demonstration(running)
 *                       the demonstration started (true) or stopped (false)
 *   scene(json)         F9: the scene's JSON text, for the page to offer (as a
 *                       link); optional: without it F9 writes sceneN.json,
 *                       offered through download(name, bytes)
 *
 * What the page gives the program:
 *   - the element with id "canvas": the program sets its width and height on
 *     every screen change, then dispatches a 'relwaves-mode' event on it, and
 *     puts into it, with putImageData and a dirty rectangle, the part of the
 *     picture that changed (nothing when nothing did); mouse positions are
 *     mapped through its getBoundingClientRect(), so it stays the element that
 *     receives the pointer, laid exactly over the picture shown;
 *   - keys: KeyboardEvent "keydown" on window; the program reads
 *     KeyboardEvent.key (the layout's characters, and names such as
 *     "PageDown", "Insert", "Escape", "F11", "F12"). The key bar sends its keys
 *     the same way (relwaves.sendKey). F11 and Alt+Enter are the page's: they
 *     put the page full screen.
 *   - address options (?skip-demo, ?turn-rate=N, ?lang=) are read by the
 *     program, which tells the ones it does not know; ?scaling=integer|fill
 *     is the page's (scaling.js): the program knows its name and tells a bad
 *     value, and leaves it to the page.
 */
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var messages = document.getElementById('messages');
  var endedPanel = document.getElementById('ended');
  var againButton = document.getElementById('again');
  var app = 0;
  var exported = null;
  var readyResolve;
  var ready = new Promise(function (resolve) { readyResolve = resolve; });
  var modeListeners = [];
  var demonstrationRunning = false;
  var demonstrationListeners = [];
  var sceneListeners = [];

  // The page's own address options (the program knows their names and
  // tells a bad value, but leaves them to the page).
  var pageOptions = {};
  window.location.search.slice(1).split('&').forEach(function (option) {
    var match = /^(scaling)=(.*)$/.exec(option);
    if (match) pageOptions[match[1]] = decodeURIComponent(match[2]);
  });
  var currentMode = 'animating';

  function message(text) {
    var item = document.createElement('li');
    item.textContent = text;
    var close = document.createElement('button');
    close.type = 'button';
    close.dataset.text = 'ok';
    close.textContent = window.relwaves.text ? window.relwaves.text('ok', 'OK') : 'OK';
    close.onclick = function () { item.remove(); };
    item.appendChild(close);
    messages.appendChild(item);
  }

  var downloads = [];
  function download(name, bytes) {
    downloads.push(name);
    var type = /\.bmp$/i.test(name) ? 'image/bmp'
             : /\.gif$/i.test(name) ? 'image/gif'
             : /\.png$/i.test(name) ? 'image/png'
             : /\.json$/i.test(name) ? 'application/json' : 'application/octet-stream';
    var url = URL.createObjectURL(new Blob([bytes], {type: type}));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.documentElement.requestFullscreen) {
      // Refused in a frame without allow="fullscreen": nothing to do then.
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  function ended() { return endedPanel.style.display === 'flex'; }

  // Parts of the page that keep the keys typed in them (a dialog's field
  // and buttons): [element, onKey].
  var keyKeepers = [];

  // Registered before the program's own listener, so it sees keys first.
  window.addEventListener('keydown', function (e) {
    // Keys typed in a part of the page that keeps its keys are its own:
    // the program does not see them, the browser still does its part
    // (typing, selecting, copying) and the part hears them.
    for (var i = 0; i < keyKeepers.length; ++i) {
      if (e.target instanceof Node && keyKeepers[i][0].contains(e.target)) {
        e.stopImmediatePropagation();
        keyKeepers[i][1](e);
        return;
      }
    }
    // Once the program has ended, Enter and Space belong to the focused
    // button (Start again, OK): the program must not take them.
    if (ended() && (e.key === 'Enter' || e.key === ' ') && !e.altKey) {
      e.stopImmediatePropagation();
      return;
    }
    // F11 and Alt+Enter put the page, not the browser window, full screen.
    if (e.key === 'F11' || (e.key === 'Enter' && e.altKey && !e.ctrlKey)) {
      e.preventDefault();
      toggleFullscreen();
    }
  }, true);

  window.addEventListener('keyup', function (e) {
    for (var i = 0; i < keyKeepers.length; ++i) {
      if (e.target instanceof Node && keyKeepers[i][0].contains(e.target)) e.stopImmediatePropagation();
    }
  }, true);

  againButton.onclick = function () {
    endedPanel.style.display = 'none';
    exported.restart(app);
    setMode('animating');
  };

  function setMode(mode) {
    if (mode === currentMode) return;
    currentMode = mode;
    modeListeners.forEach(function (listener) { listener(mode); });
  }

  function wrapExports() {
    var cwrap = Module.cwrap;
    exported = {
      state: cwrap('relwaves_state', 'number', ['number']),
      script: cwrap('relwaves_script', 'number', ['number', 'number']),
      scriptDone: cwrap('relwaves_script_done', 'number', ['number']),
      restart: cwrap('relwaves_restart', null, ['number']),
      timeTurns: cwrap('relwaves_time_turns', 'number', ['number', 'number', 'number']),
      pageTexts: cwrap('relwaves_page_texts', 'number', ['number']),
      scene: cwrap('relwaves_scene', 'number', ['number']),
      loadScene: cwrap('relwaves_load_scene', 'number', ['number', 'number']),
      startUpScene: cwrap('relwaves_start_up_scene', 'number', ['number'])
    };
  }

  // Called by the program.
  window.relwavesPage = {
    message: message,
    download: download,
    started: function (pointer) {
      app = pointer;
      if (!exported) wrapExports();
      readyResolve();
    },
    ended: function () {
      endedPanel.style.display = 'flex';
      againButton.focus();
    },
    modeChanged: function (mode) { setMode(String(mode)); },
    scene: function (json) {
      var text = String(json);
      sceneListeners.forEach(function (listener) { listener(text); });
    },
    demonstration: function (running) {
      demonstrationRunning = Boolean(running);
      demonstrationListeners.forEach(function (listener) { listener(demonstrationRunning); });
    }
  };

  // Keys names the program knows, and the KeyboardEvent.code a keyboard
  // would give with them (the program reads only .key).
  function codeOf(key) {
    if (key === ' ') return 'Space';
    if (/^[a-z]$/i.test(key)) return 'Key' + key.toUpperCase();
    if (/^[0-9]$/.test(key)) return 'Digit' + key;
    if (key.length > 1) return key;
    return '';
  }

  // A string on the program's heap (not its stack: a script or a scene may
  // be long) for the duration of call(pointer).
  function withString(text, call) {
    text = String(text);
    var size = Module.lengthBytesUTF8(text) + 1;
    var pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      return call(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // The page's script API.
  window.relwaves = {
    // Resolves once the program runs.
    ready: ready,
    // The program state as the JSON text --dump-state writes.
    state: function () { return Module.UTF8ToString(exported.state(app)); },
    // Plays a scenario script (the syntax of --script) from the next turn
    // on; throws an Error with the reason when the script is refused.
    script: function (text) {
      var refused = withString(text, function (pointer) {
        return Module.UTF8ToString(exported.script(app, pointer));
      });
      if (refused) throw new Error('relwaves script: ' + refused);
    },
    // True once every script played has run all its commands.
    scriptDone: function () { return exported.scriptDone(app) === 1; },
    // For measuring: runs n turns at once and returns their mean cost in ms
    // (with the canvas drawn after each when draw is true).
    timeTurns: function (n, draw) { return exported.timeTurns(app, n, draw ? 1 : 0); },
    // The names of the files offered as downloads so far.
    downloads: downloads,
    // Sends a key to the program as the keyboard would (KeyboardEvent.key).
    sendKey: function (key) {
      var init = {key: key, code: codeOf(key), bubbles: true, cancelable: true};
      window.dispatchEvent(new KeyboardEvent('keydown', init));
      window.dispatchEvent(new KeyboardEvent('keyup', init));
    },
    // The loop's mode as the program last told it.
    mode: function () { return currentMode; },
    // Calls listener(mode) whenever the loop's mode changes.
    onModeChange: function (listener) { modeListeners.push(listener); },
    // Whether the demonstration runs, and listener(running) on each change.
    demonstrationRunning: function () { return demonstrationRunning; },
    onDemonstrationChange: function (listener) { demonstrationListeners.push(listener); },
    // The scene on the screen, as the JSON text F9 saves.
    scene: function () { return Module.UTF8ToString(exported.scene(app)); },
    // Starts from a scene's JSON text; throws an Error with the reason when
    // the scene is refused (nothing changes then).
    loadScene: function (text) {
      var refused = withString(text, function (pointer) {
        return Module.UTF8ToString(exported.loadScene(app, pointer));
      });
      if (refused) throw new Error(refused);
    },
    // The scene of the program's start-up state, which links are reckoned from.
    startUpScene: function () { return Module.UTF8ToString(exported.startUpScene(app)); },
    // Calls listener(json) when F9 hands the page the scene on the screen.
    onScene: function (listener) { sceneListeners.push(listener); },
    // Keeps the keys typed inside element from the program; onKey(event)
    // hears them.
    keepKeysIn: function (element, onKey) { keyKeepers.push([element, onKey]); },
    // Tells the user something, in the page's message list.
    message: message,
    // Gives the keyboard back to the program.
    focusProgram: function () { canvas.focus({preventScroll: true}); },
    // The page's own texts as the program tells them (page_texts.js uses them).
    pageTexts: function () { return JSON.parse(Module.UTF8ToString(exported.pageTexts(app))); },
    toggleFullscreen: toggleFullscreen,
    // The value of one of the page's own address options (?scaling=), or null.
    pageOption: function (name) {
      return Object.prototype.hasOwnProperty.call(pageOptions, name) ? pageOptions[name] : null;
    }
  };

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  window.Module = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onAbort: function (what) {
      var told = window.relwaves.text ? window.relwaves.text('stopped', null) : null;
      message(told ? told.replace('%s', what) : 'relwaves stopped: ' + what);
    }
  };
})();
