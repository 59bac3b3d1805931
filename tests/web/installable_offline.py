"""The page installable and working offline, in a tab of its own.

On a copy of the web folder served from an origin of its own (so that its
service worker touches no other check): the web app manifest has what
installing needs and its icons are the sizes it says; nothing the page asks
for is missing (no 404, the favicon included); once visited, the page starts
with the server gone and the browser offline; a file changed on the server is
used on the next visit, and its new copy is the one kept for offline use;
opened straight from disk the page runs without an error.
"""
import json
import os
import shutil

import cdp

# The service worker's own files: the browser keeps those itself.
WORKER_FILES = {"service_worker.js", "offline_files.js"}

# The names the service worker keeps its copies under.
CACHED = """caches.open('relwaves-page').then(c => c.keys())
             .then(keys => keys.map(k => new URL(k.url).pathname.slice(1)).sort())"""

# The manifest's PNG icons as the browser decodes them: [declared, width x height].
ICON_SIZES = """(async icons => Promise.all(icons.filter(i => i.type === 'image/png').map(
    async icon => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return [icon.sizes, bitmap.width + 'x' + bitmap.height];
    })))"""

# The canvas as drawn: its distinct colours (up to 100) and the share of its
# pixels that are opaque. A canvas never drawn is transparent black.
DRAWN = """(() => {
    const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    let opaque = 0;
    for (let i = 0; i < d.length; i += 4) {
        if (d[i + 3] === 255) opaque++;
        if (colours.size < 100) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    }
    return [colours.size, opaque / (d.length / 4)];
})()"""

# The mark the update check puts into two of the served files.
SERVED_VERSION = """[document.querySelector('meta[name="served-version"]')?.content ?? null,
                     window.relwavesServedVersion ?? null]"""


def problems(page):
    """What went wrong in the tab: failed or refused requests, errors the
    browser logged, exceptions and console errors of the page."""
    found = []
    for e in page.browser.events:
        if e.get("sessionId") != page.session:
            continue
        method, params = e.get("method"), e.get("params", {})
        if method == "Network.responseReceived" and params["response"]["status"] >= 400:
            found.append(f"HTTP {params['response']['status']} {params['response']['url']}")
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            found.append(f"failed request: {params.get('errorText')}")
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            found.append(f"logged: {params['entry']['text']} {params['entry'].get('url', '')}")
        elif method == "Runtime.exceptionThrown":
            found.append(params["exceptionDetails"].get("exception", {}).get("description",
                                                                             "exception"))
        elif method == "Runtime.consoleAPICalled" and params["type"] == "error":
            found.append("console: " + " ".join(str(a.get("value", a.get("description")))
                                                for a in params["args"]))
    return found


