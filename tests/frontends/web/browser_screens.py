#!/usr/bin/env python3
"""The browser page plays key scripts as the headless front end does.

For each script, the page is loaded from a local server on 127.0.0.1 in headless Chromium
(--dump-dom) with the script in its address; what it wrote into its elements (the {screen} and
{attrs} dumps, the {png} pictures of its canvas, the printouts it offers) must equal what the
native program writes for the same keys and clock with --headless.

Usage: browser_screens.py PAGE_DIR HEADLESS_BINARY
Exit status 77 (skipped) when Chromium is not installed.
"""

import base64
import html.parser
import os
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zlib

from page_support import chromium_command, run_headless, run_page_test

CLOCK = "1993-03-05 09:41:07"

COST_PLAN = "5110000{Enter}7700{Enter}50000{Enter}220000{Enter}5000{Enter}35200{Enter}{Esc}"
ANNUITY_FORM = "100000{Enter}7{Enter}1{Enter}1993{Enter}"

# One script for each kind of screen.
CASES = [
    ("menu", "{screen}{attrs}{png menu.png}"),
    ("form with its result", "1800{Enter}250000{Enter}8{Enter}50000{Enter}{Esc}{screen}{attrs}"),
    ("plan pages", "7B" + ANNUITY_FORM + "{screen}{Enter}{screen}{png plan.png}"),
    # Numbers written without a mask: the years typed, in the fewest digits of their single.
    ("plain numbers", "9100000{Enter}8{Enter}1{Enter}12{Enter}10.3{Esc}{screen}"),
    # The manual from the page's preloaded files, in the viewer.
    ("information text", "IB{screen}{PgDn}{screen}{End}{screen}"),
    ("chart", COST_PLAN + "GK{png pie.png}{Esc}B{png bars.png}"),
    ("printout", "7D" + ANNUITY_FORM + "J{screen}"),
    ("blinking and the cursor", "1{png cursor-on.png}{ms 120}{png cursor-off.png}"),
]


class PageOutput(html.parser.HTMLParser):
    """The script's output the page wrote: screens, pictures and printouts, in order."""

    def __init__(self):
        super().__init__()
        self.screens, self.pictures, self.printouts = [], {}, {}
        self.finished = False
        self._collect = None  # (kind, name) while inside a <pre> of interest
        self._text = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        classes = (attrs.get("class") or "").split()
        if tag == "body" and attrs.get("data-finished") == "yes":
            self.finished = True
        elif tag == "img" and "picture" in classes:
            self.pictures[attrs["data-name"]] = attrs["src"]
        elif tag == "pre" and "screen" in classes:
            self._collect, self._text = ("screen", None), []
        elif tag == "pre" and "printout" in classes:
            self._collect, self._text = ("printout", attrs["data-name"]), []

    def handle_data(self, data):
        if self._collect:
            self._text.append(data)

    def handle_endtag(self, tag):
        if tag != "pre" or not self._collect:
            return
        kind, name = self._collect
        text = "".join(self._text)
        if kind == "screen":
            self.screens.append(text)
        else:
            self.printouts[name] = text
        self._collect = None


def png_pixels(data):
    """Width, height and the RGB triples of a PNG (8-bit RGB or RGBA, or a palette of 1-8 bits)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks, palette = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks.append(body)
    assert interlace == 0, "interlaced PNG"
    channels = {2: 3, 6: 4, 3: 1}[colour_type]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(b"".join(chunks))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            upper_left = previous[i - step] if i >= step else 0
            if filter_type == 1:
                row[i] = (row[i] + left) & 0xFF
            elif filter_type == 2:
                row[i] = (row[i] + up) & 0xFF
            elif filter_type == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                row[i] = (row[i] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    pixels = []
    for row in rows:
        if colour_type == 3:
            per_byte = 8 // depth
            for x in range(width):
                index = (row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                pixels.append(palette[index])
        else:
            pixels.extend(tuple(row[x * channels:x * channels + 3]) for x in range(width))
    return width, height, pixels


def run_browser(chromium, url, profile):
    command = chromium_command(chromium, profile, "--virtual-time-budget=60000", "--dump-dom", url)
    result = subprocess.run(command, capture_output=True, timeout=180)
    if result.returncode != 0:
        raise AssertionError(f"chromium failed ({result.returncode}): {result.stderr.decode()[-2000:]}")
    page = PageOutput()
    page.feed(result.stdout.decode("utf-8"))
    return page


def first_difference(expected, actual):
    for number, (want, got) in enumerate(zip(expected.splitlines(), actual.splitlines()), 1):
        if want != got:
            return f"line {number}:\n  headless: {want!r}\n  browser:  {got!r}"
    return f"lengths differ: {len(expected)} against {len(actual)} characters"


def check_case(name, keys, page_url, binary, chromium, work):
    failures = []
    headless_dir = os.path.join(work, "headless")
    os.makedirs(headless_dir)
    expected = run_headless(binary, keys, CLOCK, headless_dir)
    url = page_url + "#" + urllib.parse.urlencode({"keys": keys, "clock": CLOCK}, quote_via=urllib.parse.quote)
    page = run_browser(chromium, url, os.path.join(work, "profile"))
    if not page.finished:
        failures.append("the page did not finish the script")
    actual = "".join(page.screens)
    if actual != expected:
        failures.append("screens differ, " + first_difference(expected, actual))
    for file in sorted(os.listdir(headless_dir)):
        path = os.path.join(headless_dir, file)
        with open(path, "rb") as f:
            content = f.read()
        if file.endswith(".png"):
            if file not in page.pictures:
                failures.append(f"no picture {file} in the page")
                continue
            encoded = page.pictures[file].split(",", 1)[1]
            want, got = png_pixels(content), png_pixels(base64.b64decode(encoded))
            if want[:2] != got[:2]:
                failures.append(f"{file}: {want[0]}x{want[1]} headless, {got[0]}x{got[1]} in the browser")
            elif want[2] != got[2]:
                wrong = sum(1 for a, b in zip(want[2], got[2]) if a != b)
                first = next(i for i, (a, b) in enumerate(zip(want[2], got[2])) if a != b)
                failures.append(f"{file}: {wrong} pixels differ, the first at "
                                f"{first % want[0]},{first // want[0]}: {want[2][first]} against {got[2][first]}")
        elif file.startswith("druck-"):
            text = content.decode("utf-8")
            if page.printouts.get(file) != text:
                failures.append(f"printout {file} differs or is missing; the page offered {sorted(page.printouts)}")
    if keys.count("{png") != len(page.pictures):
        failures.append(f"pictures in the page: {sorted(page.pictures)}")
    for failure in failures:
        print(f"FAIL {name}: {failure}")
    if not failures:
        print(f"ok   {name}")
    return not failures


def check_all(page_url, binary, chromium):
    passed = True
    for number, (name, keys) in enumerate(CASES):
        with tempfile.TemporaryDirectory(prefix=f"kelvorati-web-{number}-") as work:
            passed = check_case(name, keys, page_url, binary, chromium, work) and passed
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(run_page_test(__doc__, check_all))
