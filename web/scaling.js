/*
 * The picture at the largest size that fits the room the page leaves it,
 * reckoned in device pixels.
 *
 * A whole number of device pixels per screen pixel shows the program's
 * canvas itself, enlarged without smoothing. Any other size is drawn into a
 * second canvas (#view) at exactly the device pixels it covers: first
 * enlarged by the whole number above without smoothing, then reduced
 * smoothly, so that each screen pixel keeps its edges and none is dropped;
 * below one device pixel per screen pixel it is only reduced smoothly.
 * The program's canvas stays laid exactly under the view, transparent, so
 * that the pointer still falls on it and maps through its rectangle.
 *
 * ?scaling=integer keeps to whole numbers (and reduces smoothly when even
 * one does not fit).
 */
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var view = document.getElementById('view');
  var stage = document.getElementById('stage');
  var integerOnly = window.relwaves.pageOption('scaling') === 'integer';

  // The program asks for the same context (same attributes) and gets this one.
  var source = canvas.getContext('2d', {alpha: false});
  var viewContext = view.getContext('2d', {alpha: false});
  var enlarged = document.createElement('canvas');
  var enlargedContext = enlarged.getContext('2d', {alpha: false});
  var current = null;

  // Whatever the program puts into its canvas reaches the view at once.
  var putImageData = source.putImageData;
  source.putImageData = function () {
    putImageData.apply(source, arguments);
    present();
  };

  // The size of a w x h picture in a room of roomW x roomH device pixels.
  function choose(roomW, roomH, w, h) {
    var s = Math.min(roomW / w, roomH / h);
    var whole = Math.floor(s);
    // Within a pixel of a whole number, or kept to whole numbers: crisp.
    if (whole >= 1 && (integerOnly || (s - whole) * Math.max(w, h) < 1)) {
      return {factor: whole, whole: true, up: whole, width: w * whole, height: h * whole};
    }
    if (integerOnly) s = Math.min(s, 1);
    return {factor: s, whole: false, up: Math.max(1, Math.ceil(s)),
            width: Math.max(1, Math.min(roomW, Math.round(w * s))),
            height: Math.max(1, Math.min(roomH, Math.round(h * s)))};
  }

  function place(element, left, top, fit, ratio) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = fit.width / ratio + 'px';
    element.style.height = fit.height / ratio + 'px';
  }

  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    var w = canvas.width, h = canvas.height;
    var roomW = Math.floor(room.width * ratio + 1e-6);
    var roomH = Math.floor(room.height * ratio + 1e-6);
    if (roomW < 1 || roomH < 1) return;
    var fit = choose(roomW, roomH, w, h);
    // A toggle in the stage's corner (the key bar's, when closed) stays
    // beside the picture: when the margins leave no room for it, the
    // picture gives up a strip at the bottom.
    var corner = stage.querySelector('.corner:not([hidden])');
    var strip = 0;
    if (corner) {
      var c = corner.getBoundingClientRect();
      var cornerW = Math.ceil((room.right - c.left) * ratio);
      var cornerH = Math.ceil((room.bottom - c.top) * ratio);
      if ((roomW - fit.width) / 2 < cornerW && (roomH - fit.height) / 2 < cornerH) {
        strip = cornerH;
        fit = choose(roomW, Math.max(1, roomH - strip), w, h);
      }
    }
    // On whole device pixels, so that a whole-number picture stays crisp.
    var leftDevice = Math.round(room.left * ratio + (roomW - fit.width) / 2);
    var topDevice = Math.round(room.top * ratio + (roomH - strip - fit.height) / 2);
    var left = leftDevice / ratio - room.left;
    var top = topDevice / ratio - room.top;
    place(canvas, left, top, fit, ratio);
    canvas.classList.toggle('under-view', !fit.whole);
    view.hidden = fit.whole;
    if (!fit.whole) {
      place(view, left, top, fit, ratio);
      if (view.width !== fit.width) view.width = fit.width;
      if (view.height !== fit.height) view.height = fit.height;
    }
    current = fit;
    present();
  }

  function present() {
    if (!current || current.whole) return;
    var w = canvas.width, h = canvas.height;
    var from = canvas;
    if (current.up > 1) {
      if (enlarged.width !== w * current.up) enlarged.width = w * current.up;
      if (enlarged.height !== h * current.up) enlarged.height = h * current.up;
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(canvas, 0, 0, enlarged.width, enlarged.height);
      from = enlarged;
    }
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    viewContext.drawImage(from, 0, 0, view.width, view.height);
  }

  // The room changes with the window, the key bar, the zoom and full screen;
  // the picture with the program's screen.
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  canvas.addEventListener('relwaves-mode', layout);
  layout();

  // How the picture is shown now: {factor, whole, up, width, height}, the
  // sizes in device pixels.
  window.relwaves.scaling = function () {
    return current && {factor: current.factor, whole: current.whole, up: current.up,
                       width: current.width, height: current.height,
                       integerOnly: integerOnly};
  };
  window.relwaves.layout = layout;
})();
