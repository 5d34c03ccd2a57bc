"""The web page through an evening at the game table, in headless Chromium:

- every warrior shown becomes the page's address: Back and Forward walk
  the warriors, each shown cell for cell as the screen model shows it, a
  reload shows the warrior of the address, and while no sheet shows the
  address names no warrior;
- the evening's list keeps every warrior shown, newest first, across a
  reload; an entry opens, one is removed, the list is cleared; a storage
  that is full, refuses to keep the list or to read it, a list spoilt in
  it and a listed code that names no warrior are told;
- print all hands the printer the batch's HTML document of the listed
  codes, oldest first, and the downloads are byte for byte the batch's
  JSON Lines and CSV for them;
- keys: Tab moves the focus and makes no warrior; F5, F11, F12 and the
  keys with Ctrl, Alt or Meta keep their default.

Usage: python3 test_page_at_the_table.py <guerrero.html> <guerrero_screen_model> <guerrero>
"""

import json
import pathlib
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure
from screen_comparison import Model
from terminal_harness import Checks, Failure
from test_page import (
    READY, keys, page_test_arguments, page_url, run_batch, screen_problems, wait_for_screen)

# Five warriors: three at random, one of the dialog, one more at random.
EVENING = [" ", " ", "\r7\r42", "x", " "]


def shown_code(browser):
    return browser.evaluate("document.getElementById('warrior').hidden ? '' : "
                            "document.getElementById('code').textContent")


def address_code(browser):
    return browser.evaluate("new URLSearchParams(location.hash.slice(1)).get('codigo')")


def listed(browser):
    """The list as shown: each entry's name and code, top to bottom."""
    return browser.evaluate(
        "[...document.querySelectorAll('#evening-list li')].map((item) => "
        "[item.querySelector('.entry-name').textContent, "
        "item.querySelector('.entry-code').textContent])")


def storage_problem(browser):
    return browser.evaluate("document.getElementById('storage-problem').hidden ? null : "
                            "document.getElementById('storage-problem').textContent")


class Evening:
    """The five warriors made on the page, each with its model screen,
    its code and its name."""

    def __init__(self, browser, page, tool):
        strokes = keys("".join(EVENING))
        model = Model(tool, strokes)
        self.ends = []
        for typed in EVENING:
            self.ends.append((self.ends[-1] if self.ends else -1) + len(typed))
        self.screens = [model.after[end] for end in self.ends]
        self.codes = []
        self.names = []
        self.address_in_dialog = "not seen"
        browser.open(page_url(page), READY)
        browser.evaluate("localStorage.clear()")
        for number, stroke in enumerate(strokes):
            stroke.send(browser)
            wait_for_screen(browser, model.after[number], f"the evening, stroke {number + 1}")
            browser.wait_until("guerreroIdle()", "the page to take the key")
            if number == self.ends[1] + 1:
                self.address_in_dialog = address_code(browser)
            if number in self.ends:
                self.codes.append(shown_code(browser))
                self.names.append(model.after[number].line(1).split("  ")[0].strip())


def check_history(checks, browser, page, evening):
    problems = []
    if evening.address_in_dialog is not None:
        problems.append(f"in the dialog the address names {evening.address_in_dialog!r}")
    if address_code(browser) != evening.codes[-1]:
        problems.append(f"the address names {address_code(browser)!r}, not the last warrior")
    checks.check("each warrior becomes the address, and the dialog's screens name none",
                 problems)
    problems = []
    for steps, number in ((-1, 3), (-1, 2), (-1, 1), (1, 2)):
        browser.walk_history(steps)
        what = f"{'Back' if steps < 0 else 'Forward'} to warrior {number + 1}"
        wait_for_screen(browser, evening.screens[number], what)
        if address_code(browser) != evening.codes[number] or \
                shown_code(browser) != evening.codes[number]:
            problems.append(f"{what}: the address names {address_code(browser)!r}, "
                            f"the page shows {shown_code(browser)!r}")
    checks.check("Back three times and Forward once show those warriors, screen for screen, "
                 "each under its own address", problems)
    browser.call("Page.reload")
    browser.wait_until(READY, "the page to load again")
    wait_for_screen(browser, evening.screens[2], "the warrior of the address after a reload")
    checks.check("a reload shows the warrior of the address", [])


def check_list(checks, browser, page, evening):
    wanted = [list(pair) for pair in zip(evening.names, evening.codes)][::-1]
    problems = [] if listed(browser) == wanted else [f"the list shows {listed(browser)}"]
    checks.check("the list holds the evening's warriors, newest first, after Back, Forward "
                 "and a reload", problems)
    browser.call("Page.navigate", url="about:blank")
    browser.open(page_url(page), READY)
    checks.check("the list survives leaving the page and opening it again",
                 [] if listed(browser) == wanted else [f"the list shows {listed(browser)}"])
    # The third entry from the top is the dialog's warrior.
    browser.tap("#evening-list li:nth-child(3) button[data-open]")
    wait_for_screen(browser, evening.screens[2], "the warrior opened from the list")
    checks.check("an entry opens on its warrior, which becomes the address",
                 [] if address_code(browser) == evening.codes[2]
                 else [f"the address names {address_code(browser)!r}"])


