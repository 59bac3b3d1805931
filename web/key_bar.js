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

  // [KeyboardEvent.key, label, what it does]. The texts are the English
  // ones until the program tells the page its language's (page_texts.js):
  // a button's title is named "title:" and its key, and the label of a key
  // with a name of its own "label:" and its key.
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
    ['Insert', 'Ins', 'Saves the screen as saveN.png'],
    ['F9', 'F9', 'Shows a link to this scene'],
    ['F12', 'F12', 'Starts or stops a GIF recording'],
    ['F11', 'F11', 'Full screen'],
    ['Escape', 'Esc', 'Quits (after y)']
  ];
  // The keys whose label is translated (the others are the characters).
  var NAMED = {' ': true, 'Insert': true, 'Escape': true};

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
    if (NAMED[key]) button.dataset.text = 'label:' + key;
    button.dataset.title = 'title:' + key;
    button.textContent = label;
    button.title = title;
    return button;
  }

  KEYS.forEach(function (k) { keys.insertBefore(keyButton(k[0], k[1], k[2]), close); });

  // While the demonstration runs, the space bar's button says that it
  // stops it, and stands out: the banner's "space bar" on a touch screen.
  var space = keys.querySelector('button[data-key=" "]');
  function demonstrationChanged(running) {
    space.dataset.text = running ? 'demo-stop' : 'label: ';
    space.classList.toggle('stops-demo', running);
    space.textContent = window.relwaves.text(space.dataset.text, running ? 'Space: stop the demo'
                                                                          : 'Space');
  }
  window.relwaves.onDemonstrationChange(demonstrationChanged);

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
  // The user's choice is kept for the next visit (where the browser keeps
  // storage for the page: not always in another site's frame, nor from disk).
  var StoredChoice = 'relwaves.keyBar';
  function remember(shown) {
    try {
      window.localStorage.setItem(StoredChoice, shown ? 'open' : 'closed');
    } catch (e) { /* no storage here: the choice lasts this visit */ }
  }
  function remembered() {
    try {
      var choice = window.localStorage.getItem(StoredChoice);
      return choice === 'open' ? true : choice === 'closed' ? false : null;
    } catch (e) {
      return null;
    }
  }
  open.addEventListener('click', function () { setOpen(true); remember(true); });
  close.addEventListener('click', function () { setOpen(false); remember(false); });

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

  // Open from the start on touch screens, unless the user closed it before.
  var choice = remembered();
  setOpen(choice !== null ? choice
                          : Boolean(window.matchMedia && window.matchMedia('(pointer: coarse)').matches));
})();
