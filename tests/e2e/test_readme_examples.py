"""The README's examples, run exactly as written: the line that installs the
program for the user, then every example command with the program found
by its name, and last the line that uninstalls it, which leaves no file
behind.

Usage: python3 test_readme_examples.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import gzip
import os
import pathlib
import re
import subprocess
import sys
import tempfile

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def shell_blocks(text):
    return re.findall(r"```sh\n(.*?)```", text, re.DOTALL)


def commands(block):
    """The block's command lines, each without its trailing comment."""
    lines = []
    for line in block.splitlines():
        line = re.sub(r"\s+#.*$", "", line).strip()
        if line:
            lines.append(line)
    return lines


def run(command, home, directory):
    env = {**os.environ, "HOME": home, "LC_ALL": "C.UTF-8"}
    return subprocess.run(["bash", "-c", f'{command}\necho "PATH=$PATH" > .path'],
                          cwd=directory, env=env, capture_output=True, text=True, timeout=120)


def main():
    program = pathlib.Path(sys.argv[1]).resolve()
    readme = README.read_text(encoding="utf-8")
    install_line = next(line for block in shell_blocks(readme) for line in commands(block)
                        if line.startswith("cmake --install"))
    examples = [line for block in shell_blocks(readme) for line in commands(block)
                if line.startswith("guerrero ")]
    uninstall_line = next(line for block in shell_blocks(readme) for line in commands(block)
                          if "install_manifest.txt" in line)
    checks = Checks()
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as directory:
        # The README speaks of the build folder that scripts/run makes.
        os.symlink(program.parent, os.path.join(directory, "build"))
        installed = run(install_line, home, directory)
        checks.check(f"{install_line}",
                     [] if installed.returncode == 0 else [installed.stderr.strip()[-300:]])
        path = pathlib.Path(directory, ".path").read_text().strip().removeprefix("PATH=")
        for example in examples:
            result = run(f'export PATH="{path}"\n{example}', home, directory)
            problems = [] if result.returncode == 0 else [f"exit {result.returncode}: "
                                                          f"{result.stderr.strip()[-300:]}"]
            if not problems and ">" not in example and not result.stdout:
                problems.append("no output")
            checks.check(example, problems)
        for written in ("tanda.jsonl", "notas.md"):
            checks.check(f"{written} written",
                         os.path.getsize(os.path.join(directory, written)) > 0
                         if os.path.exists(os.path.join(directory, written)) else False)
        manual = run(f'export PATH="{path}"\nman -w 6 guerrero', home, directory)
        checks.check("man 6 guerrero finds the installed page",
                     [] if manual.returncode == 0 and home in manual.stdout
                     else [manual.stdout.strip() + manual.stderr.strip()])
        version = subprocess.run([program, "--version"], capture_output=True,
                                 text=True).stdout.splitlines()[0]
        title = next((line for line in gzip.decompress(pathlib.Path(
            manual.stdout.strip()).read_bytes()).decode("utf-8").splitlines()
            if line.startswith(".TH")), "")
        checks.check("the installed page carries the build's version and date",
                     [] if f'"{version}"' in title and "@" not in title else [title])
        uninstalled = run(uninstall_line, home, directory)
        left = [str(path) for path in pathlib.Path(home).rglob("*") if not path.is_dir()]
        checks.check(uninstall_line, [uninstalled.stderr.strip()[-300:]]
                     if uninstalled.returncode != 0 else [f"left {left}"] if left else [])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
