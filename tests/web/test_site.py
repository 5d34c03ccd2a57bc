"""The page's folder for a static web host, in Debian's headless Chromium.

Served from 127.0.0.1 by `python3 -m http.server`, the page shows the title
and its warriors as the screen model does, its service worker takes it, and
Chromium finds nothing that keeps it from installing as an app. With the
network off, the HTTP cache disabled and the server stopped, a reload still
shows the title and makes warriors. A new release served at the same
address replaces the old one and its cache. Opened from disk, the folder's
page still works, its worker's registration failing without a word. The
folder is the same, byte for byte, each time it is made from the same page,
and the version under the screen and in the manifest is the program's.

Usage: python3 test_site.py <site folder> <guerrero.html> <path-to-guerrero_screen_model> <version>
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

# Run from the source tree: leave no __pycache__ behind.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))

from browser import Browser, BrowserFailure, find_chromium
from screen_comparison import MODEL_TIME, Model
from terminal_harness import Checks, Failure
from test_page import READY, keys, wait_for_screen

SITE_MAKER = pathlib.Path(__file__).resolve().parents[2] / "src" / "web" / "make_site.py"
SITE_FILES = ["icon-192.png", "icon-512.png", "index.html", "manifest.webmanifest", "sw.js"]
WARRIOR_KEYS = "  x"
CONTROLLED = "navigator.serviceWorker && navigator.serviceWorker.controller !== null"
CACHES = "caches.keys()"


class StaticServer:
    """`python3 -m http.server` on 127.0.0.1, serving a folder, on a free
    port or on the one given."""

    def __init__(self, folder, port=0):
        self._process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", str(port), "--bind", "127.0.0.1",
             "--directory", str(folder)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # "Serving HTTP on 127.0.0.1 port 8000 (http://127.0.0.1:8000/) ..."
        line = self._process.stdout.readline()
        if " port " not in line:
            self.stop()
            raise Failure(f"the web server did not start: {line!r}")
        self.port = int(line.split(" port ")[1].split()[0])

    def stop(self):
        self._process.terminate()
        self._process.wait(timeout=10)
        self._process.stdout.close()


def make_site(page, manifest, folder):
    subprocess.run([sys.executable, str(SITE_MAKER), str(page), str(manifest),
                    str(SITE_MAKER.parent / "sw.js"), str(folder)], check=True)


def folder_bytes(folder):
    return {name: (folder / name).read_bytes() for name in SITE_FILES}


def reproduction_problems(site, page, scratch):
    """The folder made again from the same page, in another place, must be
    the same bytes and name no place it was made in or from."""
    again = scratch / "again"
    make_site(page, site / "manifest.webmanifest", again)
    problems = [f"{name} differs when made again" for name, content in folder_bytes(site).items()
                if content != (again / name).read_bytes()]
    places = (again, site.resolve().parent, SITE_MAKER.parents[2])
    for name, content in folder_bytes(again).items():
        problems += [f"{name} names {place}" for place in places
                     if str(place).encode() in content]
    return problems


def release(page, site, scratch, title):
    """Another release of the page, that says so in its title, made into a
    folder of its own."""
    changed = scratch / "changed.html"
    text = pathlib.Path(page).read_text(encoding="utf-8")
    changed.write_text(text.replace("<title>Guerrero</title>", f"<title>{title}</title>", 1),
                       encoding="utf-8")
    folder = scratch / title.replace(" ", "-")
    make_site(changed, site / "manifest.webmanifest", folder)
    return folder


def replace_served(served, folder, later=0):
    """Serves the folder's files instead, dated `later` seconds after the
    files they replace: the server answers "not modified" to a browser that
    holds a file of the same second."""
    for name in SITE_FILES:
        target = served / name
        dated = target.stat().st_mtime + later if target.exists() else None
        shutil.copyfile(folder / name, target)
        if dated:
            os.utime(target, (dated, dated))


def reload(browser):
    """Reloads the page and waits for the new document's title screen."""
    browser.evaluate("window.beforeReload = true")
    browser.call("Page.reload", ignoreCache=False)
    browser.wait_until(f"!window.beforeReload && {READY}", "the reloaded page")


def installability_errors(browser):
    return [error["errorId"] for error in
            browser.call("Page.getInstallabilityErrors")["installabilityErrors"]]


def check_warriors(browser, model, where):
    wait_for_screen(browser, model.title, f"the title screen {where}")
    for number, stroke in enumerate(keys(WARRIOR_KEYS)):
        stroke.send(browser)
        wait_for_screen(browser, model.after[number], f"warrior {number + 1} {where}")


