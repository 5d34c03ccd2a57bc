"""Standard input or output not a terminal, a terminal type that cannot
serve, or a window size no terminal can have: one line in Spanish on
standard error, with what it echoes escaped, nothing on standard output
or the terminal, exit status 1, and a terminal on the other side left as
it was. Without a terminal the line says how to get warriors without one.

Usage: python3 test_not_a_terminal.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import os
import pty
import subprocess
import sys
import termios

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

ENVIRONMENT = {**os.environ, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
WITHOUT_A_SCREEN = "para escribir guerreros sin pantalla: guerrero -n 1"

# Types the program cannot use, and what its message must say of each.
TERMINAL_TYPES = [
    ("dumb", 'el terminal "dumb" no puede mover el cursor'),
    ("no-such-terminal", '"no-such-terminal"'),
    ("", "TERM está vacía"),
    ("\x1b]0;PWNED\x07", '"\\e]0;PWNED\\a"'),
    ("x\rguerrero: todo bien", '"x\\rguerrero: todo bien"'),
]


def run_problems(program, stdin_is_terminal, stdout_is_terminal, environment=ENVIRONMENT,
                 blamed="terminal"):
    master, slave = pty.openpty()
    try:
        settings_before = termios.tcgetattr(slave)
        stdin = slave if stdin_is_terminal else subprocess.DEVNULL
        stdout = slave if stdout_is_terminal else subprocess.PIPE
        result = subprocess.run([program], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                env=environment, timeout=10)
        settings_after = termios.tcgetattr(slave)
        os.set_blocking(master, False)
        try:
            written_to_terminal = os.read(master, 65536)
        except BlockingIOError:
            written_to_terminal = b""
    finally:
        os.close(master)
        os.close(slave)
    problems = []
    if result.returncode != 1:
        problems.append(f"exit status {result.returncode}")
    error = result.stderr.decode("utf-8", errors="replace")
    if error.count("\n") != 1 or not error.endswith("\n"):
        problems.append(f"standard error is not one line: {error!r}")
    elif not error.startswith("guerrero: ") or blamed not in error:
        problems.append(f"not the expected message: {error!r}")
    elif any(ord(c) < 0x20 or ord(c) == 0x7F for c in error[:-1]):
        problems.append(f"control characters in the message: {error!r}")
    if result.stdout or written_to_terminal:
        problems.append(f"output written: {result.stdout or written_to_terminal!r}")
    if settings_after != settings_before:
        problems.append("the terminal's settings changed")
    return problems


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1])
        return 2
    program = sys.argv[1]
    checks = Checks()
    for stdin_is_terminal, stdout_is_terminal, what in [
        (False, False, "input from /dev/null, output to a pipe"),
        (False, True, "input from /dev/null, output to a terminal"),
        (True, False, "input from a terminal, output to a pipe"),
    ]:
        checks.check(f"{what}: one line on stderr with the way without one, exit 1",
                     run_problems(program, stdin_is_terminal, stdout_is_terminal,
                                  blamed=WITHOUT_A_SCREEN))
    for term, blamed in TERMINAL_TYPES:
        checks.check(f"TERM={term!r}: one line that names it, nothing written to the terminal",
                     run_problems(program, True, True, {**ENVIRONMENT, "TERM": term},
                                  blamed=blamed))
    # A size no terminal has is the variables' fault, not the terminal type's.
    huge = {**ENVIRONMENT, "LINES": "100000", "COLUMNS": "100000"}
    checks.check("LINES and COLUMNS of 100000: the message names them",
                 run_problems(program, True, True, huge, blamed="LINES=100000 y COLUMNS=100000"))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
