/*
 * Installing the page and offline use, where the browser allows them: a page
 * served over http or https. There this links the web app manifest (which
 * makes the page installable) and registers the service worker
 * (service_worker.js), which keeps the page's files so that a page visited
 * once starts without a network. Opened straight from disk (file://) the
 * page runs as it always did: the browser would refuse the manifest there,
 * with an error in the console, and has no service workers.
 */
(function () {
  'use strict';

  var protocol = window.location.protocol;
  if (protocol !== 'http:' && protocol !== 'https:') return;

  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);

  if (!('serviceWorker' in navigator)) return;
  // After the page's own files have loaded, which the worker's install then
  // finds in the browser's cache; 'none' has the browser check the worker's
  // imported list of files against the server too.
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service_worker.js', {updateViaCache: 'none'})
      .catch(function () {
        // Refused (storage blocked in another site's frame, a private
        // window...): the page works as before, online only.
      });
  });
})();
