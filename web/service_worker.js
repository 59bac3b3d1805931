/*
 * The page's service worker: it keeps a copy of each of the page's files, so
 * that a page visited once starts again with the network off, and still takes
 * every file from the server whenever the server answers, so that files
 * updated on the server are used from the next visit on.
 *
 * Network first, the copy as the fallback. Each request for one of the
 * page's files goes to the server, revalidated past the browser's HTTP cache
 * (an unchanged file costs a 304), and a good answer replaces the copy; only
 * when the server cannot be reached does the copy answer. A cache-first
 * worker with a cache name stamped at build time would start faster online,
 * but it shows the old files on the first visit after an update (the new
 * worker installs behind that visit), and it needs the stamp kept in step
 * with every file; here nothing is stamped and nothing can be stale while
 * the server answers.
 *
 * Only the page's own files are touched (offline_files.js, written by the
 * build, lists them); every other request goes its usual way.
 */
'use strict';

importScripts('offline_files.js');

var CACHE = 'relwaves-page';
var FILES = self.relwavesOfflineFiles;

// One key per file: its address without options (?lang=...) or fragment,
// the folder itself standing for its index.html, so that the page opened
// with any options, or as the folder, finds its copy.
function keyOf(url) {
  var address = new URL(url, self.location.href);
  address.search = '';
  address.hash = '';
  if (address.pathname.slice(-1) === '/') address.pathname += 'index.html';
  return address.href;
}

var pageKeys = new Set(FILES.map(keyOf));

// A response reached through a redirect may not answer a navigation: its
// copy is kept as a plain response.
function storable(response) {
  if (!response.redirected) return Promise.resolve(response);
  return response.blob().then(function (body) {
    return new Response(body, {status: response.status, statusText: response.statusText,
                               headers: response.headers});
  });
}

function keep(cache, key, response) {
  return storable(response).then(function (plain) { return cache.put(key, plain); });
}

// Installing fetches every file, so that the page works offline after its
// first visit (whose own requests came before this worker). A missing file
// fails the install: no half set of files is ever relied on.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return fetch(file, {cache: 'no-cache'}).then(function (response) {
        if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
        return keep(cache, keyOf(file), response);
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

// The new worker takes over the open pages at once (network first, it
// cannot mix versions), and copies of files no longer listed are dropped.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== CACHE; })
                            .map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return caches.open(CACHE);
  }).then(function (cache) {
    return cache.keys().then(function (requests) {
      return Promise.all(requests.filter(function (request) { return !pageKeys.has(request.url); })
                                 .map(function (request) { return cache.delete(request); }));
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var key = keyOf(request.url);
  if (!pageKeys.has(key)) return;
  event.respondWith(fetch(request, {cache: 'no-cache'}).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      event.waitUntil(caches.open(CACHE).then(function (cache) { return keep(cache, key, copy); }));
    }
    // The server's answer, good or not (a file it no longer has is gone).
    return response;
  }, function () {
    return caches.match(key, {cacheName: CACHE}).then(function (copy) {
      return copy || Response.error();
    });
  }));
});