def visit(browser, url, offline=False, timeout=30):
    """Opens url in a new tab, as a later visit does (nothing kept in the
    tab's memory), offline or not, and waits for the program to run and draw
    two frames; (page, None), or (page, the reason) when it does not."""
    page = cdp.Page(browser)
    for domain in ("Network.enable", "Log.enable"):
        page.send(domain)
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    page.send("Network.emulateNetworkConditions", {"offline": offline, "latency": 0,
                                                   "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
    return page, started(page, "Page.navigate", {"url": url}, timeout)


def started(page, method, params, timeout=30):
    """Navigates or reloads, and waits for the program to run and draw two
    frames; None, or the reason when it does not."""
    try:
        # A mark on the document left, so that it is not taken for the new one.
        page.evaluate("window.leftDocument = true")
        page.send(method, params)
        page.wait_for("!window.leftDocument && document.readyState === 'complete'"
                      " && window.relwaves !== undefined", timeout)
        page.evaluate("relwaves.ready.then(() => true)", timeout)
        page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
        return None
    except (TimeoutError, RuntimeError) as e:
        return str(e)


def closed(page):
    """Closes the tab, if any; None, for the variable that held it."""
    if page:
        page.close()
    return None


def started_offline(browser, checks, url, what):
    """The page at url starts with the server stopped and the browser
    offline, runs and draws; its tab is returned, None when it did not."""
    page, failed = visit(browser, url, offline=True)
    checks.check(failed is None, f"{what}: the page starts offline ({failed})")
    if failed:
        page.close()
        return None
    shown = json.loads(page.evaluate("relwaves.state()"))
    colours, opaque = page.evaluate(DRAWN)
    # The start screen (F4): the panel's many colours, every pixel set.
    checks.check(shown["show"]["screenIndex"] == 3 and colours >= 8 and opaque == 1,
                 f"{what}: the program runs and draws its start screen "
                 f"({colours} colours, {opaque:.0%} opaque)")
    return page


def check_installable_offline(browser, checks, web_dir, work):
    site = os.path.join(work, "offline-site")
    shutil.copytree(web_dir, site)
    server, port = cdp.start_server(site)
    base = f"http://127.0.0.1:{port}/"
    page, failed = visit(browser, base + "index.html?skip-demo")
    try:
        checks.check(failed is None, f"the page served from a fresh origin starts ({failed})")
        if failed:
            return

        # What installing asks of the manifest: a name, a start address, a
        # display without the browser's bars, icons of 192 and 512 pixels;
        # the browser's own verdict on top.
        manifest = page.send("Page.getAppManifest")
        parsed = json.loads(manifest.get("data") or "{}")
        sizes = sorted(i["sizes"] for i in parsed.get("icons", []) if i.get("type") == "image/png")
        checks.check(not manifest.get("errors") and parsed.get("name") == "relwaves"
                     and parsed.get("start_url")
                     and parsed.get("display") in ("standalone", "fullscreen")
                     and sizes == ["192x192", "512x512"],
                     f"the manifest is read without error, with name, start address, display and "
                     f"PNG icons {sizes} ({manifest.get('errors')})")
        # The page's background is black (page.css): the splash screen and
        # the window's bar match it.
        checks.check(parsed.get("background_color") == parsed.get("theme_color") == "#000000",
                     "the manifest's colours are the page's black")
        icons = page.evaluate(f"{ICON_SIZES}({json.dumps(parsed.get('icons', []))})")
        checks.check(len(icons) == 2 and all(declared == actual for declared, actual in icons),
                     f"each icon is the size the manifest gives it ({icons})")

        # Installable once the service worker runs the page.
        try:
            page.wait_for("navigator.serviceWorker.controller !== null", 20)
        except TimeoutError as e:
            checks.check(False, f"the service worker takes the page over ({e})")
            return
        refused = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        checks.check(not refused, f"the browser finds the page installable ({refused})")

        # The worker keeps every file the build put in the folder but its own.
        expected = sorted(set(os.listdir(site)) - WORKER_FILES)
        kept = page.evaluate(CACHED)
        checks.check(kept == expected, f"the service worker keeps the page's files "
                     f"({sorted(set(expected) ^ set(kept))} differ)")
        found = problems(page)
        checks.check(not found, f"no request of the page fails, the favicon's neither "
                     f"({found[:3]})")
        page = closed(page)

        # The server gone and the browser offline, with other address
        # options than the first visit's (the copies are kept without them).
        cdp.stop_process(server)
        page = started_offline(browser, checks, base + "index.html?lang=en", "server stopped")
        if page:
            failed = started(page, "Page.reload", {})
            checks.check(failed is None, f"offline, a reload starts the program again ({failed})")
        page = closed(page)

        # A new version of two files on the server: the next visit online
        # uses them, and they become the offline copies.
        with open(os.path.join(site, "index.html")) as f:
            html = f.read()
        with open(os.path.join(site, "index.html"), "w") as f:
            f.write(html.replace("</head>", '<meta name="served-version" content="2">\n</head>'))
        with open(os.path.join(site, "shell.js"), "a") as f:
            f.write("\nwindow.relwavesServedVersion = '2';\n")
        server, port = cdp.start_server(site, port)
        page, failed = visit(browser, base + "index.html?skip-demo")
        served = None if failed else page.evaluate(SERVED_VERSION)
        checks.check(served == ["2", "2"], f"the next visit online uses the files changed on the "
                     f"server ({served}{failed or ''})")
        page = closed(page)
        cdp.stop_process(server)
        page = started_offline(browser, checks, base + "index.html?skip-demo", "after the update")
        if page:
            served = page.evaluate(SERVED_VERSION)
            checks.check(served == ["2", "2"], f"offline, the page is the updated one ({served})")
            page = closed(page)

        # Straight from disk: no manifest, no service worker, no error.
        from_disk = "file://" + os.path.join(os.path.abspath(web_dir), "index.html?skip-demo")
        page, failed = visit(browser, from_disk)
        checks.check(failed is None, f"the page opened from disk starts ({failed})")
        if not failed:
            shown = json.loads(page.evaluate("relwaves.state()"))
            found = problems(page)
            checks.check(shown["show"]["screenIndex"] == 3, "from disk, the program runs on F4")
            checks.check(not found, f"from disk, no error in the console ({found[:3]})")
    finally:
        cdp.stop_process(server)
        closed(page)
