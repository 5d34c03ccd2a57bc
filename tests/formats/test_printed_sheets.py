"""The HTML sheets as they print: Debian's headless Chromium prints each
document to PDF on A4 and on US Letter with the network off, and every
document gives one page per warrior, the crafted warriors with the longest
texts of every field among them, after the party's summary pages, one for
every 12 warriors, which a single warrior goes without. pdftotext of each
summary page holds the names and codes of its warriors in order; of each
warrior's page, that warrior's name, every figure and text of its JSON
record that the screen sheet shows and its code, which remakes the same
record through --code. The document passes html5lib's strict parser, asks
for nothing from the network, reads on a phone 390 px wide with no
sideways scrolling and no text under 14 px, and axe-core finds nothing in
it.

Usage: python3 test_printed_sheets.py <guerrero> <guerrero_crafted_sheets> <path-to-doc>
"""

import base64
import json
import math
import pathlib
import re
import shutil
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
# and exceptional strength, three magic items and second weapons among them;
# a warrior alone; a party of exactly one summary page, and one that needs
# a fourth summary page for its last four warriors.
SEEDED = [
    ["-n", "6", "--level", "5", "--seed", "3"],
    ["-n", "40", "--seed", "8630000"],
    ["-n", "12", "--seed", "4000000000000", "--level", "18", "--race", "semielfo"],
    ["--seed", "5"],
]

# A party's summary lists so many warriors on each of its pages.
SUMMARY_ROWS = 12

# The accessibility checker, pinned, fetched once into the build tree.
AXE_VERSION = "4.14.1"

# A phone's width in CSS pixels, and the smallest text that reads on it.
PHONE_WIDTH = 390
SMALLEST_PHONE_TEXT = 14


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


def summary_pages(warriors):
    return math.ceil(warriors / SUMMARY_ROWS) if warriors > 1 else 0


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


def summary_problems(texts, records):
    """What the summary pages lack: each warrior's name and code, in the
    order of the sheets, twelve to a page."""
    problems = []
    for number, text in enumerate(texts):
        listed = records[number * SUMMARY_ROWS:(number + 1) * SUMMARY_ROWS]
        solid = re.sub(r"\s+", "", text)
        words = text.split()
        at = 0
        for record in listed:
            name = re.sub(r"\s+", "", record["name"])
            found = solid.find(name, at)
            if found < 0 or record["code"] not in words:
                problems.append(f"summary page {number + 1} lacks {record['name']} "
                                f"{record['code']} in its place")
            at = max(found, at)
    return problems


def code_on_page(text):
    """The code the page's line for remaking the warrior gives."""
    found = re.search(r"guerrero --code (\S+)", text)
    return found.group(1) if found else None


def remade_records(program, codes):
    """The records --code makes again from `codes`, with what only a batch's
    warrior has (its seed and index) left out."""
    arguments = [argument for code in codes for argument in ("--code", code)]
    return [without_place(json.loads(line))
            for line in run([program, *arguments, "--format", "json"]).splitlines()]


def without_place(record):
    return {key: value for key, value in record.items() if key not in ("seed", "index")}


def remaking_problems(program, pages, records):
    """Each warrior's page names its code, and that code makes the warrior's
    record again."""
    codes = [code_on_page(text) for text in pages]
    problems = [f"{record['name']}: the page gives the code {code}, the record {record['code']}"
                for code, record in zip(codes, records) if code != record["code"]]
    if not problems:
        remade = remade_records(program, codes)
        problems += [f"{record['name']}: --code {record['code']} remakes {again['name']}"
                     for record, again in zip(records, remade) if without_place(record) != again]
    return problems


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


