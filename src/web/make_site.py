"""Makes the page's folder for a static web host: the page itself as
index.html, with its web app manifest linked, the manifest, the icons it
names and the service worker that keeps the page for use without a network.

The icons are drawn here, in the colours of the program's screen: a "G" of
the text screen's full blocks, yellow on blue, each block a character cell
with its dark gap. Everything written depends only on the files read, so the
same page always gives the same folder, byte for byte.

Usage: python3 make_site.py <guerrero.html> <manifest> <sw.js template> <folder>
"""

import hashlib
import pathlib
import struct
import sys
import zlib

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True

ICON_SIZES = (192, 512)
BLUE = (0x00, 0x00, 0xAA)
YELLOW = (0xFF, 0xFF, 0x55)
DARK_BLUE = (0x00, 0x00, 0x55)
# The letter on a grid of character cells; the margin around it keeps it
# whole where a launcher cuts the icon to a circle.
LETTER = (
    " ##### ",
    "##   ##",
    "##     ",
    "## ####",
    "##   ##",
    "##   ##",
    " ######",
)
GRID_CELLS = 11
# Safari takes a home screen icon from a link of its own, not the manifest.
SITE_HEAD = ('<link rel="manifest" href="manifest.webmanifest">\n'
             '<link rel="apple-touch-icon" href="icon-192.png">\n')


def icon_pixels(size):
    """Rows of RGB bytes: the letter's blocks, each cell's last eighth left
    dark as the gap between characters on the screen."""
    cell = size / GRID_CELLS
    left = (GRID_CELLS - len(LETTER[0])) // 2
    top = (GRID_CELLS - len(LETTER)) // 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            column, line = int(x / cell) - left, int(y / cell) - top
            inside = 0 <= line < len(LETTER) and 0 <= column < len(LETTER[0])
            if inside and LETTER[line][column] == "#":
                gap = (x % cell) > cell * 7 / 8 or (y % cell) > cell * 7 / 8
                row += bytes(DARK_BLUE if gap else YELLOW)
            else:
                row += bytes(BLUE)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    pixels = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def site_page(page):
    """The page with its manifest and icon linked: the single file has
    neither, as it opens from disk, where there is nothing beside it."""
    head_end = page.index("</head>")
    return page[:head_end] + SITE_HEAD + page[head_end:]


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    page, manifest, worker, folder = (pathlib.Path(argument) for argument in sys.argv[1:])
    folder.mkdir(parents=True, exist_ok=True)
    files = {
        "index.html": site_page(page.read_text(encoding="utf-8")).encode("utf-8"),
        "manifest.webmanifest": manifest.read_bytes(),
    }
    for size in ICON_SIZES:
        files[f"icon-{size}.png"] = png(size, icon_pixels(size))
    # The worker's cache is named after what it keeps, so that a new page
    # is a new cache and the old one goes.
    digest = hashlib.sha256()
    for name, content in sorted(files.items()):
        digest.update(name.encode() + b"\0" + hashlib.sha256(content).digest())
    kept = ", ".join(f"'{name}'" for name in ["./", *sorted(files)])
    files["sw.js"] = (worker.read_text(encoding="utf-8")
                      .replace("@CACHE_NAME@", f"guerrero-{digest.hexdigest()[:16]}")
                      .replace("@KEPT_FILES@", kept).encode("utf-8"))
    for name, content in files.items():
        (folder / name).write_bytes(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
