"""The web page as the release's zip carries it, in Debian's headless
Chromium with no network: the single file opened from disk, and the folder
for a static host served once from 127.0.0.1 and then opened again with the
server stopped and the network off, from its service worker alone. Each
shows the title screen and makes a warrior, the folder installs as an app
with no installability errors, and the page and its manifest name the
release's version.

Usage: python3 test_release_page.py dist/guerrero-VERSION-web.zip
"""

import functools
import http.server
import json
import pathlib
import re
import sys
import tempfile
import threading
import zipfile

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True
tests = pathlib.Path(__file__).resolve().parents[1]
sys.path[:0] = [str(tests / "web"), str(tests / "e2e")]

from browser import Browser, BrowserFailure
from terminal_harness import Checks

READY = "window.guerreroTimes && window.guerreroTimes.ready !== null"
SCREEN_TEXT = "window.guerreroScreen().rows.join('\\n')"
TITLE = "Para crear un guerrero al azar pulsa ESPACIO"
SHEET = "GAC0:"
SPACE = {"key": " ", "code": "Space", "text": " ", "windowsVirtualKeyCode": 32}


def offline(browser, is_offline):
    browser.call("Network.emulateNetworkConditions", offline=is_offline, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)


def screen_shows(text):
    return f"window.guerreroScreen && {SCREEN_TEXT}.includes({json.dumps(text)})"


def title_and_warrior_problems(browser, what):
    """Waits for the title, presses SPACE and waits for a sheet."""
    try:
        browser.wait_until(screen_shows(TITLE), f"the title screen {what}")
        browser.press(SPACE)
        browser.wait_until(screen_shows(SHEET), f"a warrior's sheet {what}")
    except BrowserFailure as failure:
        return [str(failure)]
    return []


def version_problems(browser, manifest, version):
    problems = []
    if version not in browser.evaluate("document.body.innerText"):
        problems.append(f"the page does not show {version}")
    if version not in manifest.read_text(encoding="utf-8"):
        problems.append(f"{manifest.name} does not name {version}")
    return problems


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def check_single_file(checks, browser, page):
    offline(browser, True)
    browser.open(f"{page.as_uri()}#hora=10:00:05.37", READY)
    checks.check(f"{page.name} from disk, offline, shows the title and makes a warrior",
                 title_and_warrior_problems(browser, "from disk"))


def check_site(checks, browser, site, version):
    offline(browser, False)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}/index.html#hora=10:00:05.37"
    try:
        browser.open(address, READY)
        browser.wait_until("navigator.serviceWorker.controller !== null",
                           "the service worker to take the page", timeout=20)
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        checks.check("served, the folder installs as an app",
                     [json.dumps(error) for error in errors])
        checks.check("the page and its manifest name the version",
                     version_problems(browser, site / "manifest.webmanifest", version))
    finally:
        server.shutdown()
        server.server_close()
    offline(browser, True)
    browser.open(address, READY, timeout=20)
    checks.check("with the server stopped and no network, the folder's page opens again, "
                 "shows the title and makes a warrior",
                 title_and_warrior_problems(browser, "offline"))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    archive = pathlib.Path(sys.argv[1])
    found = re.fullmatch(r"(guerrero-(.+))-web\.zip", archive.name)
    if not found:
        print(f"{archive.name} is not named guerrero-VERSION-web.zip")
        return 2
    name, version = found.groups()
    checks = Checks()
    with tempfile.TemporaryDirectory() as unpacked:
        with zipfile.ZipFile(archive) as opened:
            opened.extractall(unpacked)
        folder = pathlib.Path(unpacked, f"{name}-web")
        page, site = folder / f"{name}.html", folder / "site"
        checks.check("the zip holds the single page and the folder with its manifest and worker",
                     [str(path.relative_to(unpacked)) + " is missing"
                      for path in (page, site / "index.html", site / "manifest.webmanifest",
                                   site / "sw.js") if not path.is_file()])
        with Browser() as browser:
            browser.call("Page.enable")
            browser.call("Network.enable")
            browser.call("Network.setCacheDisabled", cacheDisabled=True)
            for what, check, arguments in (
                    ("the single file offline", check_single_file, (page,)),
                    ("the folder served, then offline", check_site, (site, version))):
                try:
                    check(checks, browser, *arguments)
                except BrowserFailure as failure:
                    checks.check(what, [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
