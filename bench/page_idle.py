#!/usr/bin/env python3
"""What the browser page costs while the program waits for a key: the main thread's busy time in
headless Chromium, per second, on the menu (nothing blinks; the page wakes for the clock's second)
and in a form (the cursor blinks; the page wakes at each change of the blink phase), and how long
a key takes from the keyboard event to the screen.

Usage: page_idle.py PAGE_DIR     (cmake --build build-web --target bench)
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_support import Browser, find_chromium, serve  # noqa: E402

SECONDS = 5


def busy_ms_per_second(browser):
    """Milliseconds per second of the main thread's tasks, and of its script alone."""
    def durations():
        metrics = {m["name"]: m["value"] for m in browser.call("Performance.getMetrics")["metrics"]}
        return metrics["TaskDuration"], metrics["ScriptDuration"]

    (task, script), started = durations(), time.monotonic()
    time.sleep(SECONDS)
    (task_after, script_after), elapsed = durations(), time.monotonic() - started
    return (task_after - task) * 1000 / elapsed, (script_after - script) * 1000 / elapsed


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    chromium = find_chromium()
    if not chromium:
        print("chromium is not installed: nothing to measure")
        return 0
    server = serve(sys.argv[1])
    browser = Browser(chromium)
    try:
        browser.call("Performance.enable")
        browser.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/kelvorati.html")
        browser.wait_for("document.getElementById('screen-text')?.textContent.includes('HAUSKAUF')")
        time.sleep(1)
        print("page waiting on the menu:   %6.2f ms busy per second, %6.2f ms of it script" % busy_ms_per_second(browser))
        started = time.monotonic()
        browser.press("1")
        browser.wait_for("document.getElementById('screen-text').textContent.includes('Kaltmietbetrag')")
        print(f"menu key to the form shown: {(time.monotonic() - started) * 1000:6.1f} ms")
        time.sleep(1)
        print("page waiting in a form:     %6.2f ms busy per second, %6.2f ms of it script" % busy_ms_per_second(browser))
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
