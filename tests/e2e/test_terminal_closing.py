"""The terminal closing under the program, at every kind of wait: the
program ends within a second and spends no CPU on the way.

The program runs on a pseudo-terminal of the test's own, so that the test
can close it and learn from the kernel exactly how much CPU the program
used after that. With SIGHUP at its default the hangup signal may end the
program; with SIGHUP ignored (as under nohup) only the end of input can.

Usage: python3 test_terminal_closing.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

ENDING_DEADLINE = 1.0
# Ten clock ticks: a program that spins for the second it is given uses a hundred.
CPU_AFTER_CLOSING_LIMIT = 0.1
CLOCK_TICK = 1.0 / os.sysconf("SC_CLK_TCK")

# Where the program waits: the keys that take it there, and a text it
# paints once it is there.
PLACES = {
    "the title screen": [(b"", "Korvandel")],
    "the level prompt, a line half typed": [(b"\r", "Introduce el nivel"), (b"1", "1")],
    "the race menu": [(b"\r", "Introduce el nivel"), (b"5\r", "(RAZA)")],
    "a sheet": [(b" ", "Categoria")],
}


class PtyRun:
    """The program on a fresh pseudo-terminal of 80x25."""

    def __init__(self, program, ignore_hangup):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            self._start(program, ignore_hangup)
        self.output = b""

    @staticmethod
    def _start(program, ignore_hangup):
        try:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            if ignore_hangup:
                signal.signal(signal.SIGHUP, signal.SIG_IGN)
            os.execve(program, [program], {**os.environ, "TERM": "xterm-256color",
                                            "LC_ALL": "C.UTF-8"})
        finally:
            os._exit(127)

    def expect(self, text, timeout=10.0):
        """Reads the program's output until `text` has appeared in it."""
        wanted = text.encode()
        deadline = time.monotonic() + timeout
        while wanted not in self.output:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{text!r} never appeared")
            if select.select([self.master], [], [], 0.05)[0]:
                self.output += os.read(self.master, 65536)
        self.output = b""

    def send(self, data):
        os.write(self.master, data)

    def cpu_seconds(self):
        fields = open(f"/proc/{self.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * CLOCK_TICK

    def close_and_wait(self):
        """Closes the terminal; returns the seconds until the program
        ended, its wait status and the CPU seconds it used after the close,
        or None for the time when it outlived the deadline."""
        cpu_before = self.cpu_seconds()
        closed = time.monotonic()
        os.close(self.master)
        while True:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            elapsed = time.monotonic() - closed
            if pid:
                return elapsed, status, usage.ru_utime + usage.ru_stime - cpu_before
            if elapsed > ENDING_DEADLINE:
                cpu_after = self.cpu_seconds() - cpu_before
                os.kill(self.pid, signal.SIGKILL)
                os.wait4(self.pid, 0)
                return None, None, cpu_after
            time.sleep(0.01)


def closing_problems(program, steps, ignore_hangup):
    run = PtyRun(program, ignore_hangup)
    try:
        for keys, painted in steps:
            run.send(keys)
            run.expect(painted)
    except TimeoutError as error:
        os.kill(run.pid, signal.SIGKILL)
        os.wait4(run.pid, 0)
        return [str(error)]
    elapsed, status, cpu = run.close_and_wait()
    problems = []
    if elapsed is None:
        problems.append(f"still running {ENDING_DEADLINE} s after the terminal closed")
    elif ignore_hangup and status != 0:
        problems.append(f"wait status {status:#x}, not a plain exit with status 0")
    elif not ignore_hangup and status != 0 and not (
        os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGHUP
    ):
        problems.append(f"wait status {status:#x}, neither status 0 nor SIGHUP")
    if cpu > CPU_AFTER_CLOSING_LIMIT:
        problems.append(f"{cpu:.2f} s of CPU after the terminal closed")
    if elapsed is not None:
        print(f"     ended {elapsed * 1000:.0f} ms after the close, {cpu:.2f} s of CPU")
    return problems


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1])
        return 2
    program = sys.argv[1]
    checks = Checks()
    for place, steps in PLACES.items():
        for ignore_hangup in (False, True):
            hangup = "SIGHUP ignored" if ignore_hangup else "SIGHUP at its default"
            checks.check(f"the terminal closes at {place}, {hangup}",
                         closing_problems(program, steps, ignore_hangup))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
