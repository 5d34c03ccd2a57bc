"""Resizing the terminal to 60x20 and back at the title screen, in the
level prompt with a line half typed and on a sheet: a notice while the
window is too small, then the same screen as before, and typing goes on
where it was. Keys typed while the notice shows are kept.

Usage: python3 test_resize.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import sys

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import Model, frozen_time, keys, replay, tool_arguments, wait_for_shown
from terminal_harness import COLUMNS, ROWS, Checks, Failure, TmuxTerminal, skip_without_tmux

NOTICE = "Amplía la ventana a 80x24 como mínimo (ahora 60x20)."


def notice_problems(screen, cursor):
    problems = []
    if screen.text(1, 1, len(NOTICE)) != NOTICE:
        problems.append(f"row 1 reads {screen.line(1).rstrip()!r}")
    written = [row for row in range(2, 21) if screen.line(row).strip()]
    if written:
        problems.append(f"rows {written} are written")
    if cursor[2]:
        problems.append("the cursor is shown")
    return problems


def wait_for_notice(terminal, what):
    terminal.wait_for(lambda screen: notice_problems(screen, terminal.cursor()), what)


def main():
    skip_without_tmux()
    program, tool = tool_arguments(sys.argv, "test_resize.py")
    # Title; Enter and "1"; "2" typed while small; the rest of the level, a
    # race and a sex; a sheet; another warrior.
    strokes = keys("\r1") + keys("2") + keys("\r11") + keys(" ")
    typed_while_small = 2
    model = Model(tool, strokes)
    checks = Checks()
    with TmuxTerminal(program, program_env=frozen_time()) as terminal:

        def small_and_back(shown, what, keys_while_small=0, first=0):
            terminal.resize(60, 20)
            wait_for_notice(terminal, f"{what}: the notice at 60x20")
            for stroke in strokes[first:first + keys_while_small]:
                stroke.send(terminal)
            terminal.resize(COLUMNS, ROWS)
            wait_for_shown(terminal, shown, f"{what}: back at 80x25")

        try:
            wait_for_shown(terminal, model.title, "the title screen")
            small_and_back(model.title, "the title screen")
            checks.check("the title screen: a notice at 60x20, then the same screen", [])

            replay(terminal, model, strokes, "the dialog", 0, 2)
            small_and_back(model.after[typed_while_small], "the level prompt", 1, 2)
            checks.check("the level prompt: a notice at 60x20, the key typed meanwhile kept, "
                         "then the same line and cursor", [])

            sheet = len(strokes) - 2
            replay(terminal, model, strokes, "the dialog goes on", 3, sheet + 1)
            checks.check("typing goes on in the dialog up to the sheet", [])
            small_and_back(model.after[sheet], "the sheet")
            checks.check("the sheet: a notice at 60x20, then the same sheet", [])

            terminal.resize(COLUMNS, ROWS - 1)
            wait_for_shown(terminal, model.after[sheet], "the sheet at 80x24")
            checks.check("the sheet whole at 80x24, the smallest size that holds it", [])
            terminal.resize(COLUMNS, ROWS)

            replay(terminal, model, strokes, "the next warrior", sheet + 1)
            checks.check("the next key makes the next warrior", [])
        except Failure as failure:
            checks.check("resizing", [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
