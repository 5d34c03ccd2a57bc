"""The bash completion offers every option and, after --race, --sex and
--format, exactly the values the program lists in its help.

Usage: python3 test_completion.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import pathlib
import re
import subprocess
import sys

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

COMPLETION = pathlib.Path(__file__).resolve().parents[2] / "doc" / "guerrero.bash-completion"


def completions(*words):
    """What the completion offers for the last of `words` (the command first)."""
    array = " ".join(f"'{word}'" for word in words)
    script = (f"source '{COMPLETION}'; COMP_WORDS=({array}); COMP_CWORD={len(words) - 1}; "
              "_guerrero; printf '%s\\n' \"${COMPREPLY[@]}\"")
    result = subprocess.run(["bash", "-c", script], capture_output=True, text=True, check=True)
    return sorted(line for line in result.stdout.splitlines() if line)


def help_values(help_text, option):
    """The values the help lists for an option: 'a, b o c' or 'a (por defecto), b o c'."""
    line = next(line for line in help_text.splitlines() if line.strip().startswith(option + " "))
    listed = re.split(r"\s{2,}", line.strip(), maxsplit=1)[1]
    listed = listed.replace("(por defecto)", "")
    return sorted(value.strip() for value in re.split(r",| o ", listed) if value.strip())


def help_options(help_text):
    return sorted(set(re.findall(r"(?<![\w-])(-\w|--[a-z]+)\b", help_text.split("\n\n")[2])))


def main():
    program = sys.argv[1]
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                               check=True).stdout
    checks = Checks()
    for option in ("--race", "--sex", "--format"):
        offered = completions("guerrero", option, "")
        listed = help_values(help_text, option)
        checks.check(f"values after {option}",
                     [] if offered == listed else [f"offers {offered}, the help lists {listed}"])
    offered = completions("guerrero", "-")
    listed = help_options(help_text)
    checks.check("options", [] if offered == listed else [f"offers {offered}, the help has {listed}"])
    checks.check("a prefix narrows the values", completions("guerrero", "--race", "se") == ["semielfo"])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
