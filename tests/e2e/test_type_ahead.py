"""Type-ahead: 200 spaces arriving at once give 200 warriors in turn, and
the last sheet is the model's 200th; no key is lost.

With the clock frozen, the reseed at every warrior makes the sheets repeat
after a while, so a loss of a whole cycle of keys would go unseen. The
clock chosen here has a long cycle; the test prints the smallest loss the
last sheet would not reveal.

Usage: python3 test_type_ahead.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import sys

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import Model, frozen_time, keys, paste, tool_arguments, wait_for_shown
from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux

WARRIORS = 200
CLOCK = "10:00:28.11"
DEADLINE = 60.0


def smallest_unseen_loss(model):
    """The fewest lost keys after which the last sheet would still look right."""
    sheets = [model.title] + model.after
    last = sheets[WARRIORS]
    for lost in range(1, WARRIORS + 1):
        earlier = sheets[WARRIORS - lost]
        if (earlier.rows, earlier.colours) == (last.rows, last.colours):
            return lost
    return None


def main():
    skip_without_tmux()
    program, tool = tool_arguments(sys.argv, "test_type_ahead.py")
    model = Model(tool, keys(" " * WARRIORS), clock=CLOCK)
    checks = Checks()
    unseen = smallest_unseen_loss(model)
    print(f"note: a loss of fewer than {unseen or WARRIORS} keys shows on the last sheet")
    with TmuxTerminal(program, program_env=frozen_time(CLOCK)) as terminal:
        try:
            wait_for_shown(terminal, model.title, "the title screen")
            paste(" " * WARRIORS).send(terminal)
            wait_for_shown(terminal, model.after[-1], f"after {WARRIORS} spaces at once",
                           timeout=DEADLINE)
            checks.check(f"{WARRIORS} spaces at once: the last sheet is the model's "
                         f"{WARRIORS}th", [])
        except Failure as failure:
            checks.check(f"{WARRIORS} spaces at once", [str(failure)])
            return checks.exit_code()
        keys("E")[0].send(terminal)
        outcome = terminal.wait_for_exit()
        checks.check("E after them ends the program with status 0",
                     [] if outcome.status == 0 else [f"status {outcome.status}"])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
