"""The web edition in Debian's headless Chromium, against the native program.

Usage: web_test.py WEB_DIR RELWAVES_BINARY
Serves WEB_DIR on 127.0.0.1, drives the page through the DevTools protocol
and compares what it shows and holds with headless runs of the native
program on the same input.
"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import page_language  # noqa: E402
import page_scenes  # noqa: E402
import resampled_view  # noqa: E402
import installable_offline  # noqa: E402
import picture_downloads  # noqa: E402
import canvas_updates  # noqa: E402
import demonstration_pass  # noqa: E402

# The F2 button of the panel on F4 (record 36: 22x18 at (614, 482)).
F2_BUTTON = (625, 491)

# A scenario of keys, clicks and drags on the line show, then on the first
# space show; the same text is played by the page and by the native program.
SCENARIO = """\
key *
key (
key ( x2
key ,
key i
key Up x3
click 625 491
key F4
key 4
key Right x2
key +
rclick 100 100
"""


def flatten(value, prefix=""):
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            out.update(flatten(v, f"{prefix}.{k}" if prefix else k))
        return out
    if isinstance(value, list):
        out = {}
        for i, v in enumerate(value):
            out.update(flatten(v, f"{prefix}[{i}]"))
        return out
    return {prefix: value}


# The canvas, its size and CSS scale, and the state, read at one moment.
SHOT = """(() => {
            const c = document.getElementById('canvas');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            const r = c.getBoundingClientRect();
            return {w: c.width, h: c.height, cssScale: r.width / c.width, state: relwaves.state(), rgba: btoa(s)};
        })()"""


def native_state(binary, work, script):
    path = os.path.join(work, "native.txt")
    with open(path, "w") as f:
        f.write(script)
    out = os.path.join(work, "native.json")
    subprocess.run([binary, "--headless", "--skip-demo", "--script", path, "--dump-state", out],
                   check=True, cwd=work)
    with open(out) as f:
        return json.load(f)


def native_capture(binary, work, turns, lang="fr"):
    out = os.path.join(work, "start.bmp")
    subprocess.run([binary, "--headless", "--skip-demo", "--lang", lang, "--frames", str(turns),
                    "--capture", out], check=True, cwd=work)
    with open(out, "rb") as f:
        return f.read()


def bmp_rows(data):
    """The rows of an 8-bit BMP as lists of (r, g, b), top row first."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(256)]
    stride = (width + 3) // 4 * 4
    rows = []
    for r in range(height):
        start = offset + (height - 1 - r) * stride
        rows.append([palette[b] for b in data[start:start + width]])
    return width, height, rows


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)


def load(page, server_port, query=""):
    page.send("Page.navigate", {"url": f"http://127.0.0.1:{server_port}/{query}"})
    page.wait_for("document.readyState === 'complete' && window.relwaves !== undefined")
    page.evaluate("relwaves.ready.then(() => true)")
    # Two animation frames: the first turns have run and been drawn.
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")


def key(page, name, code, text=None, vk=0):
    params = {"key": name, "code": code, "windowsVirtualKeyCode": vk}
    down = dict(params, type="keyDown")
    if text:
        down["text"] = text
    page.send("Input.dispatchKeyEvent", down)
    page.send("Input.dispatchKeyEvent", dict(params, type="keyUp"))


def state(page):
    return json.loads(page.evaluate("relwaves.state()"))


def click_pixel(page, x, y, button="left"):
    """A click on screen pixel (x, y), through the canvas's CSS scale."""
    rect = page.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                         " return [r.left, r.top, r.width / canvas.width, r.height / canvas.height]; })()")
    cx = rect[0] + (x + 0.5) * rect[2]
    cy = rect[1] + (y + 0.5) * rect[3]
    for kind in ("mousePressed", "mouseReleased"):
        page.send("Input.dispatchMouseEvent", {"type": kind, "x": cx, "y": cy, "button": button,
                                               "buttons": 1 if kind == "mousePressed" else 0,
                                               "clickCount": 1})

def set_device(page, width, height, scale, mobile):
    page.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                     "deviceScaleFactor": scale, "mobile": mobile})
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": mobile,
                                                     "maxTouchPoints": 5 if mobile else 1})


