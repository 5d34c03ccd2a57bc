"""The screen keeps its columns whatever the locale: the plain C and POSIX
locales and an unset one are traded for UTF-8; a locale whose encoding
lacks the accented letters gets them without accents; a Latin-1 locale
gets each letter as its one Latin-1 byte. Messages on standard error
follow the same encoding, and values typed in it are read.

Usage: python3 test_locales.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import os
import pty
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from screen_comparison import frozen_time
from terminal_harness import Checks, TmuxTerminal, skip_without_tmux

UNSET = {"LC_ALL": "", "LANG": "", "LC_CTYPE": ""}


def title_and_sheet(program, locale_env):
    """Rows 1 to 24 of the title screen and of the first sheet."""
    with TmuxTerminal(program, program_env={**frozen_time(), **locale_env}) as terminal:
        title = terminal.wait_until_stable()
        terminal.send_text(" ")
        terminal.wait_for(lambda screen: [] if "GAC0:" in screen.line(12) else ["no sheet"],
                          "the sheet")
        sheet = terminal.wait_until_stable()
    return [screen.line(row) for screen in (title, sheet) for row in range(1, 25)]


def without_accents(text):
    return "".join(c for c in unicodedata.normalize("NFD", text)
                   if not unicodedata.combining(c))


def difference(rows, expected):
    for number, (row, wanted) in enumerate(zip(rows, expected), start=1):
        if row != wanted:
            return [f"row {number % 24 or 24}: {row.rstrip()!r}, not {wanted.rstrip()!r}"]
    return []


def make_locale(directory, source, charmap):
    """A locale built with localedef into `directory`, or None without it."""
    name = f"{source}.{charmap}"
    if shutil.which("localedef") is None:
        return None
    result = subprocess.run(["localedef", "-c", "-i", source, "-f", charmap,
                             os.path.join(directory, name)], capture_output=True)
    return name if os.path.isdir(os.path.join(directory, name)) or result.returncode == 0 else None


def latin1_title_bytes(program, locale_env):
    """What the program writes to a terminal until its title is complete."""
    master, slave = pty.openpty()
    env = {**os.environ, "TERM": "xterm-256color", **locale_env}
    process = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=slave, env=env)
    os.close(slave)
    written = b""
    deadline = time.monotonic() + 10
    while b"pulsa (E)" not in written and time.monotonic() < deadline:
        written += os.read(master, 65536)
    os.write(master, b"E")
    process.wait(timeout=10)
    os.close(master)
    return written


def message_problems(program, locale_env, typed, expected):
    result = subprocess.run([program, "--level", typed], capture_output=True,
                            env={**os.environ, **locale_env}, timeout=10)
    return [] if result.stderr == expected else [f"wrote {result.stderr!r}"]


def main():
    skip_without_tmux()
    program = sys.argv[1]
    checks = Checks()
    reference = title_and_sheet(program, {"LC_ALL": "C.UTF-8"})
    for what, env in [("LC_ALL=C", {"LC_ALL": "C"}), ("LC_ALL=POSIX", {"LC_ALL": "POSIX"}),
                      ("no locale set", UNSET)]:
        checks.check(f"{what}: the same screens as in UTF-8",
                     difference(title_and_sheet(program, env), reference))
    with tempfile.TemporaryDirectory() as directory:
        ascii_locale = make_locale(directory, "en_US", "ANSI_X3.4-1968")
        latin1_locale = make_locale(directory, "es_ES", "ISO-8859-1")
        if ascii_locale is None or latin1_locale is None:
            print("note: localedef cannot build locales here; ASCII and Latin-1 not tried")
            return checks.exit_code()
        ascii_env = {"LOCPATH": directory, **UNSET, "LC_ALL": ascii_locale}
        checks.check("an ASCII locale: the letters without accents, in the same columns",
                     difference(title_and_sheet(program, ascii_env),
                                [without_accents(row) for row in reference]))
        latin1_env = {"LOCPATH": directory, **UNSET, "LC_ALL": latin1_locale}
        written = latin1_title_bytes(program, latin1_env)
        checks.check("a Latin-1 locale: one Latin-1 byte for each accented letter",
                     [] if b"alg\xfan cambio" in written and b"\xc3" not in written
                     else [f"wrote {written[:200]!r}..."])
        for what, env, typed, expected in [
            ("a Latin-1 locale", latin1_env, b"si\xe9te",
             b"guerrero: --level debe ser un n\xfamero de 0 a 18 (se admiten fracciones, como "
             b"2.5), no \xabsi\xe9te\xbb\n"),
            ("an ASCII locale", ascii_env, b"siete",
             b'guerrero: --level debe ser un numero de 0 a 18 (se admiten fracciones, como '
             b'2.5), no "siete"\n'),
        ]:
            checks.check(f"{what}: messages on standard error in its encoding",
                         message_problems(program, env, typed, expected))
        typed_in_latin1 = subprocess.run(
            [program, "--level", "3", "--sex", b"Var\xf3n", "--seed", "1"],
            capture_output=True, env={**os.environ, **latin1_env}, timeout=10)
        checks.check("a Latin-1 locale: an accented value typed in Latin-1 is read",
                     [] if typed_in_latin1.returncode == 0 and b"Varon" in typed_in_latin1.stdout
                     else [f"wrote {typed_in_latin1.stderr!r}"])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
