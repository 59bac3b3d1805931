"""Measures of the web edition in headless Chromium (not a test: the figures
depend on the machine). Usage: measure.py WEB_DIR
Prints the page's start time, the size of its files and the cost of the
heaviest frame (Show 7.0, three systems, F4) with and without the canvas
drawing, and the turns per second the page holds in that show."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402


def main():
    web_dir = sys.argv[1]
    for name in sorted(os.listdir(web_dir)):
        print(f"{name}: {os.path.getsize(os.path.join(web_dir, name))} bytes")
    work = tempfile.mkdtemp(prefix="relwaves-measure-")
    server, port = cdp.start_server(web_dir)
    browser = cdp.Browser(shutil.which("chromium"), os.path.join(work, "profile"))
    try:
        page = cdp.Page(browser)
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        page.send("Page.navigate", {"url": f"http://127.0.0.1:{port}/?skip-demo"})
        page.wait_for("window.relwaves !== undefined")
        page.evaluate("relwaves.ready")
        start = page.evaluate("performance.now()")
        print(f"page start (navigation to the program running): {start:.0f} ms")
        # Show 7 (L six times), S2 on with its wave, systems moving.
        page.evaluate("relwaves.script('key T\\nkey L x6\\nkey Right x20\\nturns 60\\n'); 0")
        page.wait_for("relwaves.scriptDone()", 60)
        st = page.evaluate("JSON.parse(relwaves.state())")
        print(f"show index {st['show']['showIndex']}.{st['show']['subShow']}, "
              f"S2 {st['systems']['s2Activated']}, screen F{st['show']['screenIndex'] + 1}")
        for draw in (0, 1):
            ms = page.evaluate(f"relwaves.timeTurns(300, {'true' if draw else 'false'})")
            print(f"heaviest turn{' + canvas drawing' if draw else ''}: {ms:.3f} ms")
        t0 = page.evaluate("JSON.parse(relwaves.state()).loop.simTime")
        time.sleep(5)
        st = page.evaluate("JSON.parse(relwaves.state())")
        rate = (st["loop"]["simTime"] - t0) / st["loop"]["dt"] / 5
        print(f"turns per second held in that show: {rate:.1f} (paced at 60)")
    finally:
        browser.stop()
        cdp.stop_process(server)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
