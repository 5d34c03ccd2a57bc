"""The painted terminal against the program's own in-memory console.

`guerrero_screen_model` runs the program's main loop on the in-memory
console with the same frozen time of day as the real program under
libfaketime and the same keys, and prints the screen of every key wait.
A test lists its keystrokes once; each becomes the bytes sent to the pane
and the key text given to the model, and after every checked stroke the
pane must come to show the model's screen for the wait that follows.
"""

import json
import os
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from terminal_harness import COLUMNS, Failure

FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# The time of day both runs read, HH:MM:SS.hh.
MODEL_TIME = "10:00:05.37"

TEXT_ROWS = 24
BLANKS = (" ", "\u00a0")

TERMINAL_TYPES = ["xterm-256color", "xterm", "screen-256color", "linux"]


def frozen_time(clock=MODEL_TIME):
    """The program's environment for a clock frozen at `clock`."""
    if not Path(FAKETIME_LIBRARY).exists():
        raise Failure(f"{FAKETIME_LIBRARY} is missing: install Debian's faketime package")
    return {
        "LD_PRELOAD": FAKETIME_LIBRARY,
        # libfaketime truncates the fraction after a float conversion; nine
        # digits and a trailing 5 make every hundredth exact.
        "FAKETIME": f"2026-12-23 {clock}00000005",
        "TZ": "UTC",
        # Timeouts inside the program (the Escape delay) need a running clock.
        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
        # A sanitized build wants its runtime first among the libraries;
        # libfaketime before it does no harm.
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                              "verify_asan_link_order=0"])),
    }


@dataclass(frozen=True)
class Stroke:
    """What the terminal sends for one action, and the model's key text for it."""
    sent: bytes
    model: str
    check: bool = True
    pasted: bool = False

    def send(self, terminal):
        if self.pasted:
            terminal.paste(self.sent)
        else:
            terminal.send_bytes(self.sent)


def model_escape(text):
    """The model's key text for characters typed as they are."""
    escaped = []
    for char in text:
        if char in "\\<":
            escaped.append("\\" + char)
        elif ord(char) < 0x20 or ord(char) == 0x7F:
            escaped.append(f"\\x{ord(char):02x}")
        else:
            escaped.append(char)
    return "".join(escaped)


def keys(text, check=True):
    """One stroke per character."""
    return [Stroke(char.encode(), model_escape(char), check) for char in text]


def paste(text, check=True):
    """All the characters in one write, as a paste arrives."""
    return Stroke(text.encode(), model_escape(text), check, pasted=True)


def named_key(terminal, capability, model_name, check=True):
    """An extended key as the terminal's terminfo entry spells it."""
    return Stroke(terminal.capability_bytes(capability), f"<{model_name}>", check)


class Shown:
    """One screen of the model: characters, colours and cursor."""

    def __init__(self, data):
        self.rows = data["rows"]
        self.colours = data["colours"]
        self.cursor = tuple(data["cursor"])
        self.cursor_visible = data["cursor_visible"]
        self.beeps = data["beeps"]

    def char(self, row, column):
        return self.rows[row - 1][column - 1]

    def foreground(self, row, column):
        return int(self.colours[row - 1][2 * (column - 1)], 16)

    def background(self, row, column):
        return int(self.colours[row - 1][2 * (column - 1) + 1], 16)

    def line(self, row):
        return self.rows[row - 1]

    def text(self):
        return "\n".join(self.rows)

    def dump(self):
        return "\n".join(f"{row:2}|{self.line(row)}|" for row in range(1, len(self.rows) + 1))


class Model:
    """The model's run on the strokes' keys: the title screen (or, given a
    code, that warrior's sheet), the screen after each checked stroke, and
    how the run ended."""

    def __init__(self, tool, strokes, clock=MODEL_TIME, code=None):
        text = "".join(stroke.model + ("\\|" if stroke.check else "") for stroke in strokes)
        shown_first = ["--code", code] if code else []
        result = subprocess.run(
            [tool, "--time", clock, *shown_first, "--at", "marks"], input=text.encode(),
            capture_output=True, check=False,
        )
        if result.returncode != 0:
            raise Failure(f"the model failed: {result.stderr.decode(errors='replace')}")
        data = json.loads(result.stdout)
        self.wait_count = data["wait_count"]
        self.waits = {int(number): Shown(shown) for number, shown in data["waits"].items()}
        self.ending = data["end"]["how"]
        self.status = data["end"]["status"]
        self.final = Shown(data["end"]["shown"])
        self.title = self.waits[1]
        # A mark past the last wait follows the key that ended the run.
        checked = iter(self.shown_at(mark) for mark in data["marks"])
        self.after = [next(checked) if stroke.check else None for stroke in strokes]

    def shown_at(self, wait):
        return self.waits[wait] if wait <= self.wait_count else self.final