def axe_script(build_directory):
    """axe-core's text, installed into the build tree with npm once."""
    folder = pathlib.Path(build_directory, f"axe-core-{AXE_VERSION}")
    script = folder / "node_modules" / "axe-core" / "axe.min.js"
    if not script.exists():
        npm = shutil.which("npm")
        if not npm:
            raise SystemExit("npm is missing: it installs axe-core for this test")
        subprocess.run([npm, "install", "--prefix", str(folder), "--no-save", "--no-audit",
                        "--no-fund", f"axe-core@{AXE_VERSION}"], check=True, timeout=300,
                       stdout=subprocess.DEVNULL)
    return script.read_text()


def accessibility_problems(browser, html_file, axe):
    browser.open(html_file.as_uri(), "document.readyState === 'complete'")
    browser.evaluate(axe + ";true")
    violations = browser.evaluate(
        "axe.run().then(found => found.violations.map("
        "v => `${v.id} (${v.impact}) on ${v.nodes.length} elements`))")
    return [f"axe: {violation}" for violation in violations]


# Every element that shows text, with the size it is drawn at.
TEXT_SIZES = """(() => {
  const sizes = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (node.textContent.trim() && element.getClientRects().length > 0) {
      sizes.push([element.tagName + '.' + element.className, node.textContent.trim().slice(0, 30),
                  parseFloat(getComputedStyle(element).fontSize)]);
    }
  }
  return sizes;
})()"""


def phone_problems(browser, html_file):
    browser.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=844,
                 deviceScaleFactor=3, mobile=True)
    try:
        browser.open(html_file.as_uri(), "document.readyState === 'complete'")
        width = browser.evaluate("document.documentElement.scrollWidth")
        problems = [f"{width} px wide on a phone of {PHONE_WIDTH}"] if width > PHONE_WIDTH else []
        problems += [f"{size} px text in {element}: {text!r}"
                     for element, text, size in browser.evaluate(TEXT_SIZES)
                     if size < SMALLEST_PHONE_TEXT]
        return problems
    finally:
        browser.call("Emulation.clearDeviceMetricsOverride")


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    program, crafted = sys.argv[1], sys.argv[2]
    axe = axe_script(pathlib.Path(crafted).parent)
    batches = [(" ".join(arguments), arguments) for arguments in SEEDED]
    party_codes = [json.loads(line)["code"] for line in
                   run([program, *SEEDED[0], "--format", "json"]).splitlines()][:3]
    batches.append(("three codes", [argument for code in party_codes
                                    for argument in ("--code", code)]))
    documents = [(name, run([program, *arguments, "--format", "html"]),
                  [json.loads(line) for line in
                   run([program, *arguments, "--format", "json"]).splitlines()])
                 for name, arguments in batches]
    # Crafted warriors come from no dice: their code is that of a zero origin.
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
            check(f"{name}: reads on a phone", phone_problems(browser, html_file))
            if name == " ".join(SEEDED[0]):
                check(f"{name}: axe-core {AXE_VERSION} finds nothing",
                      accessibility_problems(browser, html_file, axe))
            summaries = summary_pages(len(records))
            for paper in PAPERS:
                pdf, fetched = printed(browser, html_file, paper)
                pdf_file = pathlib.Path(directory, f"hojas{number}-{paper}.pdf")
                pdf_file.write_bytes(pdf)
                pages = page_texts(pdf_file)
                problems = [f"fetched {address}" for address in fetched]
                if len(pages) != summaries + len(records):
                    problems.append(f"{len(pages)} pages for {len(records)} warriors")
                problems += summary_problems(pages[:summaries], records)
                sheets = pages[summaries:]
                for text, record in zip(sheets, records):
                    problems += page_problems(text, record)
                if name.startswith("crafted"):
                    problems += [f"{record['name']}: its page lacks its code"
                                 for text, record in zip(sheets, records)
                                 if code_on_page(text) != record["code"]]
                else:
                    problems += remaking_problems(program, sheets, records)
                check(f"{name} on {paper}: {len(records)} warriors, {summaries} summary pages "
                      "and one page each", problems)
    print("all checks passed" if not failed else f"{failed} checks failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
