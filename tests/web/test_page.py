"""The web page in Debian's headless Chromium against the program's own
in-memory console: every screen of a long run (the title, fifty random
warriors, the dialogs, the end after "E") equals the screen model's for the
same frozen time of day and keys, cell for cell: character, colours and
cursor. Also: the page loads and works with the network off and from a web
server, fetching nothing; the touch buttons send their keys; the page
spends no CPU while it waits.

Warriors' codes: a page opened with a batch's code (#codigo=CODE) shows
that warrior's sheet, the one the model shows for the code and the batch
printed when it made the warrior, and goes on from it; a code typed wrong,
cut short or made up is refused with a message, at the title screen. The
link under a sheet opens the same sheet again. Printed, the page is the
one-page sheet `guerrero --format html` writes for the warrior.

The page takes its frozen time of day from its address (#hora=HH:MM:SS.hh)
and gives its painted screen as data through window.guerreroScreen().

Usage: python3 test_page.py <guerrero.html> <path-to-guerrero_screen_model> <path-to-guerrero>
"""

import base64
import functools
import gzip
import http.server
import json
import pathlib
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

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
    level_18_end = dialog_ends[2]
    replay(browser, model, strokes, "dialogs", len(warriors), level_18_end + 1)
    level_18_tones = tone_problems(browser)
    replay(browser, model, strokes, "dialogs", level_18_end + 1)
    checks.check("every key of the dialogs: " + ", ".join(what for what, _, _ in DIALOGS), [])
    for (what, _, level_text), end in zip(DIALOGS, dialog_ends):
        checks.check(f"the sheet after {what} shows {level_text.strip()!r}",
                     level_problems(model.after[end], level_text))
    checks.check("the level 18 sheet sounded one tone",
                 model.after[level_18_end].beeps == 1)
    checks.check("the page played it at 50 Hz for half a tick", level_18_tones)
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


# --- Warriors' codes ---

# Batches whose warriors' codes the page opens with: random warriors, and
# the dialog's, with a fraction of a level, with race and sex left to chance
# or chosen, and with a seed a whole day on.
CODE_BATCHES = [
    (10, ["--seed", "4217"]),
    (4, ["--seed", "90", "--level", "2.5", "--race", "azar", "--sex", "azar"]),
    (3, ["--seed", "8640077", "--level", "0", "--race", "enano", "--sex", "mujer"]),
    (3, ["--seed", "123456", "--level", "18", "--race", "elfo", "--sex", "varon"]),
]