# Where the picture, its view, the key bar and its toggle are (CSS pixels,
# [left, top, right, bottom], None when not shown), and the bar's keys.
LAYOUT = """(() => {
    const box = e => { const r = e.getBoundingClientRect();
                       return e.hidden || r.width === 0 ? null : [r.left, r.top, r.right, r.bottom]; };
    const bar = document.getElementById('key-bar');
    return {dpr: devicePixelRatio, iw: innerWidth, ih: innerHeight, w: canvas.width, h: canvas.height,
            picture: box(canvas), view: box(document.getElementById('view')),
            viewSize: [view.width, view.height], bar: box(bar),
            toggle: box(document.getElementById('keys-open')),
            keys: [...bar.querySelectorAll('button[data-key]')].filter(b => box(b)).map(b => {
                const r = b.getBoundingClientRect();
                return {key: b.dataset.key, w: r.width, h: r.height, tag: b.tagName}; })};
})()"""

# Keys the panel has no button for (the help's list, Space, Escape, F11,
# F12 and the right-click keys): the key bar must offer each.
BAR_KEYS = {" ", "Escape", "PageUp", "PageDown", "Insert", "F11", "F12", "A", "I", "B", "N",
            "L", "G", "Z", "c", "C", "(", ")", ",", ";", ":", "_", "!"}


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_layout(checks, name, lay):
    """The picture at the largest size of its shape that fits the window
    above the key bar, in device pixels, within one pixel."""
    dpr, w, h = lay["dpr"], lay["w"], lay["h"]
    room_h = lay["bar"][1] if lay["bar"] else lay["ih"]
    # The largest fitting size touches the window's sides or its top and
    # the bar: its factor is the smaller of the two ratios.
    s = min(lay["iw"] * dpr / w, room_h * dpr / h)
    x0, y0, x1, y1 = lay["picture"]
    pw, ph = (x1 - x0) * dpr, (y1 - y0) * dpr
    checks.check(abs(pw - w * s) <= 1 and abs(ph - h * s) <= 1,
                 f"{name}: picture {pw:.1f}x{ph:.1f} device px, the largest that fits is "
                 f"{w * s:.1f}x{h * s:.1f}")
    eps = 1 / dpr
    inside = x0 >= -eps and y0 >= -eps and x1 <= lay["iw"] + eps and y1 <= room_h + eps
    clear = not (lay["toggle"] and overlaps(lay["picture"], lay["toggle"]))
    checks.check(inside and clear, f"{name}: picture {lay['picture']} inside the window, "
                 f"above the bar {lay['bar']}, beside the toggle {lay['toggle']}")
    if lay["view"]:
        # The resampled view lies exactly over the canvas that takes the
        # pointer, one of its pixels per device pixel.
        checks.check(lay["view"] == lay["picture"] and
                     abs(lay["viewSize"][0] - pw) <= 1 and abs(lay["viewSize"][1] - ph) <= 1,
                     f"{name}: the view {lay['viewSize']} covers the picture at device pixels")
    return s


# Counts the device pixels of the screenshot (a PNG, base64) that differ from
# the canvas pixel they show, over the canvas rows [from, to), for a picture
# at (x0, y0) device pixels enlarged k times.
CRISP = """(async (png, x0, y0, k, from, to) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width; c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const shot = g.getImageData(0, 0, c.width, c.height).data;
    const src = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let bad = 0;
    for (let y = from * k; y < to * k; y++) {
        for (let x = 0; x < canvas.width * k; x++) {
            const i = ((y0 + y) * c.width + x0 + x) * 4;
            const j = (Math.floor(y / k) * canvas.width + Math.floor(x / k)) * 4;
            if (shot[i] !== src[j] || shot[i + 1] !== src[j + 1] || shot[i + 2] !== src[j + 2]) bad++;
        }
    }
    return bad;
})"""


def tap(page, point):
    for kind, points in (("touchStart", [{"x": point[0], "y": point[1]}]), ("touchEnd", [])):
        page.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def centre_of(page, selector, frame=None):
    r = (frame or page).evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                                 f".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }})()")
    return r[0] + r[2] / 2, r[1] + r[3] / 2


