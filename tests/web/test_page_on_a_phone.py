"""The web page on a phone's screen, in headless Chromium with touch
emulation at 390x844, 320x640 and 844x390 (on its side): a sheet shows as a labelled sheet that
fits the width (no horizontal scrolling, no text under 14 px), holding
every figure and text of the warrior's JSON record, built of headings,
tables with header cells and lists, with the 80x25 screen a tap away;
nothing overlaps it or the code, and every button is a thumb's size. The
dialog is answered with a number field (read by the program's own line
reader, "Redo from start" included) and buttons named by their words, and
gives the warrior the keys give, screen for screen; the title's and the
dialog's lines are also written out at a size to read. On a wide window
the screen shows as always.

Usage: python3 test_page_on_a_phone.py <guerrero.html> <guerrero_screen_model> <guerrero>
"""

import collections
import json
import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure
from screen_comparison import Model
from terminal_harness import Checks, Failure
from test_page import READY, keys, page_test_arguments, page_url, run_batch, wait_for_screen

# Held upright, and the larger one on its side.
PHONES = [(390, 844), (320, 640), (844, 390)]
SMALLEST_TEXT_PX = 14
THUMB_PX = 44

# A random warrior, then the dialog: a level the line reader refuses, 7,
# a dwarf woman.
KEYS = " \rabc\r7\r42"
RACES = ["Humano", "Elfo", "Semielfo", "Enano", "Halfling", "Al azar"]
SEXES = ["Varón", "Mujer", "Al azar"]

# Of a warrior's record, what is not the warrior's: how the program
# works, and where a batch put it.
NOT_SHOWN = {"working", "seed", "index", "chosen", "code", "strength_percentile"}


def record_texts(record):
    """Every figure and text of a JSON record, as a reader finds them."""
    texts = []
    for key, value in record.items():
        if key in NOT_SHOWN or value is None:
            continue
        if key == "strength" and record["strength_percentile"] is not None:
            percentile = record["strength_percentile"]
            texts.append(f"{value}/{'00' if percentile == 100 else percentile}")
        elif key == "ability_texts":
            texts += [figure for text in value.values() if text for figure in text.split()]
        elif isinstance(value, list):
            texts += [str(entry) for entry in value]
        else:
            texts.append(str(value))
    return texts


LAYOUT = """(() => {
  const shown = (element) => element.offsetParent !== null;
  const sheet = document.getElementById('ficha');
  let smallest = Infinity;
  const walker = document.createTreeWalker(sheet, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    if (walker.currentNode.textContent.trim()) {
      const size = getComputedStyle(walker.currentNode.parentElement).fontSize;
      smallest = Math.min(smallest, parseFloat(size));
    }
  }
  const box = (element) => { const r = element.getBoundingClientRect();
    return [r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY]; };
  const buttons = [...document.querySelectorAll('button')].filter(shown);
  return {
    sheetShown: shown(sheet), screenShown: shown(document.getElementById('frame')),
    smallest, width: document.documentElement.scrollWidth,
    text: sheet.innerText, code: document.getElementById('code').textContent,
    sheetBox: box(sheet), codeBox: box(document.getElementById('code')),
    buttons: buttons.map((button) => [button.textContent, ...box(button)]),
    rowHeaders: sheet.querySelectorAll('tbody th[scope=row]').length,
    columnHeaders: sheet.querySelectorAll('thead th[scope=col]').length,
    headings: [...sheet.querySelectorAll('h2, h3')].map((heading) => heading.textContent),
    listItems: sheet.querySelectorAll('ul > li').length,
  };
})()"""


def overlapping(first, second):
    return first[0] < second[2] and second[0] < first[2] and first[1] < second[3] and \
        second[1] < first[3]


def sheet_problems(layout, record, width):
    problems = []
    if not layout["sheetShown"] or layout["screenShown"]:
        problems.append("the labelled sheet does not stand in for the screen")
    if layout["smallest"] < SMALLEST_TEXT_PX:
        problems.append(f"text of {layout['smallest']} px")
    if layout["width"] > width:
        problems.append(f"the page is {layout['width']} px wide")
    # Word for word, each as often as the record holds it: a figure left
    # out is not found in another one.
    wanted = collections.Counter(word for text in record_texts(record) for word in text.split())
    missing = sorted((wanted - collections.Counter(layout["text"].split())).elements())
    if missing:
        problems.append(f"missing from the sheet: {missing}")
    if layout["code"] != record["code"]:
        problems.append(f"the code reads {layout['code']!r}")
    for text, *button in layout["buttons"]:
        if overlapping(button, layout["sheetBox"]) or overlapping(button, layout["codeBox"]):
            problems.append(f"the button {text!r} overlaps the sheet or the code")
        if button[2] - button[0] < THUMB_PX or button[3] - button[1] < THUMB_PX:
            problems.append(f"the button {text!r} is {button[2] - button[0]:.0f}x"
                            f"{button[3] - button[1]:.0f} px")
    return problems


def structure_problems(layout):
    problems = []
    if layout["headings"][:1] != [layout["text"].split("\n")[0]]:
        problems.append(f"the sheet's first heading is {layout['headings'][:1]}")
    for section in ("Características", "Tiradas de salvación", "Armas y equipo", "Aptitudes"):
        if section not in layout["headings"]:
            problems.append(f"no heading {section!r}")
    # Eight abilities and five saving throws; three and two columns.
    if layout["rowHeaders"] != 13 or layout["columnHeaders"] != 5:
        problems.append(f"{layout['rowHeaders']} row and {layout['columnHeaders']} column headers")
    if layout["listItems"] == 0:
        problems.append("no lists")
    return problems