def run_batch(program, arguments):
    result = subprocess.run([program, *arguments], capture_output=True, check=False)
    if result.returncode != 0:
        raise Failure(f"guerrero {' '.join(arguments)}: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode()


class BatchWarrior:
    """One warrior of a batch: its code, and what the batch writes for it
    alone (the batch's options and its --index): its sheet as the screen
    showed it, as text, and its printable HTML document."""

    def __init__(self, program, options, record):
        self.code = record["code"]
        self.name = record["name"]
        alone = [*options, "--index", str(record["index"])]
        self.text_rows = run_batch(program, [*alone, "--format", "text"]).split("\n")[:24]
        self.html = run_batch(program, [*alone, "--format", "html"])


def batch_warriors(program):
    warriors = []
    for count, options in CODE_BATCHES:
        records = run_batch(program, ["-n", str(count), *options, "--format", "json"])
        warriors += [BatchWarrior(program, options, json.loads(line))
                     for line in records.splitlines()]
    return warriors


def code_url(page, code, clock=MODEL_TIME):
    return f"{page_url(page, clock)}&codigo={urllib.parse.quote(code)}"


def shown_code(browser):
    """The code under the screen, None while it is hidden."""
    return browser.evaluate("document.getElementById('warrior').hidden ? null : "
                            "document.getElementById('code').textContent")


def link_fragment(browser):
    return browser.evaluate("new URL(document.getElementById('link').href).hash.slice(1)")


def text_sheet_problems(painted, warrior):
    """The page's rows 1 to 24 against the batch's text sheet of the warrior."""
    rows = [row.rstrip(" ") for row in painted["rows"][:24]]
    return [f"{warrior.code}: row {number} reads {found!r}, the batch's {wanted!r}"
            for number, (found, wanted) in enumerate(zip(rows, warrior.text_rows), 1)
            if found != wanted][:2]


def kept_document_problems(browser, warrior):
    """The document the page keeps for printing, parsed, against the
    batch's HTML document parsed the same way."""
    same = browser.evaluate(
        f"new DOMParser().parseFromString({json.dumps(warrior.html)}, 'text/html')"
        ".documentElement.outerHTML === "
        "document.getElementById('sheet').contentDocument.documentElement.outerHTML")
    return [] if same else [f"{warrior.code}: the printable sheet is not the batch's"]


def check_codes(checks, browser, page, tool, warriors):
    """Each code opens on its warrior's sheet: the model's for the code, and
    the one the batch printed when it made the warrior. The code shows under
    it, and the next key makes the warrior that follows on from it."""
    problems = {"batch": [], "code": [], "document": []}
    for warrior in warriors:
        model = Model(tool, keys(" "), code=warrior.code)
        browser.open(code_url(page, warrior.code), READY)
        wait_for_screen(browser, model.title, f"the sheet of {warrior.code}")
        problems["batch"] += text_sheet_problems(browser.evaluate("guerreroScreen()"), warrior)
        if shown_code(browser) != warrior.code:
            problems["code"].append(f"{warrior.code}: the page shows {shown_code(browser)!r}")
        problems["document"] += kept_document_problems(browser, warrior)
        keys(" ")[0].send(browser)
        wait_for_screen(browser, model.after[0], f"the warrior after {warrior.code}")
        if shown_code(browser) in (None, warrior.code):
            problems["code"].append(f"after {warrior.code} the page shows {shown_code(browser)!r}")
    count = len(warriors)
    checks.check(f"{count} codes open on their warrior's sheet, cell for cell the model's, "
                 "and a key then makes the model's next warrior", [])
    checks.check(f"the {count} sheets are those the batch printed for the warriors",
                 problems["batch"])
    checks.check("under each sheet shows its code, and the next warrior's after the key",
                 problems["code"])
    checks.check(f"the page keeps the batch's HTML document of each of the {count} "
                 "warriors for printing", problems["document"])


def changed_letter(code):
    """The first letter after the first dash another."""
    at = code.index("-") + 1
    return code[:at] + ("1" if code[at] != "1" else "2") + code[at + 1:]


def swapped_letters(code):
    """The last two different neighbouring letters swapped: letters of the
    check, which leave the length the code's first letters give as it was."""
    at = next(at for at in reversed(range(len(code) - 1))
              if "-" not in code[at:at + 2] and code[at] != code[at + 1])
    return code[:at] + code[at + 1] + code[at] + code[at + 2:]


# Codes no warrior has, made from a batch's code, and what the message
# about each must say.
REFUSED_CODES = [
    ("a letter changed", changed_letter, "alguna letra está cambiada"),
    ("two letters swapped", swapped_letters, "alguna letra está cambiada"),
    ("the last letter cut off", lambda code: code[:-1], "está incompleto"),
    ("only its first two groups", lambda code: code[:9], "está incompleto"),
    ("a letter too many", lambda code: code + "7", "letras de más"),
    ("made up", lambda code: "¡hola, guerrero!", "algo que no es suyo"),
    ("empty", lambda code: "", "falta el código"),
]

REFUSAL = "No se puede mostrar ese guerrero: "


def refusal(browser):
    return browser.evaluate("document.getElementById('refused').hidden ? null : "
                            "document.getElementById('refused').textContent")


def refusal_problems(browser, what, says):
    problems = []
    message = refusal(browser)
    if not message or not message.startswith(REFUSAL) or says not in message:
        problems.append(f"{what}: the message is {message!r}, not one that says {says!r}")
    if shown_code(browser) is not None:
        problems.append(f"{what}: a code shows under the title")
    return problems


def check_refused_codes(checks, browser, page, tool, warriors):
    """A wrong code in the address leaves the page at its title screen with
    a message that says what is wrong; the next key goes on as usual and
    takes the message away."""
    model = Model(tool, keys(" "))
    problems = []
    for (what, wrong, says), warrior in zip(REFUSED_CODES, warriors):
        code = wrong(warrior.code)
        browser.open(code_url(page, code), READY)
        wait_for_screen(browser, model.title, f"the title screen after a code with {what}")
        problems += refusal_problems(browser, what, says)
        keys(" ")[0].send(browser)
        wait_for_screen(browser, model.after[0], f"a warrior after a code with {what}")
        if refusal(browser) is not None:
            problems.append(f"{what}: the message stays after a key")
    checks.check("codes " + ", ".join(what for what, _, _ in REFUSED_CODES) + " are refused "
                 "with a message at the title screen, and a key then makes a warrior", problems)


def wait_for_code(browser, code, what):
    browser.wait_until(f"guerreroIdle() && document.getElementById('code').textContent === "
                       f"{json.dumps(code)}", what)


def check_local_link(checks, browser, page):
    """On the local clock the link is the code alone, and following it
    shows the same sheet again."""
    browser.open(pathlib.Path(page).resolve().as_uri(), READY)
    keys(" ")[0].send(browser)
    browser.wait_until("guerreroIdle() && !document.getElementById('warrior').hidden",
                       "a warrior on the local clock")
    code = shown_code(browser)
    painted = browser.evaluate("guerreroScreen()")
    fragment = link_fragment(browser)
    browser.tap("#link")
    browser.wait_until(f"location.hash === {json.dumps('#' + fragment)}", "the link to be followed")
    wait_for_code(browser, code, "the sheet of the link")
    problems = [] if fragment == f"codigo={code}" else [f"the link's fragment is {fragment!r}"]
    if browser.evaluate("guerreroScreen()")["rows"] != painted["rows"]:
        problems.append("the link shows another sheet")
    checks.check("without a frozen time the link holds the code alone and shows the same sheet",
                 problems)


def check_links(checks, browser, page, tool):
    """The link under a sheet holds its code and the frozen time; following
    it, or changing the fragment by hand, shows that warrior's sheet, and
    the warrior after it is the one that followed it in the first place."""
    model = Model(tool, keys("  "))
    browser.open(page_url(page), READY)
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[0], "the first warrior")
    first = shown_code(browser)
    problems = []
    if link_fragment(browser) != f"hora={MODEL_TIME}&codigo={first}":
        problems.append(f"the link's fragment is {link_fragment(browser)!r}")
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[1], "the second warrior")
    second = shown_code(browser)
    browser.tap("#link")
    wait_for_code(browser, second, "the second warrior's link")
    wait_for_screen(browser, model.after[1], "the second warrior's sheet from its link")
    browser.evaluate(f"location.hash = 'hora={MODEL_TIME}&codigo={first}'")
    wait_for_code(browser, first, "the first warrior's code typed into the fragment")
    wait_for_screen(browser, model.after[0], "the first warrior's sheet from the fragment")
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[1], "the warrior after the first, once more")
    checks.check("the link holds the frozen time and the shown code", problems)
    checks.check("following the link and changing the fragment show their warriors' sheets, "
                 "and the next key the warrior that followed", [])
    browser.evaluate(f"location.hash = 'hora={MODEL_TIME}&codigo={changed_letter(first)}'")
    wait_for_screen(browser, model.title, "the title screen after a wrong code in the fragment")
    checks.check("a wrong code put in the fragment over a sheet shows the title and says why",
                 refusal_problems(browser, "a wrong code in the fragment", "cambiada"))


