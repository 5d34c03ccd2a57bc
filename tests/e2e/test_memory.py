"""Ten thousand warriors in one run: the resident size after 10,000 is that
after 100, within a small margin, and a program built with AddressSanitizer
ends with a leak check that finds nothing.

The spaces go in chunks that fit the terminal's input queue; a chunk has
been taken when that queue is empty and the screen has stopped changing.

Usage: python3 test_memory.py <path-to-guerrero> [ignored...]
"""

import fcntl
import os
import shutil
import struct
import sys
import tempfile
import termios
import time
from pathlib import Path

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux

FIRST_COUNT = 100
TOTAL_COUNT = 10_000
CHUNK = 1000  # below the 4095 bytes a terminal's input queue holds
MARGIN_KIB = 1024
CHUNK_DEADLINE = 90.0

TITLE = "Korvandel"
SHEET = "Categoria: Guerrero"


def shows(text):
    """A wait_for check: the text stands on some row of the screen."""
    def problems(screen):
        rows = [screen.line(row) for row in range(1, 26)]
        return [] if any(text in row for row in rows) else [f"{text!r} is not on the screen"]
    return problems


def resident_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    raise Failure(f"no VmRSS for pid {pid}")


class InputQueue:
    """The bytes waiting in the program's terminal, read through its own
    standard input, which is the pane's terminal."""

    def __init__(self, pid):
        self.descriptor = os.open(f"/proc/{pid}/fd/0", os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)

    def waiting(self):
        count = fcntl.ioctl(self.descriptor, termios.FIONREAD, struct.pack("i", 0))
        return struct.unpack("i", count)[0]

    def close(self):
        os.close(self.descriptor)


def chunks(total):
    while total > 0:
        yield min(CHUNK, total)
        total -= CHUNK


def send_spaces(terminal, queue, count):
    """Sends the spaces and returns once the program has taken them all."""
    terminal.send_text(" " * count)
    deadline = time.monotonic() + CHUNK_DEADLINE
    previous = None
    while time.monotonic() < deadline:
        time.sleep(0.2)
        screen = terminal.capture()
        if queue.waiting() == 0 and screen.rows == previous:
            if shows(SHEET)(screen):
                raise Failure("the screen settled on something other than a sheet:\n"
                              + screen.dump())
            return
        previous = screen.rows
    raise Failure(f"{count} spaces were not taken within {CHUNK_DEADLINE:.0f} s "
                  f"({queue.waiting()} bytes still waiting)")


def is_sanitized(program):
    return b"__asan_init" in Path(program).read_bytes()


def leak_check_problems(log_directory):
    """What the sanitizer logs say: (problems, note)."""
    logs = [path.read_text(errors="replace") for path in sorted(log_directory.glob("asan.*"))]
    text = "\n".join(logs)
    if "LeakSanitizer has encountered a fatal error" in text or "does not work under ptrace" in text:
        return [], "LeakSanitizer cannot run in this environment:\n" + text
    if "ERROR:" in text or "runtime error:" in text:
        return [text], None
    # With log_threads the check lists the threads it scans: proof that it ran.
    if "Processing thread" not in text:
        return ["LeakSanitizer did not run at exit (no trace of its check)"], None
    return [], None


def measure(terminal, checks):
    """Makes the warriors, checks the resident size, then ends the program
    with "E", which lets a sanitized build run its leak check."""
    terminal.wait_for(shows(TITLE), "the title screen")
    pid = terminal.program_pid()
    queue = InputQueue(pid)
    try:
        send_spaces(terminal, queue, FIRST_COUNT)
        after_first = resident_kib(pid)
        for count in chunks(TOTAL_COUNT - FIRST_COUNT):
            send_spaces(terminal, queue, count)
        after_total = resident_kib(pid)
    finally:
        queue.close()
    growth = after_total - after_first
    print(f"resident size after {FIRST_COUNT} warriors: {after_first} KiB; "
          f"after {TOTAL_COUNT}: {after_total} KiB ({growth:+d} KiB)")
    checks.check(f"the resident size grew by at most {MARGIN_KIB} KiB",
                 [] if growth <= MARGIN_KIB else [f"it grew by {growth} KiB"])
    terminal.send_text("E")
    outcome = terminal.wait_for_exit()
    checks.check("E ends the program with status 0",
                 [] if outcome.status == 0 else [f"status {outcome.status}"])
    checks.check("nothing on standard error", [] if not outcome.stderr else [repr(outcome.stderr)])


def main():
    skip_without_tmux()
    if len(sys.argv) < 2:
        print("usage: test_memory.py <path-to-guerrero>")
        return 2
    program = sys.argv[1]
    checks = Checks()
    log_directory = Path(tempfile.mkdtemp(prefix="guerrero-asan-"))
    # Sanitizer reports go to files of their own, apart from the program's
    # standard error.
    environment = {
        "ASAN_OPTIONS": f"detect_leaks=1:log_path={log_directory}/asan",
        "LSAN_OPTIONS": "log_threads=1",
    }
    try:
        with TmuxTerminal(program, env=environment) as terminal:
            try:
                measure(terminal, checks)
            except Failure as failure:
                checks.check("10,000 warriors in one run", [str(failure)])
                return checks.exit_code()
        if not is_sanitized(program):
            print("leak check: skipped, the program is not built with AddressSanitizer "
                  "(the sanitizer run of the suite makes it)")
        else:
            problems, note = leak_check_problems(log_directory)
            if note:
                print(f"leak check: NOT RUN. {note}")
            else:
                checks.check("LeakSanitizer ran at exit and found no leak", problems)
    finally:
        shutil.rmtree(log_directory, ignore_errors=True)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
