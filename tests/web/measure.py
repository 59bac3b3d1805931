"""Measures of the web edition in headless Chromium (not a test: the figures
depend on the machine, and nothing here fails on them). Usage:

    measure.py WEB_DIR [--quick]

Prints the page's start time, the size of its files, the cost of the
heaviest turn (Show 7.0, three systems, F4) with and without the canvas
drawing, then, at 60 turns a second:
  - the main thread's share of a core over 8 s (the browser's TaskDuration,
    and ScriptDuration within it) in Show 1 and in Show 7 with S2 on; the
    goals are at most 8 % and 30 %;
  - with the CPU slowed 4 times (as a low-end laptop), the turns a second
    each show holds; the goal is 60 in every show.
--quick skips the slowed-down shows."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

# Shows are stepped by L from Show 1; T switches S2 on (F4 has it).
SHOW_7_S2 = "key T\nkey L x6\n"
SHARE_SECONDS = 8
HELD_SECONDS = 5
# The heaviest show with its systems moving, for the cost of one turn.
HEAVY = "key T\nkey L x6\nkey Right x20\nturns 60\n"


def load(page, port, query):
    page.send("Page.navigate", {"url": f"http://127.0.0.1:{port}/{query}"})
    page.wait_for("document.readyState === 'complete' && window.relwaves !== undefined")
    page.evaluate("relwaves.ready.then(() => true)")


def play(page, script):
    if script:
        page.evaluate(f"relwaves.script({script!r}); 0")
        page.wait_for("relwaves.scriptDone()", 60)
    # The screen drawn anew by the keys is shown before measuring.
    time.sleep(1)


def show_name(page):
    st = page.evaluate("JSON.parse(relwaves.state()).show")
    return f"Show {st['showIndex'] + 1}.{st['subShow']}"


def turn_count(page):
    loop = page.evaluate("JSON.parse(relwaves.state()).loop")
    return loop["simTime"] / loop["dt"]


def metrics(page):
    found = page.send("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in found}


def main_thread_share(page, seconds):
    """The main thread's busy time over `seconds` as a share of one core
    (all tasks, and the script within them), and the turns a second run."""
    before, turns0 = metrics(page), turn_count(page)
    time.sleep(seconds)
    after, turns1 = metrics(page), turn_count(page)
    span = after["Timestamp"] - before["Timestamp"]
    task = (after["TaskDuration"] - before["TaskDuration"]) / span * 100
    script = (after["ScriptDuration"] - before["ScriptDuration"]) / span * 100
    return task, script, (turns1 - turns0) / span


# The trace event of each task a thread runs.
TASK = "ThreadControllerImpl::RunTask"


def main_thread_cpu(page, seconds):
    """The main thread's CPU time over `seconds` as a share of one core, from
    a trace (the thread time of its tasks): unlike the tasks' wall time, it
    does not grow when other programs keep the machine busy."""
    browser = page.browser
    page.send("Tracing.start", {"traceConfig": {"includedCategories": ["toplevel",
                                                                       "devtools.timeline"]},
                                "transferMode": "ReportEvents"})
    time.sleep(seconds)
    page.send("Tracing.end")
    events, complete = [], False
    deadline = time.monotonic() + 60
    while not complete and time.monotonic() < deadline:
        page.evaluate("0")  # the trace's data arrives while an answer is awaited
        others = []
        for event in browser.events:
            if event.get("method") == "Tracing.dataCollected":
                events.extend(event["params"]["value"])
            elif event.get("method") == "Tracing.tracingComplete":
                complete = True
            else:
                others.append(event)
        browser.events[:] = others
    # The page's main thread is the one that runs the animation frames.
    main = next(((e["pid"], e["tid"]) for e in events if e.get("name") == "FireAnimationFrame"),
                None)
    tasks = [e for e in events if e.get("ph") == "X" and e.get("name") == TASK and
             (e["pid"], e["tid"]) == main]
    if not tasks:
        return float("nan")
    span = (max(e["ts"] + e["dur"] for e in tasks) - min(e["ts"] for e in tasks)) / 1e6
    return sum(e.get("tdur", 0) for e in tasks) / 1e6 / span * 100


def turns_held(page, seconds):
    turns0, t0 = turn_count(page), time.monotonic()
    time.sleep(seconds)
    return (turn_count(page) - turns0) / (time.monotonic() - t0)


def main():
    web_dir = sys.argv[1]
    quick = "--quick" in sys.argv[2:]
    for name in sorted(os.listdir(web_dir)):
        print(f"{name}: {os.path.getsize(os.path.join(web_dir, name))} bytes")
    work = tempfile.mkdtemp(prefix="relwaves-measure-")
    server, port = cdp.start_server(web_dir)
    browser = cdp.Browser(shutil.which("chromium"), os.path.join(work, "profile"))
    try:
        page = cdp.Page(browser)
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        page.send("Performance.enable", {"timeDomain": "timeTicks"})
        load(page, port, "?skip-demo")
        start = page.evaluate("performance.now()")
        print(f"page start (navigation to the program running): {start:.0f} ms")
        scaling = page.evaluate("relwaves.scaling()")
        print(f"picture {scaling['width']}x{scaling['height']} device pixels, "
              f"{scaling['factor']:.3f} times ({'whole' if scaling['whole'] else 'resampled'})")
        play(page, HEAVY)
        st = page.evaluate("JSON.parse(relwaves.state())")
        print(f"{show_name(page)}, S2 {st['systems']['s2Activated']}, "
              f"screen F{st['show']['screenIndex'] + 1}")
        for draw in (0, 1):
            ms = page.evaluate(f"relwaves.timeTurns(300, {'true' if draw else 'false'})")
            print(f"heaviest turn{' + canvas drawing' if draw else ''}: {ms:.3f} ms")

        print(f"main thread over {SHARE_SECONDS} s at 60 turns a second (share of a core):")
        print("  (tasks' wall time, the script's within it; then the thread's CPU time)")
        for label, script, goal in (("Show 1", "", 8), ("Show 7 with S2", SHOW_7_S2, 30)):
            load(page, port, "?skip-demo&turn-rate=60")
            play(page, script)
            task, js, rate = main_thread_share(page, SHARE_SECONDS)
            cpu = main_thread_cpu(page, SHARE_SECONDS)
            print(f"  {label} ({show_name(page)}): {task:.1f} % (script {js:.1f} %), "
                  f"CPU {cpu:.1f} %, {rate:.1f} turns/s; goal at most {goal} %")
        # Where the window is not a whole multiple of the screen, the page
        # resamples the picture at every change (a projector's 1920x1080).
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False})
        load(page, port, "?skip-demo&turn-rate=60")
        play(page, "")
        scaling = page.evaluate("relwaves.scaling()")
        task, js, rate = main_thread_share(page, SHARE_SECONDS)
        cpu = main_thread_cpu(page, SHARE_SECONDS)
        print(f"  Show 1 in 1920x1080, {scaling['factor']:.3f} times "
              f"({'whole' if scaling['whole'] else 'resampled'}): {task:.1f} % "
              f"(script {js:.1f} %), CPU {cpu:.1f} %")
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})

        if not quick:
            print("turns a second held at 60 turns a second, CPU slowed 4 times:")
            page.send("Emulation.setCPUThrottlingRate", {"rate": 4})
            shows = [(f"Show {n}", "key L x%d\n" % (n - 1) if n > 1 else "") for n in range(1, 8)]
            shows.append(("Show 7 with S2", SHOW_7_S2))
            for label, script in shows:
                load(page, port, "?skip-demo&turn-rate=60")
                play(page, script)
                rate = turns_held(page, HELD_SECONDS)
                print(f"  {label} ({show_name(page)}): {rate:.1f} turns/s; goal 60")
            page.send("Emulation.setCPUThrottlingRate", {"rate": 1})
    finally:
        browser.stop()
        cdp.stop_process(server)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