# Keys from the title screen to the end, and whether a sheet shows after each.
SHEET_SHOWN_AFTER = [(" ", True), ("\r", False), ("2", False), ("\r", False), ("1", False),
                     ("1", True), ("E", False)]


def check_shown_with_sheets(checks, browser, page, tool):
    """The code, the link and the print button show under sheets only: not
    at the title, in the dialog or after the end."""
    strokes = keys("".join(key for key, _ in SHEET_SHOWN_AFTER))
    model = Model(tool, strokes)
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen")
    problems = []
    for number, (key, sheet) in enumerate([(None, False), *SHEET_SHOWN_AFTER]):
        where = "at the title" if key is None else f"after {key!r}"
        if key is not None:
            strokes[number - 1].send(browser)
            wait_for_screen(browser, model.after[number - 1], where)
        shown = browser.evaluate(
            "['#code', '#link', '#print'].map((name) => document.querySelector(name)"
            ".offsetParent !== null).concat("
            "document.documentElement.classList.contains('with-sheet'))")
        if shown != [sheet] * 4:
            problems.append(f"{where}: the code, link, button shown and the sheet to print: "
                            f"{shown}")
    checks.check("the code, the link and the print button show with a sheet only", problems)


# --- Printing ---

# (name, width and height in inches) of the papers a sheet must fit.
PAPERS = [("Letter", 8.5, 11), ("A4", 8.27, 11.69)]


class PrintedPage:
    """What the browser prints of the page it shows, read back by poppler."""

    def __init__(self, browser, paper):
        _, width, height = paper
        pdf = base64.b64decode(browser.call("Page.printToPDF", paperWidth=width,
                                            paperHeight=height)["data"])
        with tempfile.TemporaryDirectory() as directory:
            path = pathlib.Path(directory, "printed.pdf")
            path.write_bytes(pdf)
            info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
            self.pages = int(next(line.split()[1] for line in info.stdout.splitlines()
                                  if line.startswith("Pages:")))
            self.text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                                       text=True, check=True).stdout

    def first_line(self):
        return next((line.strip() for line in self.text.splitlines() if line.strip()), "")


