"""What the web page takes from its address and keeps from its keys, in
Debian's headless Chromium.

A frozen time of day (#hora=HH:MM:SS.hh) is taken only from 00:00:00.00 to
23:59:59.99; any other is refused with a message and the page runs on the
browser's clock. Whatever the clock, every warrior the page shows has a
code, and the batch reads each of them back as that warrior. A code in
#codigo= with a NUL byte in it is refused like any other byte that is not
a code's. The page's record of tones holds only what the last key asked
for, however many level 18 warriors came before.

Usage: python3 test_address.py <guerrero.html> <path-to-guerrero_screen_model> <path-to-guerrero>
"""

import json
import pathlib
import subprocess
import sys
import urllib.parse

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure, find_chromium
from screen_comparison import MODEL_TIME, Model
from terminal_harness import Checks, Failure
from test_page import READY, keys, run_batch, shown_code, wait_for_screen

REFUSAL = ("document.getElementById('refused').hidden ? null : "
           "document.getElementById('refused').textContent")
TIME_REFUSED = "No se toma la hora"
CODE_REFUSED = "No se puede mostrar ese guerrero"
# Two random warriors and one of the dialog, and the strokes that end on
# their sheets.
WARRIOR_KEYS = "  \r7\r42"
SHEET_STROKES = (0, 1, 6)

# A frozen time, and whether the page takes it.
TIMES = [
    ("00:00:00.00", True),
    ("23:59:59.99", True),
    ("24:00:00.00", False),
    ("23:60:00.00", False),
    ("23:59:60.00", False),
    # The furthest a reading reaches that still has room in a code.
    ("46:36:07.75", False),
    ("99:99:99.99", False),
    ("10:00", False),
    ("diez", False),
]


def page_address(page, fragment):
    return f"{pathlib.Path(page).resolve().as_uri()}#{fragment}"


def shown_warriors(browser):
    """The code and screen rows of each warrior the keys make."""
    shown = []
    for number, stroke in enumerate(keys(WARRIOR_KEYS)):
        stroke.send(browser)
        browser.wait_until("guerreroIdle()", "the page to take the key")
        if number in SHEET_STROKES:
            shown.append((shown_code(browser), browser.evaluate("guerreroScreen().rows")))
    return shown


def read_back_problems(program, warriors):
    """The batch must read every code back as the warrior shown with it."""
    problems = [f"warrior {number} has no code"
                for number, (code, _) in enumerate(warriors, 1) if not code]
    for code, rows in warriors:
        if not code:
            continue
        result = subprocess.run([program, "--code", code, "--format", "json"],
                                capture_output=True, text=True, check=False)
        if result.returncode != 0:
            problems.append(f"{code}: {result.stderr.strip()}")
        elif json.loads(result.stdout)["name"] not in "".join(rows):
            problems.append(f"{code} is read back as {json.loads(result.stdout)['name']}")
    return problems


def check_times(checks, browser, page, tool, program):
    for time_text, taken in TIMES + [(None, True)]:
        fragment = "" if time_text is None else f"hora={urllib.parse.quote(time_text)}"
        what = "on the browser's clock" if time_text is None else f"at #hora={time_text}"
        browser.open(page_address(page, fragment), READY)
        refusal = browser.evaluate(REFUSAL)
        said = refusal is not None and TIME_REFUSED in refusal and time_text in refusal
        if taken:
            checks.check(f"{what}: the time is taken without a word",
                         [] if refusal is None else [refusal])
        else:
            checks.check(f"{what}: the time is refused with a message",
                         [] if said else [f"the page says {refusal!r}"])
        if taken and time_text is not None:
            model = Model(tool, keys(WARRIOR_KEYS), clock=time_text)
            wait_for_screen(browser, model.title, f"the title screen {what}")
        warriors = shown_warriors(browser)
        checks.check(f"{what}: every warrior shown has a code the batch reads back as it",
                     read_back_problems(program, warriors))


def check_nul_in_code(checks, browser, page, program):
    code = json.loads(run_batch(program, ["--seed", "4217", "--format", "json"]))["code"]
    quoted = urllib.parse.quote(code)
    browser.open(page_address(page, f"hora={MODEL_TIME}&codigo={quoted}"), READY)
    checks.check("the code alone shows its warrior", shown_code(browser) == code)
    for what, typed in (("a NUL and letters after the code", f"{quoted}%00ZZZZ"),
                        ("a NUL after the code", f"{quoted}%00"),
                        ("a NUL before the code", f"%00{quoted}"),
                        ("a NUL inside the code", f"{quoted[:4]}%00{quoted[4:]}")):
        browser.open(page_address(page, f"hora={MODEL_TIME}&codigo={typed}"), READY)
        refusal = browser.evaluate(REFUSAL)
        problems = [] if refusal and CODE_REFUSED in refusal else [f"the page says {refusal!r}"]
        if shown_code(browser) is not None:
            problems.append(f"it shows the warrior {shown_code(browser)}")
        checks.check(f"{what} is refused, and no warrior shows", problems)


def check_tones(checks, browser, page, tool):
    """Level 18 warriors in a row, then others: after each key the record
    holds that key's tones and no more."""
    strokes = keys("\r18\r11" * 3 + " \r18\r22" + "\r5\r11" + "E")
    model = Model(tool, strokes)
    browser.open(page_address(page, f"hora={MODEL_TIME}"), READY)
    problems = []
    for number, stroke in enumerate(strokes):
        stroke.send(browser)
        wait_for_screen(browser, model.after[number], f"stroke {number + 1}")
        browser.wait_until("guerreroIdle()", "the page to take the key")
        tones = browser.evaluate("guerreroTimes.tones")
        if len(tones) != model.after[number].beeps:
            problems.append(f"after stroke {number + 1} ({stroke.model!r}) the record holds "
                            f"{tones}, the model sounded {model.after[number].beeps}")
    checks.check("the record of tones holds only the last key's", problems[:3])
    checks.check("the model sounded a tone for each level 18 sheet",
                 sum(shown.beeps for shown in model.after) == 4)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1])
        return 2
    page, tool, program = sys.argv[1:]
    if not find_chromium():
        print("skipped: chromium is not installed")
        return 0
    checks = Checks()
    with Browser() as browser:
        browser.call("Page.enable")
        for what, check in (
                ("frozen times", lambda: check_times(checks, browser, page, tool, program)),
                ("a NUL in a code", lambda: check_nul_in_code(checks, browser, page, program)),
                ("tones", lambda: check_tones(checks, browser, page, tool))):
            try:
                check()
            except (Failure, BrowserFailure) as failure:
                checks.check(what, [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
