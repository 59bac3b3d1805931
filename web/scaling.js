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

  // Whatever the program puts into its canvas reaches the view at once:
  // the part it put, when it names one (a dirty rectangle).
  var putImageData = source.putImageData;
  source.putImageData = function (data, dx, dy, x, y, w, h) {
    putImageData.apply(source, arguments);
    if (arguments.length >= 7) {
      present(dx + x, dy + y, w, h);
    } else {
      present();
    }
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
      if ((roomW - fit.width) / 2 < cornerW && roomH - fit.height < cornerH) {
        strip = cornerH;
        fit = choose(roomW, Math.max(1, roomH - strip), w, h);
      }
    }
    // Centred across, at the top: in a tall room (a phone upright) the
    // spare height goes below the picture, not in two bands around it.
    // On whole device pixels, so that a whole-number picture stays crisp.
    var leftDevice = Math.round(room.left * ratio + (roomW - fit.width) / 2);
    var topDevice = Math.round(room.top * ratio);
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

  // Screen pixels around a changed part that are resampled with it: the
  // smooth reduction reads a few pixels around each one it writes.
  var Margin = 8;

  // Resamples the screen pixels x, y, w, h (all of them without arguments)
  // into the view. A part is drawn exactly as the whole picture would be
  // (the same source-to-view mapping), from a few pixels more than it, and
  // kept to the view pixels whose sources lie within the part.
  function present(x, y, w, h) {
    if (!current || current.whole) return;
    var W = canvas.width, H = canvas.height;
    if (x === undefined) {
      x = 0; y = 0; w = W; h = H;
    }
    if (w <= 0 || h <= 0) return;
    var up = current.up;
    var sx = view.width / W, sy = view.height / H;
    // The part with its margin, within the screen.
    var x0 = Math.max(0, x - Margin), y0 = Math.max(0, y - Margin);
    var x1 = Math.min(W, x + w + Margin), y1 = Math.min(H, y + h + Margin);
    var from = canvas, k = 1;
    if (up > 1) {
      if (enlarged.width !== W * up) enlarged.width = W * up;
      if (enlarged.height !== H * up) enlarged.height = H * up;
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(canvas, x0, y0, x1 - x0, y1 - y0,
                                x0 * up, y0 * up, (x1 - x0) * up, (y1 - y0) * up);
      from = enlarged;
      k = up;
    }
    viewContext.save();
    viewContext.beginPath();
    // The view pixels that the part's pixels reach through the filter (half
    // the margin around it), whole ones: farther than that from the drawn
    // region's edge, so that none is computed from a cut-off neighbourhood.
    var reach = Margin / 2;
    var cx0 = Math.floor(Math.max(0, x - reach) * sx);
    var cy0 = Math.floor(Math.max(0, y - reach) * sy);
    var cx1 = Math.ceil(Math.min(W, x + w + reach) * sx);
    var cy1 = Math.ceil(Math.min(H, y + h + reach) * sy);
    viewContext.rect(cx0, cy0, cx1 - cx0, cy1 - cy0);
    viewContext.clip();
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    viewContext.drawImage(from, x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k,
                          x0 * sx, y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy);
    viewContext.restore();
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
