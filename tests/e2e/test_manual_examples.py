"""The manual page's examples, run as a reader copies them from
`man 6 guerrero`: the page is installed from the build, rendered by man in
UTF-8 at 80 columns, and every indented command of its EJEMPLOS section is
run by bash with the program found by its name. A quote that the page's
macros eat or a dash that man prints as a hyphen makes a command fail.

Usage: python3 test_manual_examples.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

SOURCE = pathlib.Path(__file__).resolve().parents[2] / "doc" / "guerrero.6"
# Text under a heading is indented by 7 columns; an example, 4 more.
EXAMPLE_INDENT = 11


def rendered_page(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   capture_output=True)
    env = {**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"}
    env.pop("MAN_KEEP_FORMATTING", None)
    return subprocess.run(["man", "--manpath", f"{prefix}/share/man", "6", "guerrero"],
                          env=env, capture_output=True, text=True, check=True).stdout


def examples_section(page):
    lines = page.splitlines()
    start = lines.index("EJEMPLOS") + 1
    end = next(i for i in range(start, len(lines)) if lines[i] and not lines[i][0].isspace())
    return lines[start:end]


def examples(section):
    """Each run of lines indented as an example, as one command."""
    commands, current = [], []
    for line in section + [""]:
        indent = len(line) - len(line.lstrip(" "))
        if line.strip() and indent >= EXAMPLE_INDENT:
            current.append(line[EXAMPLE_INDENT:])
        elif current:
            commands.append("\n".join(current))
            current = []
    return commands


def written_file(command):
    found = re.search(r">>? *(\S+)\s*$", command)
    return found.group(1) if found else None


def run(command, directory, path):
    env = {**os.environ, "PATH": path, "LC_ALL": "C.UTF-8", "HOME": directory}
    return subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=directory, env=env,
                          capture_output=True, text=True, timeout=120)


def problems_of(result, command, directory):
    if result.returncode != 0:
        return [f"exit {result.returncode}: {result.stderr.strip()[-300:]}"]
    if result.stderr:
        return [f"wrote to standard error: {result.stderr.strip()[-300:]}"]
    written = written_file(command)
    if written is None:
        return [] if result.stdout.strip() else ["no output"]
    target = pathlib.Path(directory, written)
    return [] if target.exists() and target.stat().st_size > 0 else [f"{written} not written"]


def main():
    program = pathlib.Path(sys.argv[1]).resolve()
    checks = Checks()
    with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as directory:
        page = rendered_page(str(program.parent), prefix)
        commands = examples(examples_section(page))
        written_examples = SOURCE.read_text(encoding="utf-8").split(".SH EJEMPLOS")[1] \
            .split(".SH ")[0].splitlines().count(".EX")
        checks.check(f"man shows the page's {written_examples} examples as commands",
                     [] if len(commands) == written_examples and commands
                     else [f"found {len(commands)}: {commands}"])
        path = f"{prefix}/bin:{os.environ['PATH']}"
        for command in commands:
            result = run(command, directory, path)
            checks.check(command.replace("\n", " "), problems_of(result, command, directory))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
