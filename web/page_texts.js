/*
 * The page's own texts in the program's language. The program holds them in
 * its catalogs beside its own texts and hands them over once it has
 * started (relwaves.pageTexts); until then the page shows the English ones
 * written in index.html and the scripts.
 *
 * An element names its texts by attributes: data-text for its content,
 * data-title for its tooltip, data-label for its accessible name.
 */
(function () {
  'use strict';

  var texts = null;

  // The text called `name` in the program's language, or `fallback` before
  // the program has told them (or for a name it does not know).
  function text(name, fallback) {
    return texts && Object.prototype.hasOwnProperty.call(texts, name) ? texts[name] : fallback;
  }

  function translate(root) {
    var all = [root].concat(Array.prototype.slice.call(
        root.querySelectorAll('[data-text], [data-title], [data-label]')));
    all.forEach(function (element) {
      if (!element.dataset) return;
      if (element.dataset.text) element.textContent = text(element.dataset.text, element.textContent);
      if (element.dataset.title) element.title = text(element.dataset.title, element.title);
      if (element.dataset.label) {
        element.setAttribute('aria-label',
                             text(element.dataset.label, element.getAttribute('aria-label')));
      }
    });
  }

  window.relwaves.text = text;
  window.relwaves.translate = translate;
  window.relwaves.ready.then(function () {
    var told = window.relwaves.pageTexts();
    texts = told.texts;
    document.documentElement.lang = told.lang;
    translate(document.body);
  });
})();