def classroom(browser, page, port, checks):
    """The page at the sizes of a classroom's screens, the key bar, touch."""
    # Laptops and a projector: the bar is closed (a mouse is there), the
    # picture fills the height beside the bar's toggle.
    for width, height in ((1366, 657), (1280, 689), (1920, 1080)):
        set_device(page, width, height, 1, False)
        load(page, port, "?skip-demo")
        lay = page.evaluate(LAYOUT)
        name = f"{width}x{height}"
        checks.check(lay["bar"] is None and lay["toggle"] is not None,
                     f"{name}: the key bar is closed, its toggle shown")
        s = check_layout(checks, name, lay)
        # F4 (1024x768) fills 657 to 1080 rows: 0.86 to 1.41 times, never whole.
        checks.check(lay["view"] is not None, f"{name}: {s:.3f} times is shown resampled")
    # At 1366x657 the picture is reduced (0.855 times): a click on the F2
    # button still lands on it.
    set_device(page, 1366, 657, 1, False)
    load(page, port, "?skip-demo")
    click_pixel(page, *F2_BUTTON)
    page.wait_for("JSON.parse(relwaves.state()).show.screenIndex === 1 && canvas.width === 640", 10)
    checks.check(True, "1366x657: a click on F2 through a 0.855 scale changes the screen")
    lay = page.evaluate(LAYOUT)
    check_layout(checks, "1366x657 on F2", lay)
    # The toggle opens the bar; the picture gives it room.
    page.evaluate("document.getElementById('keys-open').click(); 0")
    lay = page.evaluate(LAYOUT)
    checks.check(lay["bar"] is not None and lay["toggle"] is None, "the toggle opens the key bar")
    check_layout(checks, "1366x657 with the bar open", lay)
    # The bar's state is kept for the next visit: forget it for the next loads.
    page.evaluate("localStorage.clear(); 0")

    # Whole numbers: F4 at 1200x768, 2 device pixels a CSS pixel, is
    # exactly 2 times; every device pixel of the help rows (560 to 767, they
    # do not move) is the canvas pixel it shows.
    set_device(page, 1200, 768, 2, False)
    load(page, port, "?skip-demo&turn-rate=1")
    lay = page.evaluate(LAYOUT)
    check_layout(checks, "1200x768 at 2 device pixels", lay)
    checks.check(lay["view"] is None, "a whole multiple shows the canvas itself")
    png = page.send("Page.captureScreenshot", {"format": "png"})["data"]
    x0, y0 = round(lay["picture"][0] * 2), round(lay["picture"][1] * 2)
    bad = page.evaluate(f"{CRISP}({json.dumps(png)}, {x0}, {y0}, 2, 560, 768)")
    checks.check(bad == 0, f"the 2-times picture is crisp: {bad} device pixels differ from the canvas")
    # ?scaling=integer keeps to whole numbers: 1920x1080 gives 1 time, not 1.41.
    set_device(page, 1920, 1080, 1, False)
    load(page, port, "?skip-demo&scaling=integer")
    lay = page.evaluate(LAYOUT)
    x0, y0, x1, y1 = lay["picture"]
    checks.check((x1 - x0, y1 - y0) == (1024, 768) and lay["view"] is None,
                 f"?scaling=integer at 1920x1080 shows F4 once ({x1 - x0}x{y1 - y0})")
    # The option is the page's: the program does not call it unknown, and
    # the address keeps it for a reload.
    shown = page.evaluate("[...document.querySelectorAll('#messages li')].length")
    checks.check(shown == 0 and page.evaluate("location.search") == "?skip-demo&scaling=integer",
                 f"?scaling=integer is the page's option ({shown} message(s))")

    # A tablet and a phone: touch, the bar open from the start.
    for name, width, height, scale in (("tablet", 1024, 768, 2), ("phone", 390, 844, 3)):
        set_device(page, width, height, scale, True)
        load(page, port, "")
        lay = page.evaluate(LAYOUT)
        checks.check(lay["bar"] is not None, f"{name}: the key bar shows on a touch screen")
        check_layout(checks, name, lay)
        # Upright, the spare height goes below the picture, not in two
        # bands around it: the picture starts at the window's top.
        checks.check(abs(lay["picture"][1]) < 1, f"{name}: the picture starts at the top "
                                                 f"({lay['picture'][1]:.1f})")
        keys = {k["key"] for k in lay["keys"]}
        small = [k["key"] for k in lay["keys"] if min(k["w"], k["h"]) < 40 or k["tag"] != "BUTTON"]
        checks.check(BAR_KEYS <= keys and not small,
                     f"{name}: the bar has every key ({sorted(BAR_KEYS - keys)} missing), "
                     f"all buttons of 40 px or more ({small} are not)")
        # The demonstration runs without ?skip-demo; Space on the bar stops it.
        checks.check(state(page)["demo"]["demoRunning"] == 1, f"{name}: the demonstration runs")
        tap(page, centre_of(page, '#key-bar button[data-key=" "]'))
        page.wait_for("JSON.parse(relwaves.state()).demo.demoRunning === 0", 10)
        checks.check(True, f"{name}: a tap on the bar's Space stops the demonstration")

    # The quit question: Escape from the bar, then y and n alone on it.
    tap(page, centre_of(page, '#key-bar button[data-key="Escape"]'))
    page.wait_for("!document.getElementById('quit-question').hidden", 10)
    lay = page.evaluate(LAYOUT)
    shown = sorted(k["key"] for k in lay["keys"])
    big = all(min(k["w"], k["h"]) >= 40 for k in lay["keys"])
    checks.check(shown == ["n", "y"] and big, f"Escape asks with y and n alone on the bar ({shown})")
    check_layout(checks, "phone during the question", lay)
    tap(page, centre_of(page, '#quit-question button[data-key="n"]'))
    page.wait_for("document.getElementById('quit-question').hidden && relwaves.mode() === 'animating'", 10)
    checks.check(state(page)["loop"]["simTime"] > 0 and
                 page.evaluate("getComputedStyle(document.getElementById('ended')).display") == "none",
                 "n answers the question and the program goes on")
    set_device(page, 2100, 1600, 1, False)


