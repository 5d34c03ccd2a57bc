#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: as root it
# installs the missing ones, otherwise it names them and stops.
# Usage: dependencies.sh run|test|web|release [further packages...]
set -euo pipefail

to_run=(g++ cmake make pkg-config libncurses-dev libcli11-dev nlohmann-json3-dev)
# The page prints with the batch's HTML sheet writer, which needs the JSON headers;
# a Python script makes its folder for a web host.
to_build_page=(cmake make emscripten nlohmann-json3-dev python3)
# The tests build the web page too and run it in a headless browser; they
# read the CSV, JSON and HTML back with Python's readers and print the HTML
# sheets to PDF to count and read their pages; the manual's examples pipe
# into jq. npm installs the page's accessibility checker, pinned, into the
# build tree.
to_test=(libgtest-dev libgmock-dev libbenchmark-dev python3 tmux ncurses-bin faketime locales
  man-db less "${to_build_page[@]}" chromium python3-websocket python3-jsonschema
  python3-html5lib poppler-utils jq npm)
# A release builds the program, its Debian package (dpkg-shlibdeps finds its
# dependencies) and the page, and zips and sums them with Python.
to_release=("${to_run[@]}" "${to_build_page[@]}" dpkg-dev git python3)

usage="usage: $0 run|test|web|release [packages...]"
purpose=${1:?$usage}
shift
case "$purpose" in
run) needed=("${to_run[@]}") ;;
test) needed=("${to_run[@]}" "${to_test[@]}") ;;
web) needed=("${to_build_page[@]}") ;;
release) needed=("${to_release[@]}") ;;
*)
  echo "$usage" >&2
  exit 2
  ;;
esac
needed+=("$@")

missing=()
for package in "${needed[@]}"; do
  # A nodejs package of another origin may bring its own npm instead.
  if [ "$package" = npm ] && command -v npm >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Faltan paquetes de Debian. Instálalos con:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
