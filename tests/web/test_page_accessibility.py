"""The web page for people who use a screen reader, the keyboard alone, a
high-contrast palette or less motion, in headless Chromium:

- axe-core (pinned, installed by this script into the build tree) finds no
  serious or critical violation at the title, the level prompt, the race
  menu and a sheet, in a wide window and on a phone, in both palettes
  (but colour contrast in the PC palette, which is the program's own), and
  no page without a main landmark, without an h1, or with content outside
  the landmarks; accessible names hold the visible text;
- a polite live region says each new warrior in one sentence ("Moil,
  enana, mujer, nivel 7"), the end of the program and a refused code, and
  says nothing while the dialog's keys are typed;
- the high-contrast palette, a visible button, gives every character of
  the screen at least 4.5:1 against its cell, with the same characters in
  the same places; it is remembered, and followed from the system's
  `prefers-contrast: more` on a first visit;
- `prefers-reduced-motion` stops the cursor's blinking, and the focus that
  Tab moves is always drawn.

Usage: python3 test_page_accessibility.py <guerrero.html> <guerrero_screen_model> <guerrero>
"""

import json
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure
from screen_comparison import Model
from terminal_harness import Checks, Failure
from test_page import (
    READY, code_url, keys, page_test_arguments, page_url, run_batch, wait_for_screen)

AXE_VERSION = "4.14.1"
# Rules whose failure, even a moderate one, means the page has no
# structure to find one's way by.
STRUCTURE_RULES = {"landmark-one-main", "page-has-heading-one", "region"}
SERIOUS = {"serious", "critical"}
LEAST_CONTRAST = 4.5

# From the title: the level prompt, the race menu, a sheet.
STATES = ["the title", "the level prompt", "the race menu", "a sheet"]
DIALOG = "\r7\r42"


def axe_source(page):
    """axe-core's script, installed once into a folder of the build tree."""
    folder = pathlib.Path(page).resolve().parent / f"axe-core-{AXE_VERSION}"
    script = folder / "node_modules" / "axe-core" / "axe.min.js"
    if not script.exists():
        result = subprocess.run(
            ["npm", "install", "--prefix", str(folder), "--no-audit", "--no-fund",
             "--no-package-lock", "--cache", str(folder / "npm-cache"),
             f"axe-core@{AXE_VERSION}"], capture_output=True, text=True, check=False)
        if result.returncode != 0 or not script.exists():
            raise Failure(f"npm could not install axe-core@{AXE_VERSION}: {result.stderr[-400:]}")
    return script.read_text(encoding="utf-8")


def axe_violations(browser, source):
    if not browser.evaluate("typeof axe !== 'undefined'"):
        browser.evaluate(source)
    return browser.evaluate(
        "axe.run(document, {iframes: false, resultTypes: ['violations'], rules: "
        "{'label-content-name-mismatch': {enabled: true}}}).then((results) => "
        "results.violations.map((found) => ({id: found.id, impact: found.impact, "
        "nodes: found.nodes.length})))")


def axe_problems(violations, palette):
    return [f"{found['id']} ({found['impact']}, {found['nodes']} elements)"
            for found in violations
            if (found["impact"] in SERIOUS or found["id"] in STRUCTURE_RULES)
            and not (found["id"] == "color-contrast" and palette == "PC")]


def set_palette(browser, palette):
    high = browser.evaluate("document.documentElement.classList.contains('contrast')")
    if high != (palette == "high contrast"):
        browser.tap("#contrast")


class Walk:
    """Through the title, the dialog and a sheet, with the keyboard in a
    wide window and with the touch controls on a phone."""

    def __init__(self, browser, model, phone):
        self.browser, self.model, self.phone = browser, model, phone

    def states(self):
        yield STATES[0]
        if self.phone:
            self.browser.touch("#commands [data-key='13']")
            wait_for_screen(self.browser, self.model.after[0], "the level prompt")
            yield STATES[1]
            self.browser.call("Input.insertText", text="7")
            self.browser.touch("#level-form button")
            wait_for_screen(self.browser, self.model.after[2], "the race menu")
            yield STATES[2]
            self.browser.touch("#race-choice [data-key='52']")
            wait_for_screen(self.browser, self.model.after[3], "the sex menu")
            self.browser.touch("#sex-choice [data-key='50']")
        else:
            strokes = keys(DIALOG)
            strokes[0].send(self.browser)
            wait_for_screen(self.browser, self.model.after[0], "the level prompt")
            yield STATES[1]
            for stroke in strokes[1:3]:
                stroke.send(self.browser)
            wait_for_screen(self.browser, self.model.after[2], "the race menu")
            yield STATES[2]
            for stroke in strokes[3:]:
                stroke.send(self.browser)
        wait_for_screen(self.browser, self.model.after[4], "the sheet")
        yield STATES[3]


