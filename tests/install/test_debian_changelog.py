"""CHANGELOG.md written out as the package's Debian changelog
(cmake/debian_changelog.cmake): each version an entry with its items, its
continuation lines and its day signed in RFC 5322 form, newest first; a
changelog whose newest version is not the project's, or that holds a line
the format has no place for, stops the build instead of shipping.

Usage: python3 test_debian_changelog.py <cmake>
"""

import pathlib
import subprocess
import sys
import tempfile

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

from terminal_harness import Checks

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "debian_changelog.cmake"
MAINTAINER = "Los autores de guerrero <guerrero@example.org>"

TWO_VERSIONS = """# Cambios

Texto de cabecera, que no va al paquete.

## 1.1.0 (2026-12-24)

- `--code` puede darse varias veces; salen en orden.
- La página se instala
  y funciona sin red.

## 1.0.0 (2026-12-23)

- La pantalla de 80x25.
"""

TWO_ENTRIES = f"""guerrero (1.1.0) unstable; urgency=medium

  * --code puede darse varias veces; salen en orden.
  * La página se instala
    y funciona sin red.

 -- {MAINTAINER}  Thu, 24 Dec 2026 12:00:00 +0000

guerrero (1.0.0) unstable; urgency=medium

  * La pantalla de 80x25.

 -- {MAINTAINER}  Wed, 23 Dec 2026 12:00:00 +0000
"""

# What CHANGELOG.md says, the project's version, and the Debian changelog
# written or the words of the error that stops the build.
CASES = [
    ("two versions, items and a continuation", TWO_VERSIONS, "1.1.0", TWO_ENTRIES, None),
    ("a version bumped without its entry", TWO_VERSIONS, "1.2.0", None,
     "begins with version '1.1.0', not 1.2.0"),
    ("a line that is neither an item nor its continuation",
     TWO_VERSIONS.replace("- La pantalla", "La pantalla"), "1.1.0", None,
     "an entry holds items and their indented lines only"),
]


def convert(cmake, text, version, folder):
    changelog = pathlib.Path(folder, "CHANGELOG.md")
    changelog.write_text(text, encoding="utf-8")
    output = pathlib.Path(folder, "changelog")
    output.unlink(missing_ok=True)
    result = subprocess.run(
        [cmake, f"-DCHANGELOG={changelog}", f"-DVERSION={version}",
         f"-DMAINTAINER={MAINTAINER}", f"-DOUTPUT={output}", "-P", str(SCRIPT)],
        capture_output=True, text=True)
    written = output.read_text(encoding="utf-8") if output.exists() else None
    return result, written


def problems_of(result, written, expected, error):
    if error is None:
        if result.returncode != 0:
            return [result.stderr.strip()]
        return [] if written == expected else [f"wrote {written!r}"]
    problems = []
    if result.returncode == 0 or written is not None:
        problems.append("the build goes on and writes a changelog")
    if error not in " ".join(result.stderr.split()):
        problems.append(f"says {result.stderr.strip()!r}")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        for what, text, version, expected, error in CASES:
            result, written = convert(sys.argv[1], text, version, folder)
            checks.check(what, problems_of(result, written, expected, error))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
