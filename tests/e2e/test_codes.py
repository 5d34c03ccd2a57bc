"""Warrior codes on the command line: the code in a batch's JSON or CSV
record makes, with --code alone, the same warrior again in every format;
a code typed wrong or cut short is refused with a Spanish error and no
warrior.

Usage: python3 test_codes.py <path-to-guerrero> [<path-to-guerrero_screen_model>]
"""

import csv
import io
import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

from terminal_harness import Checks

# 1,000 warriors: random ones crossing midnight, random ones many days on
# (another starting state), and chosen ones with chance and fixed answers.
BATCHES = [
    ["-n", "400", "--seed", "8639800"],
    ["-n", "200", "--seed", "4000000000123"],
    ["-n", "250", "--seed", "4321", "--level", "2.5", "--race", "azar", "--sex", "azar"],
    ["-n", "150", "--seed", "77", "--level", "18", "--race", "enano", "--sex", "mujer"],
]

PLACE_FIELDS = ("seed", "index")


def run(program, arguments):
    return subprocess.run([program, *arguments], capture_output=True, timeout=120)


def records(program, arguments):
    output = run(program, [*arguments, "--format", "json"]).stdout.decode()
    return [json.loads(line) for line in output.splitlines()]


def without_place(record):
    return {key: value for key, value in record.items() if key not in PLACE_FIELDS}


def remade_problems(program, record):
    result = run(program, ["--code", record["code"], "--format", "json"])
    if result.returncode != 0 or result.stderr:
        return [f"{record['code']}: status {result.returncode}, {result.stderr.decode()!r}"]
    remade = json.loads(result.stdout)
    problems = []
    if without_place(remade) != without_place(record):
        problems.append(f"{record['code']} remakes another warrior than {record['name']}")
    if any(remade[key] is not None for key in PLACE_FIELDS):
        problems.append(f"{record['code']} has a seed or index: {remade['seed']}, {remade['index']}")
    return problems


def check_json_records_remade(checks, program):
    batch = [record for arguments in BATCHES for record in records(program, arguments)]
    with ThreadPoolExecutor(max_workers=8) as pool:
        problems = [p for found in pool.map(lambda r: remade_problems(program, r), batch)
                    for p in found]
    checks.check(f"{len(batch)} codes from json remake their records", problems[:5])
    codes = [record["code"] for record in batch]
    checks.check("no two warriors share a code", len(set(codes)) == len(codes))


def check_csv_code_remakes_sheet(checks, program):
    """The CSV's code column names the same warrior, sheet for sheet."""
    arguments = ["-n", "3", "--seed", "123456", "--level", "9", "--race", "azar"]
    rows = list(csv.DictReader(io.StringIO(run(program, [*arguments, "--format", "csv"])
                                           .stdout.decode("utf-8-sig"))))
    for index, row in enumerate(rows, start=1):
        for format_word in ("text", "ansi", "markdown", "html"):
            expected = run(program, ["--seed", "123456", "--index", str(index), "--level", "9",
                                     "--race", "azar", "--format", format_word]).stdout
            remade = run(program, ["--code", row["code"], "--format", format_word]).stdout
            checks.check(f"csv code {row['code']} as {format_word}", expected == remade)


def typed_differently(code):
    """The same code as a person might type it: lower case, blanks for
    dashes, O for 0."""
    return code.lower().replace("-", " ").replace("0", "o")


def check_code_read_generously(checks, program):
    record = records(program, ["-n", "1", "--seed", "360000"])[0]
    result = run(program, ["--code", typed_differently(record["code"]), "--format", "json"])
    checks.check("a code typed in lower case with blanks and O for 0 is the same",
                 result.returncode == 0 and
                 without_place(json.loads(result.stdout)) == without_place(record))


def changed_letter(code):
    at = 5
    replacement = "1" if code[at] != "1" else "2"
    return code[:at] + replacement + code[at + 1:]


def swapped_neighbours(code):
    symbols = code.replace("-", "")
    at = next(i for i in range(len(symbols) - 1) if symbols[i] != symbols[i + 1])
    return symbols[:at] + symbols[at + 1] + symbols[at] + symbols[at + 2:]


def check_bad_codes_refused(checks, program):
    code = records(program, ["-n", "1", "--seed", "5"])[0]["code"]
    cases = [
        (changed_letter(code), "no es válido"),
        (swapped_neighbours(code), "no es válido"),
        (code[:-1], "incompleto"),
        (code[:9], "incompleto"),
        (code + "7", "de más"),
        (code[:3] + "Ñ" + code[3:], "algo que no es suyo"),
        ("", "falta el código"),
    ]
    for bad, message in cases:
        result = run(program, ["--code", bad, "--format", "json"])
        error = result.stderr.decode()
        problems = [] if result.returncode == 2 else [f"status {result.returncode}"]
        if result.stdout:
            problems.append(f"wrote {result.stdout[:60]!r}")
        if not error.startswith("guerrero: --code «") or message not in error or \
                error.count("\n") != 1:
            problems.append(f"said {error!r}")
        checks.check(f"bad code {bad!r} refused", problems)


def check_code_takes_only_format(checks, program):
    code = records(program, ["-n", "1", "--seed", "5"])[0]["code"]
    for other in (["--seed", "5"], ["-n", "2"], ["--level", "3"]):
        result = run(program, ["--code", code, *other])
        checks.check(f"--code with {other[0]} refused",
                     result.returncode == 2 and not result.stdout and
                     f"--code no va con {other[0].replace('-n', '--count')}" in
                     result.stderr.decode())


def check_several_codes_in_order(checks, program):
    """Several --code make one document of their warriors, in the order given:
    for every format, the same as the warriors written one by one and joined
    as that format joins a batch's."""
    batch = records(program, ["-n", "3", "--seed", "8639998"])
    codes = [record["code"] for record in reversed(batch)]
    given = [argument for code in codes for argument in ("--code", code)]
    for output_format in ("text", "ansi", "json", "markdown", "csv", "html"):
        together = run(program, [*given, "--format", output_format])
        alone = [run(program, ["--code", code, "--format", output_format]).stdout
                 for code in codes]
        joined = {"json": b"".join(alone),
                  "csv": alone[0] + b"".join(a.split(b"\n", 1)[1] for a in alone[1:]),
                  }.get(output_format)
        if output_format in ("text", "ansi", "markdown"):
            joined = b"\n".join(alone)
        problems = [] if together.returncode == 0 and not together.stderr else \
            [f"status {together.returncode}, {together.stderr!r}"]
        if joined is not None and together.stdout != joined:
            problems.append("not the warriors one by one, in order")
        if output_format == "html":
            names = [record["name"] for record in reversed(batch)]
            text = together.stdout.decode()
            places = [text.find(f">{name}<") for name in names]
            if text.count("<!DOCTYPE") != 1 or -1 in places or places != sorted(places):
                problems.append(f"not one document with {names} in order")
        checks.check(f"three --code in {output_format}", problems)
    lines = run(program, [*given, "--format", "json"]).stdout.decode().splitlines()
    checks.check("three --code give their own records",
                 [without_place(json.loads(line)) for line in lines] ==
                 [without_place(record) for record in reversed(batch)])


def main():
    program = sys.argv[1]
    checks = Checks()
    check_json_records_remade(checks, program)
    check_csv_code_remakes_sheet(checks, program)
    check_code_read_generously(checks, program)
    check_bad_codes_refused(checks, program)
    check_code_takes_only_format(checks, program)
    check_several_codes_in_order(checks, program)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
