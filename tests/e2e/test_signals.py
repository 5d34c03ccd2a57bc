"""SIGINT, SIGTERM and SIGHUP at every kind of wait, and Ctrl+C typed:
the program ends by the signal and leaves the terminal as it found it.
Ctrl+Z typed: the program stops with the terminal as it found it, and
once continued shows its screen again and still ends by a signal.

Usage: python3 test_signals.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import Model, frozen_time, keys, replay, tool_arguments, wait_for_shown
from terminal_harness import Checks, Failure, TmuxTerminal, signal_status, skip_without_tmux

# Where the program waits, and the keys that take it there.
PLACES = {
    "the title screen": "",
    "the level prompt, a line half typed": "\r1",
    "the race menu": "\r5\r",
    "the sex menu": "\r5\r2",
    "a sheet": " ",
}
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]


def stop_problems(program, tool, typed, stop):
    """Takes the program to its wait, stops it with `stop(terminal)`, and
    tells what went wrong; the signal `stop` returns must end it."""
    strokes = keys(typed)
    model = Model(tool, strokes)
    with TmuxTerminal(program, program_env=frozen_time()) as terminal:
        try:
            wait_for_shown(terminal, model.title, "the title screen")
            replay(terminal, model, strokes, "on the way")
            signal_number = stop(terminal)
            outcome = terminal.wait_for_exit()
        except Failure as failure:
            return [str(failure)]
        problems = []
        if outcome.status != signal_status(signal_number):
            problems.append(f"exit status {outcome.status}, not {signal_status(signal_number)}")
        if outcome.stty_before != outcome.stty_after:
            problems.append(f"stty -g {outcome.stty_before} became {outcome.stty_after}")
        if terminal.display("#{alternate_on}") != "0":
            problems.append("still on the alternate screen")
        if terminal.display("#{cursor_flag}") != "1":
            problems.append("the cursor is hidden")
        screen = terminal.capture()
        if any(screen.line(row).strip() for row in range(1, 26)):
            problems.append("the normal screen is not as it was (blank)\n" + screen.dump())
        if outcome.stderr:
            problems.append(f"standard error: {outcome.stderr!r}")
        return problems


# Ctrl+Z stops only a job whose shell is there to take the terminal back:
# tmux's pane is a session of its own, whose one process group no other
# group watches, so the program runs as the foreground job of a shell with
# job control, which continues it once the test says so.
JOB_SHELL = """#!/bin/bash
# Job control works on the terminal that standard error is.
exec 2>/dev/tty
set -m
"$GUERRERO"
[ $? -eq 148 ] || exit 99
read -r _ < "$GO_ON"
fg
"""


def process_state(pid):
    return open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[0]


def pane_mode(terminal):
    with open(terminal.display("#{pane_tty}")) as pane:
        return subprocess.run(["stty", "-g"], stdin=pane, capture_output=True,
                              text=True).stdout.strip()


def wait_for(condition, failure, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(failure)
        time.sleep(0.02)


def job_pid(terminal):
    """The program's pid: the one child of the job shell."""
    pid_file = terminal.directory / "pid"
    wait_for(pid_file.exists, "the job shell did not start")
    shell = int(pid_file.read_text())
    children = Path(f"/proc/{shell}/task/{shell}/children")
    wait_for(lambda: children.read_text().split(), "the program did not start")
    return int(children.read_text().split()[0])


def stop_and_go_on_problems(program, tool, typed):
    """Ctrl+Z at a wait, then the shell's fg."""
    strokes = keys(typed)
    model = Model(tool, strokes)
    with tempfile.TemporaryDirectory() as directory:
        shell = Path(directory, "job.sh")
        shell.write_text(JOB_SHELL)
        shell.chmod(0o755)
        go_on = Path(directory, "go-on")
        os.mkfifo(go_on)
        env = {**frozen_time(), "GUERRERO": os.path.abspath(program), "GO_ON": str(go_on)}
        with TmuxTerminal(str(shell), program_env=env) as terminal:
            try:
                wait_for_shown(terminal, model.title, "the title screen")
                replay(terminal, model, strokes, "on the way")
                pid = job_pid(terminal)
                mode_before = (terminal.directory / "stty_before").read_text().strip()
                terminal.send_bytes(b"\x1a")
                wait_for(lambda: process_state(pid) == "T", "the program did not stop")
                problems = []
                if pane_mode(terminal) != mode_before:
                    problems.append("stopped with the program's terminal mode")
                if terminal.display("#{alternate_on}") != "0":
                    problems.append("stopped on the alternate screen")
                go_on.write_text("\n")
                shown = model.after[-1] if strokes else model.title
                wait_for_shown(terminal, shown, "the screen once it went on")
                os.kill(pid, signal.SIGTERM)
                outcome = terminal.wait_for_exit()
            except Failure as failure:
                return [str(failure)]
    if outcome.status != signal_status(signal.SIGTERM):
        problems.append(f"exit status {outcome.status} after SIGTERM")
    return problems


def send(signal_number):
    def stop(terminal):
        terminal.send_signal(signal_number)
        return signal_number
    return stop


def type_ctrl_c(terminal):
    terminal.send_bytes(b"\x03")
    return signal.SIGINT


def main():
    skip_without_tmux()
    program, tool = tool_arguments(sys.argv, "test_signals.py")
    cases = [
        (f"{signal.Signals(number).name} at {place}", typed, send(number))
        for place, typed in PLACES.items()
        for number in SIGNALS
    ]
    cases += [("Ctrl+C typed in the level prompt", "\r12", type_ctrl_c),
              ("Ctrl+C typed on a sheet", " ", type_ctrl_c)]
    checks = Checks()
    # Each case has a tmux server of its own: run a few at once.
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = pool.map(lambda case: stop_problems(program, tool, case[1], case[2]), cases)
        for (what, _, _), problems in zip(cases, results):
            checks.check(f"{what}: ends by the signal, terminal as before", problems)
        stopping = [(place, typed) for place, typed in PLACES.items()]
        results = pool.map(lambda case: stop_and_go_on_problems(program, tool, case[1]), stopping)
        for (place, _), problems in zip(stopping, results):
            checks.check(f"Ctrl+Z at {place}: stops with the terminal as before, then goes on",
                         problems)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
