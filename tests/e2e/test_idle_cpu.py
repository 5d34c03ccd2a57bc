"""What the program costs while it waits for a key: under 1 % of one core
at the title screen, on a sheet, in the level prompt and in both menus.

The five waits run side by side, one program each, and are measured over
the same 5 seconds from the kernel's count of the program's CPU time.

Usage: python3 test_idle_cpu.py <path-to-guerrero> [ignored...]
"""

import contextlib
import os
import sys
import time
from pathlib import Path

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux

MEASURED_SECONDS = 5.0
LIMIT_PERCENT = 1.0

TITLE = "Korvandel"
SHEET = "Categoria: Guerrero"
LEVEL_PROMPT = "Introduce el nivel de tu guerrero(0-18):"
RACE_MENU = "(RAZA) 1.Humano"
SEX_MENU = "(SEXO) 1.Varon"

# Each wait: the keys that lead there from the start, each with the text
# that shows it has been taken.
WAITS = {
    "title screen": [],
    "character sheet": [("text", " ", SHEET)],
    "level prompt": [("key", "Enter", LEVEL_PROMPT)],
    "race menu": [("key", "Enter", LEVEL_PROMPT), ("text", "5", None),
                  ("key", "Enter", RACE_MENU)],
    "sex menu": [("key", "Enter", LEVEL_PROMPT), ("text", "5", None),
                 ("key", "Enter", RACE_MENU), ("text", "1", SEX_MENU)],
}


def shows(text):
    """A wait_for check: the text stands on some row of the screen."""
    def problems(screen):
        rows = [screen.line(row) for row in range(1, 26)]
        return [] if any(text in row for row in rows) else [f"{text!r} is not on the screen"]
    return problems


def cpu_ticks(pid):
    """User plus system time of the process in clock ticks. The command
    name in parentheses may hold blanks, so fields count from the last ')'."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    state, utime, stime = fields[0], int(fields[11]), int(fields[12])
    if state in ("Z", "X"):
        raise Failure(f"the program (pid {pid}) has ended")
    return utime + stime


def bring_to(terminal, steps):
    terminal.wait_for(shows(TITLE), "the title screen")
    for kind, keys, expected in steps:
        if kind == "key":
            terminal.send_key(keys)
        else:
            terminal.send_text(keys)
        if expected is not None:
            terminal.wait_for(shows(expected), f"the screen after {keys!r}")
    terminal.wait_until_stable()


def main():
    skip_without_tmux()
    if len(sys.argv) < 2:
        print("usage: test_idle_cpu.py <path-to-guerrero>")
        return 2
    checks = Checks()
    ticks_per_second = os.sysconf("SC_CLK_TCK")
    with contextlib.ExitStack() as stack:
        terminals = {
            name: stack.enter_context(TmuxTerminal(sys.argv[1])) for name in WAITS
        }
        try:
            for name, terminal in terminals.items():
                bring_to(terminal, WAITS[name])
            pids = {name: terminal.program_pid() for name, terminal in terminals.items()}
            started = time.monotonic()
            before = {name: cpu_ticks(pid) for name, pid in pids.items()}
            time.sleep(MEASURED_SECONDS)
            after = {name: cpu_ticks(pid) for name, pid in pids.items()}
            elapsed = time.monotonic() - started
        except Failure as failure:
            checks.check("the programs reach their waits", [str(failure)])
            return checks.exit_code()
        for name, terminal in terminals.items():
            ticks = after[name] - before[name]
            percent = 100.0 * ticks / ticks_per_second / elapsed
            print(f"{name}: {percent:.2f} % of one core ({ticks} ticks of "
                  f"1/{ticks_per_second} s in {elapsed:.1f} s)")
            checks.check(f"{name}: below {LIMIT_PERCENT} % of one core while waiting",
                         [] if percent < LIMIT_PERCENT else [f"{percent:.2f} %"])
            still_there = shows(WAITS[name][-1][2] if WAITS[name] else TITLE)
            checks.check(f"{name}: still waiting on the same screen",
                         still_there(terminal.capture()))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
