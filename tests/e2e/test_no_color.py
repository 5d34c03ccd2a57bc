"""NO_COLOR set and not empty: the screen keeps the terminal's own colours,
with bright texts in bold and texts on a coloured ground in reverse, as on
a monochrome terminal; empty, it changes nothing. A batch asked for ANSI
by name keeps its colours.

Usage: python3 test_no_color.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import os
import subprocess
import sys

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import frozen_time
from terminal_harness import Checks, TmuxTerminal, skip_without_tmux

SGR_REVERSE = "\x1b[7m"


def title_and_sheet(terminal):
    title = terminal.wait_for(
        lambda screen: [] if any("Korvandel" in screen.line(row) for row in range(1, 26))
        else ["no title"], "the title screen")
    terminal.send_text(" ")
    sheet = terminal.wait_for(
        lambda screen: [] if "GAC0:" in screen.line(12) else ["no sheet"], "the sheet")
    return [title, sheet]


def coloured_cells(screens):
    return sum(1 for screen in screens for row in screen.rows for cell in row
               if cell.foreground is not None or cell.background is not None)


def bold_cells(screens):
    return sum(1 for screen in screens for row in screen.rows for cell in row
               if cell.bold and cell.char != " ")


def screen_problems(program, no_color, want_colours):
    env = {**frozen_time(), "NO_COLOR": no_color}
    with TmuxTerminal(program, program_env=env) as terminal:
        screens = title_and_sheet(terminal)
        raw = terminal.tmux("capture-pane", "-p", "-e", "-t", terminal.SESSION)
    coloured = coloured_cells(screens)
    if want_colours:
        return [] if coloured > 0 else ["no cell in colour"]
    problems = [] if coloured == 0 else [f"{coloured} cells in colour"]
    if bold_cells(screens) == 0:
        problems.append("no bright text in bold")
    if SGR_REVERSE not in raw:
        problems.append("no text on a coloured ground in reverse")
    return problems


def main():
    skip_without_tmux()
    program = sys.argv[1]
    checks = Checks()
    checks.check("NO_COLOR=1: the terminal's own colours, bold and reverse where texts stand out",
                 screen_problems(program, "1", want_colours=False))
    checks.check("NO_COLOR empty: the screen in colour",
                 screen_problems(program, "", want_colours=True))
    batch = subprocess.run([program, "-n", "1", "--seed", "1", "--format", "ansi"],
                           capture_output=True, env={**os.environ, "NO_COLOR": "1"}, timeout=10)
    checks.check("NO_COLOR=1 with --format ansi: still in colour",
                 [] if b"\x1b[" in batch.stdout else [f"wrote {batch.stdout[:80]!r}"])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
