"""The resampled view is updated by parts (the rectangles the program puts):
after a stretch of animation it must hold what resampling the whole picture
again gives (to the last bit of the filter's rounding), at sizes that reduce (a laptop window), enlarge by a
whole number and reduce (a projector), and do so at 3 device pixels (a
phone)."""

# The view's pixels, one number each.
VIEW = """(() => { const v = document.getElementById('view');
    const d = v.getContext('2d').getImageData(0, 0, v.width, v.height).data;
    const out = new Array(d.length / 4);
    for (let i = 0, j = 0; i < d.length; i += 4, ++j) out[j] = d[i] | d[i + 1] << 8 | d[i + 2] << 16;
    return out; })()"""


def check_resampled_view(page, port, checks, load, set_device):
    for name, width, height, scale, mobile in (("1366x657", 1366, 657, 1, False),
                                               ("1920x1080", 1920, 1080, 1, False),
                                               ("phone", 390, 844, 3, True)):
        set_device(page, width, height, scale, mobile)
        load(page, port, "?skip-demo&turn-rate=60")
        # The line show moves for a while, then pauses: what is shown must
        # not change any more, and equals a whole new resampling.
        page.evaluate("new Promise(r => setTimeout(r, 1000))")
        page.evaluate("relwaves.script('key p'); 0")
        page.wait_for("relwaves.scriptDone()", 10)
        page.evaluate("new Promise(r => setTimeout(r, 300))")
        parts = page.evaluate(VIEW)
        page.evaluate("relwaves.layout(); 0")
        whole = page.evaluate(VIEW)
        # A part is mapped onto the view by its own rectangle: the filter's
        # weights may round the other way in the last bit, one level off in
        # a channel here and there. A pixel left stale, or computed from a
        # cut-off neighbourhood, is off by far more.
        def channels(p):
            return (p & 255, p >> 8 & 255, p >> 16 & 255)
        off = [max(abs(c - d) for c, d in zip(channels(a), channels(b)))
               for a, b in zip(parts, whole) if a != b]
        far = sum(1 for o in off if o > 2)
        checks.check(len(parts) == len(whole) and far == 0,
                     f"{name}: the view updated by parts is the whole picture resampled "
                     f"({far} of {len(whole)} pixels off by more than 2 levels; "
                     f"{len(off)} by 1 or 2)")
    set_device(page, 2100, 1600, 1, False)