def printed_all(browser):
    """The document the page prints for "Imprimir todos", caught at the
    moment it asks the browser to print."""
    browser.evaluate(
        "window.printedAll = null; window.print = () => { window.printedAll = "
        "document.getElementById('sheet').contentDocument.documentElement.outerHTML; }")
    browser.tap("#print-all")
    return browser.wait_until("window.printedAll", "the list to be printed")


def same_document(browser, printed, batch_html):
    return browser.evaluate(
        f"new DOMParser().parseFromString({json.dumps(batch_html)}, 'text/html')"
        f".documentElement.outerHTML === {json.dumps(printed)}")


def downloaded(browser, button, name, directory):
    path = pathlib.Path(directory, name)
    browser.tap(button)
    deadline = time.monotonic() + 10
    while not path.exists() or list(path.parent.glob("*.crdownload")):
        if time.monotonic() > deadline:
            raise Failure(f"{name} was not downloaded")
        time.sleep(0.05)
    return path.read_bytes()


def check_documents(checks, browser, program, evening):
    coded = [argument for code in evening.codes for argument in ("--code", code)]
    batch_html = run_batch(program, [*coded, "--format", "html"])
    printed = printed_all(browser)
    checks.check("print all prints the batch's HTML document of the listed codes, oldest first",
                 same_document(browser, printed, batch_html))
    checks.check("after print all, the browser's print is the shown warrior's sheet again",
                 browser.evaluate(
                     "window.dispatchEvent(new Event('beforeprint')); "
                     "document.getElementById('sheet').contentDocument"
                     ".querySelectorAll('h1:not(.resumen)').length === 1"))
    with tempfile.TemporaryDirectory() as directory:
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=directory)
        problems = []
        for button, name, form in (("#download-json", "guerreros.jsonl", "json"),
                                   ("#download-csv", "guerreros.csv", "csv")):
            wanted = run_batch_bytes(program, [*coded, "--format", form])
            found = downloaded(browser, button, name, directory)
            if found != wanted:
                problems.append(f"{name}: {len(found)} bytes, not the batch's {len(wanted)} "
                                f"(begins {found[:40]!r})")
        browser.call("Browser.setDownloadBehavior", behavior="default")
    checks.check("the downloads are byte for byte the batch's JSON Lines and CSV of the "
                 "listed codes, oldest first", problems)


def run_batch_bytes(program, arguments):
    return subprocess.run([program, *arguments], capture_output=True, check=True).stdout


def check_removal(checks, browser, page, evening):
    browser.tap("#evening-list li:nth-child(2) button[data-remove]")
    kept = [[name, code] for name, code in zip(evening.names, evening.codes)][::-1]
    del kept[1]
    browser.open(page_url(page), READY)
    checks.check("an entry removed stays removed after a reload",
                 [] if listed(browser) == kept else [f"the list shows {listed(browser)}"])
    browser.evaluate("window.confirm = () => false")
    browser.tap("#clear-list")
    refused = listed(browser) == kept
    browser.evaluate("window.confirm = () => true")
    browser.tap("#clear-list")
    browser.open(page_url(page), READY)
    checks.check("clearing asks first, and a cleared list stays empty after a reload",
                 [] if refused and listed(browser) == [] and
                 browser.evaluate("document.querySelector('#print-all').disabled")
                 else [f"refused clear kept the list: {refused}; then {listed(browser)}"])


# Storages that fail, and what the page must say.
STORAGE_FAILURES = [
    ("full", "Storage.prototype.setItem = function () { throw new DOMException("
             "'exceeded', 'QuotaExceededError'); }", "lleno"),
    ("refused", "Storage.prototype.setItem = function () { throw new DOMException("
                "'denied', 'SecurityError'); }", "no deja guardar"),
]


def check_storage_failures(checks, browser, page, tool):
    model = Model(tool, keys(" "))
    browser.open(page_url(page), READY)
    browser.evaluate("localStorage.clear()")
    problems = []
    for what, failure, says in STORAGE_FAILURES:
        browser.open(page_url(page), READY)
        browser.evaluate(failure)
        keys(" ")[0].send(browser)
        wait_for_screen(browser, model.after[0], f"a warrior with a storage {what}")
        told = storage_problem(browser)
        if not told or says not in told:
            problems.append(f"a storage {what}: the page says {told!r}")
        if [code for _, code in listed(browser)] != [shown_code(browser)]:
            problems.append(f"a storage {what}: the list shows {listed(browser)}")
    checks.check("a full or refused storage is told, and the list stays on the page", problems)
    browser.open(page_url(page), READY)
    browser.evaluate("localStorage.setItem('guerrero.lista', '[{\"code\": 7')")
    browser.open(page_url(page), READY)
    told = storage_problem(browser) or ""
    checks.check("a list spoilt in the storage is told, not dropped without a word",
                 [] if "dañada" in told else [f"the page says {told!r}"])
    check_unknown_code(checks, browser, page)
    browser.evaluate("localStorage.clear()")
    # A browser that refuses the page its storage from the first read on.
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "Storage.prototype.getItem = function () { throw new DOMException("
        "'denied', 'SecurityError'); }"))["identifier"]
    browser.open(page_url(page), READY)
    told = storage_problem(browser) or ""
    browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    checks.check("a storage that cannot be read is told",
                 [] if "No se puede leer" in told and "no deja guardar" in told
                 else [f"the page says {told!r}"])


