/*
 * The key bar: below the picture, a button for every key the program's
 * panel has no button for, so that a touch screen (or a whiteboard) reaches
 * them all. Each button sends its key as the keyboard would
 * (relwaves.sendKey, data-key being the KeyboardEvent.key). While the
 * program asks whether to quit, the bar offers y and n instead.
 *
 * Open by default on touch screens, and opened elsewhere by the small
 * toggle in the picture area's corner.
 */
(function () {
  'use strict';

  // [KeyboardEvent.key, label, what it does]
  var KEYS = [
    [' ', 'Space', 'Stops the demonstration'],
    ['A', 'A', 'Starts the demonstration again'],
    ['PageUp', 'PgUp', 'Scrolls the help text up'],
    ['PageDown', 'PgDn', 'Scrolls the help text down'],
    ['I', 'I', 'Back to show 1'],
    ['L', 'L', 'Non-dispersive medium, next show'],
    ['B', 'B', 'Turns S2 off'],
    ['N', 'N', 'Back to the first set of wave shapes'],
    ['G', 'G', 'Changes the kind of acceleration'],
    ['Z', 'Z', 'Stops the chosen system at once'],
    ['(', '(', 'Less dispersion'],
    [')', ')', 'More dispersion'],
    ['c', 'c', 'Background colour'],
    ['C', 'C', 'Second colour of the waves'],
    [',', ',', 'Plane or central wave of S0 (right click on s)'],
    [';', ';', 'Plane or central wave of S1 (right click on S)'],
    [':', ':', 'Plane or central wave of S2 (right click on H)'],
    ['_', '_', 'Removes an inner period (right click on --)'],
    ['!', '!', 'Gives back an inner period (right click on ++)'],
    ['Insert', 'Ins', 'Saves the screen as saveN.bmp'],
    ['F12', 'F12', 'Starts or stops a GIF recording'],
    ['F11', 'F11', 'Full screen'],
    ['Escape', 'Esc', 'Quits (after y)']
  ];

  var stage = document.getElementById('stage');
  var bar = document.getElementById('key-bar');
  var keys = document.getElementById('keys');
  var quit = document.getElementById('quit-question');
  var open = document.getElementById('keys-open');
  var close = document.getElementById('keys-close');

  function keyButton(key, label, title) {
    var button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = key;
    button.textContent = label;
    button.title = title;
    button.setAttribute('aria-label', label + ': ' + title);
    return button;
  }

  KEYS.forEach(function (k) { keys.insertBefore(keyButton(k[0], k[1], k[2]), close); });

  // The keys go to the program; the buttons keep no focus from a click, so
  // that the keyboard's keys still go where they went.
  bar.addEventListener('mousedown', function (e) {
    if (e.target.closest('button')) e.preventDefault();
  });
  bar.addEventListener('click', function (e) {
    var button = e.target.closest('button[data-key]');
    if (button) window.relwaves.sendKey(button.dataset.key);
  });

  function setOpen(shown) {
    bar.hidden = !shown;
    open.hidden = shown;
    window.relwaves.layout();
  }
  open.addEventListener('click', function () { setOpen(true); });
  close.addEventListener('click', function () { setOpen(false); });

  // While the program asks whether to quit, y and n alone, and the bar
  // shows even when it was closed; it closes again after the answer
  // unless it was open.
  var openBeforeQuestion = null;
  function modeChanged(mode) {
    var asking = mode === 'confirming-quit';
    if (asking && openBeforeQuestion === null) {
      openBeforeQuestion = !bar.hidden;
      quit.hidden = false;
      keys.hidden = true;
      setOpen(true);
    } else if (!asking && openBeforeQuestion !== null) {
      quit.hidden = true;
      keys.hidden = false;
      setOpen(openBeforeQuestion);
      openBeforeQuestion = null;
    }
  }
  window.relwaves.onModeChange(modeChanged);

  setOpen(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
})();
