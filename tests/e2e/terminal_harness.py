"""Runs the program in a private tmux server and reads its screen back.

The pane runs a small wrapper that records the terminal settings (stty -g)
before and after the program and its exit status, then stays alive so that
the final screen can still be read. Colours come back from
`capture-pane -e` as SGR changes carried over from line to line, so the
capture is parsed as one stream into cells with their colours; `-N` keeps
the blanks at the end of each row.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

ROWS = 25
COLUMNS = 80

# The ANSI number of each PC colour 0 to 7; on both, 8 to 15 are the bright versions.
PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
ANSI_TO_PC = [PC_TO_ANSI.index(ansi) for ansi in range(8)]

WRAPPER = """#!/bin/sh
# Caught, not ignored: the program starts with the default actions.
trap : INT QUIT TERM HUP
dir=$1
shift
# The shell's own words ("Terminated") stay out of the program's stderr.
exec 2>"$dir/wrapper_stderr"
stty -g >"$dir/stty_before"
# The inner shell notes its pid and becomes the program.
(exec sh -c 'echo $$ >"$0/pid.part" && mv "$0/pid.part" "$0/pid" && exec "$@"' "$dir" "$@") \
    2>"$dir/stderr"
status=$?
stty -g >"$dir/stty_after"
echo "$status" >"$dir/status.part" && mv "$dir/status.part" "$dir/status"
exec sleep infinity
"""

TMUX_CONF = """set -g status off
set -g default-size {columns}x{rows}
set -g remain-on-exit on
set -s escape-time 0
"""

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z@]|\][^\x07\x1b]*(\x07|\x1b\\)|.)")


@dataclass(frozen=True)
class Cell:
    char: str = " "
    foreground: int | None = None  # ANSI colour number; None is the default
    background: int | None = None
    bold: bool = False

    def pc_foreground(self):
        """The PC colour number, with bold promoting 0-7 to 8-15 as 8-colour terminals do."""
        if self.foreground is None or self.foreground > 15:
            return None
        pc = ANSI_TO_PC[self.foreground % 8] + (8 if self.foreground >= 8 else 0)
        return pc + 8 if self.bold and pc < 8 else pc

    def pc_background(self):
        if self.background is None or self.background > 7:
            return None
        return ANSI_TO_PC[self.background]


class Screen:
    """The cells of one capture, rows and columns numbered from 1."""

    def __init__(self, rows):
        self.rows = rows

    def cell(self, row, column):
        line = self.rows[row - 1] if row <= len(self.rows) else []
        return line[column - 1] if column <= len(line) else Cell()

    def text(self, row, column, length):
        return "".join(self.cell(row, column + i).char for i in range(length))

    def line(self, row):
        return self.text(row, 1, COLUMNS)

    def dump(self):
        return "\n".join(f"{row:2}|{self.line(row)}|" for row in range(1, len(self.rows) + 1))


def _apply_sgr(parameters, state):
    codes = [int(code) if code else 0 for code in re.split(r"[;:]", parameters)]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state.update(foreground=None, background=None, bold=False)
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif 30 <= code <= 37:
            state["foreground"] = code - 30
        elif 90 <= code <= 97:
            state["foreground"] = code - 90 + 8
        elif code == 39:
            state["foreground"] = None
        elif 40 <= code <= 47:
            state["background"] = code - 40
        elif 100 <= code <= 107:
            state["background"] = code - 100 + 8
        elif code == 49:
            state["background"] = None
        elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["foreground" if code == 38 else "background"] = codes[i + 2]
            i += 2
        elif code in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
            i += 4
        i += 1


def parse_capture(captured):
    """Turns `capture-pane -p -e` output into a Screen."""
    state = {"foreground": None, "background": None, "bold": False}
    rows = []
    for line in captured.split("\n"):
        cells = []
        at = 0
        while at < len(line):
            if line[at] == "\x1b":
                match = SGR.match(line, at)
                if match:
                    _apply_sgr(match.group(1), state)
                    at = match.end()
                    continue
                other = OTHER_ESCAPE.match(line, at)
                at = other.end() if other else at + 1
                continue
            cells.append(Cell(line[at], **state))
            at += 1
        rows.append(cells)
    return Screen(rows)


def terminfo_without_bce(term, directory):
    """A copy of the terminfo entry without back-colour erase, so that
    ncurses writes real blanks and every cell reads back."""
    found = subprocess.run(["infocmp", "-x", term], capture_output=True, text=True)
    if found.returncode != 0:
        raise Failure(f"no terminfo entry for {term}: {found.stderr.strip()}")
    source = found.stdout
    stripped = re.sub(r"(?<![\w-])bce,\s*", "", source)
    directory = Path(directory)
    directory.mkdir(parents=True, exist_ok=True)
    entry = directory.parent / f"{term}.src"
    entry.write_text(stripped)
    subprocess.run(["tic", "-x", "-o", str(directory), str(entry)], check=True)
    return str(directory)


class Failure(Exception):
    pass


class TmuxTerminal:
    """One tmux pane running the program under the wrapper."""

    SESSION = "guerrero"

    def __init__(self, program, term="xterm-256color", columns=COLUMNS, rows=ROWS, env=None,
                 program_env=None):
        """`env` reaches the wrapper and the program, `program_env` the
        program alone (frozen_time() for one)."""
        self.program = os.path.abspath(program)
        self.term = term
        self.columns = columns
        self.rows = rows
        self.extra_env = env or {}
        self.program_env = program_env or {}
        self.directory = None
        self.pane_pid = None
        self._program_pid = None

    def __enter__(self):
        self.directory = Path(tempfile.mkdtemp(prefix="guerrero-e2e-"))
        try:
            self.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            # The wrapper outlives a hangup, and tmux runs each pane in a
            # process group of its own: end the group, then the server.
            if self.pane_pid is not None:
                try:
                    os.killpg(self.pane_pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            self.tmux("kill-server", check=False)
        finally:
            self._remove_faketime_files()
            shutil.rmtree(self.directory, ignore_errors=True)

    def _remove_faketime_files(self):
        """libfaketime leaves its shared memory behind when a signal ends
        the program, and a later process with the same pid may then fail."""
        if self._program_pid is None and (self.directory / "pid").exists():
            self._program_pid = int((self.directory / "pid").read_text())
        if self._program_pid is None or "LD_PRELOAD" not in self.program_env:
            return
        for name in (f"faketime_shm_{self._program_pid}", f"sem.faketime_sem_{self._program_pid}"):
            Path("/dev/shm", name).unlink(missing_ok=True)

    def tmux(self, *arguments, check=True):
        command = ["tmux", "-S", str(self.directory / "sock"), "-f", str(self.directory / "tmux.conf")]
        result = subprocess.run(
            command + list(arguments), capture_output=True, text=True,
            env={**os.environ, "LC_ALL": "C.UTF-8"},
        )
        if check and result.returncode != 0:
            raise Failure(f"tmux {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def start(self):
        (self.directory / "tmux.conf").write_text(
            TMUX_CONF.format(columns=self.columns, rows=self.rows)
        )
        wrapper = self.directory / "wrapper.sh"
        wrapper.write_text(WRAPPER)
        terminfo = terminfo_without_bce(self.term, self.directory / "terminfo")
        env = {"TERM": self.term, "TERMINFO": terminfo, "LC_ALL": "C.UTF-8", **self.extra_env}
        command = ["env"] + [f"{key}={value}" for key, value in env.items()]
        command += ["sh", str(wrapper), str(self.directory)]
        if self.program_env:
            command += ["env"] + [f"{key}={value}" for key, value in self.program_env.items()]
        command.append(self.program)
        self.tmux(
            "new-session", "-d", "-s", self.SESSION, "-x", str(self.columns),
            "-y", str(self.rows), " ".join(_quote(part) for part in command),
        )
        self.pane_pid = int(self.display("#{pane_pid}"))
        # Only once the session exists: tmux 3.3a crashes on it at start-up.
        self.tmux("set", "-g", "window-size", "manual")
        size = self.display("#{pane_width}x#{pane_height}")
        if size != f"{self.columns}x{self.rows}":
            raise Failure(f"the pane is {size}, not {self.columns}x{self.rows}")

    def display(self, format_text):
        return self.tmux("display", "-p", "-t", self.SESSION, format_text).strip()

    def cursor(self):
        """(row, column, shown) of the pane's cursor, rows and columns from 1."""
        row, column, shown = self.display("#{cursor_y} #{cursor_x} #{cursor_flag}").split()
        return int(row) + 1, int(column) + 1, shown == "1"

    def capture(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-N", "-t", self.SESSION))

    def wait_for(self, problems_of, what, timeout=10.0):
        """Captures until `problems_of(screen)` returns no problems; fails
        with the last problems and screen when the deadline passes."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.capture()
            problems = problems_of(screen)
            if not problems:
                return screen
            if time.monotonic() > deadline:
                raise Failure(f"{what}: " + "; ".join(problems) + "\n" + screen.dump())
            time.sleep(0.05)

    def wait_until_stable(self, interval=0.2, timeout=10.0):
        """The screen once two captures `interval` apart agree. Not for
        resizes: tmux tells the program about them some 250 ms late, so
        wait for the expected screen instead."""
        deadline = time.monotonic() + timeout
        previous = self.capture()
        while time.monotonic() < deadline:
            time.sleep(interval)
            current = self.capture()
            if current.rows == previous.rows:
                return current
            previous = current
        raise Failure("the screen did not settle")

    def send_text(self, text):
        self.tmux("send-keys", "-t", self.SESSION, "-l", text)

    def send_key(self, name):
        """A key by tmux's name (Enter, Escape, F1, Up...)."""
        self.tmux("send-keys", "-t", self.SESSION, name)

    def send_capability(self, capability):
        """The bytes the terminfo entry gives a key (khome, kf1, kbs...),
        which is what a matching terminal sends."""
        self.send_bytes(self.capability_bytes(capability))

    def capability_bytes(self, capability):
        sequence = subprocess.run(
            ["tput", f"-T{self.term}", capability], capture_output=True,
            env={**os.environ, "TERMINFO": str(self.directory / "terminfo")},
        ).stdout
        if not sequence:
            raise Failure(f"{self.term} has no {capability}")
        return sequence

    def send_bytes(self, data):
        self.tmux("send-keys", "-t", self.SESSION, "-H", *[f"{byte:02x}" for byte in data])

    def paste(self, data):
        """`data` in one write, as a terminal delivers a paste."""
        buffer = self.directory / "paste"
        buffer.write_bytes(data)
        self.tmux("load-buffer", "-b", "paste", str(buffer))
        # -r: line feeds stay line feeds.
        self.tmux("paste-buffer", "-d", "-r", "-b", "paste", "-t", self.SESSION)

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", self.SESSION, "-x", str(columns), "-y", str(rows))

    def program_pid(self, timeout=10.0):
        """The program's pid, as the wrapper noted it, once the program runs."""
        pid_file = self.directory / "pid"
        deadline = time.monotonic() + timeout
        while self._program_pid is None or not self._runs_program(self._program_pid):
            if time.monotonic() > deadline:
                raise Failure("the program did not start")
            if pid_file.exists():
                self._program_pid = int(pid_file.read_text())
            time.sleep(0.02)
        return self._program_pid

    def _runs_program(self, pid):
        try:
            return Path(f"/proc/{pid}/exe").resolve() == Path(self.program).resolve()
        except OSError:
            return False

    def send_signal(self, signal_number):
        os.kill(self.program_pid(), signal_number)

    def close_pane(self):
        self.tmux("kill-pane", "-t", self.SESSION)

    def wait_for_exit(self, timeout=10.0):
        """The exit status as the shell gives it (128 + n for signal n) and
        the settings before and after, once the program has ended."""
        status_file = self.directory / "status"
        deadline = time.monotonic() + timeout
        while not status_file.exists():
            if time.monotonic() > deadline:
                raise Failure("the program did not end")
            time.sleep(0.05)
        return Outcome(
            status=int(status_file.read_text()),
            stty_before=(self.directory / "stty_before").read_text().strip(),
            stty_after=(self.directory / "stty_after").read_text().strip(),
            stderr=(self.directory / "stderr").read_text(),
        )


@dataclass
class Outcome:
    status: int
    stty_before: str
    stty_after: str
    stderr: str


def signal_status(signal_number):
    return 128 + signal_number


def _quote(text):
    if re.fullmatch(r"[\w@%+=:,./-]+", text):
        return text
    return "'" + text.replace("'", "'\\''") + "'"


class Checks:
    """Prints one line per check and remembers whether any failed."""

    def __init__(self):
        self.failed = 0

    def check(self, what, problems):
        if isinstance(problems, bool):
            problems = [] if problems else ["not so"]
        if problems:
            self.failed += 1
            print(f"FAIL {what}: " + "; ".join(problems))
        else:
            print(f"ok   {what}")

    def exit_code(self):
        print("all checks passed" if not self.failed else f"{self.failed} checks failed")
        return 1 if self.failed else 0


def text_problems(screen, row, column, text, foreground=None, background=None):
    """What differs between the screen and `text` at row, column in the
    given PC colours. Blanks' foregrounds are not compared: terminals
    report erased cells with the default foreground."""
    problems = []
    found = screen.text(row, column, len(text))
    if found != text:
        problems.append(f"row {row} column {column} reads {found!r}, not {text!r}")
        return problems
    for i, char in enumerate(text):
        cell = screen.cell(row, column + i)
        if foreground is not None and char != " " and cell.pc_foreground() != foreground:
            problems.append(
                f"row {row} column {column + i} {char!r} has foreground "
                f"{cell.pc_foreground()}, not {foreground}"
            )
            break
        if background is not None and cell.pc_background() != background:
            problems.append(
                f"row {row} column {column + i} has background {cell.pc_background()}, "
                f"not {background}"
            )
            break
    return problems


def skip_without_tmux():
    if shutil.which("tmux") is None:
        print("skipped: tmux is not installed")
        raise SystemExit(0)

