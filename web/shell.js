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
 *   relwaves_time_turns(app, n, draw) -> double
 *                                         runs n turns at once, their mean cost in ms
 *   malloc, free; runtime methods cwrap, UTF8ToString, stringToUTF8, lengthBytesUTF8
 *
 * Hooks the program calls (window.relwavesPage):
 *   started(app)        the program runs; relwaves.ready resolves
 *   message(text)       a message for the user (a bad address option, ...)
 *   download(name, bytes)
 *                       a file the program wrote (saveN.bmp, recordN.gif, ...)
 *   ended()             Escape then y ended the program
 *   modeChanged(mode)   the loop's mode changed: "animating",
 *                       "confirming-quit", "drawing" or "pen"
 *
 * What the page gives the program:
 *   - the element with id "canvas": the program sets its width and height on
 *     every screen change, then dispatches a 'relwaves-mode' event on it, and
 *     puts each frame's pixels into it with putImageData; mouse positions are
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
    close.textContent = 'OK';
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

  // Registered before the program's own listener, so it sees keys first.
  window.addEventListener('keydown', function (e) {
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
      timeTurns: cwrap('relwaves_time_turns', 'number', ['number', 'number', 'number'])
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
    modeChanged: function (mode) { setMode(String(mode)); }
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

  // The page's script API.
  window.relwaves = {
    // Resolves once the program runs.
    ready: ready,
    // The program state as the JSON text --dump-state writes.
    state: function () { return Module.UTF8ToString(exported.state(app)); },
    // Plays a scenario script (the syntax of --script) from the next turn
    // on; throws an Error with the reason when the script is refused.
    script: function (text) {
      // On the heap rather than the stack: a script may be long.
      text = String(text);
      var size = Module.lengthBytesUTF8(text) + 1;
      var pointer = Module._malloc(size);
      Module.stringToUTF8(text, pointer, size);
      var refused;
      try {
        refused = Module.UTF8ToString(exported.script(app, pointer));
      } finally {
        Module._free(pointer);
      }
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
    onAbort: function (what) { message('relwaves stopped: ' + what); }
  };
})();
