"""The web page in Debian's headless Chromium against the program's own
in-memory console: every screen of a long run (the title, fifty random
warriors, the dialogs, the end after "E") equals the screen model's for the
same frozen time of day and keys, cell for cell: character, colours and
cursor. Also: the page loads and works with the network off and from a web
server, fetching nothing; the touch buttons send their keys; the page
spends no CPU while it waits.

The page takes its frozen time of day from its address (#hora=HH:MM:SS.hh)
and gives its painted screen as data through window.guerreroScreen().

Usage: python3 test_page.py <guerrero.html> <path-to-guerrero_screen_model>
"""

import functools
import gzip
import http.server
import json
import pathlib
import sys
import threading
import time

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure, find_chromium
from screen_comparison import MODEL_TIME, Model
from terminal_harness import Checks, Failure

READY = "window.guerreroTimes && window.guerreroTimes.ready !== null"
IDLE_SECONDS = 3.0
IDLE_LIMIT_PERCENT = 1.0


class PageStroke:
    """One key on the page's keyboard (a DevTools key description) or one
    tap of a button (a selector), and the model's key text for it."""

    def __init__(self, model, key=None, button=None, check=True):
        self.model = model
        self.key = key
        self.button = button
        self.check = check

    def send(self, browser):
        if self.button:
            browser.tap(self.button)
        else:
            browser.press(self.key)


def typed(text):
    """One stroke per printable character."""
    return [PageStroke(char if char not in "\\<" else "\\" + char,
                       {"key": char, "text": char}) for char in text]


NAMED = {
    # DevTools key, the Windows key code, the model's key text
    "Enter": (13, "\\r", "\r"),
    "Backspace": (8, "\\b", None),
    "Escape": (27, "\\e", None),
    "F1": (112, "<F1>", None),
    "ArrowUp": (38, "<Up>", None),
    "Home": (36, "<Home>", None),
    "PageDown": (34, "<PgDn>", None),
    "Delete": (46, "<Del>", None),
}


def named(name):
    code, model, text = NAMED[name]
    key = {"key": name, "code": name, "windowsVirtualKeyCode": code}
    if text:
        key["text"] = text
    return PageStroke(model, key)


def keys(text):
    """Printable characters as typed, Enter as "\r", Backspace as "\b"."""
    strokes = []
    for char in text:
        if char == "\r":
            strokes.append(named("Enter"))
        elif char == "\b":
            strokes.append(named("Backspace"))
        else:
            strokes += typed(char)
    return strokes


def random_warrior_strokes():
    """Fifty keys that each make a random warrior: mostly the space bar,
    then another letter, a digit, Escape and extended keys."""
    return keys(" " * 42 + "x7") + [named(name) for name in
                                    ("Escape", "F1", "ArrowUp", "Home", "PageDown", "Delete")]


# What each dialog types from a sheet, and the level its sheet shows.
DIALOGS = [
    ("level 0", "\r0\r11", " Nivel: 0 "),
    ("level 9", "\r9\r22", " Nivel: 9 "),
    # Keys the menus do not offer are taken and ignored.
    ("level 18", "\r18\r6E\r350", " Nivel: 18 "),
    ("level 2.5", "\r2.5\r41", " Nivel: 2.5 "),
    ("random race and sex", "\r3\r00", " Nivel: 3 "),
    ("a redo after 'abc'", "\rabc\r7\r42", " Nivel: 7 "),
    # Letters beyond ASCII reach the line as code page 437 bytes.
    ("a redo after 'año¿'", "\raño¿\r8\r31", " Nivel: 8 "),
    ("19, out of range, then 5", "\r19\r5\r51", " Nivel: 5 "),
    ("a level corrected with Backspace", "\r13\b4\r12", " Nivel: 14 "),
]


def page_url(page, clock=MODEL_TIME):
    return f"{pathlib.Path(page).resolve().as_uri()}#hora={clock}"


def shown_data(shown):
    return {"cursor": list(shown.cursor), "cursor_visible": shown.cursor_visible,
            "beeps": shown.beeps, "rows": shown.rows, "colours": shown.colours}


def screen_problems(painted, shown):
    """How the page's painted screen differs from the model's."""
    expected = shown_data(shown)
    problems = []
    for row, (found, wanted) in enumerate(zip(painted["rows"], expected["rows"]), 1):
        if found != wanted:
            problems.append(f"row {row} reads {found!r}, the model {wanted!r}")
    for row, (found, wanted) in enumerate(zip(painted["colours"], expected["colours"]), 1):
        if found != wanted:
            problems.append(f"row {row} has colours {found}, the model {wanted}")
    for name in ("cursor", "cursor_visible", "beeps"):
        if painted[name] != expected[name]:
            problems.append(f"{name} {painted[name]}, the model's {expected[name]}")
    if len(painted["rows"]) != 25 or len(painted["colours"]) != 25:
        problems.append(f"{len(painted['rows'])} rows painted")
    return problems


