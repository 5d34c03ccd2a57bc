"""The HTML sheets as they print: Debian's headless Chromium prints each
document to PDF on A4 and on US Letter with the network off, and every
document gives exactly one page per warrior, the crafted warriors with the
longest texts of every field among them. pdftotext of each page holds that
warrior's name and every figure and text of its JSON record that the
screen sheet shows; the document passes html5lib's strict parser and asks
for nothing from the network.

Usage: python3 test_printed_sheets.py <guerrero> <guerrero_crafted_sheets> <path-to-doc>
"""

import base64
import json
import pathlib
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.append(str(pathlib.Path(__file__).resolve().parents[1] / "web"))
from browser import Browser  # noqa: E402

try:
    import html5lib
except ImportError:
    # Debian's python3-html5lib, for a python3 that is not Debian's own.
    sys.path.append("/usr/lib/python3/dist-packages")
    import html5lib

# Paper sizes in inches, as the print dialog offers them.
PAPERS = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}

# A party of chosen level, random warriors over a long stretch of seeds,
# and exceptional strength, three magic items and second weapons among them.
SEEDED = [
    ["-n", "6", "--level", "5", "--seed", "3"],
    ["-n", "40", "--seed", "8630000"],
    ["-n", "12", "--seed", "4000000000000", "--level", "18", "--race", "semielfo"],
]


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, check=True, timeout=120).stdout


def printed(browser, html_file, paper):
    """The PDF of the document printed on `paper`, and the addresses the
    page asked for besides its own."""
    width, height = PAPERS[paper]
    since = len(browser.events)
    url = html_file.as_uri()
    browser.open(url, "document.readyState === 'complete'")
    pdf = base64.b64decode(browser.call("Page.printToPDF", paperWidth=width, paperHeight=height,
                                        preferCSSPageSize=False)["data"])
    fetched = [event["params"]["request"]["url"] for event in browser.events[since:]
               if event["method"] == "Network.requestWillBeSent"]
    return pdf, [address for address in fetched if address not in (url, "about:blank")]


def page_texts(pdf_file):
    info = run(["pdfinfo", str(pdf_file)]).decode()
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.MULTILINE).group(1))
    return [run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), str(pdf_file), "-"])
            .decode("utf-8") for page in range(1, pages + 1)]


def shown(number):
    return str(int(number)) if float(number).is_integer() else str(number)


def expected_on_page(record):
    """Every figure and text of the record the sheet shows, as printed."""
    strength = shown(record["strength"])
    if record["strength"] == 18:
        percentile = record["strength_percentile"]
        strength += "/" + ("00" if percentile == 100 else shown(percentile))
    texts = [record["name"], *record["quirks"], record["race"], record["sex"],
             record["alignment"], strength, *record["proficient_weapons"],
             *record["magic_items"], *record["languages"], *record["proficiencies"],
             *record["racial_abilities"]]
    texts += [record[key] for key in ("specialization", "second_specialization",
                                      "fighting_style", "armour") if record[key]]
    figures = [shown(record[key]) for key in (
        "age_years", "weight_kg", "height_cm", "level", "experience", "hit_points", "dexterity",
        "constitution", "intelligence", "wisdom", "charisma", "luck", "appearance", "thac0",
        "armour_class")]
    figures += [str(figure) for figure in record["saving_throws"]]
    for ability_text in record["ability_texts"].values():
        figures += (ability_text or "").split()
    return texts, figures


def page_problems(text, record):
    """What of the record the page's text lacks. Texts may break across
    lines, so they are compared without blanks; figures stand as words."""
    solid = re.sub(r"\s+", "", text)
    words = text.split()
    texts, figures = expected_on_page(record)
    missing = [t for t in texts if re.sub(r"\s+", "", t) not in solid]
    missing += [f for f in figures if f not in words]
    return [f"{record['name']}: lacks {missing}"] if missing else []


def html_problems(document):
    problems = []
    parser = html5lib.HTMLParser(strict=True)
    try:
        parser.parse(document)
    except html5lib.html5parser.ParseError as error:
        problems.append(f"html5lib: {error}")
    for outside in (r"https?:", r"url\(", r"<script", r"<link", r"\ssrc=", r"@import"):
        if re.search(outside, document):
            problems.append(f"the document holds {outside}")
    return problems


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    program, crafted = sys.argv[1], sys.argv[2]
    documents = [(" ".join(arguments), run([program, *arguments, "--format", "html"]),
                  [json.loads(line) for line in
                   run([program, *arguments, "--format", "json"]).splitlines()])
                 for arguments in SEEDED]
    documents.append(("crafted longest warriors", run([crafted, "html"]),
                      [json.loads(line) for line in run([crafted, "json"]).splitlines()]))
    failed = 0

    def check(what, problems):
        nonlocal failed
        print(("FAIL " if problems else "ok   ") + what + "".join("\n  " + p for p in problems[:8]))
        failed += bool(problems)

    with tempfile.TemporaryDirectory() as directory, Browser() as browser:
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        for number, (name, document, records) in enumerate(documents):
            check(f"{name}: a valid document that fetches nothing",
                  html_problems(document.decode("utf-8")))
            html_file = pathlib.Path(directory, f"hojas{number}.html")
            html_file.write_bytes(document)
            for paper in PAPERS:
                pdf, fetched = printed(browser, html_file, paper)
                pdf_file = pathlib.Path(directory, f"hojas{number}-{paper}.pdf")
                pdf_file.write_bytes(pdf)
                pages = page_texts(pdf_file)
                problems = [f"fetched {address}" for address in fetched]
                if len(pages) != len(records):
                    problems.append(f"{len(pages)} pages for {len(records)} warriors")
                for text, record in zip(pages, records):
                    problems += page_problems(text, record)
                check(f"{name} on {paper}: {len(records)} warriors, one page each", problems)
    print("all checks passed" if not failed else f"{failed} checks failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
