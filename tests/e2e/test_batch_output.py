"""The batch's output where it can fail or be watched: help, version and
warriors written to a full disk or a closed standard output fail with
the system's reason; a long batch shows its progress on a terminal's
standard error, and nothing when standard error is not a terminal.

Usage: python3 test_batch_output.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import os
import pty
import subprocess
import sys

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


def progress_on_terminal(program, count):
    """What a batch writes on a terminal standing for standard error."""
    master, slave = pty.openpty()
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