CONTRASTS = """(() => {
  const channel = (value) => { const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  const luminance = (colour) => { const [r, g, b] = colour.match(/\\d+/g).map(Number);
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); };
  let least = Infinity;
  let where = '';
  for (const run of document.querySelectorAll('#screen .row > span')) {
    if (!run.textContent.trim()) continue;
    const style = getComputedStyle(run);
    const [light, dark] = [luminance(style.color), luminance(style.backgroundColor)]
      .sort((a, b) => b - a);
    const ratio = (light + 0.05) / (dark + 0.05);
    if (ratio < least) { least = ratio; where = `${run.className} ${run.textContent.trim()}`; }
  }
  return [least, where];
})()"""

SCREEN_LOOK = ("(() => { const frame = document.getElementById('frame'); return "
               "[document.getElementById('screen').innerText, frame.offsetLeft, frame.offsetTop, "
               "frame.offsetWidth, frame.offsetHeight]; })()")


def check_axe_and_palettes(checks, page, tool, source):
    model = Model(tool, keys(DIALOG))
    for layout, phone in (("a wide window", False), ("a phone", True)):
        size = (390, 844) if phone else (1280, 800)
        with Browser(window_size=size) as browser:
            browser.call("Page.enable")
            if phone:
                browser.emulate_phone(*size)
            problems = {"axe": [], "contrast": [], "same": []}
            for palette in ("PC", "high contrast"):
                browser.open(page_url(page), READY)
                set_palette(browser, palette)
                for state in Walk(browser, model, phone).states():
                    found = axe_problems(axe_violations(browser, source), palette)
                    problems["axe"] += [f"{palette}, {state}: {text}" for text in found]
                    problems["contrast"] += palette_problems(browser, palette, state)
            checks.check(f"axe-core in {layout}, both palettes, at "
                         f"{', '.join(STATES)}: no serious or critical violation but the PC "
                         "palette's contrast, and landmarks, an h1 and regions", problems["axe"])
            checks.check(f"in {layout} the high-contrast palette gives every character "
                         f"{LEAST_CONTRAST}:1 and keeps the screen as it was",
                         problems["contrast"])


def palette_problems(browser, palette, state):
    """In high contrast, the least contrast on the screen, and the screen's
    characters and place against the PC palette's."""
    if palette != "high contrast":
        return []
    least, where = browser.evaluate(CONTRASTS)
    problems = [] if least >= LEAST_CONTRAST else [f"{state}: {least:.2f}:1 at {where!r}"]
    high = browser.evaluate(SCREEN_LOOK)
    browser.tap("#contrast")
    pc = browser.evaluate(SCREEN_LOOK)
    browser.tap("#contrast")
    if high != pc:
        problems.append(f"{state}: the screen reads or stands otherwise in the PC palette")
    return problems


def announced(browser):
    return browser.evaluate("document.getElementById('announce').textContent")


def sentence(record):
    sex = "varón" if record["sex"] == "Varon" else record["sex"].lower()
    return f"{record['name']}, {record['race'].lower()}, {sex}, nivel {record['level']}"


def shown_record(browser, program):
    code = browser.evaluate("document.getElementById('code').textContent")
    return json.loads(run_batch(program, ["--code", code, "--format", "json"]))


def check_live_region(checks, page, tool, program):
    strokes = keys(" " + DIALOG + "E")
    model = Model(tool, strokes)
    with Browser() as browser:
        browser.call("Page.enable")
        browser.open(page_url(page), READY)
        live = browser.evaluate("[...document.querySelectorAll('[aria-live], [role=status], "
                                "[role=log]')].map((region) => region.id)")
        problems = [] if live == ["announce"] else [f"live regions: {live}"]
        said = []
        for number, stroke in enumerate(strokes):
            stroke.send(browser)
            wait_for_screen(browser, model.after[number], f"stroke {number + 1}")
            browser.wait_until("guerreroIdle()", "the page to take the key")
            said.append(announced(browser))
            if number in (0, len(DIALOG)):
                wanted = sentence(shown_record(browser, program))
                if said[-1] != wanted:
                    problems.append(f"after stroke {number + 1} the page says {said[-1]!r}, "
                                    f"not {wanted!r}")
        if said[1:len(DIALOG)] != [said[0]] * (len(DIALOG) - 1):
            problems.append(f"the dialog's keys were announced: {said[1:len(DIALOG)]}")
        if not said[len(DIALOG)].endswith(", enana, mujer, nivel 7"):
            problems.append(f"the chosen warrior is said as {said[len(DIALOG)]!r}")
        if said[-1] != "El programa ha terminado.":
            problems.append(f"the end is said as {said[-1]!r}")
        browser.open(code_url(page, "0000-0000-0000-000"), READY)
        if not announced(browser).startswith("No se puede mostrar ese guerrero: "):
            problems.append(f"a refused code is said as {announced(browser)!r}")
        checks.check("one polite live region says a random warrior, a chosen one, the end and "
                     "a refused code, and nothing while the dialog is typed", problems)