def printed_problems(printed, wanted, what):
    problems = []
    if printed.pages != 1:
        problems.append(f"{what}: {printed.pages} pages")
    if printed.text != wanted.text:
        problems.append(f"{what}: prints {printed.text[:200]!r}, the batch's "
                        f"document {wanted.text[:200]!r}")
    return problems


def check_sheet_prints(checks, browser, page, warriors):
    """The fullest sheets, the likeliest to run onto a second page, print on
    one page of either paper, as the batch's own document prints."""
    fullest = sorted(warriors, key=lambda warrior: len(warrior.html))[-4:]
    problems = []
    with tempfile.TemporaryDirectory() as directory:
        for warrior in fullest:
            document = pathlib.Path(directory, f"{warrior.code}.html")
            document.write_text(warrior.html, encoding="utf-8")
            browser.open(document.as_uri(), "document.readyState === 'complete'")
            wanted = [PrintedPage(browser, paper) for paper in PAPERS]
            browser.open(code_url(page, warrior.code), READY)
            wait_for_code(browser, warrior.code, f"the sheet of {warrior.code}")
            for paper, batch_print in zip(PAPERS, wanted):
                what = f"{warrior.code} on {paper[0]}"
                printed = PrintedPage(browser, paper)
                problems += printed_problems(printed, batch_print, what)
                if printed.first_line() != warrior.name:
                    problems.append(f"{what}: prints {printed.first_line()!r} first")
    papers = " and ".join(name for name, _, _ in PAPERS)
    checks.check(f"{len(fullest)} sheets print on one page of {papers}, as their batch's HTML "
                 "document prints, the warrior's name first", problems)


def check_printing(checks, browser, page, tool, warriors):
    check_sheet_prints(checks, browser, page, warriors)
    warrior = warriors[0]
    model = Model(tool, keys(" "), code=warrior.code)
    browser.open(code_url(page, warrior.code), READY)
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[0], f"the warrior after {warrior.code}")
    printed = PrintedPage(browser, PAPERS[0])
    name = model.after[0].line(1).strip()
    checks.check("right after a key the page prints the new warrior",
                 [] if printed.first_line() and name.startswith(printed.first_line())
                 and printed.first_line() != warrior.name
                 else [f"prints {printed.first_line()!r}, the screen shows {name!r}"])
    browser.evaluate("window.printed = 0; window.print = () => { window.printed += 1; }")
    browser.tap("#print")
    checks.check("the print button prints", browser.evaluate("window.printed") == 1)
    browser.open(page_url(page), READY)
    printed = PrintedPage(browser, PAPERS[0])
    checks.check("with no sheet shown the page prints as it shows: the title screen",
                 [] if "Korvandel" in printed.text else [f"prints {printed.text[:200]!r}"])


def check_warrior_codes(checks, browser, page, tool, program):
    try:
        warriors = batch_warriors(program)
    except Failure as failure:
        checks.check("the batch makes the warriors whose codes the page opens", [str(failure)])
        return
    for what, check in (
            ("codes", lambda: check_codes(checks, browser, page, tool, warriors)),
            ("refused codes", lambda: check_refused_codes(checks, browser, page, tool, warriors)),
            ("links", lambda: check_links(checks, browser, page, tool)),
            ("links on the local clock", lambda: check_local_link(checks, browser, page)),
            ("with a sheet only",
             lambda: check_shown_with_sheets(checks, browser, page, tool)),
            ("printing", lambda: check_printing(checks, browser, page, tool, warriors))):
        try:
            check()
        except (Failure, BrowserFailure) as failure:
            checks.check(f"{what}: every screen equals the model", [str(failure)])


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


def page_test_arguments(usage):
    """The page, the screen model and the program a test of the page takes;
    it ends at once when they are not given, or, skipped, when there is no
    Chromium to run it in."""
    if len(sys.argv) != 4:
        print(usage.strip().splitlines()[-1])
        sys.exit(2)
    if not find_chromium():
        print("skipped: chromium is not installed")
        sys.exit(0)
    return sys.argv[1:]


def main():
    page, tool, program = page_test_arguments(__doc__)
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
        check_warrior_codes(checks, browser, page, tool, program)
        try:
            check_idle(checks, browser, page)
        except BrowserFailure as failure:
            checks.check("the page idles", [str(failure)])
    print(f"done in {time.monotonic() - started:.1f} s")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
