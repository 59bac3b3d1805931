"""The canvas takes only what changed: a rectangle of the picture per frame,
nothing while the picture stands still, and after many such frames it holds
exactly the program's screen."""
import cdp

# Records every rectangle the program puts into the canvas (the program
# calls putImageData on the context at each frame, with the dirty
# rectangle's x, y, width and height as its last four arguments).
WATCH_PUTS = """(() => {
    window.puts = [];
    const context = canvas.getContext('2d');
    const put = context.putImageData;
    context.putImageData = function (...args) {
        // Without a dirty rectangle, the whole picture.
        puts.push(args.length > 3 ? args.slice(3) : [0, 0, canvas.width, canvas.height]);
        return put.apply(this, args);
    };
    window.capturedPng = null;
    const download = relwavesPage.download;
    relwavesPage.download = (name, bytes) => {
        if (name === 'canvas-check.png') capturedPng = bytes;
        else download(name, bytes);
    };
})()"""

# Resolves after n animation frames.
FRAMES = """new Promise(r => {
    let n = %d;
    const f = () => (--n ? requestAnimationFrame(f) : r());
    requestAnimationFrame(f);
})"""

# The pixels of the canvas that differ from the program's capture of its
# screen (a PNG of the whole screen in the palette of the moment).
DIFFERING = """(async () => {
    const bitmap = await createImageBitmap(new Blob([capturedPng], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none'});
    const c = document.createElement('canvas');
    c.width = bitmap.width; c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const shot = g.getImageData(0, 0, c.width, c.height).data;
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    if (c.width !== canvas.width || c.height !== canvas.height) return -1;
    let bad = 0;
    for (let i = 0; i < shown.length; i += 4) {
        if (shot[i] !== shown[i] || shot[i + 1] !== shown[i + 1] ||
            shot[i + 2] !== shown[i + 2]) bad++;
    }
    return bad;
})()"""

# Screens, shows, a colour change and S2, the moving shows between them,
# then the show paused and the screen captured.
SCENARIO = """\
key L x2
turns 20
key F2
turns 20
key F4
turns 10
key c
turns 10
key T
key L x4
turns 30
key p
turns 5
capture canvas-check.png
"""


def check_canvas_updates(browser, port, checks):
    page = cdp.Page(browser)
    target = page.send("Target.getTargetInfo")["targetInfo"]["targetId"]
    try:
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        page.send("Page.navigate", {"url": f"http://127.0.0.1:{port}/?skip-demo&turn-rate=60"})
        page.wait_for("document.readyState === 'complete' && window.relwaves !== undefined")
        page.evaluate("relwaves.ready.then(() => true)")
        # The first frame shows the whole new screen.
        page.evaluate(FRAMES % 3)
        page.evaluate(WATCH_PUTS)
        # Show 1 moving: its string and wave change, in the animation window
        # (the screen's top animHeight rows), the panels and help do not.
        page.evaluate(FRAMES % 60)
        rows = page.evaluate("JSON.parse(relwaves.state()).screen.animHeight")
        puts = page.evaluate("puts")
        outside = [p for p in puts if p[1] + p[3] > rows]
        checks.check(puts and not outside,
                     f"Show 1 moving: {len(puts)} rectangles put in 60 frames, all within the "
                     f"animation window's {rows} rows ({outside[:3]} are not)")
        page.evaluate(f"relwaves.script({SCENARIO!r}); 0")
        page.wait_for("relwaves.scriptDone() && capturedPng !== null", 60)
        # Paused, nothing changes: the frames put nothing into the canvas.
        page.evaluate(FRAMES % 2)
        page.evaluate("puts.length = 0")
        page.evaluate(FRAMES % 30)
        still = page.evaluate("puts")
        checks.check(still == [], f"a paused picture puts nothing into the canvas ({still[:3]})")
        bad = page.evaluate(DIFFERING)
        checks.check(bad == 0, f"after screens, shows and colours changed rectangle by "
                     f"rectangle, the canvas is the program's screen ({bad} pixels differ, -1: "
                     f"not its size)")
        errors = page.errors()
        checks.check(not errors, f"no exception while the canvas is updated ({errors[:3]})")
    finally:
        browser.send("Target.closeTarget", {"targetId": target})
