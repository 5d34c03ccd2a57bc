"""Every screen of a long run in a real terminal equals the in-memory model:
the title screen, fifty random warriors in a row, dialog warriors, and
the end after "E" from a sheet.

Usage: python3 test_screens.py <path-to-guerrero> <path-to-guerrero_screen_model> <TERM>
"""

import subprocess
import sys
import time

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import (
    Model, frozen_time, keys, named_key, replay, screen_problems, wait_for_shown,
)
from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux

# The test runs once for each terminal type.
PER_TERMINAL_TYPE = True

PROMPT_ROW = " " * 9 + "Introduce el nivel de tu guerrero(0-18):?"


def random_warrior_strokes(terminal):
    """Fifty keys that each make a random warrior: mostly the space bar,
    then another letter, a digit, Escape and extended keys."""
    strokes = keys(" " * 42 + "x7") + keys("\x1b")
    strokes += [
        named_key(terminal, "kf1", "F1"),
        named_key(terminal, "kcuu1", "Up"),
        named_key(terminal, "khome", "Home"),
        named_key(terminal, "knp", "PgDn"),
        named_key(terminal, "kdch1", "Del"),
    ]
    return strokes


def level_row(level_text):
    def problems(shown):
        return [] if any(level_text in row for row in shown.rows) else [f"no {level_text!r}"]
    return problems


def redo_rows(shown):
    """"Redo from start" two rows below the prompt row, "? " on the next."""
    found = [shown.line(row).rstrip() for row in (3, 4, 5, 6)]
    expected = [PROMPT_ROW + " abc", "", "Redo from start", "?"]
    return [] if found == expected else [f"rows 3 to 6 read {found}"]


def fresh_prompt(shown):
    """The prompt alone on a cleared screen."""
    found = [row.rstrip() for row in shown.rows]
    return [] if found == [""] * 2 + [PROMPT_ROW] + [""] * 22 else ["not a fresh prompt"]


def tone(shown):
    return [] if shown.beeps == 1 else [f"{shown.beeps} tones"]


# (what, the keys typed from a sheet in parts, each with what must hold on
# the model's screen after it, and the level row of the sheet at the end)
DIALOGS = [
    ("level 0", [("\r0\r11", None)], " Nivel: 0 "),
    ("level 9", [("\r9\r22", None)], " Nivel: 9 "),
    # Keys the menus do not offer are taken and ignored.
    ("level 18", [("\r18\r6E\r3" + "50", ("level 18 sounds the tone", tone))], " Nivel: 18 "),
    ("level 2.5", [("\r2.5\r01", None)], " Nivel: 2.5 "),
    ("a redo after 'abc'", [("\rabc\r", ("'abc' is answered with a redo", redo_rows)),
                            ("7\r42", None)], " Nivel: 7 "),
    ("19, out of range, then 5", [("\r19\r", ("19 brings a fresh prompt", fresh_prompt)),
                                  ("5\r51", None)], " Nivel: 5 "),
]


class Expectations:
    """Facts about chosen screens of the model, checked besides the
    comparison, so that a fault shared by the model and the program
    still shows: (stroke index, what, problems of the screen after it)."""

    def __init__(self):
        self.items = []

    def add(self, index, what, problems_of):
        self.items.append((index, what, problems_of))

    def check(self, checks, model):
        for index, what, problems_of in self.items:
            checks.check(what, problems_of(model.after[index]))


def dialog_strokes(terminal, first_index, expectations):
    """The dialogs, and a level typed, corrected with Backspace and typed on."""
    strokes = []
    for what, parts, level_text in DIALOGS:
        for typed, expectation in parts:
            strokes += keys(typed)
            if expectation:
                expectations.add(first_index + len(strokes) - 1, *expectation)
        expectations.add(first_index + len(strokes) - 1, f"the sheet after {what}",
                         level_row(level_text))
    strokes += keys("\r13") + [named_key(terminal, "kbs", "KBackspace")] + keys("4\r12")
    expectations.add(first_index + len(strokes) - 1, "the sheet after a Backspace",
                     level_row(" Nivel: 14 "))
    return strokes


def bell_problems(terminal, model, strokes_done):
    """tmux flags a window whose bell rang: it must have rung exactly when
    the model sounded a tone so far."""
    toned = any(shown.beeps for shown in [model.title] + model.after[:strokes_done])
    rang = terminal.display("#{window_bell_flag}") == "1"
    if rang == toned:
        return []
    return [f"the bell {'rang' if rang else 'did not ring'}, the model "
            f"{'sounded' if toned else 'sounded no'} tone"]


def has_alternate_screen(term):
    return bool(subprocess.run(["tput", f"-T{term}", "smcup"], capture_output=True).stdout)


def end_problems(terminal, model, term):
    """After "E": the cleared screen where the terminal has no alternate
    screen, otherwise the normal screen as it was before (blank)."""
    screen = terminal.capture()
    if not has_alternate_screen(term):
        return screen_problems(screen, None, model.final, compare_cursor=False)
    written = [row for row in range(1, 26) if screen.line(row).strip()]
    return [f"rows {written} of the normal screen are written"] if written else []


def main():
    skip_without_tmux()
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1])
        return 2
    program, tool, term = sys.argv[1:]
    checks = Checks()
    started = time.monotonic()
    with TmuxTerminal(program, term=term, program_env=frozen_time()) as terminal:
        warriors = random_warrior_strokes(terminal)
        expectations = Expectations()
        dialogs = dialog_strokes(terminal, len(warriors), expectations)
        strokes = warriors + dialogs + keys("E")
        model = Model(tool, strokes)
        compared = 0
        try:
            wait_for_shown(terminal, model.title, "the title screen")
            compared += 1
            compared += replay(terminal, model, strokes, "random warriors", 0, len(warriors))
            checks.check(f"the title screen and {len(warriors)} random warriors in a row", [])
            checks.check("the bell rang as the model's tones sounded, after the random warriors",
                         bell_problems(terminal, model, len(warriors)))
            compared += replay(terminal, model, strokes, "dialogs", len(warriors), len(strokes) - 1)
            checks.check("the dialog warriors, every key of them", [])
            checks.check("the bell rang as the model's tones sounded, after the dialogs",
                         bell_problems(terminal, model, len(strokes) - 1))
        except Failure as failure:
            checks.check("every screen equals the model", [str(failure)])
            return checks.exit_code()

        expectations.check(checks, model)

        strokes[-1].send(terminal)
        outcome = terminal.wait_for_exit()
        # Only a terminal without an alternate screen keeps the last one.
        compared += 0 if has_alternate_screen(term) else 1
        checks.check("the model ended with status 0 after E",
                     model.ending == "ended" and model.status == 0)
        checks.check("E from a sheet ends the program with status 0",
                     [] if outcome.status == 0 else [f"status {outcome.status}"])
        checks.check("nothing on standard error",
                     [] if not outcome.stderr else [repr(outcome.stderr)])
        checks.check("terminal settings (stty -g) as before",
                     outcome.stty_before == outcome.stty_after)
        checks.check("the screen after E", end_problems(terminal, model, term))
        checks.check("the normal screen is back", terminal.display("#{alternate_on}") == "0")
        checks.check("the cursor is visible again", terminal.display("#{cursor_flag}") == "1")
        checks.check("nothing scrolled off the screen", terminal.display("#{history_size}") == "0")
    print(f"{term}: {compared} screens compared with the model in "
          f"{time.monotonic() - started:.1f} s")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
