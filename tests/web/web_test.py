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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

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
        # A page room for the F4 screen twice over, so that the mouse is
        # mapped through a CSS scale of 2.
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 2100, "height": 1600, "deviceScaleFactor": 1, "mobile": False})

        # The start screen, pixel for pixel, against the native program after
        # as many turns. One turn a second leaves time to read both at once.
        # The start screen, in French and in English, each pixel for pixel
        # against the native program in that language after as many turns.
        # One turn a second leaves time to read both at once.
        pictures = {}
        for lang in ("fr", "en"):
            load(page, port, f"?skip-demo&turn-rate=1&lang={lang}")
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
        # locale does on the desktop: the first French or English one, and
        # English for a browser that prefers only languages without a
        # catalog. The help area (rows 560 to 767 of F4) tells the language
        # and does not move with the turns.
        def help_rows(rgba):
            return rgba[560 * 1024 * 4:768 * 1024 * 4]
        user_agent = browser.send("Browser.getVersion")["userAgent"]
        for accepted, lang in (("de-DE,de", "en"), ("de-DE,fr-FR,en", "fr"), ("es,en-GB", "en"),
                               ("fr-CA", "fr")):
            page.send("Network.setUserAgentOverride", {"userAgent": user_agent,
                                                       "acceptLanguage": accepted})
            load(page, port, "?skip-demo&turn-rate=1")
            shot = base64.b64decode(page.evaluate(SHOT)["rgba"])
            checks.check(help_rows(shot) == help_rows(pictures[lang]),
                         f"a browser preferring {accepted} gets the {lang} page")
        page.send("Network.setUserAgentOverride", {"userAgent": user_agent})
        load(page, port, "?skip-demo&turn-rate=1&lang=fr")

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

        # Insert offers the capture as a download.
        key(page, "Insert", "Insert", None, 45)
        page.wait_for("relwaves.downloads.includes('save0.bmp')", 10)
        checks.check(True, "Insert offers save0.bmp as a download")

        # A refused script says why.
        refused = page.evaluate("(() => { try { relwaves.script('fly 1 2'); return ''; } catch (e) { return e.message; } })()")
        checks.check("line 1: unknown command 'fly'" in refused, f"a bad script is refused: {refused!r}")

        # Escape then y ends the program; the page offers to start again.
        key(page, "Escape", "Escape", None, 27)
        key(page, "y", "KeyY", "y", 89)
        page.wait_for("getComputedStyle(document.getElementById('ended')).display !== 'none'", 10)
        checks.check(True, "Escape then y ends the program and the page says so")
        page.evaluate("document.getElementById('again').click(); 0")
        page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'none'"
                      " && JSON.parse(relwaves.state()).loop.simTime > 0", 10)
        checks.check(True, "Start again runs the program anew")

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
