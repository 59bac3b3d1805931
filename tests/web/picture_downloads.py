"""The page's picture files, downloaded: Insert's saveN.png against the
native program's PNG capture of the same screen, F12's recordN.gif against
the picture it started on, and a page script's files; a script naming a
file the page cannot write is refused before it starts, and the program
goes on.

Pictures are decoded with ImageMagick (scripts/setup.sh installs it for the
window test) into raw RGB rows; only counts of differing pixels are printed.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

# The page's F4 screen at one turn a second: a read made within a few
# animation frames of a turn sees that turn's picture and state.
QUERY = "?skip-demo&turn-rate=1&lang=fr&scaling=integer"

# A key sent, then two animation frames: the program's own frame callback
# runs the turn that takes a queued key before the page's second one.
KEY_THEN_SHOT = """(async () => {
    relwaves.sendKey(%s);
    await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return {w: c.width, h: c.height, state: relwaves.state(), rgba: btoa(s)};
})()"""


def rgb_of(path, frame=None):
    """(width, height, RGB bytes) of a picture file, or of one frame of a GIF
    (each frame drawn over the ones before it, as a viewer shows it)."""
    source = path if frame is None else f"{path}[{frame}]"
    size = subprocess.run(["identify", "-format", "%w %h\n", source], check=True,
                          capture_output=True, text=True).stdout.split()
    pixels = subprocess.run(["convert", source, "-depth", "8", "rgb:-"], check=True,
                            capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


def differing(a, b):
    """Pixels that differ between two RGB byte strings of one size."""
    return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, min(len(a), len(b)), 3)) + \
        abs(len(a) - len(b)) // 3


def window_rgb(shot, width, height):
    """The top-left width x height of a canvas shot, as RGB bytes."""
    rgba = base64.b64decode(shot["rgba"])
    out = bytearray()
    for y in range(height):
        row = rgba[y * shot["w"] * 4:(y * shot["w"] + width) * 4]
        for x in range(width):
            out += row[4 * x:4 * x + 3]
    return bytes(out)


def wait_for_file(path, seconds=20):
    """A finished download: Chromium gives it its name when it is whole."""
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def check_picture_downloads(browser, page, port, checks, binary, load):
    folder = tempfile.mkdtemp(prefix="relwaves-downloads-")
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    try:
        load(page, port, QUERY)
        insert_capture(page, checks, binary, folder)
        f12_recording(page, checks, folder)
        script_files(page, checks, folder)
    finally:
        browser.send("Browser.setDownloadBehavior", {"behavior": "deny"})
        shutil.rmtree(folder, ignore_errors=True)


def insert_capture(page, checks, binary, folder):
    """Insert gives save0.png: an 8-bit indexed PNG of the whole screen, the
    same pixels as the native program's --capture PNG after as many turns
    (the capture is taken in the turn that reads the key, before the status
    line says it was written)."""
    shot = page.evaluate(KEY_THEN_SHOT % json.dumps("Insert"))
    state = json.loads(shot["state"])
    turns = round(state["loop"]["simTime"] / state["loop"]["dt"])
    path = os.path.join(folder, "save0.png")
    got = wait_for_file(path)
    checks.check(got and page.evaluate("relwaves.downloads.includes('save0.png')"),
                 "Insert offers save0.png as a download")
    if not got:
        return
    with open(path, "rb") as f:
        header = f.read(26)
    # IHDR: bit depth at byte 24, colour type at 25 (3: indexed colour).
    checks.check(header[:8] == b"\x89PNG\r\n\x1a\n" and header[24] == 8 and header[25] == 3,
                 "save0.png is an 8-bit indexed PNG")
    native = os.path.join(folder, "native.png")
    subprocess.run([binary, "--headless", "--skip-demo", "--lang", "fr", "--frames", str(turns),
                    "--capture", native], check=True, cwd=folder)
    width, height, page_rgb = rgb_of(path)
    native_width, native_height, native_rgb = rgb_of(native)
    bad = differing(page_rgb, native_rgb)
    checks.check((width, height) == (native_width, native_height) == (1024, 768) and bad == 0,
                 f"save0.png ({width}x{height}) is the native capture after {turns} turn(s) "
                 f"({bad} pixels differ)")


def f12_recording(page, checks, folder):
    """F12 twice gives record0.gif: the animation window's size, one frame a
    turn (they are a second apart, and the waves move), the first frame the
    window as F12's turn left it."""
    shot = page.evaluate(KEY_THEN_SHOT % json.dumps("F12"))
    screen = json.loads(shot["state"])["screen"]
    width, height = screen["animWidth"], screen["animHeight"]
    time.sleep(2.5)
    page.evaluate("relwaves.sendKey('F12'); 0")
    path = os.path.join(folder, "record0.gif")
    got = wait_for_file(path)
    checks.check(got and page.evaluate("relwaves.downloads.includes('record0.gif')"),
                 "F12 then F12 offers record0.gif as a download")
    if not got:
        return
    frames = subprocess.run(["identify", "-format", "%W %H\n", path], check=True,
                            capture_output=True, text=True).stdout.split("\n")
    sizes = {line for line in frames if line}
    gif_width, gif_height, first = rgb_of(path, 0)
    checks.check(len(sizes) == 1 and sizes == {f"{width} {height}"} and len(frames) - 1 > 1,
                 f"record0.gif has {len(frames) - 1} frames of the {width}x{height} "
                 f"animation window ({sorted(sizes)})")
    bad = differing(first, window_rgb(shot, width, height))
    checks.check((gif_width, gif_height) == (width, height) and bad == 0,
                 f"record0.gif's first frame is the window when F12 was pressed "
                 f"({bad} pixels differ)")


def script_files(page, checks, folder):
    """A page script's capture, record and state lines write their files as
    downloads; a script naming a file the page cannot write is refused with
    the reason before it starts, and the program runs on."""
    page.evaluate("relwaves.script('capture a.png\\nrecord b.gif\\nturns 2\\nrecord stop\\n"
                  "state c.json'); 0")
    page.wait_for("relwaves.scriptDone()", 20)
    names = ("a.png", "b.gif", "c.json")
    got = [name for name in names if wait_for_file(os.path.join(folder, name), 10)]
    checks.check(got == list(names), f"a page script's capture, record and state files are "
                 f"downloaded ({got})")
    if "a.png" in got:
        size = rgb_of(os.path.join(folder, "a.png"))[:2]
        checks.check(size == (1024, 768), f"the script's a.png is the screen ({size})")
    for script, reason in (("capture out/a.png", "line 1: out/a.png names a folder"),
                           ("turns 1\nrecord /tmp/b.gif", "line 2: /tmp/b.gif names a folder"),
                           ("capture a.jpg", "a capture is a .png or a .bmp file"),
                           ("record b.png", "a recording is a .gif file")):
        refused = page.evaluate("(() => { try { relwaves.script(%s); return ''; }"
                                " catch (e) { return e.message; } })()" % json.dumps(script))
        checks.check(reason in refused, f"{script!r} is refused before it starts: {refused!r}")
    before = json.loads(page.evaluate("relwaves.state()"))["loop"]["simTime"]
    page.wait_for(f"JSON.parse(relwaves.state()).loop.simTime > {before}", 10)
    ended = page.evaluate("getComputedStyle(document.getElementById('ended')).display")
    checks.check(ended == "none", "after the refused scripts the program runs on")
