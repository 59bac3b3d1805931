"""A whole pass of the automatic demonstration in the page: it throws
nothing, and neither the program's memory nor the page's JavaScript heap
grows from the end of its first minute to the end of the pass.

The demonstration waits on the calendar clock (whole seconds, Date.now() in
the page): one pass is 434 steps, 4010 turns of keys and 1015 s of waits. The
page's calendar is made to run CLOCK times faster than real time (a script
run before the page's own), and the turns run CLOCK times faster than the
space shows' 60 a second, so that each wait sees as many turns as at the
normal pace; the pass then takes about 1015 / CLOCK s."""
import time

import cdp

CLOCK = 10
TURN_RATE = 60 * CLOCK

FAST_CALENDAR = """(() => {
    const realNow = Date.now.bind(Date);
    const start = realNow();
    Date.now = () => start + (realNow() - start) * %d;
})();""" % CLOCK

# The memory the program has (it only ever grows) and the JavaScript heap in
# use, after a full garbage collection.
WASM_BYTES = "wasmMemory.buffer.byteLength"

# The JavaScript heap may differ by this much between the two readings
# without a leak: what the page keeps is a few hundred objects (its scripts,
# the key bar, the frame's ImageData), and V8's compiled code and feedback
# vary by some kilobytes as functions are optimised again (the pass ends
# 10 to 25 kB above its first minute). The canvas changes some 4000 times
# in the pass: a leak of one small object (40 bytes) each time exceeds it.
JS_HEAP_SLACK = 128 * 1024


def heap_reading(page):
    page.send("HeapProfiler.collectGarbage")
    used = page.send("Runtime.getHeapUsage")["usedSize"]
    return page.evaluate(WASM_BYTES), used


def demo_state(page):
    return page.evaluate("(() => { const s = JSON.parse(relwaves.state());"
                         " return [s.demo.demoRunning, s.demo.demoStep]; })()")


def check_demonstration_pass(browser, port, checks):
    page = cdp.Page(browser)
    target = page.send("Target.getTargetInfo")["targetInfo"]["targetId"]
    try:
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1280, "height": 689, "deviceScaleFactor": 1, "mobile": False})
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FAST_CALENDAR})
        page.send("HeapProfiler.enable")
        page.send("Page.navigate", {"url": f"http://127.0.0.1:{port}/?turn-rate={TURN_RATE}"})
        page.wait_for("document.readyState === 'complete' && window.relwaves !== undefined")
        page.evaluate("relwaves.ready.then(() => true)")
        started = time.monotonic()
        running, step = demo_state(page)
        checks.check(running == 1, f"the demonstration runs from the start (step {step})")
        # The first minute of the demonstration's own clock.
        time.sleep(60 / CLOCK)
        first = heap_reading(page)
        # Until the step counter comes back round; the pass takes ~1015 / CLOCK
        # s, twice that is a stuck demonstration.
        highest, wrapped = step, False
        deadline = started + 2 * 1015 / CLOCK + 60
        while not wrapped and time.monotonic() < deadline:
            time.sleep(0.5)
            running, step = demo_state(page)
            wrapped = running == 1 and highest > 400 and step < highest - 100
            highest = max(highest, step)
        took = time.monotonic() - started
        checks.check(wrapped, f"a whole demonstration pass at {TURN_RATE} turns a second and a "
                     f"calendar {CLOCK} times faster: {took:.0f} s, step {highest} reached, "
                     f"back at step {step}")
        last = heap_reading(page)
        checks.check(last[0] == first[0], f"the program's memory stays {first[0]} bytes "
                     f"over the pass ({last[0]} at its end)")
        checks.check(last[1] - first[1] <= JS_HEAP_SLACK,
                     f"the page's JavaScript heap, {first[1]} bytes after the first minute, is "
                     f"{last[1]} at the end of the pass (at most {JS_HEAP_SLACK} more)")
        told = page.evaluate("[...document.querySelectorAll('#messages li')]"
                             ".map(li => li.firstChild.textContent)")
        errors = page.errors()
        checks.check(not errors and not told,
                     f"the pass throws nothing and tells nothing ({errors[:3]}, {told[:3]})")
    finally:
        browser.send("Target.closeTarget", {"targetId": target})