def contrast_on(browser):
    return browser.evaluate("[document.documentElement.classList.contains('contrast'), "
                            "document.getElementById('contrast').getAttribute('aria-pressed')]")


def check_contrast_choice(checks, page):
    problems = []
    with Browser() as browser:
        browser.call("Page.enable")
        browser.open(page_url(page), READY)
        if contrast_on(browser) != [False, "false"]:
            problems.append(f"a first visit opens in {contrast_on(browser)}")
        browser.tap("#contrast")
        browser.open(page_url(page), READY)
        if contrast_on(browser) != [True, "true"]:
            problems.append(f"the high contrast chosen is not remembered: {contrast_on(browser)}")
        browser.evaluate("localStorage.clear()")
        browser.call("Emulation.setEmulatedMedia",
                     features=[{"name": "prefers-contrast", "value": "more"}])
        browser.open(page_url(page), READY)
        if contrast_on(browser) != [True, "true"]:
            problems.append("a first visit under prefers-contrast: more opens in the PC palette")
        browser.tap("#contrast")
        browser.open(page_url(page), READY)
        if contrast_on(browser) != [False, "false"]:
            problems.append("the PC palette chosen under prefers-contrast: more is not remembered")
    checks.check("the palette chosen is remembered, and a first visit follows "
                 "prefers-contrast: more", problems)


def check_motion_and_focus(checks, page):
    problems = []
    with Browser() as browser:
        browser.call("Page.enable")
        for reduced, wanted in ((False, "blink"), (True, "none")):
            browser.call("Emulation.setEmulatedMedia", features=[
                {"name": "prefers-reduced-motion", "value": "reduce" if reduced else ""}])
            browser.open(page_url(page), READY)
            keys("\r")[0].send(browser)
            browser.wait_until("guerreroIdle() && !document.getElementById('cursor').hidden",
                               "the cursor at the level prompt")
            found = browser.evaluate("getComputedStyle(document.getElementById('cursor'))"
                                     ".animationName")
            if found != wanted:
                problems.append(f"reduced motion {reduced}: the cursor's animation is {found!r}")
        checks.check("prefers-reduced-motion stops the cursor's blinking", problems)
        problems = []
        browser.open(page_url(page), READY)
        keys(" ")[0].send(browser)
        browser.wait_until("guerreroIdle() && !document.getElementById('warrior').hidden",
                           "a warrior")
        reached = []
        while True:
            browser.press({"key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9})
            focused = browser.evaluate(
                "(() => { const element = document.activeElement; if (element === document.body) "
                "return null; const style = getComputedStyle(element); return [element.id || "
                "element.textContent.trim(), style.outlineStyle, parseFloat(style.outlineWidth)]; "
                "})()")
            if focused is None or focused[0] in reached:
                break
            reached.append(focused[0])
            if focused[1] == "none" or focused[2] < 2:
                problems.append(f"{focused[0]!r} shows no focus")
        if len(reached) < 8:
            problems.append(f"Tab reaches only {reached}")
        checks.check(f"every control Tab reaches ({len(reached)} of them) shows its focus",
                     problems)


def main():
    page, tool, program = page_test_arguments(__doc__)
    checks = Checks()
    for what, check in (
            ("axe-core and the palettes", lambda: check_axe_and_palettes(
                checks, page, tool, axe_source(page))),
            ("the live region", lambda: check_live_region(checks, page, tool, program)),
            ("the palette's choice", lambda: check_contrast_choice(checks, page)),
            ("motion and focus", lambda: check_motion_and_focus(checks, page))):
        try:
            check()
        except (Failure, BrowserFailure) as failure:
            checks.check(f"{what}: every screen equals the model", [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
