"""What the browser page's tests share: their command line and a local server for the page, the
native program's headless run to compare with, and headless Chromium, to dump a page's DOM or to
drive a tab through the DevTools protocol.

Only the standard library: the protocol's WebSocket is spoken here, as far as the tests need it
(text frames, one request at a time).
"""

import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

# The exit status of a test that cannot run here (ctest's SKIP_RETURN_CODE).
SKIPPED = 77


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(directory):
    """Serves the directory on 127.0.0.1 at a free port until shutdown()."""
    handler = functools.partial(_QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_page_test(usage, test):
    """The test's main: test(page_url, binary, chromium) with the page of the folder the command line
    names served on 127.0.0.1, the headless binary it names and Chromium; returns the exit status
    test returns, 2 for a wrong command line, SKIPPED without Chromium."""
    if len(sys.argv) != 3:
        print(usage)
        return 2
    page_dir, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    chromium = find_chromium()
    if not chromium:
        print("chromium is not installed (Debian package chromium): the browser test is skipped")
        return SKIPPED
    if not os.path.exists(os.path.join(page_dir, "kelvorati.html")):
        print(f"no page in {page_dir}: build it with ./web")
        return 1
    server = serve(page_dir)
    try:
        return test(f"http://127.0.0.1:{server.server_address[1]}/kelvorati.html", binary, chromium)
    finally:
        server.shutdown()


def run_headless(binary, keys, clock, directory):
    """What the native program writes for the key script and clock with --headless, run in the
    directory; a printer the environment names is left out, so printouts go there."""
    result = subprocess.run([binary, "--headless", "--keys", keys, "--clock", clock], cwd=directory,
                            capture_output=True, timeout=120,
                            env={k: v for k, v in os.environ.items() if k != "KELVORATI_PRINTER"})
    if result.returncode != 0:
        raise AssertionError(f"headless run failed ({result.returncode}): {result.stderr.decode()}")
    return result.stdout.decode("utf-8")


def chromium_command(chromium, profile, *arguments):
    """Chromium headless with a fresh profile and nothing that calls home."""
    command = [chromium, "--headless", "--disable-gpu", "--disable-dev-shm-usage", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run",
               "--user-data-dir=" + profile, *arguments]
    # Chromium refuses to run as root inside its sandbox; anyone else keeps it.
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return command


class Browser:
    """One Chromium with one tab; call() sends a command to the tab and returns its result."""

    def __init__(self, chromium):
        self._profile = tempfile.mkdtemp(prefix="kelvorati-chromium-")
        self._process = subprocess.Popen(
            chromium_command(chromium, self._profile, "--remote-debugging-port=0", "about:blank"),
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        url = None
        while url is None:
            line = self._process.stderr.readline().decode(errors="replace")
            if not line and (self._process.poll() is not None or time.monotonic() > deadline):
                self.close()
                raise AssertionError("chromium did not start its DevTools server")
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            url = found and found.group(1)
        # The rest of its messages would fill the pipe.
        self._process.stderr.close()
        self._connect(url)
        self._next_id = 0
        self.events = []
        target = self.call_browser("Target.createTarget", url="about:blank")["targetId"]
        self._session = self.call_browser("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    @property
    def pid(self):
        """The browser's process; its renderers and its GPU and audio processes descend from it."""
        return self._process.pid

    def _connect(self, url):
        parts = urllib.parse.urlparse(url)
        self._socket = socket.create_connection((parts.hostname, parts.port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self._socket.sendall((f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                              "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                              f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        response = b""
        while b"\r\n\r\n" not in response:
            response += self._socket.recv(4096)
        head, self._buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise AssertionError("the DevTools server refused the connection: " + head.decode(errors="replace"))

    def _send(self, data):
        header = bytearray([0x81])  # one text frame
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self._socket.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, count):
        while len(self._buffer) < count:
            chunk = self._socket.recv(65536)
            if not chunk:
                raise AssertionError("chromium closed the DevTools connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            if first & 0x0F == 8:
                raise AssertionError("chromium closed the DevTools connection")
            if first & 0x0F in (0, 1, 2):
                message += payload
                if first & 0x80:
                    return json.loads(message)

    def _call(self, method, session, params):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = session
        self._send(json.dumps(request).encode())
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise AssertionError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def call_browser(self, method, **params):
        return self._call(method, None, params)

    def call(self, method, **params):
        return self._call(method, self._session, params)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20):
        """Polls the expression until it is true; its last value otherwise."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.05)

    # Windows virtual key codes of the named keys the tests press.
    _KEY_CODES = {"Enter": 13, "Escape": 27, "Backspace": 8, "Tab": 9, "ArrowUp": 38, "ArrowDown": 40,
                  "ArrowLeft": 37, "ArrowRight": 39, "F1": 112, "F5": 116, "F10": 121}

    def press(self, key):
        """A key as the keyboard gives it: a character, or a name such as "Enter" or "F5"."""
        if key in self._KEY_CODES:
            code = self._KEY_CODES[key]
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", key=key, windowsVirtualKeyCode=code)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=key, windowsVirtualKeyCode=code)
        else:
            self.call("Input.dispatchKeyEvent", type="keyDown", key=key, text=key, unmodifiedText=key)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=key)

    def close(self):
        try:
            self._socket.close()
        except AttributeError:
            pass
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)
