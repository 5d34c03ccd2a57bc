"""Writes the release's zip and its list of sums, the same bytes on any
machine for the same inputs.

  release_files.py zip OUTPUT.zip EPOCH NAME=PATH...
      each PATH (a file, or a folder and everything in it) in the zip as
      NAME, members sorted by name, all dated EPOCH (seconds since 1970,
      UTC), readable by all, with no owner, no host and no build path.
  release_files.py sums OUTPUT FILE...
      "SHA256  NAME" lines, as sha256sum writes and checks them.
"""

import hashlib
import pathlib
import sys
import time
import zipfile

# Zip dates are local times of day with no zone: UTC, the same everywhere.
ZIP_EPOCH = 315532800  # 1980-01-01, the first date a zip can hold


def members(pairs):
    """Member name and file for every file under each NAME=PATH."""
    found = {}
    for pair in pairs:
        name, _, path = pair.partition("=")
        path = pathlib.Path(path)
        if path.is_dir():
            for file in path.rglob("*"):
                if file.is_file():
                    found[f"{name}/{file.relative_to(path).as_posix()}"] = file
        else:
            found[name] = path
    return sorted(found.items())


def write_zip(output, epoch, pairs):
    date = time.gmtime(max(int(epoch), ZIP_EPOCH))[:6]
    with zipfile.ZipFile(output, "w") as archive:
        for name, file in members(pairs):
            info = zipfile.ZipInfo(name, date_time=date)
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, file.read_bytes(), compresslevel=9)


def write_sums(output, files):
    lines = [f"{hashlib.sha256(pathlib.Path(file).read_bytes()).hexdigest()}  "
             f"{pathlib.Path(file).name}\n" for file in files]
    pathlib.Path(output).write_text("".join(lines))


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "zip":
        write_zip(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "sums":
        write_sums(sys.argv[2], sys.argv[3:])
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
