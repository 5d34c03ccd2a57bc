"""The title screen in a real terminal, and "E" giving the terminal back.

Usage: python3 test_title_screen.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import re
import sys
from pathlib import Path

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks, Failure, TmuxTerminal, skip_without_tmux, text_problems

YELLOW, DARK_GREY, LIGHT_BLUE, BRIGHT_WHITE, BLACK = 14, 8, 9, 15, 0

SETTINGS = Path(__file__).resolve().parents[2] / "src" / "presentation" / "settings.hpp"


def setting(name):
    """The value of a title setting as the source spells it, or None."""
    try:
        source = SETTINGS.read_text(encoding="utf-8")
    except OSError:
        return None
    match = re.search(rf'\b{name}\s*=\s*"([^"\\]*)"_cp', source)
    return match.group(1) if match else None


def title_texts():
    """(row, column, text, foreground) of every text on the title screen.
    Without the settings, only the fixed texts before them are known."""
    author, telephone = setting("author"), setting("telephone")
    texts = [(3, 5, "Korvandel", YELLOW), (3, 14, " es un programa de ", DARK_GREY)]
    if author is not None:
        texts.append((3, 33, author + ".", DARK_GREY))
    texts += [
        (5, 5, "Si necesitas de algún cambio de este programa para tus partidas,", BRIGHT_WHITE),
        (6, 3, "o quieres incluir algun material como nuevas armas, pericias,razas,etc",
         BRIGHT_WHITE),
        (7, 5, "llamame al ", BRIGHT_WHITE),
    ]
    if telephone is not None:
        texts.append(
            (7, 16, telephone + ", me lo explicas y te ponemos de nuevo", BRIGHT_WHITE)
        )
    texts += [
        (8, 5, "en la misma página de Internet donde encontraste este programa.", BRIGHT_WHITE),
        (13, 6, "Para crear un guerrero al azar pulsa ESPACIO. Para elegir tú", LIGHT_BLUE),
        (14, 24, "mismo el nivel pulsa INTRO.", LIGHT_BLUE),
        (16, 11, "Cuando estes hasta los guebos de guerreros pulsa (E)", LIGHT_BLUE),
    ]
    return texts, author is not None and telephone is not None


def title_problems(screen, texts):
    problems = []
    for row, column, text, foreground in texts:
        problems += text_problems(screen, row, column, text, foreground, BLACK)
    return problems


def rest_problems(screen, texts, complete):
    """Every cell of rows 1 to 24 outside the texts is a black blank."""
    covered = {(row, column + i) for row, column, text, _ in texts for i in range(len(text))}
    problems = []
    for row in range(1, 25):
        for column in range(1, 81):
            cell = screen.cell(row, column)
            if cell.pc_background() != BLACK:
                problems.append(f"row {row} column {column} has background {cell.pc_background()}")
            elif (row, column) not in covered and cell.char != " " and (complete or row not in (3, 7)):
                problems.append(f"row {row} column {column} holds {cell.char!r}")
            if problems:
                return problems
    return problems


def main():
    skip_without_tmux()
    # The model tool, which every end-to-end test is given, is not needed here.
    if len(sys.argv) not in (2, 3):
        print("usage: test_title_screen.py <path-to-guerrero> [<path-to-guerrero_screen_model>]")
        return 2
    checks = Checks()
    texts, complete = title_texts()
    if not complete:
        print(f"note: no author or telephone found in {SETTINGS}; checking the fixed texts only")
    with TmuxTerminal(sys.argv[1], term="xterm-256color") as terminal:
        try:
            screen = terminal.wait_for(lambda s: title_problems(s, texts), "the title screen")
            checks.check("title texts at their rows, columns and colours", [])
        except Failure as failure:
            checks.check("title texts at their rows, columns and colours", [str(failure)])
            return checks.exit_code()
        checks.check("the rest of rows 1 to 24 is black and blank",
                     rest_problems(screen, texts, complete))
        checks.check("the cursor is hidden", terminal.display("#{cursor_flag}") == "0")
        checks.check("the program runs on the alternate screen",
                     terminal.display("#{alternate_on}") == "1")

        terminal.send_text("E")
        outcome = terminal.wait_for_exit()
        checks.check("E ends the program with status 0",
                     [] if outcome.status == 0 else [f"status {outcome.status}"])
        checks.check("nothing on standard error",
                     [] if not outcome.stderr else [repr(outcome.stderr)])
        checks.check("terminal settings (stty -g) as before",
                     [] if outcome.stty_before == outcome.stty_after
                     else [f"{outcome.stty_before} became {outcome.stty_after}"])
        checks.check("the normal screen is back", terminal.display("#{alternate_on}") == "0")
        checks.check("the cursor is visible again", terminal.display("#{cursor_flag}") == "1")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