def check_unknown_code(checks, browser, page):
    """A code in the stored list that names no warrior stops print all
    and the downloads with a word, rather than giving an empty document."""
    entry = {"code": "0000-0000-0000-000", "name": "Nadie", "race": "Humano", "sex": "Varon",
             "level": 1}
    browser.evaluate(f"localStorage.setItem('guerrero.lista', {json.dumps(json.dumps([entry]))})")
    browser.open(page_url(page), READY)
    browser.evaluate("window.printed = 0; window.print = () => { window.printed += 1; }; "
                     "window.madeUrls = 0; const make = URL.createObjectURL; "
                     "URL.createObjectURL = (blob) => { window.madeUrls += 1; return make(blob); }")
    problems = []
    for button in ("#print-all", "#download-json", "#download-csv"):
        browser.tap(button)
        if browser.evaluate("document.getElementById('list-problem').hidden"):
            problems.append(f"{button} says nothing")
    if browser.evaluate("[window.printed, window.madeUrls]") != [0, 0]:
        problems.append("a document was printed or downloaded")
    checks.check("a listed code that names no warrior is told at print all and the downloads",
                 problems)


# Keys the browser keeps: DevTools key descriptions.
BROWSER_KEYS = [
    ("F5", {"key": "F5", "code": "F5", "windowsVirtualKeyCode": 116}),
    ("F11", {"key": "F11", "code": "F11", "windowsVirtualKeyCode": 122}),
    ("F12", {"key": "F12", "code": "F12", "windowsVirtualKeyCode": 123}),
    ("Ctrl+R", {"key": "r", "code": "KeyR", "windowsVirtualKeyCode": 82, "modifiers": 2}),
    ("Alt+Left", {"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 37,
                  "modifiers": 1}),
    ("Ctrl+Shift+I", {"key": "I", "code": "KeyI", "windowsVirtualKeyCode": 73,
                      "modifiers": 10}),
    ("Meta+L", {"key": "l", "code": "KeyL", "windowsVirtualKeyCode": 76, "modifiers": 4}),
]

TAB = {"key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9}


def check_keys(checks, browser, page, tool):
    model = Model(tool, keys(" "))
    browser.open(page_url(page), READY)
    wait_for_screen(browser, model.title, "the title screen")
    # Read after every listener of the page has had the key.
    browser.evaluate("window.prevented = []; window.addEventListener('keydown', (event) => "
                     "window.prevented.push([event.key, event.defaultPrevented]))")
    problems = []
    for what, key in BROWSER_KEYS:
        browser.press(key)
        browser.wait_until("guerreroIdle()", f"the page after {what}")
        if browser.evaluate("window.prevented.at(-1)[1]"):
            problems.append(f"{what} was taken by the page")
    if screen_problems(browser.evaluate("guerreroScreen()"), model.title):
        problems.append("a warrior was made")
    checks.check("F5, F11, F12 and keys with Ctrl, Alt or Meta keep their default and make "
                 "no warrior", problems)
    focused = browser.evaluate("document.activeElement.id")
    browser.press(TAB)
    browser.press(dict(TAB, modifiers=8))
    browser.press(TAB)
    after = browser.evaluate("document.activeElement.id || document.activeElement.textContent")
    problems = [] if focused == "frame" and after != "frame" else [
        f"the focus went from {focused!r} to {after!r}"]
    if screen_problems(browser.evaluate("guerreroScreen()"), model.title):
        problems.append("a warrior was made")
    checks.check("Tab and Shift+Tab move the focus from the screen and make no warrior",
                 problems)
    browser.evaluate("document.getElementById('frame').focus()")
    keys(" ")[0].send(browser)
    wait_for_screen(browser, model.after[0], "a warrior once the screen has the focus again")
    checks.check("with the focus back on the screen, its keys make warriors", [])


def main():
    page, tool, program = page_test_arguments(__doc__)
    checks = Checks()
    with Browser() as browser:
        browser.call("Page.enable")
        try:
            evening = Evening(browser, page, tool)
            for what, check in (
                    ("history", lambda: check_history(checks, browser, page, evening)),
                    ("the list", lambda: check_list(checks, browser, page, evening)),
                    ("documents", lambda: check_documents(checks, browser, program, evening)),
                    ("removal", lambda: check_removal(checks, browser, page, evening))):
                try:
                    check()
                except (Failure, BrowserFailure) as failure:
                    checks.check(f"{what}: every screen equals the model", [str(failure)])
        except (Failure, BrowserFailure) as failure:
            checks.check("the evening's five warriors", [str(failure)])
        for what, check in (("storage failures", check_storage_failures), ("keys", check_keys)):
            try:
                check(checks, browser, page, tool)
            except (Failure, BrowserFailure) as failure:
                checks.check(f"{what}: every screen equals the model", [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
