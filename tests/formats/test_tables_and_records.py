"""The spreadsheet and the JSON records as other programs read them: every
record of long seeded batches, random and chosen, and of the crafted
warriors with the longest texts, is valid against doc/guerrero.schema.json, and every CSV row, read back by Python's csv
module, holds the same fields as the JSON record of the same warrior.

Usage: python3 test_tables_and_records.py <guerrero> <guerrero_crafted_sheets> <path-to-doc>
"""

import csv
import io
import json
import pathlib
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    # Debian's python3-jsonschema, for a python3 that is not Debian's own.
    sys.path.append("/usr/lib/python3/dist-packages")
    import jsonschema

BATCHES = [
    ["-n", "10000", "--seed", "1"],
    ["-n", "10000", "--seed", "4000000000000"],
    ["-n", "5000", "--seed", "4321", "--level", "8.5"],
    ["-n", "5000", "--seed", "77", "--level", "18", "--race", "enano", "--sex", "mujer"],
    ["-n", "5000", "--seed", "9", "--level", "0", "--sex", "varon"],
]
LIST_SEPARATOR = " | "


def run(program, arguments):
    return subprocess.run([program, *arguments], stdout=subprocess.PIPE, check=True,
                          timeout=300).stdout


def columns(record):
    """The record as the CSV's columns: nested keys after their object's
    and a dot, the saving throws one to a column, the working values left out."""
    cells = {}
    for key, value in record.items():
        if key == "working":
            continue
        if key == "saving_throws":
            cells.update({f"saving_throws.{n}": v for n, v in enumerate(value, 1)})
        elif key == "chosen":
            for inner in ("level", "race", "sex"):
                cells[f"chosen.{inner}"] = None if value is None else value[inner]
        elif isinstance(value, dict):
            cells.update({f"{key}.{inner}": v for inner, v in value.items()})
        else:
            cells[key] = value
    return cells


def as_cell(value):
    if value is None:
        return ""
    if isinstance(value, list):
        return LIST_SEPARATOR.join(value)
    return str(value)


def record_problems(validator, records):
    problems = []
    for number, record in enumerate(records, 1):
        for error in validator.iter_errors(record):
            problems.append(f"record {number}: {'/'.join(map(str, error.path))}: {error.message}")
    return problems[:10]


def row_problems(records, csv_bytes):
    if not csv_bytes.startswith(b"\xef\xbb\xbf"):
        return ["no UTF-8 byte order mark"]
    reader = csv.reader(io.StringIO(csv_bytes.decode("utf-8-sig"), newline=""), strict=True)
    header, *rows = list(reader)
    problems = []
    if len(rows) != len(records):
        problems.append(f"{len(rows)} rows for {len(records)} records")
    for number, (row, record) in enumerate(zip(rows, records), 1):
        expected = columns(record)
        if header != list(expected):
            return [f"header {header}, not {list(expected)}"]
        cells = [as_cell(value) for value in expected.values()]
        if row != cells:
            problems.append(f"row {number}: {row} is not {cells}")
        for key, value in expected.items():
            if isinstance(value, list) and any(LIST_SEPARATOR.strip() in entry for entry in value):
                problems.append(f"row {number}: an entry of {key} holds the separator")
    return problems[:10]


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    program, crafted, doc = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    schema = json.loads((doc / "guerrero.schema.json").read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = 0
    commas = nulls = 0
    for arguments in BATCHES:
        lines = run(program, [*arguments, "--format", "json"]).decode("utf-8").splitlines()
        records = [json.loads(line) for line in lines]
        csv_bytes = run(program, [*arguments, "--format", "csv"])
        commas += csv_bytes.count(b'",')
        nulls += sum(record["strength_percentile"] is None for record in records)
        for what, problems in (("schema", record_problems(validator, records)),
                               ("csv", row_problems(records, csv_bytes))):
            name = f"{what} {' '.join(arguments)}"
            print(("FAIL " if problems else "ok   ") + name + "".join("\n  " + p for p in problems))
            failed += bool(problems)
    crafted_records = [json.loads(line) for line in run(crafted, ["json"]).splitlines()]
    problems = record_problems(validator, crafted_records)
    print(("FAIL " if problems else "ok   ") + "schema of the crafted longest warriors"
          + "".join("\n  " + p for p in problems))
    failed += bool(problems)
    # The batches must meet the cases the checks are for.
    if commas == 0 or nulls == 0:
        print(f"FAIL the batches hold {commas} quoted cells and {nulls} absent values")
        failed += 1
    print("all checks passed" if not failed else f"{failed} checks failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
