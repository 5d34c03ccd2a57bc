"""Bad and heavy input at the level prompt: long pastes, control
characters, escape sequences, letters beyond ASCII and numbers at the edges
of the number rules. Every screen equals the model's, the answers are the
ones the number rules give, and nothing leaves the 25 rows.

Usage: python3 test_bad_input.py <path-to-guerrero> <path-to-guerrero_screen_model>
"""

import sys

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import (
    Model, Stroke, frozen_time, keys, model_escape, paste, replay, tool_arguments,
    wait_for_shown,
)
from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux

REDO = "redo"
OVERFLOW = "overflow"

# Ctrl+C, Ctrl+\ and Ctrl+Z are the terminal's signal keys, and Enter
# (Ctrl+M, Ctrl+J) ends the line; every other control character is a key.
SIGNAL_KEYS = {0x03, 0x1C, 0x1A}
CONTROLS = "".join(chr(code) for code in [*range(0x00, 0x20), 0x7F]
                   if code not in SIGNAL_KEYS | {0x0A, 0x0D})

# Sequences of the xterm-256color entry, as the model names their keys.
# Ctrl+Right is a key the program does not know, so it is no key at all;
# ESC [ 9 9 ~ is no key's sequence, so it arrives as Escape and four
# characters.
ESCAPE_SEQUENCES = [
    (b"\x1b[A", "<Up>"), (b"\x1b[B", "<Down>"), (b"\x1b[C", "<Right>"), (b"\x1b[D", "<Left>"),
    (b"\x1bOP", "<F1>"), (b"\x1b[15~", "<F5>"), (b"\x1b[3~", "<Del>"), (b"\x1b[1;5C", ""),
    (b"\x1b[99~", "\\e[99~"),
]

PASTED_TEXT = ("Guerrero de nivel 12, ñandú; " * 400)[:10_000]

# (what, the stroke of the typed line without Enter, the answer)
REJECTED = [
    ("a paste of 10,000 characters", paste(PASTED_TEXT), REDO),
    ("a paste of 10,000 digits", paste("9" * 10_000), OVERFLOW),
    ("control characters", Stroke(CONTROLS.encode() + b"x", model_escape(CONTROLS) + "x"), REDO),
    ("escape sequences", Stroke(b"".join(s for s, _ in ESCAPE_SEQUENCES) + b"x",
                                "".join(m for _, m in ESCAPE_SEQUENCES) + "x"), REDO),
    ("letters beyond ASCII, some outside the code page", paste("ñáéíóúüÑ€жé"), REDO),
    # A Latin-1 'ñ' and a sequence cut short: only the malformed bytes drop out.
    ("malformed UTF-8 among keys", Stroke(b"1\xf1\xe2\x822x", "12x"), REDO),
    ("a number of 40 digits", paste("1234567890" * 4), OVERFLOW),
    ("'1e39'", paste("1e39"), OVERFLOW),
]

# (typed line, the level row on the sheet that follows). A number too
# small for single precision is 0, not an overflow.
ACCEPTED = [
    ("-0", " Nivel: 0 "),
    (".5", " Nivel: .5 "),
    ("5.", " Nivel: 5 "),
    ("+7", " Nivel: 7 "),
    ("1e1", " Nivel: 10 "),
    ("5e-50", " Nivel: 0 "),
    ("  3  ", " Nivel: 3 "),
]


def answer_problems(shown, answer):
    """The rows above the new "? ": "Redo from start", and "Overflow" above
    it for a number too large."""
    row = shown.cursor[0]
    found = [shown.line(r).rstrip() for r in range(max(1, row - 2), row + 1)]
    expected = (["Overflow"] if answer == OVERFLOW else []) + ["Redo from start", "?"]
    return [] if found[-len(expected):] == expected else [f"the last rows read {found}"]


def level_problems(shown, level_row):
    return [] if any(level_row in row for row in shown.rows) else [f"no {level_row!r}"]


def build_strokes():
    """The strokes, and (index, what, problems_of) for chosen screens."""
    strokes = keys("\r")
    expectations = []
    for what, stroke, answer in REJECTED:
        strokes += [stroke] + keys("\r")
        expectations.append((len(strokes) - 1, f"{what}: {answer}",
                             lambda shown, answer=answer: answer_problems(shown, answer)))
    for number, (typed, level_row) in enumerate(ACCEPTED):
        strokes += (keys("\r") if number > 0 else []) + [paste(typed)] + keys("\r11")
        expectations.append((len(strokes) - 1, f"{typed!r} gives{level_row}",
                             lambda shown, row=level_row: level_problems(shown, row)))
    return strokes + keys("E"), expectations


def main():
    skip_without_tmux()
    program, tool = tool_arguments(sys.argv, "test_bad_input.py")
    strokes, expectations = build_strokes()
    model = Model(tool, strokes)
    checks = Checks()
    with TmuxTerminal(program, program_env=frozen_time()) as terminal:
        try:
            wait_for_shown(terminal, model.title, "the title screen")
            compared = replay(terminal, model, strokes, "bad input", 0, len(strokes) - 1)
            checks.check(f"{compared} screens equal the model's", [])
        except Failure as failure:
            checks.check("every screen equals the model's", [str(failure)])
            return checks.exit_code()
        for index, what, problems_of in expectations:
            checks.check(what, problems_of(model.after[index]))
        checks.check("nothing scrolled out of the 25 rows",
                     terminal.display("#{history_size}") == "0")
        strokes[-1].send(terminal)
        outcome = terminal.wait_for_exit()
        checks.check("the program ends with status 0 after all that",
                     [] if outcome.status == 0 else [f"status {outcome.status}"])
        checks.check("nothing on standard error",
                     [] if not outcome.stderr else [repr(outcome.stderr)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
