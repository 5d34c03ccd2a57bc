"""Debian's headless Chromium, driven through the DevTools protocol."""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import sys
import urllib.request

try:
    import websocket
except ImportError:
    # Debian's python3-websocket, for a python3 that is not Debian's own.
    sys.path.append("/usr/lib/python3/dist-packages")
    import websocket


class BrowserFailure(Exception):
    pass


def find_chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


class Browser:
    """One headless Chromium with one page, closed on leaving the block."""

    def __init__(self, window_size=(1280, 800)):
        self.window_size = window_size
        self.events = []
        self._next_id = 0

    def __enter__(self):
        chromium = find_chromium()
        if not chromium:
            raise BrowserFailure("chromium is missing: install Debian's chromium package")
        # Chromium's helper processes may still be writing to the profile
        # for a moment after the browser ends.
        self._profile = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        width, height = self.window_size
        self._process = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--remote-debugging-port=0", "--remote-allow-origins=*",
             f"--user-data-dir={self._profile.name}", f"--window-size={width},{height}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True,
        )
        port = self._devtools_port()
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            targets = json.load(answer)
        page = next(target for target in targets if target["type"] == "page")
        self._socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                   suppress_origin=True, timeout=30)
        return self

    def __exit__(self, *exception):
        self._socket.close()
        # The browser and its helpers form one process group of their own.
        self._signal_group(signal.SIGTERM)
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._signal_group(signal.SIGKILL)
            self._process.wait()
        self._signal_group(signal.SIGKILL)
        self._profile.cleanup()

    def _signal_group(self, signal_number):
        try:
            os.killpg(self._process.pid, signal_number)
        except ProcessLookupError:
            pass

    def _devtools_port(self):
        for line in self._process.stderr:
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                return int(found.group(1))
        raise BrowserFailure("chromium ended without opening its DevTools port")

    def call(self, method, **params):
        """Sends one command and returns its result; events that arrive
        meanwhile are kept in `events`."""
        self._next_id += 1
        self._socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise BrowserFailure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserFailure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url, ready_expression, timeout=20.0):
        """Loads the page afresh (another fragment alone would not reload
        it) and waits until `ready_expression` holds."""
        self.call("Page.navigate", url="about:blank")
        self.call("Page.navigate", url=url)
        return self.wait_until(ready_expression, f"{url} to be ready", timeout)

    def wait_until(self, expression, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserFailure(f"timed out waiting for {what}")
            time.sleep(0.01)

    def press(self, key):
        """A key pressed and released on the real keyboard: `key` is a
        DevTools key description (key, code, text, windowsVirtualKeyCode)."""
        down = dict(key, type="keyDown" if "text" in key else "rawKeyDown")
        self.call("Input.dispatchKeyEvent", **down)
        up = {name: value for name, value in key.items() if name != "text"}
        self.call("Input.dispatchKeyEvent", **dict(up, type="keyUp"))

    def tap(self, selector):
        """A click of the mouse in the middle of the element, scrolled
        into view first."""
        x, y = self._middle(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def _middle(self, selector):
        return self.evaluate(
            f"(() => {{ const element = document.querySelector({json.dumps(selector)});"
            "element.scrollIntoView({block: 'nearest'}); const r = element.getBoundingClientRect();"
            "return [r.x + r.width / 2, r.y + r.height / 2]; })()")

    def touch(self, selector):
        """A finger's tap in the middle of the element, as a touch screen
        sends it (touch emulation on)."""
        x, y = self._middle(selector)
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def emulate_phone(self, width, height):
        """A phone's screen: its width in CSS pixels, touch and no mouse."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=3, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def walk_history(self, steps):
        """Back (negative) or Forward: run from a timer, since a step that
        leaves the document would fail the evaluation that made it."""
        self.evaluate(f"setTimeout(() => history.go({steps}), 0)")