def embedded(browser, page, port, checks, work):
    """The page in a lesson's iframe from another origin (localhost against
    127.0.0.1): it runs, and a tap on its bar's Space stops the
    demonstration."""
    here = os.path.dirname(os.path.abspath(__file__))
    server, embed_port = cdp.start_server(here)
    try:
        set_device(page, 1024, 768, 2, True)
        inner = f"http://127.0.0.1:{port}/index.html"
        page.send("Page.navigate", {"url": f"http://localhost:{embed_port}/embed.html?page={inner}"})
        page.wait_for("document.readyState === 'complete'")
        target = None
        for _ in range(200):
            frames = [t for t in browser.send("Target.getTargets")["targetInfos"]
                      if t["type"] == "iframe" and t["url"].startswith(inner)]
            if frames:
                target = frames[0]["targetId"]
                break
            page.evaluate("new Promise(r => setTimeout(r, 50))")
        checks.check(target is not None, "the embedded page runs in a frame of its own origin")
        if target is None:
            return
        frame = cdp.Frame(browser, target)
        frame.wait_for("window.relwaves !== undefined")
        frame.evaluate("relwaves.ready.then(() => true)")
        frame.wait_for("JSON.parse(relwaves.state()).demo.demoRunning === 1", 10)
        if frame.evaluate("document.getElementById('key-bar').hidden"):
            frame.evaluate("document.getElementById('keys-open').click(); 0")
        lay = frame.evaluate(LAYOUT)
        check_layout(checks, "in the frame", lay)
        # The frame's place in the page, then the button's in the frame.
        fx, fy = page.evaluate("(() => { const f = document.querySelector('iframe');"
                               " const r = f.getBoundingClientRect();"
                               " return [r.left + f.clientLeft, r.top + f.clientTop]; })()")
        bx, by = centre_of(page, '#key-bar button[data-key=" "]', frame)
        tap(page, (fx + bx, fy + by))
        frame.wait_for("JSON.parse(relwaves.state()).demo.demoRunning === 0", 10)
        checks.check(True, "in the frame, a tap on the bar's Space stops the demonstration")
        errors = frame.errors()
        checks.check(not errors, f"no exception in the framed page ({errors[:3]})")
    finally:
        cdp.stop_process(server)
        set_device(page, 2100, 1600, 1, False)