def set_offline(browser, offline):
    browser.call("Network.emulateNetworkConditions", offline=offline, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.call("Network.setCacheDisabled", cacheDisabled=offline)


def check_served_and_offline(checks, browser, served, model, version):
    server = StaticServer(served)
    port = server.port
    address = f"http://127.0.0.1:{port}/"
    try:
        since = len(browser.events)
        browser.open(f"{address}#hora={MODEL_TIME}", READY)
        check_warriors(browser, model, "from the web server")
        browser.wait_until(CONTROLLED, "the service worker to take the page")
        checks.check("from the web server the page shows the title and warriors, "
                     "and its service worker takes it", [])
        errors = installability_errors(browser)
        print(f"installability errors from the web server: {errors}")
        checks.check("Chromium finds no installability errors", errors)
        manifest = json.loads(browser.evaluate(
            "fetch('manifest.webmanifest').then((answer) => answer.text())"))
        shown = browser.evaluate("document.getElementById('version').textContent")
        checks.check("the manifest and the line under the screen give the program's version",
                     [] if manifest.get("version") == version and shown.endswith(f" {version}")
                     else [f"manifest {manifest.get('version')!r}, page {shown!r}"])
        outside = [url for url in (event["params"]["request"]["url"] for event in
                                   browser.events[since:]
                                   if event["method"] == "Network.requestWillBeSent")
                   if not url.startswith((address, "data:", "about:blank"))]
        checks.check("the page fetches nothing from elsewhere", outside)
    finally:
        server.stop()
    set_offline(browser, True)
    reload(browser)
    wait_for_screen(browser, model.after[-1], "the last warrior again after a reload offline")
    browser.evaluate(f"history.replaceState(null, '', '#hora={MODEL_TIME}')")
    reload(browser)
    check_warriors(browser, model, "after a reload offline")
    checks.check("with the network off, the HTTP cache disabled and the server stopped, a "
                 "reload shows the warrior of the address, and at the title's address the "
                 "title, and makes warriors", [])
    set_offline(browser, False)
    return port


def check_new_release(checks, browser, site, served, page, scratch, port):
    old_caches = browser.evaluate(CACHES)
    replace_served(served, release(page, site, scratch, "Guerrero nuevo"), later=60)
    server = StaticServer(served, port)
    try:
        browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())")
        browser.wait_until(f"{CACHES}.then((names) => names.length === 1 && "
                           f"!{json.dumps(old_caches)}.includes(names[0]))",
                           "the new release's cache to replace the old one")
        reload(browser)
        title = browser.evaluate("document.title")
    finally:
        server.stop()
    checks.check("a new release replaces the old cache and the old page",
                 [] if title == "Guerrero nuevo" else [f"the page's title is {title!r}"])


def check_from_disk(checks, browser, site, model):
    since = len(browser.events)
    browser.open(f"{(site / 'index.html').resolve().as_uri()}#hora={MODEL_TIME}", READY)
    check_warriors(browser, model, "from disk")
    thrown = [event["params"]["exceptionDetails"].get("text") for event in browser.events[since:]
              if event["method"] == "Runtime.exceptionThrown"]
    errors = installability_errors(browser)
    print(f"installability errors from disk: {errors}")
    checks.check("opened from disk, the folder's page works and its worker's registration "
                 "fails quietly", thrown)


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[-1])
        return 2
    site, page, tool, version = sys.argv[1:]
    site = pathlib.Path(site)
    if not find_chromium():
        print("skipped: chromium is not installed")
        return 0
    for name in SITE_FILES:
        print(f"{name}: {(site / name).stat().st_size} bytes")
    checks = Checks()
    model = Model(tool, keys(WARRIOR_KEYS))
    with tempfile.TemporaryDirectory() as scratch_name, Browser() as browser:
        scratch = pathlib.Path(scratch_name)
        checks.check("the folder made again from the same page is the same, byte for byte",
                     reproduction_problems(site, page, scratch))
        served = scratch / "served"
        served.mkdir()
        replace_served(served, site)
        for domain in ("Page", "Network", "Runtime"):
            browser.call(f"{domain}.enable")
        try:
            port = check_served_and_offline(checks, browser, served, model, version)
            check_new_release(checks, browser, site, served, page, scratch, port)
        except (Failure, BrowserFailure) as failure:
            checks.check("served from 127.0.0.1 and offline", [str(failure)])
        try:
            check_from_disk(checks, browser, site, model)
        except (Failure, BrowserFailure) as failure:
            checks.check("from disk", [str(failure)])
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