def screen_problems(screen, cursor, shown, compare_cursor=True):
    """How the captured screen and cursor differ from the model's screen.
    Rows 1 to 24 are compared cell by cell: character, background, and the
    foreground of every cell but blanks (terminals report erased cells with
    the default foreground). Row 25, which the program never paints, must
    be empty, and the cursor must be shown where the model has it."""
    problems = []
    for row in range(1, TEXT_ROWS + 1):
        for column in range(1, COLUMNS + 1):
            problem = _cell_problem(screen.cell(row, column), shown, row, column)
            if problem:
                problems.append(f"row {row} column {column}: {problem}")
                break
        if len(problems) >= 3:
            break
    if len(screen.rows) > TEXT_ROWS + 1 and any(screen.rows[TEXT_ROWS + 1 :]):
        problems.append(f"{len(screen.rows)} rows captured")
    if screen.line(TEXT_ROWS + 1).strip("".join(BLANKS)):
        problems.append(f"row 25 holds {screen.line(TEXT_ROWS + 1)!r}")
    if compare_cursor:
        problems += _cursor_problems(cursor, shown)
    return problems


def _cell_problem(cell, shown, row, column):
    expected = shown.char(row, column)
    if cell.char != expected and not (cell.char in BLANKS and expected in BLANKS):
        return f"reads {cell.char!r}, the model {expected!r}"
    if cell.pc_background() != shown.background(row, column):
        return f"background {cell.pc_background()}, the model {shown.background(row, column)}"
    if expected not in BLANKS and cell.pc_foreground() != shown.foreground(row, column):
        return (f"{expected!r} in foreground {cell.pc_foreground()}, "
                f"the model {shown.foreground(row, column)}")
    return None


def _cursor_problems(cursor, shown):
    row, column, visible = cursor
    if visible != shown.cursor_visible:
        return [f"cursor {'shown' if visible else 'hidden'}, the model's "
                f"{'shown' if shown.cursor_visible else 'hidden'}"]
    # A pending wrap leaves the console's cursor in column 81: the
    # terminal shows it on column 80.
    expected = (shown.cursor[0], min(shown.cursor[1], COLUMNS))
    if visible and (row, column) != expected:
        return [f"cursor at {(row, column)}, the model's at {expected}"]
    return []


def wait_for_shown(terminal, shown, what, timeout=10.0):
    """Captures until the pane shows the model's screen; fails with both
    screens when the deadline passes."""
    deadline = time.monotonic() + timeout
    while True:
        screen = terminal.capture()
        problems = screen_problems(screen, terminal.cursor(), shown)
        if not problems:
            return screen
        if time.monotonic() > deadline:
            raise Failure(
                f"{what}: " + "; ".join(problems) + "\nterminal:\n" + screen.dump()
                + "\nmodel:\n" + shown.dump()
            )
        time.sleep(0.02)


def replay(terminal, model, strokes, what, first=0, last=None):
    """Sends strokes[first:last], each followed, when checked, by the wait
    for the model's screen after it. Returns the number of screens compared."""
    compared = 0
    last = len(strokes) if last is None else last
    for number in range(first, last):
        stroke = strokes[number]
        stroke.send(terminal)
        if stroke.check:
            wait_for_shown(terminal, model.after[number], f"{what}, after stroke {number + 1} "
                           f"({stroke.model!r})")
            compared += 1
    return compared


def tool_arguments(argv, usage):
    """The program and the model tool from the command line."""
    if len(argv) != 3 or not os.access(argv[1], os.X_OK) or not os.access(argv[2], os.X_OK):
        raise SystemExit(f"usage: {usage} <path-to-guerrero> <path-to-guerrero_screen_model>")
    return argv[1], argv[2]
