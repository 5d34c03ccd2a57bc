"""The parts of the program depend on each other in one direction: text
encoding and dice at the bottom, then the catalogue, generation and
presentation, then the front ends (the terminal and the batch) and the
program's entry. The formats, which write a finished warrior for other
programs and for paper, sit under the front ends: the batch and the web
page both use them, and they know neither. This reads every #include under
src/ and fails when a part reaches one it must not, or a library that
belongs to another part.

Usage: python3 test_part_dependencies.py <path-to-src>
"""

import pathlib
import re
import sys
import tempfile

# Each part and the parts it may include.
ALLOWED = {
    "text": set(),
    "dice": set(),
    "catalogue": {"text"},
    "console": {"text"},
    "generation": {"text", "dice", "catalogue"},
    "presentation": {"text", "dice", "catalogue", "console", "generation"},
    "formats": {"text", "dice", "catalogue", "console", "generation", "presentation"},
    "terminal": {"text", "console"},
    "batch": {"text", "dice", "catalogue", "console", "generation", "presentation", "formats"},
    "web": {"text", "dice", "catalogue", "console", "generation", "presentation", "formats"},
}

# Libraries outside the standard one, and the only part that may use each.
LIBRARY_OWNERS = {
    "curses.h": "terminal",
    "ncurses.h": "terminal",
    "term.h": "terminal",
    "CLI/": "batch",
    "nlohmann/": "formats",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def problems_in(source_root):
    root = pathlib.Path(source_root)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        relative = path.relative_to(root)
        part = relative.parts[0] if len(relative.parts) > 1 else None
        if part is not None and part not in ALLOWED:
            problems.append(f"{relative}: '{part}' is not a known part")
            continue
        for bracket, included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            problems += include_problems(relative, part, bracket, included, root)
    return problems


def include_problems(relative, part, bracket, included, root):
    for library, owner in LIBRARY_OWNERS.items():
        if included.startswith(library) and part not in (owner, None):
            return [f"{relative}: includes <{included}>, which only {owner}/ may use"]
    if bracket != '"':
        return []
    target = included.split("/")[0]
    if not (root / included).exists():
        return [f"{relative}: includes \"{included}\", which is not under src/"]
    if part is None or target == part or target in ALLOWED[part]:
        return []
    return [f"{relative}: {part}/ must not include \"{included}\""]


def checker_catches_a_wrong_include():
    """The check itself on a small tree where generation reaches the console."""
    with tempfile.TemporaryDirectory() as tree:
        for name, text in {
            "console/screen.hpp": "#pragma once\n",
            "generation/warrior.hpp": '#include "console/screen.hpp"\n#include <curses.h>\n',
        }.items():
            path = pathlib.Path(tree, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return len(problems_in(tree)) == 2


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    if not checker_catches_a_wrong_include():
        print("FAIL the check does not catch a wrong include")
        return 1
    problems = problems_in(sys.argv[1])
    for problem in problems:
        print(f"FAIL {problem}")
    print("all parts depend only on the parts below them" if not problems
          else f"{len(problems)} wrong includes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