def wait_for_screen(browser, shown, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        problems = screen_problems(browser.evaluate("guerreroScreen()"), shown)
        if not problems:
            return
        if time.monotonic() > deadline:
            raise Failure(f"{what}: " + "; ".join(problems[:4]))
        time.sleep(0.005)


def replay(browser, model, strokes, what, first=0, last=None):
    """Sends strokes[first:last], each followed by the wait for the model's
    screen after it; returns the key-to-screen times the page measured, in
    milliseconds."""
    times = []
    for number in range(first, len(strokes) if last is None else last):
        strokes[number].send(browser)
        wait_for_screen(browser, model.after[number],
                        f"{what}, after stroke {number + 1} ({strokes[number].model!r})")
        browser.wait_until("guerreroIdle()", "the page to take the key")
        times.append(browser.evaluate("guerreroTimes.keyToScreen"))
    return times


def level_problems(shown, level_text):
    return [] if any(level_text in row for row in shown.rows) else [f"no {level_text!r}"]


def check_long_run(checks, browser, page, tool):
    warriors = random_warrior_strokes()
    dialog_ends = []
    strokes = list(warriors)
    for _, typed_keys, _ in DIALOGS:
        strokes += keys(typed_keys)
        dialog_ends.append(len(strokes) - 1)
    strokes += keys("E")
    model = Model(tool, strokes)
    opened = time.monotonic()
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen")
    title_seconds = time.monotonic() - opened
    ready = browser.evaluate("guerreroTimes.ready")
    times = replay(browser, model, strokes, "random warriors", 0, len(warriors))
    checks.check(f"the title screen and {len(warriors)} random warriors in a row", [])
    replay(browser, model, strokes, "dialogs", len(warriors))
    checks.check("every key of the dialogs: " + ", ".join(what for what, _, _ in DIALOGS), [])
    for (what, _, level_text), end in zip(DIALOGS, dialog_ends):
        checks.check(f"the sheet after {what} shows {level_text.strip()!r}",
                     level_problems(model.after[end], level_text))
    level_18_end = dialog_ends[2]
    checks.check("the level 18 sheet sounded one tone",
                 model.after[level_18_end].beeps == 1)
    checks.check("the page played it at 50 Hz for half a tick", tone_problems(browser))
    checks.check("the model ended after E", model.ending == "ended")
    checks.check("the page says the program has ended",
                 browser.evaluate("!document.getElementById('ended').hidden && "
                                  "document.getElementById('ended').textContent"
                                  ".includes('El programa ha terminado')"))
    browser.tap("#restart")
    wait_for_screen(browser, model.title, "the title screen after starting again")
    checks.check("starting again shows the title screen", [])
    print(f"title screen {ready:.0f} ms after the page began loading "
          f"({title_seconds * 1000:.0f} ms from the test's navigation); key to new sheet: "
          f"median {sorted(times)[len(times) // 2]:.1f} ms, longest {max(times):.1f} ms")


def tone_problems(browser):
    played = browser.evaluate("guerreroTimes.tones")
    wanted = [[50, 0.5]]
    return [] if played == wanted else [f"tones played: {played}"]


def button_strokes():
    """Every button once: the random warrior, the dialog with every key of
    the keypad typed and erased, then the level, the menus and the end."""
    def button(model, key_code, group="keypad"):
        return PageStroke(model, button=f"#{group} [data-key='{key_code}']")
    digits = [button(char, ord(char)) for char in "1234567890."]
    backspaces = [button("\\b", 8) for _ in digits]
    return ([button(" ", 32, "commands"), button("\\r", 13, "commands")] + digits + backspaces
            + [button("9", 57), button("\\r", 13), button("2", 50), button("1", 49),
               button("E", 69, "commands")])


def check_buttons(checks, browser, page, tool):
    strokes = button_strokes()
    model = Model(tool, strokes)
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen")
    problems = []
    for number, stroke in enumerate(strokes):
        if not browser.evaluate(f"document.querySelector({json.dumps(stroke.button)})"
                                ".offsetParent !== null"):
            problems.append(f"{stroke.button} is not shown before stroke {number + 1}")
            break
        stroke.send(browser)
        wait_for_screen(browser, model.after[number],
                        f"after tapping {stroke.button} (stroke {number + 1})")
        browser.wait_until("guerreroIdle()", "the page to take the key")
    checks.check("every touch button sends its key, each shown when the program wants it",
                 problems)
    keypad_at_title = browser_keypad_after_restart(browser)
    checks.check("the keypad is hidden while the program waits for a command", keypad_at_title)


def browser_keypad_after_restart(browser):
    browser.tap("#restart")
    browser.wait_until("guerreroIdle()", "the page to start again")
    hidden = browser.evaluate("document.getElementById('keypad').hidden")
    return [] if hidden else ["the keypad is shown at the title screen"]


# Typed ahead: the dialog of a level 2.5 warrior, then three random
# warriors and a dialog left at its race menu.
TYPED_AHEAD = ["Enter", "2", ".", "5", "Enter", "4", "1", " ", "x", " ", "Enter", "1", "7",
               "Enter"]


def check_type_ahead(checks, browser, page, tool):
    """Keys that all arrive before the page takes the first are taken in
    order, none lost: the screen after them is the model's after the same keys."""
    model_text = "".join("\\r" if key == "Enter" else key for key in TYPED_AHEAD)
    model = Model(tool, [PageStroke(model_text)])
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen")
    browser.evaluate(
        f"for (const key of {json.dumps(TYPED_AHEAD)}) "
        "document.dispatchEvent(new KeyboardEvent('keydown', {key, cancelable: true}))")
    wait_for_screen(browser, model.after[0], "after the keys typed ahead")
    checks.check(f"{len(TYPED_AHEAD)} keys typed ahead are taken in order", [])


def check_local_clock(checks, browser, page, tool):
    """Without a time in its address the page runs on the local time of day:
    its first warrior is not the frozen clock's."""
    model = Model(tool, keys(" "))
    browser.open(pathlib.Path(page).resolve().as_uri(), READY)
    wait_for_screen(browser, model.title, "the title screen on the local clock")
    keys(" ")[0].send(browser)
    browser.wait_until("guerreroIdle() && guerreroScreen().rows.join('').includes('Guerrero')",
                       "a warrior on the local clock")
    painted = browser.evaluate("guerreroScreen()")
    checks.check("without a time in the address, the page makes warriors on the local clock",
                 [] if screen_problems(painted, model.after[0])
                 else ["the warrior of the frozen clock"])


def requests_made(browser, since):
    """What the page asked for, but the data it holds itself (data: URLs),
    each address cut short."""
    urls = [event["params"]["request"]["url"] for event in browser.events[since:]
            if event["method"] == "Network.requestWillBeSent"]
    return [url[:100] for url in urls if not url.startswith("data:")]


def check_offline(checks, browser, page, tool):
    model = Model(tool, keys(" "))
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    since = len(browser.events)
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen offline")
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[0], "a warrior offline")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    fetched = [url for url in requests_made(browser, since)
               if not url.startswith(pathlib.Path(page).resolve().as_uri())
               and url != "about:blank"]
    checks.check("opened from disk with the network off, the page shows the title and a warrior",
                 [])
    checks.check("the page fetches nothing", [] if not fetched else fetched)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def check_served(checks, browser, page, tool):
    model = Model(tool, keys(" "))
    directory = str(pathlib.Path(page).resolve().parent)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=directory))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        since = len(browser.events)
        address = f"http://127.0.0.1:{server.server_address[1]}/{pathlib.Path(page).name}"
        browser.open(f"{address}#hora={MODEL_TIME}", READY)
        wait_for_screen(browser, model.title, "the title screen from a web server")
        keys(" ")[0].send(browser)
        wait_for_screen(browser, model.after[0], "a warrior from a web server")
        fetched = [url for url in requests_made(browser, since)
                   if not url.startswith(address) and url != "about:blank"]
    finally:
        server.shutdown()
        server.server_close()
    checks.check("from a static web server the page shows the title and a warrior, "
                 "and fetches nothing else", fetched)


