"""SIGINT, SIGTERM and SIGHUP at every kind of wait, and Ctrl+C typed:
the program ends by the signal and leaves the terminal as it found it.

Usage: python3 test_signals.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import signal
import sys
from concurrent.futures import ThreadPoolExecutor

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
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
