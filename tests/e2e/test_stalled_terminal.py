"""A terminal whose output nobody reads any more (a frozen ssh link): the
program's writes to it cannot go through, yet each ending signal still
ends it within a second, by that signal, with the terminal's mode as it
was before the program started.

The program runs on a pseudo-terminal of the test's own, which is sent
300 spaces, one warrior and one full screen each, and never read.

Usage: python3 test_stalled_terminal.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import fcntl
import os
import pty
import resource
import signal
import struct
import subprocess
import sys
import termios
import time

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

ENDING_DEADLINE = 1.0
STALL_DEADLINE = 10.0
SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT]


def waiting_input(slave):
    count = fcntl.ioctl(slave, termios.FIONREAD, struct.pack("i", 0))
    return struct.unpack("i", count)[0]


def process_state(pid):
    return open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[0]


def wait_until_stalled(process, slave):
    """Returns once the program sleeps with keys left unread: its output
    is full and it takes no more keys."""
    deadline = time.monotonic() + STALL_DEADLINE
    previous = None
    while time.monotonic() < deadline:
        waiting = waiting_input(slave)
        if waiting > 0 and waiting == previous and process_state(process.pid) == "S":
            return True
        previous = waiting
        time.sleep(0.1)
    return False


def stalled_problems(program, signal_number):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    mode_before = termios.tcgetattr(slave)
    process = subprocess.Popen(
        [program], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
        env={**os.environ, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"},
        preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    problems = []
    try:
        os.write(master, b" " * 300)
        if not wait_until_stalled(process, slave):
            return ["the output never stalled: is the terminal being read?"]
        sent = time.monotonic()
        process.send_signal(signal_number)
        try:
            status = process.wait(timeout=ENDING_DEADLINE)
            print(f"     ended {(time.monotonic() - sent) * 1000:.0f} ms after the signal")
        except subprocess.TimeoutExpired:
            return [f"still running {ENDING_DEADLINE} s after the signal"]
        if status != -signal_number:
            problems.append(f"status {status}, not ended by {signal_number.name}")
        if termios.tcgetattr(slave) != mode_before:
            problems.append("the terminal's mode was not given back")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)
        os.close(slave)
    return problems


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1])
        return 2
    program = sys.argv[1]
    checks = Checks()
    for signal_number in SIGNALS:
        checks.check(f"{signal_number.name} with the output stalled: ends within a second",
                     stalled_problems(program, signal_number))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