# Screen pixels of F4 (shown at F4 scale): the F4 button, the velocity +
# button, and a point of the help area under the panel.
F4_BUTTON = (664, 491)
VELOCITY_UP = (420, 417)
HELP_POINT = (100, 700)


def client_point(page, x, y):
    """Screen pixel (x, y) in the page's CSS pixels, through the canvas's rectangle."""
    r = page.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                      " return [r.left, r.top, r.width / canvas.width, r.height / canvas.height]; })()")
    return r[0] + (x + 0.5) * r[2], r[1] + (y + 0.5) * r[3]


def hold(page, point, seconds):
    """A finger put down at point, held still, then lifted."""
    page.send("Input.dispatchTouchEvent",
              {"type": "touchStart", "touchPoints": [{"x": point[0], "y": point[1]}]})
    time.sleep(seconds)
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def pointer_and_keys(page, port, checks):
    """Touch on a tablet: a long press is the right click, a tap the left one,
    a held finger repeats like a held mouse button; the wheel pages the help;
    the keys the program does not use stay the browser's."""
    set_device(page, 1024, 768, 2, True)
    load(page, port, "?skip-demo")
    # From Show 1, the right click on F4 goes back to Show 7, the left one on
    # to the next show.
    hold(page, client_point(page, *F4_BUTTON), 0.8)
    page.wait_for("JSON.parse(relwaves.state()).show.showIndex === 6", 10)
    checks.check(True, "a long press on F4 is the right click: Show 7")
    tap(page, client_point(page, *F4_BUTTON))
    page.wait_for("JSON.parse(relwaves.state()).show.showIndex === 0", 10)
    checks.check(True, "a tap on F4 is the left click: back to Show 1")
    # Each step of the velocity button moves S1 by about 0.02 c (0 at
    # start): one press gives one step, a finger held for a second and a
    # half repeats it many times, as the mouse does.
    hold(page, client_point(page, *VELOCITY_UP), 1.5)
    v = state(page)["line"]["systems"][1]["velocity"]
    checks.check(v > 0.1, f"a held finger repeats the velocity step (v = {v:.3f})")
    set_device(page, 2100, 1600, 1, False)
    load(page, port, "?skip-demo&scaling=integer")
    # The wheel over the help: one line a step of 100 pixels.
    x, y = client_point(page, *HELP_POINT)
    for delta in (100, 300, -100):
        page.send("Input.dispatchMouseEvent",
                  {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": delta})
    page.wait_for("JSON.parse(relwaves.state()).help.helpTop === 3", 10)
    checks.check(True, "the wheel over the help pages it (1, 3, then back 1)")
    # Keys the program has no use for keep their browser action; its own
    # keys do not.
    prevented = page.evaluate("""(() => {
        const kinds = [['Tab', {}], ['F6', {}], ['r', {ctrlKey: true}], ['l', {ctrlKey: true}],
                       ['PageDown', {}], ['F2', {}]];
        return kinds.map(([key, mods]) => {
          const e = new KeyboardEvent('keydown', Object.assign({key: key, bubbles: true,
                                                                cancelable: true}, mods));
          window.dispatchEvent(e);
          return e.defaultPrevented;
        });
      })()""")
    checks.check(prevented == [False, False, False, False, True, True],
                 f"Tab, F6, Ctrl+R and Ctrl+L stay the browser's, PgDn and F2 the program's "
                 f"({prevented})")


def main():
    web_dir, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    chromium = shutil.which("chromium")
    if not chromium:
        print("web test: chromium is missing (./scripts/setup.sh installs it)")
        return 1
    checks = Checks()
    work = tempfile.mkdtemp(prefix="relwaves-web-")
    server, port = cdp.start_server(web_dir)
    browser = None
    try:
        browser = cdp.Browser(chromium, os.path.join(work, "profile"))
        browser.send("Browser.setDownloadBehavior", {"behavior": "deny"})
        page = cdp.Page(browser)
        # A page room for the F4 screen twice over (and a little more), so
        # that with whole numbers only the mouse is mapped through a CSS
        # scale of 2.
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 2100, "height": 1600, "deviceScaleFactor": 1, "mobile": False})

        # The start screen, pixel for pixel, against the native program after
        # as many turns. One turn a second leaves time to read both at once.
        # The start screen, in French and in English, each pixel for pixel
        # against the native program in that language after as many turns.
        # One turn a second leaves time to read both at once.
        pictures = {}
        for lang in ("fr", "en"):
            load(page, port, f"?skip-demo&turn-rate=1&lang={lang}&scaling=integer")
            shot = page.evaluate(SHOT)
            start = json.loads(shot["state"])
            turns = round(start["loop"]["simTime"] / start["loop"]["dt"])
            if lang == "fr":
                checks.check(shot["w"] == 1024 and shot["h"] == 768,
                             f"canvas is 1024x768 on F4 ({shot['w']}x{shot['h']})")
                ratio = shot["cssScale"] * page.evaluate("window.devicePixelRatio")
                checks.check(abs(ratio - 2) < 1e-9,
                             f"canvas scaled by a whole number of device pixels ({ratio})")
            shown = page.evaluate("[...document.querySelectorAll('#messages li')].map(li => li.firstChild.textContent)")
            checks.check(not shown, f"?lang={lang} is taken without a message ({shown})")
            rgba = base64.b64decode(shot["rgba"])
            pictures[lang] = rgba
            width, height, rows = bmp_rows(native_capture(binary, work, turns, lang))
            # The capture leaves out row 0: it holds rows 1 to 767.
            mismatches = 0
            for y in range(height):
                row = rows[y]
                base = (y + 1) * 1024 * 4
                for x in range(width):
                    i = base + 4 * x
                    if (rgba[i], rgba[i + 1], rgba[i + 2]) != row[x]:
                        mismatches += 1
            checks.check(turns >= 1 and mismatches == 0,
                         f"{lang} start screen after {turns} turn(s) matches the native capture "
                         f"({mismatches} pixels differ)")
        checks.check(pictures["fr"] != pictures["en"], "the English page draws other texts")

        # Without ?lang= the browser's preferred languages choose, as the
        # locale does on the desktop: the first one with a catalog, and
        # English for a browser that prefers only languages without a
        # catalog. The help area (rows 560 to 767 of F4) tells the language
        # and does not move with the turns.
        def help_rows(rgba):
            return rgba[560 * 1024 * 4:768 * 1024 * 4]
        user_agent = browser.send("Browser.getVersion")["userAgent"]
        for accepted, lang in (("pt-BR,pt", "en"), ("pt-PT,fr-FR,en", "fr"), ("ja,en-GB", "en"),
                               ("fr-CA", "fr")):
            page.send("Network.setUserAgentOverride", {"userAgent": user_agent,
                                                       "acceptLanguage": accepted})
            load(page, port, "?skip-demo&turn-rate=1")
            shot = base64.b64decode(page.evaluate(SHOT)["rgba"])
            checks.check(help_rows(shot) == help_rows(pictures[lang]),
                         f"a browser preferring {accepted} gets the {lang} page")
        page.send("Network.setUserAgentOverride", {"userAgent": user_agent})
        load(page, port, "?skip-demo&turn-rate=1&lang=fr&scaling=integer")

        # French layout: the characters come from KeyboardEvent.key.
        before = state(page)
        page.evaluate("window.prevented = []; addEventListener('keydown', e => prevented.push(e.defaultPrevented)); 0")
        key(page, "*", "Backslash", "*", 220)
        page.wait_for("JSON.parse(relwaves.state()).medium.dispersive === 1", 10)
        checks.check(True, "'*' typed with code Backslash toggles the medium")
        key(page, "(", "Digit5", "(", 53)
        page.wait_for(f"JSON.parse(relwaves.state()).medium.dispersionCoefficient !== "
                      f"{before['medium']['dispersionCoefficient']}", 10)
        checks.check(True, "'(' typed with code Digit5 changes the dispersion")
        checks.check(page.evaluate("prevented.every(p => p)"), "the page keeps the program's keys")

        # A click on the F2 button, through the CSS scale.
        click_pixel(page, *F2_BUTTON)
        page.wait_for("JSON.parse(relwaves.state()).show.screenIndex === 1 && canvas.width === 640", 10)
        checks.check(True, "a click on the panel's F2 button changes to the 640x480 screen")
        key(page, "F4", "F4", None, 115)
        page.wait_for("JSON.parse(relwaves.state()).show.screenIndex === 3 && canvas.width === 1024", 10)

        # Insert offers the capture as a download (picture_downloads checks
        # the file).
        key(page, "Insert", "Insert", None, 45)
        page.wait_for("relwaves.downloads.includes('save0.png')", 10)
        checks.check(True, "Insert offers save0.png as a download")

        # A refused script says why.
        refused = page.evaluate("(() => { try { relwaves.script('fly 1 2'); return ''; } catch (e) { return e.message; } })()")
        checks.check("line 1: unknown command 'fly'" in refused, f"a bad script is refused: {refused!r}")

        # Escape then y ends the program; the page offers to start again,
        # on a focused button that answers Enter and Space (keys the
        # program would otherwise take).
        for name, code, text, vk in (("Enter", "Enter", "\r", 13), (" ", "Space", " ", 32)):
            key(page, "Escape", "Escape", None, 27)
            key(page, "y", "KeyY", "y", 89)
            page.wait_for("getComputedStyle(document.getElementById('ended')).display !== 'none'", 10)
            checks.check(page.evaluate("document.activeElement.id") == "again",
                         "Escape then y ends the program and the page offers Start again")
            key(page, name, code, text, vk)
            page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'none'"
                          " && JSON.parse(relwaves.state()).loop.simTime > 0", 10)
            checks.check(True, f"Start again answers {code} and runs the program anew")

        # Bad address options: a message each, the program runs with defaults.
        load(page, port, "?turn-rate=fast&colour=red&skip-demo")
        shown = page.evaluate("[...document.querySelectorAll('#messages li')].map(li => li.firstChild.textContent)")
        checks.check(len(shown) == 2 and "turn-rate needs" in shown[0] and "'colour=red'" in shown[1],
                     f"bad address options are told: {shown}")
        checks.check(state(page)["demo"]["demoRunning"] == 0, "the good option still applies")

        # The scenario, in the page and natively. The fields that depend on
        # how many turns ran (the page runs turns before and after the
        # script) are found by running the native program with more turns.
        load(page, port, "?skip-demo")
        page.evaluate(f"relwaves.script({json.dumps(SCENARIO)}); 0")
        page.wait_for("relwaves.scriptDone()", 30)
        web = flatten(state(page))
        native = flatten(native_state(binary, work, SCENARIO))
        moving = set()
        for shifted in ("turns 7\n" + SCENARIO, SCENARIO + "turns 7\n"):
            other = flatten(native_state(binary, work, shifted))
            moving |= {k for k in native if other.get(k) != native[k]}
        # The calendar time a demonstration step started at: the page's
        # clock is the real one, the native run's a fixed date.
        moving.add("demo.demoStepStart")
        differ = sorted(k for k in native if k not in moving and web.get(k) != native[k])
        checks.check(set(web) == set(native) and not differ,
                     f"the scenario gives the native state ({len(native) - len(moving)} values "
                     f"compared, {len(moving)} move with the turns; differing: {differ[:10]})")

        classroom(browser, page, port, checks)
        page_language.check_page_language(browser, page, port, checks, load, key)
        page_scenes.check_page_scenes(browser, page, port, checks, load, key)
        resampled_view.check_resampled_view(page, port, checks, load, set_device)
        pointer_and_keys(page, port, checks)
        picture_downloads.check_picture_downloads(browser, page, port, checks, binary, load)
        canvas_updates.check_canvas_updates(browser, port, checks)
        demonstration_pass.check_demonstration_pass(browser, port, checks)
        embedded(browser, page, port, checks, work)
        installable_offline.check_installable_offline(browser, checks, web_dir, work)

        errors = page.errors()
        checks.check(not errors, f"no exception in the page ({errors[:3]})")
    finally:
        if browser:
            browser.stop()
        cdp.stop_process(server)
        shutil.rmtree(work, ignore_errors=True)
    if checks.failures:
        print(f"{len(checks.failures)} check(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
