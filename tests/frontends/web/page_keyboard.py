#!/usr/bin/env python3
"""The page at the keyboard: keys pressed in Chromium reach the program as the same keys of a
headless run, the screen's text beside the canvas follows, the function keys stay the page's, the
speaker's tone is a square wave played by an AudioContext that is suspended again once the tones
are over, and a printout arrives as a download of its text.

Usage: page_keyboard.py PAGE_DIR HEADLESS_BINARY
Exit status 77 (skipped) when Chromium is not installed.
"""

import json
import os
import re
import sys
import tempfile
import time

from page_support import Browser, run_headless, run_page_test

# What is pressed in the browser, and the same keys in the headless syntax.
STEPS = [
    ([], ""),
    (["F5", "F1", "Escape"], "{F5}{F1}{Esc}"),
    (["1", "8", "0", "0", "Enter", "2", "5", "0", "0", "0", "0", "Enter", "8", "Enter",
      "5", "0", "0", "0", "0", "Enter", "Escape"],
     "1800{Enter}250000{Enter}8{Enter}50000{Enter}{Esc}"),
    (["m", "ArrowDown", "ArrowDown"], "m{Down}{Down}"),
    # Up past the first line of the menu beeps.
    (["ArrowUp", "ArrowUp", "ArrowUp"], "{Up}{Up}{Up}"),
]
# The checklist to the printer.
PRINT_KEYS = (["C", "D", "Enter"], "CD{Enter}")


# The title's clock runs in the page with the browser's time and stands still headless: the time of
# day is left out on both sides.
def without_time_of_day(screen):
    return re.sub(r"\d\d:\d\d:\d\d", "        ", screen)


def headless(binary, keys, clock, directory):
    return without_time_of_day(run_headless(binary, keys, clock, directory).rsplit("--- screen\n", 1)[1])


def run(page_url, binary, chromium, work):
    failures = []
    browser = Browser(chromium)
    try:
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        browser.call_browser("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.call("Page.navigate", url=page_url)
        if not browser.wait_for("document.getElementById('screen-text')?.textContent.length > 0"):
            return ["the page never showed a screen"]
        # Whatever comes after the page's own handler sees whether it kept the key from the browser.
        browser.evaluate("window.seen = []; window.addEventListener('keydown', e => "
                         "window.seen.push([e.key, e.defaultPrevented]))")
        # Each tone the page plays: its wave, its frequency and how long it sounds.
        browser.evaluate("window.tones = []; (() => { const p = OscillatorNode.prototype, start = p.start, "
                         "stop = p.stop; p.start = function (when) { this.begin = when; "
                         "return start.apply(this, arguments); }; p.stop = function (when) { window.tones.push("
                         "[this.type, this.frequency.value, when - this.begin]); "
                         "return stop.apply(this, arguments); }; })()")
        # The page's AudioContext, to see it sleep: one that runs costs the browser's audio process
        # work all the time, tones or none.
        browser.evaluate("window.contexts = []; (() => { const Context = window.AudioContext; "
                         "window.AudioContext = class extends Context { constructor(...a) { super(...a); "
                         "window.contexts.push(this); } }; })()")
        # The program's clock is the browser's; the screens show its date only.
        clock = browser.evaluate("(() => { const d = new Date(), p = n => String(n).padStart(2, '0');"
                                 "return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} 12:00:00`; })()")
        keys = ""
        for pressed, script in STEPS + [PRINT_KEYS]:
            for key in pressed:
                browser.press(key)
            keys += script
            expected = headless(binary, keys, clock, work)
            shown = browser.wait_for(f"document.getElementById('screen-text').textContent"
                                     f".replace(/\\d\\d:\\d\\d:\\d\\d/g, '        ') === {json.dumps(expected)}")
            if shown is not True:
                shown = browser.evaluate("document.getElementById('screen-text').textContent")
                failures.append(f"after {keys}: the page shows\n{shown}\nthe headless program\n{expected}")
                break
        seen = dict(browser.evaluate("window.seen.filter(([key]) => key.length > 1)"))
        for key in ("F5", "F1", "Escape", "Enter", "ArrowDown"):
            if seen.get(key) is not True:
                failures.append(f"{key} was left to the browser ({seen.get(key)})")
        # The result's tone of two ticks at 3000 Hz, the menu's beep of one at 2000 Hz.
        tones = browser.evaluate("window.tones")
        expected_tones = [("square", 3000, 2 / 18.2), ("square", 2000, 1 / 18.2)]
        if len(tones) != len(expected_tones) or any(
                (wave, hz) != (want_wave, want_hz) or abs(seconds - want_seconds) > 0.001
                for (wave, hz, seconds), (want_wave, want_hz, want_seconds) in zip(tones, expected_tones)):
            failures.append(f"tones played: {tones}, not {expected_tones}")
        # The checklist's printout took its time; the beeps before it are long over.
        contexts = browser.wait_for("window.contexts.length === 1 && window.contexts[0].state === 'suspended'")
        if contexts is not True:
            failures.append("after the tones the page's audio is not suspended: "
                            + str(browser.evaluate("window.contexts.map(c => c.state)")))
        else:
            # And it wakes for the next tone: Up on the menu's first line, where the printout left
            # the bar, beeps.
            browser.press("ArrowUp")
            if browser.wait_for("window.contexts[0].state === 'running'", timeout=5) is not True:
                failures.append("the page's audio was not resumed for a tone")
            elif len(browser.evaluate("window.tones")) != len(expected_tones) + 1:
                failures.append("the tone after the audio slept was not played")
        printed = [name for name in os.listdir(work) if name.startswith("druck-")]
        deadline = time.monotonic() + 20
        while not [n for n in os.listdir(downloads) if n.endswith(".txt")] and time.monotonic() < deadline:
            time.sleep(0.1)
        offered = sorted(n for n in os.listdir(downloads) if n.endswith(".txt"))
        if len(printed) != 1 or len(offered) != 1:
            failures.append(f"printouts: headless {printed}, downloaded {offered}")
        else:
            with open(os.path.join(work, printed[0]), "rb") as f:
                want = f.read()
            with open(os.path.join(downloads, offered[0]), "rb") as f:
                got = f.read()
            if want != got:
                failures.append(f"the download {offered[0]} ({len(got)} bytes) is not the printout "
                                f"({len(want)} bytes)")
    finally:
        browser.close()
    return failures


def check(page_url, binary, chromium):
    with tempfile.TemporaryDirectory(prefix="kelvorati-web-keys-") as work:
        failures = run(page_url, binary, chromium, work)
    for failure in failures:
        print("FAIL " + failure)
    if not failures:
        print("ok   keys, screens, tones and a printout at the page's keyboard")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(run_page_test(__doc__, check))
