"""Scenes in the page: F9's link and its copy button, a link opened, a
scene file dropped on the page, and relwaves.scene/loadScene/sceneLink."""
import json

# A lesson's scene, set up by keys: the second show of F4, the dispersive
# medium, another background colour, S1 on and moving.
LESSON = "key F4\nkey F4\nkey *\nkey c\nkey q\nkey Right x3\nturns 20\n"

# The groups of a scene that do not move with the turns once the systems
# move steadily (time, positions and phases do).
STEADY = ("show", "medium", "wave")

OPEN = "getComputedStyle(document.getElementById('scene-panel')).display !== 'none'"


def steady(scene_text):
    scene = json.loads(scene_text)
    return {group: scene.get(group) for group in STEADY}


def open_page(page, url):
    """A fresh visit (a link differing only in its fragment would not load
    the page again)."""
    page.send("Page.navigate", {"url": "about:blank"})
    page.send("Page.navigate", {"url": url})
    page.wait_for("document.readyState === 'complete' && window.relwaves !== undefined")
    page.evaluate("relwaves.ready.then(() => true)")
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")


def check_page_scenes(browser, page, port, checks, load, key):
    base = f"http://127.0.0.1:{port}/index.html?skip-demo&lang=en"
    open_page(page, base)
    page.evaluate(f"relwaves.script({json.dumps(LESSON)}); 0")
    page.wait_for("relwaves.scriptDone()", 30)
    saved = page.evaluate("relwaves.scene()")
    scene = json.loads(saved)
    checks.check(scene.get("relwaves-scene") == 1 and "demo" not in scene,
                 "relwaves.scene() gives the scene's JSON, its format named, no demonstration")

    # The link: short enough to paste anywhere, and it starts from the scene.
    link = page.evaluate("relwaves.sceneLink()")
    checks.check(link.startswith(base + "#scene=") and len(link) < 2000,
                 f"relwaves.sceneLink() gives a link of {len(link)} characters (under 2000)")
    open_page(page, link)
    page.wait_for(f"JSON.parse(relwaves.scene()).show.showIndex === {scene['show']['showIndex']}", 10)
    checks.check(steady(page.evaluate("relwaves.scene()")) == steady(saved) and
                 page.evaluate("JSON.parse(relwaves.state()).demo.demoRunning") == 0,
                 "the link starts from its scene (shows, medium, waves equal), demonstration off")

    # F9 shows the link with a button that copies it.
    open_page(page, base)
    page.evaluate(f"relwaves.script({json.dumps(LESSON)}); 0")
    page.wait_for("relwaves.scriptDone()", 30)
    key(page, "F9", "F9", None, 120)
    page.wait_for(OPEN + " && document.getElementById('scene-link').value !== ''", 10)
    shown = page.evaluate("document.getElementById('scene-link').value")
    checks.check(shown.startswith(base + "#scene=") and len(shown) < 2000,
                 f"F9 shows the scene's link ({len(shown)} characters)")
    browser.send("Browser.grantPermissions",
                 {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                  "origin": f"http://127.0.0.1:{port}"})
    page.evaluate("document.getElementById('scene-copy').click(); 0")
    page.wait_for("document.getElementById('scene-copy').textContent === 'Copied'", 10)
    copied = page.evaluate("navigator.clipboard.readText()")
    checks.check(copied == shown, "the Copy button puts the link on the clipboard")
    key(page, "Escape", "Escape", None, 27)
    page.wait_for("!(" + OPEN + ")", 10)
    checks.check(page.evaluate("relwaves.mode()") == "animating",
                 "Escape closes the link's panel, and does not ask to quit the program")
    # The key bar has F9 too.
    checks.check(page.evaluate("!!document.querySelector('#key-bar button[data-key=\"F9\"]')"),
                 "the key bar offers F9")

    # A bad scene is refused with the field named; nothing changes.
    before = page.evaluate("relwaves.scene()")
    bad = json.dumps(dict(json.loads(before), show=dict(json.loads(before)["show"], showIndex=99)))
    refused = page.evaluate(f"(() => {{ try {{ relwaves.loadScene({json.dumps(bad)}); return ''; }}"
                            f" catch (e) {{ return e.message; }} }})()")
    after = json.loads(page.evaluate("relwaves.scene()"))
    checks.check("showIndex" in refused and after["show"] == json.loads(before)["show"],
                 f"a bad scene is refused with its field named, nothing changed: {refused!r}")

    # A dropped scene file loads; a damaged link is told, the program runs.
    open_page(page, base)
    page.evaluate(f"""(() => {{
        const data = new DataTransfer();
        data.items.add(new File([{json.dumps(saved)}], 'scene0.json', {{type: 'application/json'}}));
        document.getElementById('canvas').dispatchEvent(
            new DragEvent('drop', {{dataTransfer: data, bubbles: true, cancelable: true}}));
    }})()""")
    page.wait_for(f"JSON.parse(relwaves.scene()).show.showIndex === {scene['show']['showIndex']}", 10)
    checks.check(steady(page.evaluate("relwaves.scene()")) == steady(saved),
                 "a scene file dropped on the page loads")
    open_page(page, base + "#scene=not-a-scene")
    page.wait_for("document.querySelectorAll('#messages li').length > 0", 10)
    told = page.evaluate("document.querySelector('#messages li').firstChild.textContent")
    checks.check("Scene not loaded" in told and page.evaluate("JSON.parse(relwaves.state()).loop.simTime") > 0,
                 f"a damaged link is told ({told!r}) and the program runs")