def touch_named(browser, group, words, word):
    browser.touch(f"#{group} button:nth-of-type({words.index(word) + 1})")


def button_words(browser, group):
    return browser.evaluate(f"[...document.querySelectorAll('#{group} button')]"
                            ".map((button) => button.textContent)")


class PhoneRun:
    def __init__(self, checks, browser, page, tool, program, size):
        self.checks, self.browser, self.program = checks, browser, program
        self.width = size[0]
        self.where = f"at {size[0]}x{size[1]}"
        self.model = Model(tool, keys(KEYS))
        self.figures = []

    def check_sheet(self, what):
        layout = self.browser.evaluate(LAYOUT)
        record = json.loads(run_batch(self.program, ["--code", layout["code"], "--format", "json"]))
        self.checks.check(f"{self.where}, {what}: a labelled sheet the width of the phone, with "
                          "every figure and text of its record, nothing over it, thumb-sized "
                          "buttons", sheet_problems(layout, record, self.width))
        self.checks.check(f"{self.where}, {what}: the sheet is built of headings, tables with "
                          "header cells and lists", structure_problems(layout))
        self.figures.append(f"{what}: smallest text {layout['smallest']} px, "
                            f"page {layout['width']} px wide")

    def title(self):
        """The title's lines, too small on the 80x25 screen, at a size to read."""
        texts, size = self.browser.evaluate(
            "(() => { const lines = [...document.querySelectorAll('#screen-lines p')]; return ["
            "lines.map((line) => line.textContent), lines.length ? "
            "Math.min(...lines.map((line) => parseFloat(getComputedStyle(line).fontSize))) : 0]; "
            "})()")
        wanted = [row.strip() for row in self.model.title.rows if row.strip()]
        self.checks.check(f"{self.where}: the title's lines read at {size} px under the screen",
                          [] if texts == wanted and size >= SMALLEST_TEXT_PX
                          else [f"{texts} at {size} px"])

    def random_warrior(self):
        self.browser.touch("#commands [data-key='32']")
        wait_for_screen(self.browser, self.model.after[0], f"{self.where}, a random warrior")
        self.check_sheet("a random warrior")
        self.browser.touch("#view-switch")
        screen = self.browser.evaluate("[document.getElementById('frame').offsetParent !== null,"
                                       " document.getElementById('ficha').offsetParent !== null]")
        self.browser.touch("#view-switch")
        sheet = self.browser.evaluate("document.getElementById('ficha').offsetParent !== null")
        self.checks.check(f"{self.where}: the 80x25 screen is one tap away, and the sheet one "
                          "tap back", screen == [True, False] and sheet)

    def dialog(self):
        browser, after = self.browser, self.model.after
        browser.touch("#commands [data-key='13']")
        wait_for_screen(browser, after[1], f"{self.where}, the level prompt")
        asked = browser.evaluate(
            "[document.getElementById('keypad').hidden, document.activeElement.id]")
        for typed, stroke in (("abc", 5), ("7", 7)):
            browser.call("Input.insertText", text=typed)
            browser.touch("#level-form button")
            wait_for_screen(browser, after[stroke], f"{self.where}, the level {typed!r} sent")
            if typed == "abc":
                redo_shown = browser.evaluate(
                    "document.getElementById('screen-lines').innerText.includes('Redo from start')")
        races, sexes = button_words(browser, "race-choice"), button_words(browser, "sex-choice")
        touch_named(browser, "race-choice", RACES, "Enano")
        wait_for_screen(browser, after[8], f"{self.where}, the race chosen")
        touch_named(browser, "sex-choice", SEXES, "Mujer")
        wait_for_screen(browser, after[9], f"{self.where}, the sex chosen")
        self.checks.check(
            f"{self.where}: the dialog answered with a number field and buttons named by their "
            "words gives the keys' screens, 'Redo from start' included and readable",
            [] if asked == [True, "level-input"] and races == RACES and sexes == SEXES
            and redo_shown
            else [f"keypad hidden and focus: {asked}; races {races}; sexes {sexes}; "
                  f"the answer to 'abc' readable: {redo_shown}"])
        self.check_sheet("a chosen warrior")


def check_phone(checks, page, tool, program, size):
    with Browser(window_size=size) as browser:
        browser.call("Page.enable")
        browser.emulate_phone(*size)
        run = PhoneRun(checks, browser, page, tool, program, size)
        browser.open(page_url(page), READY)
        wait_for_screen(browser, run.model.title, f"{run.where}, the title screen")
        run.title()
        run.random_warrior()
        run.dialog()
        for line in run.figures:
            print(f"{run.where}, {line}")


def check_wide(checks, page, tool):
    model = Model(tool, keys(" "))
    with Browser() as browser:
        browser.open(page_url(page), READY)
        keys(" ")[0].send(browser)
        wait_for_screen(browser, model.after[0], "a warrior in a wide window")
        shown = browser.evaluate("[document.getElementById('frame').offsetParent !== null, "
                                 "document.getElementById('ficha').offsetParent !== null, "
                                 "document.getElementById('view-switch').offsetParent !== null]")
        checks.check("in a wide window the sheet stays the 80x25 screen",
                     shown == [True, False, False])


def main():
    page, tool, program = page_test_arguments(__doc__)
    checks = Checks()
    for size in PHONES:
        try:
            check_phone(checks, page, tool, program, size)
        except (Failure, BrowserFailure) as failure:
            checks.check(f"at {size[0]}x{size[1]}: every screen equals the model", [str(failure)])
    try:
        check_wide(checks, page, tool)
    except (Failure, BrowserFailure) as failure:
        checks.check("the wide window: every screen equals the model", [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