def task_seconds(browser):
    metrics = browser.call("Performance.getMetrics")["metrics"]
    return {metric["name"]: metric["value"] for metric in metrics}["TaskDuration"]


def check_idle(checks, browser, page):
    """The main thread's busy time over a few seconds of waiting, at the
    title screen and in the level prompt, where the cursor blinks."""
    browser.call("Performance.enable")
    browser.open(page_url(page), READY)
    for where, strokes in (("title screen", []), ("level prompt", keys("\r"))):
        for stroke in strokes:
            stroke.send(browser)
        browser.wait_until("guerreroIdle()", "the page to take the keys")
        # The browser's own work after a load (or a key) settles first.
        time.sleep(1.0)
        started, before = time.monotonic(), task_seconds(browser)
        time.sleep(IDLE_SECONDS)
        busy = task_seconds(browser) - before
        percent = 100 * busy / (time.monotonic() - started)
        print(f"{where}: the page's main thread busy {percent:.2f} % of the time")
        checks.check(f"{where}: the page is idle (under {IDLE_LIMIT_PERCENT} %) while waiting",
                     [] if percent < IDLE_LIMIT_PERCENT else [f"{percent:.2f} %"])


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    page, tool = sys.argv[1:]
    if not find_chromium():
        print("skipped: chromium is not installed")
        return 0
    size = pathlib.Path(page).stat().st_size
    print(f"the page: {size} bytes, {len(gzip.compress(pathlib.Path(page).read_bytes(), 9))} "
          "gzipped")
    checks = Checks()
    started = time.monotonic()
    with Browser() as browser:
        browser.call("Page.enable")
        for what, check in (("the long run", check_long_run), ("the buttons", check_buttons),
                            ("type-ahead", check_type_ahead),
                            ("the local clock", check_local_clock),
                            ("offline", check_offline), ("a web server", check_served)):
            try:
                check(checks, browser, page, tool)
            except (Failure, BrowserFailure) as failure:
                checks.check(f"{what}: every screen equals the model", [str(failure)])
        try:
            check_idle(checks, browser, page)
        except BrowserFailure as failure:
            checks.check("the page idles", [str(failure)])
    print(f"done in {time.monotonic() - started:.1f} s")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
