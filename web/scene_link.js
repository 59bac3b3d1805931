/*
 * Scenes in the page: a link that starts the program from what is on the
 * screen, a file dropped on the page, and the script API's scene functions.
 *
 * The link carries the scene in its fragment (…/index.html#scene=…), which
 * never reaches a server: what differs from the program's start-up scene
 * (a JSON merge patch: the changed fields, null for a field left out),
 * compressed with the browser's own deflate (CompressionStream
 * "deflate-raw") and written in base64url. A lesson's scene keeps a few
 * hundred characters that way; the whole scene would take thousands. F9, or the key bar's F9, shows the link with a button that
 * copies it.
 */
(function () {
  'use strict';

  var panel = document.getElementById('scene-panel');
  var field = document.getElementById('scene-link');
  var copyButton = document.getElementById('scene-copy');
  var closeButton = document.getElementById('scene-close');
  var Prefix = '#scene=';

  function base64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64url(text) {
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  // The bytes through a compression or decompression stream.
  function through(stream, bytes) {
    var writer = stream.writable.getWriter();
    // A failure shows on the readable side, where it is handled.
    writer.write(bytes).catch(function () {});
    writer.close().catch(function () {});
    return new Response(stream.readable).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  function isObject(value) {
    return value !== null && typeof value === 'object' && !Array.isArray(value);
  }

  // The merge patch that turns `base` into `scene`: objects field by
  // field, anything else (numbers, lists) whole where it differs.
  function changes(base, scene) {
    if (!isObject(base) || !isObject(scene)) return scene;
    var patch = {};
    Object.keys(scene).forEach(function (key) {
      if (!Object.prototype.hasOwnProperty.call(base, key)) {
        patch[key] = scene[key];
      } else if (JSON.stringify(base[key]) !== JSON.stringify(scene[key])) {
        patch[key] = changes(base[key], scene[key]);
      }
    });
    Object.keys(base).forEach(function (key) {
      if (!Object.prototype.hasOwnProperty.call(scene, key)) patch[key] = null;
    });
    return patch;
  }

  // `base` with a merge patch applied (the patch's null removes a field).
  function patched(base, patch) {
    if (!isObject(patch)) return patch;
    var out = isObject(base) ? Object.assign({}, base) : {};
    Object.keys(patch).forEach(function (key) {
      if (patch[key] === null) {
        delete out[key];
      } else {
        out[key] = patched(out[key], patch[key]);
      }
    });
    return out;
  }

  function startUpScene() { return JSON.parse(window.relwaves.startUpScene()); }

  // The link to a scene's JSON text: this page's address without its
  // fragment, then the scene's changes from the start-up one, compressed.
  function linkTo(json) {
    var patch = JSON.stringify(changes(startUpScene(), JSON.parse(json)));
    var packed = through(new CompressionStream('deflate-raw'), new TextEncoder().encode(patch));
    return packed.then(function (bytes) {
      return window.location.href.replace(/#.*$/, '') + Prefix + base64url(bytes);
    });
  }

  // The scene's JSON text in a link's fragment; rejects with the reason.
  function sceneOfFragment(fragment) {
    var bytes;
    try {
      bytes = fromBase64url(fragment.slice(Prefix.length));
    } catch (e) {
      return Promise.reject(new Error('the link is damaged: ' + e.message));
    }
    return through(new DecompressionStream('deflate-raw'), bytes).then(function (plain) {
      var patch;
      try {
        patch = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(plain));
      } catch (e) {
        throw new Error('the link is damaged: its scene is not JSON text');
      }
      return JSON.stringify(patched(startUpScene(), patch));
    }, function () {
      throw new Error('the link is damaged: its scene cannot be unpacked');
    });
  }

  function showLink(link) {
    field.value = link;
    panel.hidden = false;
    field.focus();
    field.select();
  }

  function hide() {
    panel.hidden = true;
    window.relwaves.focusProgram();
  }

  copyButton.addEventListener('click', function () {
    var done = function () { copyButton.textContent = window.relwaves.text('scene-copied', 'Copied'); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(field.value).then(done, function () {
        field.select();
        if (document.execCommand('copy')) done();
      });
    } else {
      field.select();
      if (document.execCommand('copy')) done();
    }
  });
  closeButton.addEventListener('click', hide);
  // The panel's keys are its own, not the program's; Escape closes it.
  window.relwaves.keepKeysIn(panel, function (e) {
    if (e.key === 'Escape') hide();
  });

  function tell(error) {
    window.relwaves.message(window.relwaves.text('scene-refused', 'Scene not loaded: %s')
                                .replace('%s', error.message));
  }

  // F9 in the program: the link to the scene it hands over.
  window.relwaves.onScene(function (json) {
    copyButton.textContent = window.relwaves.text('scene-copy', 'Copy');
    linkTo(json).then(showLink);
  });

  // The script API: the link to what is on the screen (a promise, the
  // browser's compression being asynchronous).
  window.relwaves.sceneLink = function () { return linkTo(window.relwaves.scene()); };

  // A scene file dropped on the page.
  document.addEventListener('dragover', function (e) {
    if (e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0) {
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    }
  });
  document.addEventListener('drop', function (e) {
    if (!e.dataTransfer || !e.dataTransfer.files.length) return;
    e.preventDefault();
    e.dataTransfer.files[0].text().then(function (text) {
      try {
        window.relwaves.loadScene(text);
      } catch (error) {
        tell(error);
      }
    });
  });

  // Opened from a link: the program starts from its scene.
  window.relwaves.ready.then(function () {
    var fragment = window.location.hash;
    if (fragment.indexOf(Prefix) !== 0) return;
    sceneOfFragment(fragment).then(function (json) { window.relwaves.loadScene(json); })
        .catch(tell);
  });
})();
