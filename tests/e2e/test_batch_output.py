"""The batch's output where it can fail or be watched: help, version and
warriors written to a full disk or a closed standard output fail with
the system's reason; a long batch shows its progress on a terminal's
standard error, and nothing when standard error is not a terminal.

Usage: python3 test_batch_output.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import fcntl
import os
import pty
import struct
import subprocess
import sys
import termios

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

REASONS = {"/dev/full": "No space left on device", "closed": "Bad file descriptor"}


def run_with_stdout(program, arguments, stdout):
    """Runs with standard output into /dev/full or closed."""
    if stdout == "closed":
        return subprocess.run([program, *arguments], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, pass_fds=(), timeout=60,
                              preexec_fn=lambda: os.close(1))
    with open(stdout, "wb") as target:
        return subprocess.run([program, *arguments], stdout=target, stderr=subprocess.PIPE,
                              timeout=60)


def failure_problems(result, reason):
    error = result.stderr.decode()
    problems = [] if result.returncode == 1 else [f"exit status {result.returncode}"]
    if error != f"guerrero: no se pudo escribir la salida: {reason}\n":
        problems.append(f"stderr {error!r}")
    return problems


def progress_on_terminal(program, count, columns=80):
    """What a batch writes on a terminal standing for standard error."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, columns, 0, 0))
    result = subprocess.run([program, "-n", str(count), "--seed", "1"], stdout=subprocess.DEVNULL,
                            stderr=slave, timeout=120)
    os.close(slave)
    written = b""
    try:
        while chunk := os.read(master, 65536):
            written += chunk
    except OSError:
        pass
    os.close(master)
    return result.returncode, written.decode()


def narrow_progress_problems(status, written, columns):
    """Each rewrite of the line must end short of the last column, where
    the terminal would wrap it and leave it behind."""
    problems = [] if status == 0 else [f"status {status}"]
    if not written.endswith("\r\x1b[K"):
        problems.append(f"not erased at the end: {written[-40:]!r}")
    lines = [line.replace("\x1b[K", "") for line in written.split("\r")]
    shown = [line for line in lines if line]
    if not shown:
        problems.append("no progress shown")
    too_wide = [line for line in shown if len(line) >= columns or "\n" in line]
    if too_wide:
        problems.append(f"{len(too_wide)} lines too wide, such as {too_wide[0]!r}")
    return problems


def main():
    program = sys.argv[1]
    checks = Checks()
    for arguments in (["--help"], ["--version"], ["-n", "5", "--seed", "1"]):
        for stdout, reason in REASONS.items():
            result = run_with_stdout(program, arguments, stdout)
            checks.check(f"{' '.join(arguments)} with standard output {stdout}",
                         failure_problems(result, reason))

    status, written = progress_on_terminal(program, 300_000)
    checks.check("a long batch shows its progress on a terminal and erases it at the end",
                 [] if status == 0 and "\rguerrero: 16384 de 300000 guerreros" in written
                 and written.endswith("\r\x1b[K") else [f"status {status}, wrote {written[-120:]!r}"])
    for columns in (40, 30, 20, 10):
        checks.check(f"on a terminal of {columns} columns the line is rewritten in place",
                     narrow_progress_problems(*progress_on_terminal(program, 300_000, columns),
                                              columns))
    status, written = progress_on_terminal(program, 1000)
    checks.check("a short batch shows none",
                 [] if status == 0 and written == "" else [f"wrote {written!r}"])
    piped = subprocess.run([program, "-n", "300000", "--seed", "1"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=120)
    checks.check("standard error into a pipe gets no progress",
                 [] if piped.returncode == 0 and piped.stderr == b"" else [repr(piped.stderr[:80])])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
